#include "meta/HeadShotEffect.h"

#include <algorithm>
#include <glm/vec3.hpp>

#include "platform/core/Node.h"
#include "platform/time/Time.h"
#include "vorn/util/EasingUtility.h"

namespace Project {

void HeadShotEffect::Play(Platform::Camera* gameCamera) {
  StopAllRoutines();
  if (gameCamera) GetNode()->SetRotation(gameCamera->GetNode()->Rotation());
  StartRoutine(CoPlay());
}

Platform::Routine HeadShotEffect::CoPlay() {
  Platform::Node* node = GetNode();
  const glm::vec3 src = node->LocalPosition() + glm::vec3(0.0f, START_RISE, 0.0f);
  const glm::vec3 dst = src + glm::vec3(0.0f, ANIM_RISE, 0.0f);
  float timer = ANIM_DURATION;
  while (timer > 0.0f) {
    timer = std::max(0.0f, timer - Platform::Time::DeltaTime());
    const float t = std::clamp(Vorn::EasingUtility::EaseInOutQuad((ANIM_DURATION - timer) / ANIM_DURATION), 0.0f, 1.0f);
    node->SetLocalPosition(src + (dst - src) * t);
    co_await Platform::WaitFrame();
  }
}

}  // namespace Project
