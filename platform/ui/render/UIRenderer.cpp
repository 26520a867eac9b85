/*
 * Draws the interface once a frame: walks every active canvas into one triangle mesh, hands it to
 * the render backend, then draws the particles of screen-space canvases on top. Render keeps the
 * steps in order, because DrawParticles reuses the canvas list BuildMesh fills and adds to the
 * draw-call count the mesh has just set. The totals reach the file-wide variable only at the end,
 * so LastDrawStats reports the last completed frame. Nothing is drawn before Initialize succeeds
 * or after Release.
 */
#include "platform/ui/render/UIRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "platform/core/Node.h"
#include "platform/render/Render.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/render/particles/ParticleView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIWalker.h"
#include "platform/ui/text/Font.h"

namespace Platform::UI {
namespace {
DrawStats g_lastStats;
}  // namespace

DrawStats LastDrawStats() { return g_lastStats; }

UIRenderer::UIRenderer() = default;
UIRenderer::~UIRenderer() = default;

bool UIRenderer::Initialize(std::string* error) {
  RenderBackend* backend = Render::Backend();
  if (!backend) {
    if (error) *error = "the renderer is not installed";
    return false;
  }
  if (!backend->PrepareInterface()) {
    if (error) *error = "its shaders do not build (the log above says why)";
    return false;
  }
  _mesh.Clear();
  _ready = true;
  return true;
}

void UIRenderer::Release() { _ready = false; }

void UIRenderer::BuildMesh() {
  _mesh.Clear();
  Canvas::GetActiveCanvases(_canvases);
  for (Canvas* canvas : _canvases) {
    const Camera* worldCamera = canvas->IsWorldSpace() ? canvas->WorldCamera() : nullptr;
    if (canvas->IsWorldSpace() && !worldCamera) continue;  // nothing to see it through
    const glm::mat4 worldToCanvas = glm::inverse(canvas->GetNode()->LocalToWorldMatrix());
    UIWalker::Walk(*canvas, [&](const UIVisit& v) {
      // Negated so that a NaN alpha is skipped too. Nested groups at 0.5 and 0 multiply to 0, so
      // graphics under them add no vertices.
      if (!(v.alpha > 0.0f)) return;
      // Set afresh for each graphic, or it would inherit the clip of the one before. Masks do not
      // clip world-space canvases.
      _mesh.SetClip(v.clipped && !worldCamera, v.clip);
      if (worldCamera)
        _mesh.SetWorldTransform(v.graphic->GetNode()->LocalToWorldMatrix(), *worldCamera, canvas->ScreenSize());
      else
        _mesh.SetTransform(worldToCanvas * v.graphic->GetNode()->LocalToWorldMatrix(), *canvas);
      v.graphic->PopulateMesh(_mesh, v.rect, v.alpha);
    });
  }
}

void UIRenderer::Render() {
  RenderBackend* backend = Render::Backend();
  if (!_ready || !backend) return;
  BuildMesh();
  _stats = DrawStats{};
  // Counts every active canvas, including world-space ones BuildMesh skipped for want of a camera.
  _stats.canvases = static_cast<int>(_canvases.size());
  _stats.vertices = static_cast<int>(_mesh.Vertices().size());
  // The font (and its page) is only wanted once there is something to draw.
  const UITexture* fontPage = _mesh.Vertices().empty() ? nullptr : Font::Default().Page().get();
  _stats.drawCalls = backend->DrawInterface(_mesh, fontPage);
  DrawParticles();
  g_lastStats = _stats;
}

void UIRenderer::DrawParticles() {
  RenderBackend* backend = Render::Backend();
  const std::vector<ParticleSystem*>& systems = ParticleSystem::ActiveSystems();
  // Without a live particle on the interface layer, the per-canvas search below is skipped.
  const bool any = std::any_of(systems.begin(), systems.end(), [](const ParticleSystem* ps) {
    return ps->GetNode()->Layer() == Render::UI_LAYER && ps->ParticleCount() > 0;
  });
  if (!backend || !any) return;
  for (Canvas* canvas : _canvases) {
    if (canvas->IsWorldSpace()) continue;
    _canvasParticles.clear();
    for (ParticleSystem* ps : systems)
      if (ps->GetNode()->Layer() == Render::UI_LAYER && ps->GetNode()->GetComponentInParent<Canvas>() == canvas)
        _canvasParticles.push_back(ps);
    if (_canvasParticles.empty()) continue;
    // The canvas as an orthographic camera looking down its -z: one canvas unit is one unit of the
    // particles' world, the screen centre the canvas' origin.
    const glm::mat4& canvasToWorld = canvas->GetNode()->LocalToWorldMatrix();
    const glm::vec2 half = canvas->Size() * 0.5f;
    constexpr float DEPTH = 10000.0f;
    ParticleView view;
    // The inverse brings world positions into canvas units first. For a 1080 by 1920 canvas, half
    // is (540, 960), so canvas point (540, 960) lands at (1, 1), the top-right corner.
    view.viewProjection = glm::ortho(-half.x, half.x, -half.y, half.y, -DEPTH, DEPTH) * glm::inverse(canvasToWorld);
    view.cameraPosition = glm::vec3(canvasToWorld * glm::vec4(0.0f, 0.0f, -DEPTH, 1.0f));
    // A w of 0 drops the canvas' translation but keeps its rotation and scale: at scale 0.5 this
    // vector has length 0.5.
    view.cameraRight = glm::vec3(canvasToWorld * glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
    view.cameraUp = glm::vec3(canvasToWorld * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f));
    const glm::vec2 screen = canvas->ScreenSize();
    view.viewport = glm::ivec4(0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y));
    view.depthTest = false;
    _particleBatch.Build(_canvasParticles, view.cameraPosition, 1u << Render::UI_LAYER);
    if (_particleBatch.Ranges().empty()) continue;
    backend->DrawParticles(_particleBatch, view);
    _stats.drawCalls += static_cast<int>(_particleBatch.Ranges().size());
  }
}

}  // namespace Platform::UI
