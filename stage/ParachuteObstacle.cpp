/*
 * Lowers a load of child obstacles along a straight line and releases it once. Initialize gathers
 * the load and hooks up the canopies, StartMove fixes the path, and Update then advances it frame
 * by frame. The descent ends when the timer runs out, the load is spent or a canopy is hit, and
 * each of these goes through FoldMesh. The calls depend on _state, so Initialize has to come
 * before StartMove.
 */
#include "stage/ParachuteObstacle.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/templates/FieldReader.h"
#include "platform/time/Time.h"
#include "stage/ObstacleBase.h"
#include "stage/ParachuteDescent.h"
#include "stage/ParachuteMesh.h"

namespace Project {

void ParachuteObstacle::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRefList("_parachuteMeshes", _parachuteMeshes);
  fields.ReadRef("_obstacleParent", _obstacleParent);
  fields.Read("_sectionId", _sectionId, Platform::AtLeast(0));
  fields.ReadRef("_moveTarget", _moveTarget);
  // The bound lets 0 through, so zero is refused separately: the speed is the divisor in
  // ParachuteDescent::Duration.
  if (fields.Read("_moveSpeed", _moveSpeed, Platform::AtLeast(0.0f)) && _moveSpeed <= 0.0f)
    fields.Error("_moveSpeed", "must be above 0: a parachute that does not move never lands");
}

void ParachuteObstacle::Initialize() {
  std::vector<ObstacleBase*> load;
  GetNode()->GetComponentsInChildren(load, true);
  _obstacles.assign(load.begin(), load.end());
  for (ObstacleBase* obstacle : load) obstacle->InitializeByParent(GetNode());
  // The canopies keep this callback, so it holds a Ref that is tested on each hit instead of a
  // bare pointer.
  const Platform::Ref<ParachuteObstacle> self(this);
  for (const auto& canopy : _parachuteMeshes)
    if (canopy)
      canopy->Initialize([self] {
        if (self) self->OnHitMesh();
      });
  _state = State::Stopped;
}

void ParachuteObstacle::StartMove() {
  if (_state != State::Stopped) return;
  _startPosition = GetNode()->Position();
  _endPosition = _startPosition;
  if (const Platform::Node* target = _moveTarget.Get())
    _endPosition = target->Position();
  else
    Platform::Log::Warningf("ParachuteObstacle {}: no move target; it lands where it is.", GetNode()->PathName());
  // A drop of 10 units at speed 2 takes 5 seconds; after 1 second the timer is 4 and Step gives (5
  // - 4) / 5 = 0.2 of the way. With no target the duration is 0 and the next Update lands it.
  _moveDuration = ParachuteDescent::Duration(_startPosition, _endPosition, _moveSpeed);
  _moveTimer = _moveDuration;
  _state = State::Falling;
}

void ParachuteObstacle::SetStageEventCallback(StageMeshEventCallback callback) {
  _onStageMeshEventCallback = std::move(callback);
}

void ParachuteObstacle::UnsetStageEventCallback() { _onStageMeshEventCallback = nullptr; }

void ParachuteObstacle::Update() {
  if (_state != State::Falling) return;
  GetNode()->SetPosition(
      ParachuteDescent::Step(_startPosition, _endPosition, _moveDuration, _moveTimer, Platform::Time::DeltaTime()));
  if (_moveTimer <= 0.0f || IsLoadSpent()) FoldMesh(WITHOUT_DESTROY_EFFECT);
}

bool ParachuteObstacle::IsLoadSpent() const {
  // Only soft pillars and bombs are ever spent; an empty parachute rides all the way down.
  if (_obstacles.empty()) return false;
  // An obstacle that no longer exists counts as spent; a single unhit one keeps the parachute
  // falling.
  for (const auto& obstacle : _obstacles)
    if (obstacle && !obstacle->IsAlreadyHit) return false;
  return true;
}

void ParachuteObstacle::OnHitMesh() {
  if (_state == State::Falling) FoldMesh(WITH_DESTROY_EFFECT);
}

void ParachuteObstacle::FoldMesh(bool playDestroyEffect) {
  if (_state != State::Falling) return;
  // Leaving Falling first makes any further hit or landing a no-op, so the load is detached and
  // the canopies folded once.
  _state = State::Ground;
  for (const auto& obstacle : _obstacles)
    if (obstacle) obstacle->DetachFromParent();
  ParachuteMesh::FoldAll(_parachuteMeshes, playDestroyEffect);
  if (playDestroyEffect)
    ParachuteMesh::PlayDestroyEffect(GetNode(), PARACHUTE_DESTROY_EFFECT_OFFSET, DESTROY_EFFECT_LIFETIME);
}

}  // namespace Project
