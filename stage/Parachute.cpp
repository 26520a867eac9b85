/*
 * Carries enemies, a box or both down to a target point and lets them go there. The state runs one
 * way, Stopped to Falling to Ground: Initialize wires riders, canopies and box, StartMove fixes
 * the path, Update follows it, and FoldMesh ends it on landing, when the riders are all beaten, or
 * when a canopy is hit. Hits on canopy or box count only while falling, and reach the battle
 * through the stage event consumer.
 */
#include "stage/Parachute.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/templates/FieldReader.h"
#include "platform/time/Time.h"
#include "stage/Enemy.h"
#include "stage/ParachuteBox.h"
#include "stage/ParachuteDescent.h"
#include "stage/ParachuteMesh.h"

namespace Project {

void Parachute::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRefList("_parachuteMeshes", _parachuteMeshes);
  fields.ReadRef("_parachuteBox", _parachuteBox);
  fields.ReadRef("_enemyParent", _enemyParent);
  fields.Read("_sectionId", _sectionId, Platform::AtLeast(0));
  fields.ReadRef("_moveTarget", _moveTarget);
  // AtLeast(0) still admits 0 itself, so that value is refused separately.
  if (fields.Read("_moveSpeed", _moveSpeed, Platform::AtLeast(0.0f)) && _moveSpeed <= 0.0f)
    fields.Error("_moveSpeed", "must be above 0: a parachute that does not move never lands");
}

void Parachute::Initialize(Platform::Camera* gameCamera, Player* player, CommonData* commonData) {
  std::vector<Enemy*> riders;
  GetNode()->GetComponentsInChildren(riders, true);
  _enemies.assign(riders.begin(), riders.end());
  for (Enemy* rider : riders) rider->InitializeByParent(GetNode(), _sectionId, gameCamera, player, commonData);
  // The canopies and the box keep these callbacks, so they hold a Ref and do nothing once the
  // parachute is gone.
  const Platform::Ref<Parachute> self(this);
  for (const auto& canopy : _parachuteMeshes)
    if (canopy)
      canopy->Initialize([self] {
        if (self) self->OnHitMesh();
      });
  if (ParachuteBox* box = _parachuteBox.Get())
    box->Initialize([self](const StageMeshEvent& event) {
      if (self) self->OnHitBox(event);
    });
  _state = State::Stopped;
}

void Parachute::StartMove() {
  if (_state != State::Stopped) return;
  _startPosition = GetNode()->Position();
  _endPosition = _startPosition;
  // With the parachute at height 10, the riders' parent at 8 and the target at 0, the end height
  // is 0 - (8 - 10) = 2, which puts the riders' parent at 0.
  if (const Platform::Node* target = _moveTarget.Get()) {
    _endPosition = target->Position();
    // The riders hang below the parachute's origin; they, not the canopy, come down on the target.
    if (const Platform::Node* parent = _enemyParent.Get())
      _endPosition.y = target->Position().y - (parent->Position().y - _startPosition.y);
  } else {
    Platform::Log::Warningf("Parachute {}: no move target; it lands where it is.", GetNode()->PathName());
  }
  _moveDuration = ParachuteDescent::Duration(_startPosition, _endPosition, _moveSpeed);
  _moveTimer = _moveDuration;
  _state = State::Falling;
}

void Parachute::SetStageEventCallback(StageMeshEventCallback callback) {
  _onStageMeshEventCallback = std::move(callback);
}

void Parachute::UnsetStageEventCallback() { _onStageMeshEventCallback = nullptr; }

void Parachute::Update() {
  if (_state != State::Falling) return;
  GetNode()->SetPosition(
      ParachuteDescent::Step(_startPosition, _endPosition, _moveDuration, _moveTimer, Platform::Time::DeltaTime()));
  // The timer is set in StartMove and runs down inside Step, so it has to be tested after the
  // move.
  if (_moveTimer <= 0.0f || AreAllRidersBeaten()) FoldMesh(WITHOUT_DESTROY_EFFECT);
}

// A rider whose reference is empty counts as beaten, so one that has been removed does not keep
// the parachute in the air.
bool Parachute::AreAllRidersBeaten() const {
  // A parachute that carries only a box rides it all the way down.
  if (_enemies.empty()) return false;
  for (const auto& rider : _enemies)
    if (rider && !rider->IsBeated()) return false;
  return true;
}

void Parachute::OnHitMesh() {
  if (_state != State::Falling) return;
  if (_onStageMeshEventCallback) {
    // Riders are reported while still attached, with no obstacle as the source. The consumer is
    // tested again for each one, since handling a report may unset it.
    for (const auto& rider : _enemies)
      if (_onStageMeshEventCallback) _onStageMeshEventCallback(StageMeshEvent_OnHitObstacleToEnemy(nullptr, rider));
  }
  FoldMesh(WITH_DESTROY_EFFECT);
}

void Parachute::OnHitBox(const StageMeshEvent& event) {
  if (_state != State::Falling || !_onStageMeshEventCallback) return;
  _onStageMeshEventCallback(event);
}

void Parachute::FoldMesh(bool playDestroyEffect) {
  if (_state != State::Falling) return;
  // Ground first: whatever the riders' release sets off cannot fold it twice.
  _state = State::Ground;
  // Riders are released before the canopies and the box fold.
  for (const auto& rider : _enemies)
    if (rider) rider->DetachFromParent();
  ParachuteMesh::FoldAll(_parachuteMeshes, playDestroyEffect);
  if (ParachuteBox* box = _parachuteBox.Get()) {
    // The callback holds its own reference to the box's node, because _parachuteBox is cleared
    // right after this call and the fold may finish later.
    box->Fold(playDestroyEffect, [node = Platform::Ref<Platform::Node>(box->GetNode())] {
      if (node) Platform::Destroy(node.Get());
    });
  }
  _parachuteBox.Reset();
  if (playDestroyEffect)
    ParachuteMesh::PlayDestroyEffect(GetNode(), PARACHUTE_DESTROY_EFFECT_OFFSET, DESTROY_EFFECT_LIFETIME);
}

}  // namespace Project
