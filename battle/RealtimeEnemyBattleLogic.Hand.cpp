// The player's hand in a real-time battle: catching while the groups attack, aiming while it holds
// weapons (and catching still), and the throw back, after which it catches again.
#include <algorithm>
#include <span>

#include "battle/CatchStep.h"
#include "battle/CounterAim.h"
#include "battle/IngameScene.h"
#include "battle/MarkerDrag.h"
#include "battle/RealtimeEnemyBattleLogic.h"
#include "data/IngameRule.h"
#include "stage/IBattleStage.h"
#include "stage/Player.h"
#include "weapons/FirstPersonHand.h"

namespace Project {

void RealtimeEnemyBattleLogic::UpdateHand(float deltaTime) {
  IngameView* view = View();
  switch (_handState) {
    case HandState::UnControllable: break;
    case HandState::CatchControl:
      UpdateCatchMarkerDrag();
      CheckArrowCatch();
      if (_waitWeaponThrowByPlayerCount > 0) {
        // The drag goes on into the aim; the catch marker fades out of the way of the counter markers.
        if (view) view->Markers().HideCatchMarkers();
        _handState = HandState::CounterControl;
      }
      break;
    case HandState::CounterControl: {
      const bool aimed = UpdateCounterMarkerDrag(deltaTime);
      // More weapons can be caught while aiming, each adding a marker.
      CheckArrowCatch();
      if (aimed) StartPlayerThrow();
      break;
    }
    case HandState::CounterPlay: {
      // A hand switched off mid-throw never lets go: the weapons leave now instead.
      const FirstPersonHand* hand = Hand();
      if (_waitWeaponThrowByPlayerCount > 0 && (!hand || !hand->IsThrowing())) OnPlayerWeaponShoot();
      if (_waitWeaponThrowByPlayerCount > 0) break;
      if (Player* player = _commonParam.player.Get()) player->DetachShootWeapons();
      if (view) {
        view->Markers().HideCounterMarkers();
        view->Markers().ShowCatchMarkers();
      }
      _handState = HandState::CatchControl;
      break;
    }
  }
}

bool RealtimeEnemyBattleLogic::IgnoreTouches() {
  const IngameScene* controller = Controller();
  if (!controller || !controller->IsApplicationPaused()) return false;
  EndMarkerDrag();
  return true;
}

void RealtimeEnemyBattleLogic::EndMarkerDrag() {
  if (!_isDraggingMarker) return;
  if (IngameView* view = View())
    MarkerDrag::End(*view, _isDraggingMarker);
  else
    _isDraggingMarker = false;
}

void RealtimeEnemyBattleLogic::UpdateCatchMarkerDrag() {
  IngameView* view = View();
  if (!view || IgnoreTouches()) return;
  MarkerDrag::UpdateCatch(*view, Hand(), _isDraggingMarker);
}

bool RealtimeEnemyBattleLogic::UpdateCounterMarkerDrag(float deltaTime) {
  // Never reset: it adds up every aim of the battle, so only the battle's first aim has to last the
  // minimum time, and every later aim is done at its first release.
  _counterControlTimer += deltaTime;
  IngameView* view = View();
  if (!view || IgnoreTouches()) return false;
  FirstPersonHand* hand = Hand();
  switch (MarkerDrag::TouchState0()) {
    case Vorn::TouchState::Up:
      if (_counterControlTimer >= IngameRule::COUNTER_CONTROL_MINIMUM_DRAG_TIME) {
        EndMarkerDrag();
        return true;
      }
      // Too quick to be an aim: the markers stay, and the next release throws.
      _counterControlTimer = IngameRule::COUNTER_CONTROL_MINIMUM_DRAG_TIME;
      break;
    case Vorn::TouchState::Down:
      // A drag ended while the game was in the background: a new touch picks the markers up again.
      if (!_isDraggingMarker) MarkerDrag::Start(*view, hand, _isDraggingMarker);
      break;
    case Vorn::TouchState::Hold:
      MarkerDrag::Follow(*view, hand);
      if (IBattleStage* stage = Stage())
        AimCounterMarkers(*view, hand, *stage, Section(), _outlineRaycastHitExists, _outlineRaycastHits);
      break;
    case Vorn::TouchState::None: break;
  }
  return false;
}

void RealtimeEnemyBattleLogic::CheckArrowCatch() {
  IngameView* view = View();
  if (!view) return;
  // The hand holds at most five weapons at a time; a catch beyond that is thrown away.
  const int keepRoom = std::max(0, IngameRule::COUNTER_MARKER_MAX_NUMBER - _waitWeaponThrowByPlayerCount);
  const IngameScene* controller = Controller();
  const CatchCount count = CatchWeaponsOnMarker(*view, Hand(), controller ? controller->GetNode() : nullptr,
                                                std::span<Platform::RaycastHit>(_catchRaycastHits), keepRoom, false);
  _waitWeaponThrowByPlayerCount += count.kept;
  _waitWeaponCatchCount -= count.caught;
}

void RealtimeEnemyBattleLogic::StartPlayerThrow() {
  const IngameView* view = View();
  _throwingCounterMarkerCount = view ? view->Markers().CounterMarkerVisibleCount() : 0;
  _handState = HandState::CounterPlay;
  FirstPersonHand* hand = Hand();
  if (!hand) {
    OnPlayerWeaponShoot();
    return;
  }
  std::weak_ptr<AliveToken> alive = _alive;
  hand->PlayThrowAnimation([alive] {
    if (const auto token = alive.lock()) token->logic->OnPlayerWeaponShoot();
  });
}

void RealtimeEnemyBattleLogic::OnPlayerWeaponShoot() {
  // One release per throw: the hand's late call after a forced release changes nothing.
  if (_handState != HandState::CounterPlay || _waitWeaponThrowByPlayerCount == 0) return;
  FirstPersonHand* hand = Hand();
  std::vector<int> ids = hand ? hand->GetWeaponIds() : std::vector<int>{};
  if (hand) hand->RemoveWeapons();
  _throwRays.clear();
  for (int i = 0; i < _throwingCounterMarkerCount; ++i) _throwRays.push_back(GetHandToCounterMarkerRay(i));
  // Never more weapons than rays: a weapon without its marker has nowhere to go.
  if (ids.size() > _throwRays.size()) ids.resize(_throwRays.size());
  _waitWeaponThrowByPlayerCount = 0;
  _throwingCounterMarkerCount = 0;
  _hits.waitWeaponHitCount += static_cast<int>(ids.size());
  _hits.ClearHits();
  if (IBattleStage* stage = Stage())
    stage->StartShootFromPlayer(Section(), ids, _throwRays);
  else
    _hits.waitWeaponHitCount -= static_cast<int>(ids.size());
  _nextGroupWaitTimerAfterCounterThrow = _param.enemyWaitAfterCounterThrow;
}

bool RealtimeEnemyBattleLogic::OutlineRaycastHitExists(int index) const {
  return index >= 0 && index < OUTLINE_RAYCAST_HIT_MAX && _outlineRaycastHitExists[static_cast<size_t>(index)];
}

Platform::Ray RealtimeEnemyBattleLogic::GetHandToCounterMarkerRay(int counterMarkerIndex) const {
  const bool aimed = OutlineRaycastHitExists(counterMarkerIndex);
  const glm::vec3 point = aimed ? _outlineRaycastHits[static_cast<size_t>(counterMarkerIndex)].point : glm::vec3(0.0f);
  const IngameView* view = View();
  const Platform::Ray marker =
      view && !aimed ? view->Markers().CounterMarkerPointToRay(counterMarkerIndex) : Platform::Ray();
  const IngameScene* controller = Controller();
  return CounterThrowRay(controller ? controller->CounterThrowOrigin() : glm::vec3(0.0f), aimed, point, marker);
}

}  // namespace Project
