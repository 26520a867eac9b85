/*
 * Reports a player's weapon that enters the box and flattens the box when it is folded. The
 * trigger handler filters by layer, weapon component and shooter before it raises the event
 * through the callback given to Initialize. Fold starts CoFold, which shrinks the node frame by
 * frame and then calls onFinished.
 */
#include "stage/ParachuteBox.h"

#include <algorithm>

#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"
#include "util/LayerId.h"
#include "weapons/WeaponBase.h"

namespace Project {

void ParachuteBox::Initialize(StageMeshEventCallback callback) { _onStageMeshEventCallback = std::move(callback); }

void ParachuteBox::OnTriggerEnter(Platform::Collider* other) {
  const Platform::Node* node = other ? other->GetNode() : nullptr;
  if (!node || node->Layer() != LayerId::WEAPON) return;
  WeaponBase* weapon = IngameRule::TryGetComponentFromChildren<WeaponBase>(node, LayerId::WEAPON);
  if (!weapon || !weapon->IsShotFromPlayer() || !_onStageMeshEventCallback) return;
  _onStageMeshEventCallback(StageMeshEvent_OnHitWeaponToObstacle(weapon, this));
}

void ParachuteBox::Fold(bool destroyed, std::function<void()> onFinished) {
  StopRoutine(_coFold);
  _coFold = StartRoutine(CoFold(destroyed ? FOLD_DURATION_DESTROYED : FOLD_DURATION_DEFAULT, std::move(onFinished)));
}

Platform::Routine ParachuteBox::CoFold(float duration, std::function<void()> onFinished) {
  Platform::Node* node = GetNode();
  const glm::vec3 from = node->LocalScale();
  float timer = duration;
  while (timer > 0.0f) {
    timer = std::max(0.0f, timer - Platform::Time::DeltaTime());
    // The share of the height still left, from 1 down to 0. With duration 0.25 and timer 0.1 it is
    // 1 - 0.15 / 0.25 = 0.4, so y is at 40% of its starting scale.
    const float left = 1.0f - (duration - timer) / duration;
    node->SetLocalScale({from.x, from.y * left, from.z});
    co_await Platform::WaitFrame();
  }
  if (onFinished) onFinished();
}

}  // namespace Project
