#pragma once
// What draws the frame's passes. The passes build their draw lists on the CPU (the scene queue, the
// particle batch, the interface mesh) and hand them to the backend, so only the backend talks to the
// graphics API. The GL backend draws; the null backend of headless runs skips the drawing and keeps
// everything else (cameras, bounds, passes) working.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace Platform {

class Camera;
class ParticleBatch;
struct ParticleView;
namespace UI {
class UIMeshBuilder;
class UITexture;
}  // namespace UI

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual bool IsGl() const = 0;
  // Before the passes of a frame: the screen's size in pixels and whether any camera will draw.
  virtual void BeginFrame(glm::ivec2 screenSize, bool anyCamera) = 0;
  // The scene pass: every camera in depth order.
  virtual void DrawScene() = 0;
  // The particle pass: the batch's sprites and trails as the view sees them.
  virtual void DrawParticles(const ParticleBatch& batch, const ParticleView& view) = 0;
  // Gets the interface pass ready to draw; false (with the reason in the log) when it cannot.
  virtual bool PrepareInterface() = 0;
  // The interface pass over the whole screen: the mesh's batches, glyphs from fontPage (may be
  // null). Returns the draw calls it made.
  virtual int DrawInterface(const UI::UIMeshBuilder& mesh, const UI::UITexture* fontPage) = 0;
  // The models over the interface.
  virtual void DrawOverUi() = 0;
  virtual void EndFrame() = 0;
  // The frame just drawn, size.x by size.y pixels of RGBA, rows from the bottom up; false when the
  // backend keeps no picture.
  virtual bool ReadPixels(glm::ivec2 size, std::vector<uint8_t>& rgba) = 0;
  // Frees what the backend made while the context still exists.
  virtual void Shutdown() = 0;
};

class NullBackend final : public RenderBackend {
 public:
  bool IsGl() const override { return false; }
  void BeginFrame(glm::ivec2, bool) override {}
  void DrawScene() override {}
  void DrawParticles(const ParticleBatch&, const ParticleView&) override {}
  bool PrepareInterface() override { return true; }
  int DrawInterface(const UI::UIMeshBuilder&, const UI::UITexture*) override { return 0; }
  void DrawOverUi() override {}
  void EndFrame() override {}
  bool ReadPixels(glm::ivec2, std::vector<uint8_t>&) override { return false; }
  void Shutdown() override {}
};

}  // namespace Platform
