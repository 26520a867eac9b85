/*
 * Turns the platform's touches, or the primary mouse button, into a state and a position per slot,
 * kept in one shared instance. Setup has to run first; after that one of the two update calls
 * writes the slots each frame and the getters read what it left. The interface queries are static,
 * touch no slot and go straight to the event system.
 */
#include "vorn/touch/TouchUtility.h"

#include <algorithm>

#include "platform/ui/EventSystem.h"

namespace Vorn {
namespace {
std::unique_ptr<TouchUtility> g_instance;

TouchState FromPhase(Platform::TouchPhase phase) {
  switch (phase) {
    case Platform::TouchPhase::Began: return TouchState::Down;
    case Platform::TouchPhase::Moved:
    case Platform::TouchPhase::Stationary: return TouchState::Hold;
    case Platform::TouchPhase::Ended:
    case Platform::TouchPhase::Canceled: return TouchState::Up;
  }
  return TouchState::None;
}
}  // namespace

TouchUtility* TouchUtility::Instance() { return g_instance.get(); }

void TouchUtility::Setup() {
  // A second call destroys the earlier instance, so a pointer taken from Instance before it must
  // not be kept.
  g_instance.reset(new TouchUtility());
  g_instance->ResetTouchState();
}

void TouchUtility::UpdateTouchState() {
  // Capped at the slots there are: with three fingers down and TouchPositionMax at 1 the count is
  // 1, and only touch 0 is read.
  _touchCount = std::min(Platform::Input::TouchCount(), TouchPositionMax);
  if (_touchCount <= 0) {
    _touchCount = 0;
    _touchStates.fill(TouchState::None);
    return;
  }
  for (int i = 0; i < _touchCount; ++i) {
    _touch = Platform::Input::GetTouch(i);
    _touchStates[i] = FromPhase(_touch.phase);
    _touchPositions[i] = glm::vec3(_touch.position.x, _touch.position.y, 0.0f);
  }
}

void TouchUtility::UpdateMouseState() {
  // The button reports only its edges here, so last frame's state fills in the rest: a press held
  // for three frames gives Down, Hold, Hold, then Up on release and None after it.
  TouchState& state = _touchStates[0];
  if (Platform::Input::GetMouseButtonDown(0))
    state = TouchState::Down;
  else if (Platform::Input::GetMouseButtonUp(0))
    state = TouchState::Up;
  else if (state == TouchState::Down)
    state = TouchState::Hold;
  else if (state == TouchState::Up)
    state = TouchState::None;
  // Stored with or without a button down, unlike the touch path, which leaves the position alone
  // when nothing is in contact.
  _touchPositions[0] = Platform::Input::MousePosition();
}

TouchState TouchUtility::GetTouchState(int touchIndex) const {
  return ValidIndex(touchIndex) ? _touchStates[touchIndex] : TouchState::None;
}

glm::vec3 TouchUtility::GetTouchPosition(int touchIndex) const {
  return ValidIndex(touchIndex) ? _touchPositions[touchIndex] : glm::vec3(0.0f);
}

void TouchUtility::ResetTouchState() { _touchStates.fill(TouchState::None); }

std::vector<Platform::UI::RaycastResult> TouchUtility::GetTouchedUIList(glm::vec2 position) {
  std::vector<Platform::UI::RaycastResult> results;
  GetTouchedUIList(position, results);
  return results;
}

void TouchUtility::GetTouchedUIList(glm::vec2 position, std::vector<Platform::UI::RaycastResult>& results) {
  results.clear();
  if (const Platform::UI::EventSystem* events = Platform::UI::EventSystem::Instance())
    events->RaycastAll(position, results);
}

bool TouchUtility::IsAnyUITouched(glm::vec2 position) {
  // The event system casts into a buffer of its own, so asking every frame allocates nothing.
  const Platform::UI::EventSystem* events = Platform::UI::EventSystem::Instance();
  return events && events->IsPointerOverAnyElement(position);
}

}  // namespace Vorn
