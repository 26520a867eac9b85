// Catching: the finger drags the catch marker (the right hand follows it), and every enemy weapon on
// the marker's short ray while the finger is down is stopped and taken into the hand, each adding
// one counter marker for the throw back.
#include <algorithm>
#include <span>

#include "battle/IngameScene.h"
#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "presentation/EffectId.h"
#include "presentation/SoundManager.h"
#include "presentation/VibrationManager.h"
#include "stage/Character.h"
#include "stage/CharacterPart.h"
#include "stage/Enemy.h"
#include "stage/StageMesh.h"
#include "util/LayerId.h"
#include "vorn/effects/EffectManager.h"
#include "vorn/touch/TouchUtility.h"
#include "weapons/FirstPersonHand.h"
#include "weapons/WeaponBase.h"

namespace Project {

namespace {

using Vorn::Extensions::Vibrations::Vibration;

constexpr float CATCH_EFFECT_DURATION = 0.5f;
// A sixth weapon caught in one turn has no hand to go to: it is caught, counted and thrown away.
constexpr int CATCH_KEEP_MAX = IngameRule::COUNTER_MARKER_MAX_NUMBER;

Vorn::TouchState TouchState0() {
  return Vorn::TouchUtility::Instance ? Vorn::TouchUtility::Instance->GetTouchState(0) : Vorn::TouchState::None;
}

}  // namespace

glm::vec2 IngameScene::TouchPosition() const {
  const glm::vec3 p =
      Vorn::TouchUtility::Instance ? Vorn::TouchUtility::Instance->GetTouchPosition(0) : glm::vec3(0.0f);
  // A mouse dragged out of the window reports points beyond its edges; the marker stays on screen.
  const glm::ivec2 size = Platform::Input::ScreenSize();
  if (size.x <= 0 || size.y <= 0) return {p.x, p.y};
  return {std::clamp(p.x, 0.0f, static_cast<float>(size.x)), std::clamp(p.y, 0.0f, static_cast<float>(size.y))};
}

void IngameScene::StartMarkerDrag() {
  IngameView* view = _ingameView.Get();
  if (!view) return;
  const glm::vec2 touch = TouchPosition();
  FirstPersonHand* hand = _rightFPHand.Get();
  view->StartDrag(CharacterPart::RightCatch, touch, hand ? hand->GetNode() : nullptr);
  view->ShowGuideHand(touch);
  _isDraggingMarker = true;
}

void IngameScene::EndMarkerDrag() {
  if (IngameView* view = _ingameView.Get()) {
    view->EndDrag();
    view->HideGuideHand();
  }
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
  switch (TouchState0()) {
    case Vorn::TouchState::Down: StartMarkerDrag(); break;
    case Vorn::TouchState::Hold:
      if (_isDraggingMarker) {
        const glm::vec2 touch = TouchPosition();
        FirstPersonHand* hand = _rightFPHand.Get();
        view->UpdateDrag(touch, hand ? hand->GetNode() : nullptr);
        view->ShowGuideHand(touch);
      } else {
        // The finger went down before the catch began (during the intro, say): it takes the
        // marker now rather than leaving it lifeless under a finger that is plainly down.
        StartMarkerDrag();
      }
      break;
    case Vorn::TouchState::Up:
    // No touch while still dragging: the release came while no phase was listening, and without
    // this the marker would go on catching under a lifted finger.
    case Vorn::TouchState::None:
      if (_isDraggingMarker) EndMarkerDrag();
      break;
  }
}

void IngameScene::CheckArrowCatch(bool isBossBattle) {
  IngameView* view = _ingameView.Get();
  if (!view || _catchRaycastHits.empty()) return;
  const int count = view->RaycastNonAllocFromCatchMarker(std::span<Platform::RaycastHit>(_catchRaycastHits));
  FirstPersonHand* hand = _rightFPHand.Get();
  for (int i = 0; i < count; ++i) {
    const Platform::Node* node = _catchRaycastHits[static_cast<size_t>(i)].GetNode();
    if (!node || node->Layer() != LayerId::WEAPON) continue;
    WeaponBase* weapon = IngameRule::TryGetComponentFromChildren<WeaponBase>(node, LayerId::WEAPON);
    if (!weapon) continue;
    Character* thrower = weapon->GetCharacter();
    if (!thrower || thrower->GetNode()->Layer() != LayerId::ENEMY) continue;
    const auto state = weapon->ShootState();
    if (state != WeaponBase::ShootStateType::ShotFromPlayer && state != WeaponBase::ShootStateType::ShotFromEnemy)
      continue;
    // Stopped, it fails the test above on every later frame: a weapon is caught once.
    weapon->CancelShoot(false, false, false);
    _enemyBattleData.weaponCatchFinishedCount += 1;
    _enemyBattleData.waitWeaponCatchCount -= 1;
    Enemy* enemy = thrower->GetNode()->GetComponent<Enemy>();
    if (_enemyBattleData.weaponCatchFinishedCount <= CATCH_KEEP_MAX) {
      if (enemy) enemy->DetachShootWeapon(weapon);
      if (hand) {
        hand->PlayGripAnimation(weapon);
        PlayCatchEffect(hand->GetNode()->Position(), GetNode());
      }
      view->AddAndShowCounterMarker(isBossBattle);
    } else if (enemy) {
      enemy->DestroyShootWeapon(weapon);
    } else {
      Platform::Destroy(weapon->GetNode());
    }
    VibrationManager::Instance().Vibrate(Vibration::Type::Short);
    SoundManager::Instance().PlaySe(SoundId::Catch);
  }
  // Nothing read here is kept: the next frame casts afresh.
  for (int i = 0; i < count; ++i) _catchRaycastHits[static_cast<size_t>(i)] = {};
}

void IngameScene::PlayCatchEffect(const glm::vec3& worldPosition, Platform::Node* parent) {
  if (Vorn::EffectManager* effects = Vorn::EffectManager::Instance())
    effects->PlayPool(EffectId::CATCH, parent, worldPosition, CATCH_EFFECT_DURATION);
}

}  // namespace Project
