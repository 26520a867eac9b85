#pragma once
// The interface pass with OpenGL ES 3.0: every graphic of the frame in one dynamic vertex buffer,
// drawn in the batches the mesh builder made (a new one only where the sprite texture or the clip
// changes). Sprites sample texture unit 0, glyphs the font page on unit 1, so text interleaves with
// images without breaking a batch. Drawn over the whole screen without depth, blended premultiplied.
#include <cstddef>
#include <glm/vec2.hpp>

#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlTextureCache.h"

namespace Platform::UI {
class UIMeshBuilder;
class UITexture;
}  // namespace Platform::UI

namespace Platform::Gl {

class InterfaceDrawer {
 public:
  // Builds the program and buffers the first time; false when the shaders do not build (logged).
  bool Prepare();
  // Draws the mesh over what the frame holds; glyphs read fontPage (may be null). Returns the draw
  // calls made. Frees the copies of textures that are gone, drawn or not.
  int Draw(const UI::UIMeshBuilder& mesh, const UI::UITexture* fontPage, glm::ivec2 screen);
  // Frees the GL objects; call while the context still exists.
  void Destroy();

 private:
  bool _tried = false;
  Program _program;
  int _uScreen = -1;
  unsigned _vao = 0, _vbo = 0, _white = 0;
  size_t _vboCapacity = 0;  // bytes
  TextureCache _textures;
};

}  // namespace Platform::Gl
