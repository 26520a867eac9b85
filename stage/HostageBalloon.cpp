/*
 * Grows a balloon's node from nothing to full size with a per-frame coroutine; Play stops a run
 * still in progress, so two never fight over the scale.
 */
#include "stage/HostageBalloon.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/time/Time.h"

namespace Project {

void HostageBalloon::Play() {
  StopRoutine(_coPlay);
  _coPlay = StartRoutine(CoPlay());
}

Platform::Routine HostageBalloon::CoPlay() {
  Platform::Node* node = GetNode();
  float timer = ANIM_DURATION;
  while (timer > 0.0f) {
    timer = std::max(0.0f, timer - Platform::Time::DeltaTime());
    // With 0.05 s left of 0.25 the scale is 0.2 / 0.25 = 0.8. Because the timer is clamped at 0,
    // the last step gives exactly 1, however long the frame.
    node->SetLocalScale(glm::vec3((ANIM_DURATION - timer) / ANIM_DURATION));
    co_await Platform::WaitFrame();
  }
}

}  // namespace Project
