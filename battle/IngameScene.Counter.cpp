// The throw back: the finger aims the counter markers (each one outlines the enemy it points at),
// lifting it after a short minimum aim throws every caught weapon along its marker's ray.
#include <glm/geometric.hpp>

#include "battle/IngameScene.h"
#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "stage/CharacterPart.h"
#include "stage/StageMesh.h"
#include "vorn/touch/TouchUtility.h"
#include "weapons/FirstPersonHand.h"
#include "weapons/WeaponBase.h"

namespace Project {

namespace {

// Where a marker that aims at nobody sends its weapon: this far along its camera ray, nudged a
// little right and up so the throw does not vanish straight into the screen's centre line.
constexpr float MISS_TARGET_DISTANCE = 10.0f;
constexpr glm::vec3 MISS_TARGET_NUDGE{0.1f, 0.05f, 0.0f};

Vorn::TouchState TouchState0() {
  return Vorn::TouchUtility::Instance ? Vorn::TouchUtility::Instance->GetTouchState(0) : Vorn::TouchState::None;
}

}  // namespace

bool IngameScene::OutlineRaycastHitExists(int index) const {
  return index >= 0 && static_cast<size_t>(index) < _outlineRaycastHitExists.size() &&
         _outlineRaycastHitExists[static_cast<size_t>(index)];
}

void IngameScene::UpdateCounterMarkerDrag() {
  _counterControlTimer += LocalDeltaTime();
  IngameView* view = _ingameView.Get();
  if (!view || IgnoreTouches()) return;
  FirstPersonHand* hand = _rightFPHand.Get();
  switch (TouchState0()) {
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
    case Vorn::TouchState::Hold: {
      const glm::vec2 touch = TouchPosition();
      view->UpdateDrag(touch, hand ? hand->GetNode() : nullptr);
      view->ShowGuideHand(touch);
      std::fill(_outlineRaycastHitExists.begin(), _outlineRaycastHitExists.end(), false);
      StageMesh* stage = GetStageMesh();
      if (!stage) break;
      stage->DisableEnemyOutlines(_currentSectionId);
      const int weaponCount = hand ? static_cast<int>(hand->Weapons().size()) : 0;
      const int markers = std::min({view->CounterMarkerVisibleCount(), OUTLINE_RAYCAST_HIT_MAX, weaponCount,
                                    static_cast<int>(_outlineRaycastHitExists.size())});
      for (int i = 0; i < markers; ++i) {
        const auto k = static_cast<size_t>(i);
        const Platform::Ray ray = view->CounterMarkerPointToRay(i);
        _outlineRaycastHitExists[k] = stage->CheckEnemyOutline(hand->Weapons()[k].Get(), ray, _outlineRaycastHits[k]);
      }
      break;
    }
    case Vorn::TouchState::None: break;
  }
}

void IngameScene::UpdateCounterHandDrag() {
  IngameView* view = _ingameView.Get();
  if (!view || IgnoreTouches()) return;
  FirstPersonHand* hand = _rightFPHand.Get();
  switch (TouchState0()) {
    case Vorn::TouchState::Down: StartMarkerDrag(); break;
    case Vorn::TouchState::Hold:
      if (!_isDraggingMarker) {
        StartMarkerDrag();
      } else {
        const glm::vec2 touch = TouchPosition();
        view->UpdateDrag(touch, hand ? hand->GetNode() : nullptr);
        view->ShowGuideHand(touch);
      }
      break;
    case Vorn::TouchState::Up:
    case Vorn::TouchState::None:
      if (_isDraggingMarker) EndMarkerDrag();
      break;
  }
}

Platform::Ray IngameScene::GetHandToCounterMarkerRay(int counterMarkerIndex) const {
  const FirstPersonHand* hand = _rightFPHand.Get();
  const glm::vec3 from = hand ? hand->GetNode()->Position() : glm::vec3(0.0f);
  glm::vec3 target;
  if (OutlineRaycastHitExists(counterMarkerIndex)) {
    // The point stored on the last aimed frame, even if that enemy has fallen since.
    target = _outlineRaycastHits[static_cast<size_t>(counterMarkerIndex)].point;
  } else {
    const IngameView* view = _ingameView.Get();
    const Platform::Ray m = view ? view->CounterMarkerPointToRay(counterMarkerIndex) : Platform::Ray();
    target = m.origin + MISS_TARGET_DISTANCE * m.direction + MISS_TARGET_NUDGE;
  }
  glm::vec3 direction = target - from;
  // A target on the hand itself would give no direction at all: throw straight ahead then.
  direction = glm::dot(direction, direction) > 1e-12f ? glm::normalize(direction) : glm::vec3(0.0f, 0.0f, 1.0f);
  return Platform::Ray(from, direction);
}

void IngameScene::StartCounterThrow() {
  IngameView* view = _ingameView.Get();
  const int markerCount = view ? view->CounterMarkerVisibleCount() : 0;
  if (view) {
    view->HideCatchMarker();
    view->HideCounterMarker();
    view->ShowCatchMarker();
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
  if (StageMesh* stage = GetStageMesh()) {
    stage->StartShootFromPlayer(_currentSectionId, ids, rays);
  } else {
    _enemyBattleData.waitWeaponHitCount -= static_cast<int>(ids.size());
  }
}

}  // namespace Project
