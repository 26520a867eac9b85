#include "meta/TargetMarker.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/templates/FieldReader.h"

namespace Project {

namespace {
bool IsFinite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

void TargetMarker::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_image", _image);
  fields.ReadEnum("_part", _part,
                  {{"LeftHand", CharacterPart::LeftHand},
                   {"RightHand", CharacterPart::RightHand},
                   {"LeftCatch", CharacterPart::LeftCatch},
                   {"RightCatch", CharacterPart::RightCatch}});
}

Platform::UI::Image* TargetMarker::GetImage() const {
  // Looked up when asked, not on waking: markers start switched off and are set up before they
  // ever wake.
  if (Platform::UI::Image* image = _image.Get()) return image;
  return GetNode() ? GetNode()->GetComponent<Platform::UI::Image>() : nullptr;
}

void TargetMarker::StoreCameras(Platform::Camera* gameCamera, Platform::UI::Canvas* canvas) {
  _gameCamera = gameCamera;
  _canvas = canvas;
  _canvasRectTrans = canvas ? canvas->GetNode()->GetComponent<Platform::UI::RectTransform>() : nullptr;
  _isDragEnabled = false;
  // Only the first call may take the colour: a later one could find the marker faded out and would
  // then keep it invisible for good.
  if (!_isInitialized) {
    if (const Platform::UI::Image* image = GetImage()) _imageColor = image->GetColor();
  }
  _isInitialized = true;
}

void TargetMarker::Initialize(CharacterPart part, Platform::Camera* gameCamera, Platform::UI::Canvas* canvas) {
  _part = part;
  StoreCameras(gameCamera, canvas);
}

void TargetMarker::InitializeAsCounterMarker(Platform::Camera* gameCamera, Platform::UI::Canvas* canvas) {
  StoreCameras(gameCamera, canvas);
}

// --- drag ---

void TargetMarker::StartDrag(glm::vec2 touchPosition, Platform::Node* adjustTarget) {
  _dragStartTouchPosition = touchPosition;
  UpdateDrag(touchPosition, adjustTarget);
}

void TargetMarker::UpdateDrag(glm::vec2 touchPosition, Platform::Node* adjustTarget) {
  // A broken touch reading must not throw the marker (and the hand) into nowhere.
  if (!IsFinite(touchPosition) || !IsFinite(_dragStartTouchPosition)) return;
  // The marker sits up and to the right of the finger so that the finger never hides it, and it runs
  // further than the finger so that a thumb near the bottom reaches the whole screen.
  const glm::vec2 target = touchPosition + IngameRule::CATCH_MARKER_OFFSET +
                           (touchPosition - _dragStartTouchPosition) * IngameRule::CATCH_MARKER_DRAG_COEF;
  // Kept on the screen: a marker pushed past the edge could neither be seen nor aim at anything the
  // player sees. The mapping keeps no state beyond the drag start, so the marker comes back as soon
  // as the finger does.
  _markerScreenPosition = ClampToScreen(target);
  glm::vec2 local(0.0f);
  if (ScreenToParentLocal(_markerScreenPosition, local)) GetNode()->SetLocalPosition(glm::vec3(local, 0.0f));
  AdjustTargetFromMarkerPosition(adjustTarget);
}

void TargetMarker::EndDrag() {}

void TargetMarker::AdjustTargetFromMarkerPosition(Platform::Node* adjustTarget) const {
  const Platform::Camera* camera = _gameCamera.Get();
  if (!adjustTarget || !camera) return;
  adjustTarget->SetPosition(camera->ScreenToWorldPoint(glm::vec3(_markerScreenPosition, ADJUST_TARGET_DISTANCE)));
}

// --- rays ---

glm::vec2 TargetMarker::CurrentScreenPosition() const {
  const Platform::UI::Canvas* canvas = _canvas.Get();
  if (!canvas) return _markerScreenPosition;
  return canvas->WorldToScreenPoint(GetNode()->Position());
}

Platform::Ray TargetMarker::MarkerPointToRay() const {
  const Platform::Camera* camera = _gameCamera.Get();
  if (!camera) return {};
  return camera->ScreenPointToRay(glm::vec3(CurrentScreenPosition(), 0.0f));
}

int TargetMarker::RaycastNonAllocFromTargetMarker(std::span<Platform::RaycastHit> results) const {
  if (results.empty() || !_gameCamera.Get()) return 0;
  return Platform::Physics::RaycastNonAlloc(MarkerPointToRay(), results.data(), static_cast<int>(results.size()),
                                            IngameRule::CATCH_RAY_LENGTH);
}

// --- look ---

void TargetMarker::FadeIn() {
  StopRoutine(_coFadeIn);
  _coFadeIn = StartRoutine(CoFadeIn());
  // A marker that is off (its group hidden) runs no routine: it simply shows its colour when it
  // comes on, instead of staying invisible.
  if (!_coFadeIn.IsRunning()) {
    if (Platform::UI::Image* image = GetImage()) image->SetColor(_imageColor);
  }
}

Platform::Routine TargetMarker::CoFadeIn() {
  // One frame unseen: the marker may still stand where it was last shown until the drag places it.
  if (Platform::UI::Image* image = GetImage()) image->SetColor({_imageColor.r, _imageColor.g, _imageColor.b, 0.0f});
  co_await Platform::WaitFrame();
  if (Platform::UI::Image* image = GetImage()) image->SetColor(_imageColor);
}

void TargetMarker::SetTransparent() {
  // A fade-in still waiting its frame would bring the marker back after it was hidden.
  StopRoutine(_coFadeIn);
  if (Platform::UI::Image* image = GetImage()) image->SetColor({_imageColor.r, _imageColor.g, _imageColor.b, 0.0f});
}

bool TargetMarker::IsSeen() const {
  const Platform::UI::Image* image = GetImage();
  return GetNode()->ActiveInHierarchy() && image && image->GetColor().a > 0.0f;
}

void TargetMarker::SetCanvasLocalPosition(const glm::vec3& localPosition) {
  GetNode()->SetLocalPosition(localPosition);
}

// --- screen and canvas ---

glm::vec2 TargetMarker::ClampToScreen(glm::vec2 screenPoint) {
  const glm::ivec2 size = Platform::Input::ScreenSize();
  const glm::vec2 max(static_cast<float>(std::max(size.x, 1)), static_cast<float>(std::max(size.y, 1)));
  return glm::clamp(screenPoint, glm::vec2(0.0f), max);
}

bool TargetMarker::ScreenToParentLocal(glm::vec2 screenPoint, glm::vec2& local) const {
  const Platform::Node* parent = GetNode()->Parent();
  const auto* parentRect = parent ? parent->GetComponent<Platform::UI::RectTransform>() : nullptr;
  if (parentRect && parentRect->GetCanvas()) return parentRect->ScreenPointToLocalPoint(screenPoint, local);
  if (const Platform::UI::Canvas* canvas = _canvas.Get()) {
    local = canvas->ScreenToCanvasPoint(screenPoint);
    return true;
  }
  return false;
}

}  // namespace Project
