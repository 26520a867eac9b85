#include "battle/RealtimeEnemyBattleLogic.h"

#include <algorithm>

#include "battle/IngameScene.h"
#include "platform/time/Time.h"
#include "presentation/VibrationManager.h"
#include "stage/IBattleStage.h"
#include "weapons/FirstPersonHand.h"

namespace Project {

namespace {

using Vorn::Extensions::Vibrations::Vibration;

float ScaledDeltaTime() { return Platform::Time::DeltaTime(); }

}  // namespace

RealtimeEnemyBattleLogic::RealtimeEnemyBattleLogic(const BattleLogicCommonParam& commonParam,
                                                   const RealtimeEnemyBattleLogicParam& param)
    : BattleLogicBase(commonParam),
      _param(param),
      _deltaTime(&ScaledDeltaTime),
      _alive(std::make_shared<AliveToken>(AliveToken{this})) {}

RealtimeEnemyBattleLogic::~RealtimeEnemyBattleLogic() = default;

IngameScene* RealtimeEnemyBattleLogic::Controller() const { return _commonParam.controller.Get(); }
IngameView* RealtimeEnemyBattleLogic::View() const { return _commonParam.view.Get(); }
IBattleStage* RealtimeEnemyBattleLogic::Stage() const {
  return dynamic_cast<IBattleStage*>(_commonParam.stageMesh.Get());
}
FirstPersonHand* RealtimeEnemyBattleLogic::Hand() const { return _commonParam.rightFPHand.Get(); }

void RealtimeEnemyBattleLogic::OnStart() {
  _playerHp = _param.playerHp;
  _playerMaxHp = _param.playerMaxHp;
  _currentGroupId = 1;
  // Every group's, and the riders' still coming down: the battle is won when all of them are beaten.
  const IBattleStage* battleStage = Stage();
  _enemyCount = battleStage ? battleStage->CountLivingEnemiesInSection(Section()) : 0;
  _waitWeaponThrowByEnemyCount = _waitWeaponCatchCount = _waitWeaponThrowByPlayerCount = 0;
  _hits = CounterThrowHits{};
  _hits.finishWaitTimer = 0.1f;
  _catchRaycastHits.fill({});
  _outlineRaycastHitExists.fill(false);
  _outlineRaycastHits.fill({});
  _throwRays.reserve(OUTLINE_RAYCAST_HIT_MAX);
  if (IBattleStage* stage = Stage()) {
    std::weak_ptr<AliveToken> alive = _alive;
    stage->SetStageEventCallback([alive](const StageMeshEvent& ev) {
      if (const auto token = alive.lock()) token->logic->OnEnemyBattleStageEvent(ev);
    });
    stage->StartMoveFloatingObjects();
  }
  if (IngameView* view = View()) {
    view->HideSectionProgress();
    view->Markers().ShowCatchMarkers();
  }
  _handState = HandState::CatchControl;
}

void RealtimeEnemyBattleLogic::OnUpdate() {
  const float deltaTime = _deltaTime ? _deltaTime() : 0.0f;
  UpdateHand(deltaTime);
  UpdateEnemyGroup(deltaTime);
  UpdatePlayerDamage();
  // Hit points first: a frame that costs the last one and hits a hostage is a catch failure.
  if (_playerHp <= 0) {
    VibrationManager::Instance().Vibrate(Vibration::Type::Short);
    ExitLogic(BattleLogicChangeCode::CatchFailed);
  } else if (!_hits.hitHostages.empty()) {
    ExitLogic(BattleLogicChangeCode::HostageRescueFailed);
  } else if (_enemyCount <= 0) {
    ExitLogic(BattleLogicChangeCode::AllBeat);
  }
}

void RealtimeEnemyBattleLogic::OnExit() {
  if (IBattleStage* stage = Stage()) {
    stage->UnsetStageEventCallback();
    stage->DestroyEnemyShootWeapons(Section());
  }
  if (FirstPersonHand* hand = Hand()) hand->RemoveWeapons();
  EndMarkerDrag();
  if (IngameView* view = View()) {
    view->Markers().HideCounterMarkers();
    view->Markers().ShowCatchMarkers();
  }
  // Nothing handed out (the stage's action, a throw in the air) reaches this logic any more.
  _alive.reset();
}

// --- the enemy groups ---

void RealtimeEnemyBattleLogic::PlayGroupAttack() {
  IBattleStage* stage = Stage();
  if (!stage) return;
  std::weak_ptr<AliveToken> alive = _alive;
  const auto onStarted = [alive](Enemy*) {
    if (const auto token = alive.lock()) token->logic->_waitWeaponThrowByEnemyCount += 1;
  };
  const auto onCancelled = [alive](Enemy*) {
    if (const auto token = alive.lock()) token->logic->_waitWeaponThrowByEnemyCount -= 1;
  };
  const auto onShot = [alive](Enemy*) {
    if (const auto token = alive.lock()) {
      token->logic->_waitWeaponThrowByEnemyCount -= 1;
      token->logic->_waitWeaponCatchCount += 1;
    }
  };
  stage->PlayLivingEnemiesWeaponMotion(Section(), _currentGroupId, false, onStarted, onCancelled, onShot);
}

void RealtimeEnemyBattleLogic::UpdateEnemyGroup(float deltaTime) {
  IBattleStage* stage = Stage();
  switch (_enemyGroupState) {
    case EnemyGroupState::Ready:
      PlayGroupAttack();
      _enemyGroupState = EnemyGroupState::Battle;
      break;
    case EnemyGroupState::Battle: {
      // The next group waits while anyone of this one is still throwing, while a thrown weapon is in
      // the air uncaught, and while the hand holds caught weapons.
      if (_waitWeaponThrowByEnemyCount > 0 || _waitWeaponCatchCount > 0 || _waitWeaponThrowByPlayerCount > 0) break;
      // Then either the player's weapons in the air have had the section's wait after a throw, or
      // they have all landed and the stage has settled.
      float timer = 0.0f;
      if (_hits.waitWeaponHitCount > 0) {
        _nextGroupWaitTimerAfterCounterThrow -= deltaTime;
        timer = _nextGroupWaitTimerAfterCounterThrow;
      } else {
        _hits.finishWaitTimer = std::max(0.0f, _hits.finishWaitTimer - deltaTime);
        timer = _hits.finishWaitTimer;
      }
      if (timer <= 0.0f) _enemyGroupState = EnemyGroupState::ToNextGroup;
      break;
    }
    case EnemyGroupState::ToNextGroup:
      _currentGroupId = stage ? stage->RotateGroupId(Section(), _currentGroupId) : 0;
      if (_currentGroupId != 0)
        _enemyGroupState = EnemyGroupState::Ready;
      else if (!stage || stage->CountLivingEnemies(Section(), 0) == 0)
        _enemyGroupState = EnemyGroupState::AllBeat;
      else
        _enemyGroupState = EnemyGroupState::WaitEnemyJoin;
      break;
    case EnemyGroupState::WaitEnemyJoin:
      if (!stage || !stage->CheckAndJoinNewEnemies()) break;
      _currentGroupId = stage->RotateGroupId(Section(), _currentGroupId);
      // Riders that joined and fell at once leave no group to attack: look again.
      _enemyGroupState = _currentGroupId != 0 ? EnemyGroupState::Ready : EnemyGroupState::ToNextGroup;
      break;
    case EnemyGroupState::AllBeat: break;  // the end test ends the battle
  }
}

void RealtimeEnemyBattleLogic::SettleStaleCounters(int enemyWeaponsInFlight, bool countedAll) {
  if (const IBattleStage* battleStage = Stage())
    _enemyCount = std::min(_enemyCount, battleStage->CountLivingEnemiesInSection(Section()));
  IBattleStage* stage = Stage();
  if (!stage) return;
  _waitWeaponThrowByEnemyCount =
      std::clamp(_waitWeaponThrowByEnemyCount, 0, stage->CountShotStandbyEnemies(Section(), _currentGroupId));
  if (countedAll) _waitWeaponCatchCount = std::clamp(_waitWeaponCatchCount, 0, enemyWeaponsInFlight);
}

}  // namespace Project
