#pragma once
// Draws the canvases with OpenGL ES 3.0: every graphic of the frame goes into one dynamic vertex
// buffer, drawn in the batches the mesh builder made (a new one only where the sprite texture or the
// clip changes). Sprites sample texture unit 0, glyphs the font page on unit 1, so text interleaves
// with images without breaking a batch.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UI.h"
#include "platform/ui/UIMeshBuilder.h"

namespace Platform::UI {

class UITexture;
class Canvas;

class UIRenderer {
 public:
  UIRenderer();
  ~UIRenderer();
  UIRenderer(const UIRenderer&) = delete;
  UIRenderer& operator=(const UIRenderer&) = delete;

  // Needs the GL context current. False (with the reason) when the shaders do not build.
  bool Initialize(std::string* error);
  // Builds and draws every active canvas over what the frame holds so far.
  void Render();
  // Frees the GL objects (the context must still be current).
  void Release();

  const DrawStats& Stats() const { return _stats; }
  const UIMeshBuilder& Mesh() const { return _mesh; }

 private:
  struct TextureEntry {
    uint64_t id = 0;
    std::weak_ptr<const UITexture> texture;
    unsigned gl = 0;
    uint32_t version = 0;
    int width = 0, height = 0;
  };
  void BuildMesh();
  unsigned TextureFor(const UITexture& texture);
  void Upload(TextureEntry& entry, const UITexture& texture);
  void DropDeadTextures();

  UIMeshBuilder _mesh;
  std::vector<Canvas*> _canvases;
  std::vector<TextureEntry> _textures;
  unsigned _program = 0, _vao = 0, _vbo = 0, _white = 0;
  int _uScreen = -1;
  size_t _vboCapacity = 0;
  DrawStats _stats;
};

}  // namespace Platform::UI
