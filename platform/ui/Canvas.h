#pragma once
// The root of a screen-space interface. Layouts are authored for a portrait reference resolution of
// 1080 x 1920 canvas units; the canvas scales that to the window. The default (Expand) keeps the whole
// reference rectangle on screen and gives the spare room of a wider or taller screen to the anchors,
// so nothing authored for portrait falls off a phone of another shape.
//
// The canvas is its own orthographic camera: canvas space has its origin at the screen centre, y up,
// in canvas units, and the conversions below map it to screen pixels (origin bottom-left, y up).
// Canvases draw in sort order, then in hierarchy order; the highest draws on top and is hit first.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace Platform::UI {

enum class CanvasScaleMode : int {
  Expand = 0,       // the reference rectangle fits inside the screen
  Shrink = 1,       // the screen fits inside the reference rectangle
  MatchWidth = 2,   // 1080 units across, whatever the height
  MatchHeight = 3,  // 1920 units top to bottom
};

// Where a canvas is drawn. A world-space canvas is a sign in the 3-D scene (a head-shot text over an
// enemy): its node's transform places it in the world, one canvas unit being one local unit of the
// node (scale the node to size it), and its graphics are projected through its camera onto the
// screen, over the frame like every interface. It takes no pointer ray casts.
enum class CanvasRenderMode : int { ScreenSpace = 0, WorldSpace = 1 };

class Canvas : public Component {
 public:
  static constexpr glm::vec2 REFERENCE_RESOLUTION{1080.0f, 1920.0f};

  std::string_view TypeName() const override { return "Canvas"; }
  void ReadFields(FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  int SortOrder() const { return _sortOrder; }
  void SetSortOrder(int order) { _sortOrder = order; }
  CanvasScaleMode ScaleMode() const { return _scaleMode; }
  CanvasRenderMode RenderMode() const { return _renderMode; }
  void SetRenderMode(CanvasRenderMode mode) { _renderMode = mode; }
  bool IsWorldSpace() const { return _renderMode == CanvasRenderMode::WorldSpace; }
  // The camera a world-space canvas is seen through: its own, else the main camera (or nothing).
  Camera* WorldCamera() const;
  void SetWorldCamera(Camera* camera);
  void SetScaleMode(CanvasScaleMode mode) { _scaleMode = mode; }
  glm::vec2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(glm::vec2 r);

  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // The screen in canvas units: the rectangle children of the canvas node are laid out in.
  glm::vec2 Size() const;
  glm::vec2 ScreenSize() const;

  glm::vec2 ScreenToCanvasPoint(glm::vec2 screenPoint) const;
  glm::vec2 CanvasToScreenPoint(glm::vec2 canvasPoint) const;
  // World positions of interface nodes are the canvas node's space carried by its transform (the
  // identity for a canvas at the origin).
  glm::vec2 WorldToScreenPoint(const glm::vec3& worldPoint) const;
  glm::vec3 ScreenToWorldPoint(glm::vec2 screenPoint) const;

  // Every active canvas in drawing order (bottom first). Nested canvases count on their own.
  static void GetActiveCanvases(std::vector<Canvas*>& out);
  // Runs the layout of every active canvas now: grids arrange their children and every rectangle
  // takes its place. The drawing pass does this each frame; call it to read positions earlier.
  static void ForceUpdateCanvases();
  // Drawing order between two canvases: lower sort order first, then hierarchy order.
  static bool DrawsBefore(const Canvas* a, const Canvas* b);

 private:
  int _sortOrder = 0;
  CanvasRenderMode _renderMode = CanvasRenderMode::ScreenSpace;
  Ref<Camera> _worldCamera;
  CanvasScaleMode _scaleMode = CanvasScaleMode::Expand;
  glm::vec2 _referenceResolution = REFERENCE_RESOLUTION;
};

}  // namespace Platform::UI
