// The throw back: the finger aims the counter markers (each one outlines the enemy it points at),
// lifting it after a short minimum aim throws every caught weapon along its marker's ray.
#include "battle/IngameScene.h"
#include "battle/CounterAim.h"
#include "battle/MarkerDrag.h"
#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "stage/IBattleStage.h"
#include "weapons/FirstPersonHand.h"
#include "weapons/WeaponBase.h"

namespace Project {

bool IngameScene::OutlineRaycastHitExists(int index) const {
  return index >= 0 && static_cast<size_t>(index) < _outlineRaycastHitExists.size() &&
         _outlineRaycastHitExists[static_cast<size_t>(index)];
}

void IngameScene::UpdateCounterMarkerDrag() {
  _counterControlTimer += LocalDeltaTime();
  IngameView* view = _ingameView.Get();
  if (!view || IgnoreTouches()) return;
  FirstPersonHand* hand = _rightFPHand.Get();
  switch (MarkerDrag::TouchState0()) {
    case Vorn::TouchState::Up:
      if (_counterControlTimer >= IngameRule::COUNTER_CONTROL_MINIMUM_DRAG_TIME) {
        EndMarkerDrag();
        _counterControlCompleted = true;
      } else {
        // Too quick to be an aim: the markers stay, and the next release throws.
        _counterControlTimer = IngameRule::COUNTER_CONTROL_MINIMUM_DRAG_TIME;
      }
      break;
    case Vorn::TouchState::Down:
      // The finger was lifted before the aim began (in the catch's short pause): a new touch picks
      // the markers up again instead of leaving them deaf until the release.
      if (!_isDraggingMarker) StartMarkerDrag();
      break;
    case Vorn::TouchState::Hold:
      MarkerDrag::Follow(*view, hand);
      if (IBattleStage* stage = BattleStage())
        AimCounterMarkers(*view, hand, *stage, _currentSectionId, _outlineRaycastHitExists, _outlineRaycastHits);
      break;
    case Vorn::TouchState::None: break;
  }
}

void IngameScene::UpdateCounterHandDrag() {
  IngameView* view = _ingameView.Get();
  if (!view || IgnoreTouches()) return;
  FirstPersonHand* hand = _rightFPHand.Get();
  switch (MarkerDrag::TouchState0()) {
    case Vorn::TouchState::Down: StartMarkerDrag(); break;
    case Vorn::TouchState::Hold:
      if (!_isDraggingMarker)
        StartMarkerDrag();
      else
        MarkerDrag::Follow(*view, hand);
      break;
    case Vorn::TouchState::Up:
    case Vorn::TouchState::None:
      if (_isDraggingMarker) EndMarkerDrag();
      break;
  }
}

glm::vec3 IngameScene::CounterThrowOrigin() const {
  // The throw leaves from the player's chest, not from the hand seen in front of the camera: with the
  // camera behind the player the two are a body's length apart, and a direction taken from the hand
  // would send the weapon past an enemy standing off the centre line.
  if (const Player* player = _player.Get())
    return player->GetNode()->Position() + glm::vec3(0.0f, IngameRule::CHARACTER_CENTER_HEIGHT, 0.0f);
  const FirstPersonHand* hand = _rightFPHand.Get();
  return hand ? hand->GetNode()->Position() : glm::vec3(0.0f);
}

Platform::Ray IngameScene::GetHandToCounterMarkerRay(int counterMarkerIndex) const {
  const bool aimed = OutlineRaycastHitExists(counterMarkerIndex);
  const glm::vec3 point = aimed ? _outlineRaycastHits[static_cast<size_t>(counterMarkerIndex)].point : glm::vec3(0.0f);
  const IngameView* view = _ingameView.Get();
  const Platform::Ray marker =
      view && !aimed ? view->Markers().CounterMarkerPointToRay(counterMarkerIndex) : Platform::Ray();
  return CounterThrowRay(CounterThrowOrigin(), aimed, point, marker);
}

void IngameScene::StartCounterThrow() {
  IngameView* view = _ingameView.Get();
  const int markerCount = view ? view->Markers().CounterMarkerVisibleCount() : 0;
  if (view) {
    view->Markers().HideCatchMarkers();
    view->Markers().HideCounterMarkers();
    view->Markers().ShowCatchMarkers();
  }
  _counterThrowReleased = false;
  _counterThrowMarkerCount = markerCount;
  FirstPersonHand* hand = _rightFPHand.Get();
  if (!hand) {
    OnCounterThrowRelease(markerCount);
    return;
  }
  // The hand owns the release moment; the turn only learns of it. A routine that has ended meanwhile
  // (a failure during the wind-up) leaves the scene to ignore it, but the throw itself still flies.
  Platform::Ref<IngameScene> self(this);
  hand->PlayThrowAnimation([self, markerCount] {
    if (IngameScene* scene = self.Get()) scene->OnCounterThrowRelease(markerCount);
  });
}

void IngameScene::OnCounterThrowRelease(int markerCount) {
  if (_counterThrowReleased) return;  // one release per throw
  FirstPersonHand* hand = _rightFPHand.Get();
  std::vector<int> ids = hand ? hand->GetWeaponIds() : std::vector<int>{};
  if (hand) hand->RemoveWeapons();
  std::vector<Platform::Ray> rays;
  rays.reserve(static_cast<size_t>(std::max(0, markerCount)));
  for (int i = 0; i < markerCount; ++i) rays.push_back(GetHandToCounterMarkerRay(i));
  // Never more weapons than rays: a weapon without its marker has nowhere to go.
  if (ids.size() > rays.size()) ids.resize(rays.size());
  _enemyBattleData.waitWeaponHitCount += static_cast<int>(ids.size());
  _enemyBattleData.ClearHits();
  _counterThrowReleased = true;
  if (IBattleStage* stage = BattleStage()) {
    stage->StartShootFromPlayer(_currentSectionId, ids, rays);
  } else {
    _enemyBattleData.waitWeaponHitCount -= static_cast<int>(ids.size());
  }
}

}  // namespace Project
