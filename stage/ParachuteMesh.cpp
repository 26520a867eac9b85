/*
 * Turns weapon contacts into canopy hits and runs the folding of canopies. OnTriggerEnter only
 * stores the weapon in _hitWeapon, and Update takes it out, checks it again and calls the hit
 * callback. The static helpers work on a whole parachute: FoldAll folds its canopies and destroys
 * their nodes afterwards, and PlayDestroyEffect adds the burst.
 */
#include "stage/ParachuteMesh.h"

#include <algorithm>

#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"
#include "presentation/EffectId.h"
#include "util/LayerId.h"
#include "vorn/effects/EffectManager.h"
#include "weapons/WeaponBase.h"

namespace Project {

void ParachuteMesh::Initialize(std::function<void()> onHitCallback) { _onHitCallback = std::move(onHitCallback); }

void ParachuteMesh::OnTriggerEnter(Platform::Collider* other) {
  const Platform::Node* node = other ? other->GetNode() : nullptr;
  if (!node || node->Layer() != LayerId::WEAPON) return;
  WeaponBase* weapon = IngameRule::TryGetComponentFromChildren<WeaponBase>(node, LayerId::WEAPON);
  // A second weapon entering before the next Update replaces the first, so one Update reports at
  // most one hit.
  if (weapon && weapon->IsShotFromPlayer()) _hitWeapon = weapon;
}

void ParachuteMesh::Update() {
  if (!_hitWeapon) return;
  const WeaponBase* weapon = _hitWeapon.Get();
  // Cleared before the check, so one entry is judged once, whichever way it goes.
  _hitWeapon.Reset();
  // Caught, stopped or deflected since it came in: no hit.
  if (weapon->IsShotFromPlayer() && _onHitCallback) _onHitCallback();
}

void ParachuteMesh::Fold(bool destroyed, std::function<void()> onFinished) {
  StopRoutine(_coFold);
  _coFold = StartRoutine(CoFold(destroyed ? FOLD_DURATION_DESTROYED : FOLD_DURATION_DEFAULT, std::move(onFinished)));
}

void ParachuteMesh::FoldAll(const std::vector<Platform::Ref<ParachuteMesh>>& canopies, bool destroyed) {
  for (const auto& canopy : canopies) {
    ParachuteMesh* mesh = canopy.Get();
    if (!mesh) continue;
    // The node is held by a Ref and tested, because it may already be gone when the fold ends.
    mesh->Fold(destroyed, [node = Platform::Ref<Platform::Node>(mesh->GetNode())] {
      if (node) Platform::Destroy(node.Get());
    });
  }
}

void ParachuteMesh::PlayDestroyEffect(const Platform::Node* parachute, const glm::vec3& offset, float lifetime) {
  Vorn::EffectManager* effects = Vorn::EffectManager::Instance();
  if (!effects || !parachute) return;
  if (Platform::Node* fx =
          effects->Play(EffectId::PARACHUTE_DESTROY, parachute->Parent(), parachute->LocalPosition() + offset))
    Platform::Destroy(fx, lifetime);
}

Platform::Routine ParachuteMesh::CoFold(float duration, std::function<void()> onFinished) {
  Platform::Node* node = GetNode();
  const glm::vec3 from = node->LocalScale();
  float timer = duration;
  while (timer > 0.0f) {
    timer = std::max(0.0f, timer - Platform::Time::DeltaTime());
    // With duration 0.125 and timer 0.025 this is 1 - 0.1 / 0.125 = 0.2, so x and z are at a fifth
    // of their starting scale.
    const float left = 1.0f - (duration - timer) / duration;
    node->SetLocalScale({from.x * left, from.y, from.z * left});
    // The wait also follows the last step, so the flat canopy stands for a frame before onFinished
    // runs.
    co_await Platform::WaitFrame();
  }
  if (onFinished) onFinished();
}

}  // namespace Project
