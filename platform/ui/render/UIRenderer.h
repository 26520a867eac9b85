#pragma once
// The interface pass: every graphic of every active canvas goes into one mesh (UIMeshBuilder.h), in
// as few batches as the sprite textures and clips allow, and the render backend draws it over the
// frame. The figures of what was drawn are kept for LastDrawStats.
#include <string>
#include <vector>

#include "platform/render/particles/ParticleBatch.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIMeshBuilder.h"

namespace Platform::UI {

class Canvas;
}  // namespace Platform::UI

namespace Platform {
class ParticleSystem;
}

namespace Platform::UI {

class UIRenderer {
 public:
  UIRenderer();
  ~UIRenderer();
  UIRenderer(const UIRenderer&) = delete;
  UIRenderer& operator=(const UIRenderer&) = delete;

  // Needs the renderer installed. False (with the reason) when its backend cannot draw the interface.
  bool Initialize(std::string* error);
  // Builds and draws every active canvas over what the frame holds so far.
  void Render();
  // Stops drawing; the backend frees what it made for the pass when it shuts down.
  void Release();

  const DrawStats& Stats() const { return _stats; }
  const UIMeshBuilder& Mesh() const { return _mesh; }

 private:
  void BuildMesh();
  // The particle systems of the interface (on the UI layer, under a screen-space canvas), drawn
  // over all of it in their canvas' space: a celebration bursts over the panel it celebrates.
  void DrawParticles();

  UIMeshBuilder _mesh;
  std::vector<Canvas*> _canvases;
  std::vector<ParticleSystem*> _canvasParticles;  // kept between frames: no allocation once grown
  ParticleBatch _particleBatch;
  bool _ready = false;
  DrawStats _stats;
};

}  // namespace Platform::UI
