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
  // A pooled text under an effect keeps the height its last rise left it at; rising again from there
  // would climb on every use, so it starts from where it stood before that rise unless something
  // (the pool placing it anew) has moved it since.
  if (!_hasRisen || node->LocalPosition() != _leftAt) _base = node->LocalPosition();
  _hasRisen = true;
  const glm::vec3 src = _base + glm::vec3(0.0f, START_RISE, 0.0f);
  const glm::vec3 dst = src + glm::vec3(0.0f, ANIM_RISE, 0.0f);
  float timer = ANIM_DURATION;
  while (timer > 0.0f) {
    timer = std::max(0.0f, timer - Platform::Time::DeltaTime());
    const float t = std::clamp(Vorn::EasingUtility::EaseInOutQuad((ANIM_DURATION - timer) / ANIM_DURATION), 0.0f, 1.0f);
    _leftAt = src + (dst - src) * t;
    node->SetLocalPosition(_leftAt);
    co_await Platform::WaitFrame();
  }
}

}  // namespace Project
