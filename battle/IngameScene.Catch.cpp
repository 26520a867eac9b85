// Catching in a turn battle: the finger drags the catch marker (the right hand follows it), and
// every enemy weapon on the marker's short ray while the finger is down is stopped and taken into
// the hand, each adding one counter marker for the throw back.
#include <algorithm>
#include <span>

#include "battle/CatchStep.h"
#include "battle/IngameScene.h"
#include "battle/MarkerDrag.h"
#include "data/IngameRule.h"

namespace Project {

namespace {

// A sixth weapon caught in one turn has no hand to go to: it is caught, counted and thrown away.
constexpr int CATCH_KEEP_MAX = IngameRule::COUNTER_MARKER_MAX_NUMBER;

}  // namespace

void IngameScene::StartMarkerDrag() {
  if (IngameView* view = _ingameView.Get()) MarkerDrag::Start(*view, _rightFPHand.Get(), _isDraggingMarker);
}

void IngameScene::EndMarkerDrag() {
  if (IngameView* view = _ingameView.Get())
    MarkerDrag::End(*view, _isDraggingMarker);
  else
    _isDraggingMarker = false;
}

void IngameScene::OnApplicationPause(bool paused) {
  _isApplicationPaused = paused;
  IgnoreTouches();
}

bool IngameScene::IgnoreTouches() {
  if (!_isApplicationPaused) return false;
  if (_isDraggingMarker) EndMarkerDrag();
  return true;
}

void IngameScene::UpdateCatchMarkerDrag() {
  IngameView* view = _ingameView.Get();
  if (!view || IgnoreTouches()) return;
  MarkerDrag::UpdateCatch(*view, _rightFPHand.Get(), _isDraggingMarker);
}

void IngameScene::CheckArrowCatch(bool isBossBattle) {
  IngameView* view = _ingameView.Get();
  if (!view) return;
  // The hand keeps what it may of this turn's first five catches.
  const int keepRoom = std::max(0, CATCH_KEEP_MAX - _enemyBattleData.weaponCatchFinishedCount);
  const CatchCount count = CatchWeaponsOnMarker(
      *view, _rightFPHand.Get(), GetNode(), std::span<Platform::RaycastHit>(_catchRaycastHits), keepRoom, isBossBattle);
  _enemyBattleData.weaponCatchFinishedCount += count.caught;
  _enemyBattleData.waitWeaponCatchCount -= count.caught;
}

void IngameScene::PlayCatchEffect(const glm::vec3& worldPosition, Platform::Node* parent) {
  PlayCatchEffectAt(worldPosition, parent);
}

}  // namespace Project
