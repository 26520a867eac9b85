#pragma once
// What draws the scene passes. The GL backend draws; the null backend of headless runs skips the
// drawing and keeps everything else (cameras, bounds, passes) working.
#include <glm/vec2.hpp>

namespace Platform {

class Camera;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual bool IsGl() const = 0;
  // Before the passes of a frame: the screen's size in pixels and whether any camera will draw.
  virtual void BeginFrame(glm::ivec2 screenSize, bool anyCamera) = 0;
  // The scene pass: every camera in depth order.
  virtual void DrawScene() = 0;
  // The models over the interface.
  virtual void DrawOverUi() = 0;
  virtual void EndFrame() = 0;
  // Frees what the backend made while the context still exists.
  virtual void Shutdown() = 0;
};

class NullBackend final : public RenderBackend {
 public:
  bool IsGl() const override { return false; }
  void BeginFrame(glm::ivec2, bool) override {}
  void DrawScene() override {}
  void DrawOverUi() override {}
  void EndFrame() override {}
  void Shutdown() override {}
};

}  // namespace Platform
