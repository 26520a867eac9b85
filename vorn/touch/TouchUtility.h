#pragma once
// The one-finger touch reader. Battle gestures only ever follow one finger, so a single slot is
// tracked; the framework scene manager refreshes it once per frame, before any game update, so every
// component of a frame sees the same state.
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/RaycastResult.h"
#include "vorn/touch/TouchState.h"

namespace Vorn {

class TouchUtility {
 public:
  // NOLINTNEXTLINE(readability-identifier-naming): the name the game's design gives it
  static constexpr int TouchPositionMax = 1;

  // Created by Setup and kept for the life of the process; none before it.
  static TouchUtility* Instance();

  // Creates (or recreates) the instance with every slot at None.
  static void Setup();

  // Refreshes slot 0 from the platform's touches. Once per frame.
  void UpdateTouchState();
  // Drives slot 0 from the primary mouse button instead, for runs without a touch screen.
  void UpdateMouseState();

  // Slot 0's state for index 0; None for any other index.
  TouchState GetTouchState(int touchIndex) const;
  // The last stored position of slot 0 (screen pixels, z = 0) for index 0; zero for any other index.
  glm::vec3 GetTouchPosition(int touchIndex) const;
  // Back to None, keeping the last position, so a gesture never carries into the next scene.
  void ResetTouchState();

  // Every interface element under a screen point, topmost first; empty when no event system is live.
  static std::vector<Platform::UI::RaycastResult> GetTouchedUIList(glm::vec2 position);
  // The same into a caller's buffer (cleared first), for code that asks every frame.
  static void GetTouchedUIList(glm::vec2 position, std::vector<Platform::UI::RaycastResult>& results);
  // Whether a touch at that point lands on the interface rather than the 3-D scene behind it.
  static bool IsAnyUITouched(glm::vec2 position);

 private:
  TouchUtility() = default;
  static bool ValidIndex(int touchIndex) { return touchIndex >= 0 && touchIndex < TouchPositionMax; }

  int _touchCount = 0;
  Platform::Touch _touch;
  std::array<TouchState, TouchPositionMax> _touchStates{};
  std::array<glm::vec3, TouchPositionMax> _touchPositions{};
};

}  // namespace Vorn
