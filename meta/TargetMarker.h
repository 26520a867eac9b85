#pragma once
// One marker image on the HUD that the player drags with a finger: the catch marker (the hand follows
// it and its short ray catches weapons) or one of the counter markers (each aims one weapon of the
// throw back). Positions handed in and out are screen pixels (origin bottom-left, y up); the marker's
// node sits at the matching canvas-local point.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ray.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "stage/CharacterPart.h"

namespace Platform {
class Node;
}

namespace Project {

class TargetMarker : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "TargetMarker";
  // How far in front of the game camera the dragged hand is held, in world units.
  static constexpr float ADJUST_TARGET_DISTANCE = 1.0f;
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  void Initialize(CharacterPart part, Platform::Camera* gameCamera, Platform::UI::Canvas* canvas);
  void InitializeAsCounterMarker(Platform::Camera* gameCamera, Platform::UI::Canvas* canvas);

  void StartDrag(glm::vec2 touchPosition, Platform::Node* adjustTarget);
  void UpdateDrag(glm::vec2 touchPosition, Platform::Node* adjustTarget);
  void EndDrag();
  void AdjustTargetFromMarkerPosition(Platform::Node* adjustTarget) const;

  // The catch test: the game camera's ray through the marker, CATCH_RAY_LENGTH long, into results.
  int RaycastNonAllocFromTargetMarker(std::span<Platform::RaycastHit> results) const;
  // The game camera's ray through the point of the screen the marker covers.
  Platform::Ray MarkerPointToRay() const;

  void FadeIn();
  void SetTransparent();
  // On and not see-through: what a player would see on the screen now.
  bool IsSeen() const;
  void SetEnableDrag(bool isEnable) { _isDragEnabled = isEnable; }

  // Puts the marker at a canvas-local point (z kept as given); the formation and the rapid-fire aim
  // place counter markers this way.
  void SetCanvasLocalPosition(const glm::vec3& localPosition);
  // The screen point the marker covers now, read from where its node is.
  glm::vec2 CurrentScreenPosition() const;
  // The screen point in the space the marker's node is placed in (its parent's rectangle); false
  // when the marker is on no canvas.
  bool ScreenToParentLocal(glm::vec2 screenPoint, glm::vec2& local) const;
  // The point moved onto the screen (0 .. width, 0 .. height).
  static glm::vec2 ClampToScreen(glm::vec2 screenPoint);

  CharacterPart Part() const { return _part; }
  bool IsInitialized() const { return _isInitialized; }
  bool IsDragEnabled() const { return _isDragEnabled; }
  glm::vec2 DragStartTouchPosition() const { return _dragStartTouchPosition; }
  glm::vec2 MarkerScreenPosition() const { return _markerScreenPosition; }
  // The marker image: the authored one, else the marker's own.
  Platform::UI::Image* GetImage() const;
  const Platform::Color& ImageColor() const { return _imageColor; }

 private:
  void StoreCameras(Platform::Camera* gameCamera, Platform::UI::Canvas* canvas);
  Platform::Routine CoFadeIn();

  Platform::Ref<Platform::UI::Image> _image;
  CharacterPart _part = CharacterPart::RightCatch;
  bool _isInitialized = false;
  bool _isDragEnabled = false;
  Platform::Color _imageColor{1.0f, 1.0f, 1.0f, 1.0f};
  Platform::Ref<Platform::Camera> _gameCamera;
  Platform::Ref<Platform::UI::Canvas> _canvas;
  Platform::Ref<Platform::UI::RectTransform> _canvasRectTrans;
  glm::vec2 _dragStartTouchPosition{0.0f};
  glm::vec2 _markerScreenPosition{0.0f};
  Platform::RoutineHandle _coFadeIn;
};

}  // namespace Project
