/*
 * Gathers the visible graphics of the active canvases into one mesh and hands it to the render
 * backend together with the font page. Render does nothing until Initialize has succeeded, nor
 * after Release. The mesh and canvas list are members refilled on each Render, and the figures are
 * also copied to a global that LastDrawStats reads without a renderer at hand.
 */
#include "platform/ui/render/UIRenderer.h"

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "platform/core/Node.h"
#include "platform/render/Render.h"
#include "platform/render/RenderBackend.h"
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
    // Multiplied by a graphic's world matrix, this gives its placement relative to the canvas
    // node, so moving that node does not shift a screen canvas.
    const glm::mat4 worldToCanvas = glm::inverse(canvas->GetNode()->LocalToWorldMatrix());
    UIWalker::Walk(*canvas, [&](const UIVisit& v) {
      if (!(v.alpha > 0.0f)) return;
      // Set for each graphic because the builder keeps the last clip, which would otherwise cut
      // the next unclipped graphic too.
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
  // Includes world-space canvases passed over for want of a camera.
  _stats.canvases = static_cast<int>(_canvases.size());
  _stats.vertices = static_cast<int>(_mesh.Vertices().size());
  // The font (and its page) is only wanted once there is something to draw.
  const UITexture* fontPage = _mesh.Vertices().empty() ? nullptr : Font::Default().Page().get();
  _stats.drawCalls = backend->DrawInterface(_mesh, fontPage);
  g_lastStats = _stats;
}

}  // namespace Platform::UI
