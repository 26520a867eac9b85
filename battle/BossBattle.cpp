// The boss fight's frame: the win, the hand of a catching fight, rapid fire, the boss's throws, the
// hint telops and the weapons that reach the player.
#include "battle/BossBattle.h"

#include <algorithm>

#include "battle/EnemyBattleData.h"
#include "battle/IngameScene.h"
#include "data/IngameRule.h"
#include "meta/IngameView.h"
#include "platform/core/Node.h"
#include "presentation/SoundManager.h"
#include "presentation/VibrationManager.h"
#include "stage/Boss.h"
#include "stage/Enemy.h"
#include "stage/IBattleStage.h"
#include "stage/Player.h"
#include "weapons/FirstPersonHand.h"
#include "weapons/WeaponBase.h"

namespace Project {

namespace {
using Vorn::Extensions::Vibrations::Vibration;
}  // namespace

BossBattle::BossBattle(std::unique_ptr<IBossBattleHost> host)
    : _host(std::move(host)),
      _shared(std::make_shared<Shared>()),
      _rapidFireWeaponIds{RAPID_FIRE_WEAPON_ID},
      _rapidFireRays(1) {
  _shared->owner = this;
}

BossBattle::~BossBattle() { _shared->owner = nullptr; }

bool BossBattle::HintTelopsShown() const {
  return _host->StageId() <= IngameRule::HINT_TELOP_VISIBLE_STAGE_ID_MAX &&
         _data.currentMode == BossBattleData::Mode::RapidFire;
}

void BossBattle::ShowTelop(const char* text) const {
  if (IngameView* view = _host->View()) view->ShowTelop(text);
}

void BossBattle::Start(Boss* boss, StageMeshEventCallback onStageEvent) {
  const bool catchFirst = _host->GetBossBattleType() == BossBattleType::CatchAndRapidFire;
  IngameView* view = _host->View();
  if (catchFirst) {
    if (view) view->Markers().ShowCatchMarkers();
  } else {
    _host->ShowRapidFireMarker();
  }
  EnemyBattleData& turn = _host->BattleData();
  turn = EnemyBattleData{};
  turn.enemyCount = turn.waitWeaponThrowCount = turn.waitWeaponCatchCount = 1;
  turn.finishWaitTimer = 0.1f;

  _data = BossBattleData{};
  _data.boss = boss;
  _data.currentMode = catchFirst ? BossBattleData::Mode::Catch : BossBattleData::Mode::RapidFire;

  _host->ResetCounterControl();
  _handState = HandState::CatchControl;
  const Enemy* enemy = _data.BossEnemy();
  _bossAttackInterval = enemy ? enemy->ShootInterval() : 1.0f;
  // The first throw, too, comes one interval after the fight begins. Thrown at once it would be in
  // the air before any arrow of the player's could reach the boss, and three hit points do not
  // outlast the bursts that follow.
  _shared->bossAttackTimer = _bossAttackInterval;
  _playerAttackTimer = 0.0f;
  _lastWeaponsInFlight = 0;
  if (HintTelopsShown()) ShowTelop(IngameScene::TELOP_TEXT_TAP_TO_SHOOT);
  _rapidFireDragging = false;
  _rapidFireStartPoint = glm::vec2(0.0f);
  _isOver = false;
  if (IBattleStage* stage = _host->Stage()) stage->SetStageEventCallback(std::move(onStageEvent));
}

BossBattle::Outcome BossBattle::Update() {
  if (_isOver) return _outcome;
  const Boss* boss = GetBoss();
  // A boss gone from the stage, or one without the enemy that fights for it (its template is warned
  // of at load), cannot be fought: the section is won rather than held for good.
  if (!boss || !boss->GetEnemy() || boss->Hp() < 1) {
    Win();
    return _outcome = Outcome::Won;
  }
  if (_data.currentMode == BossBattleData::Mode::Catch) UpdateHand();
  if (_data.currentMode == BossBattleData::Mode::Catch_Knockdown) UpdateKnockdownHand();
  _data.bossDamageEffectTimer = std::max(0.0f, _data.bossDamageEffectTimer - _host->LocalDeltaTime());
  if (_data.currentMode == BossBattleData::Mode::RapidFire) UpdateRapidFire();
  UpdateBossAttack();
  UpdateHintTelops();
  if (!UpdatePlayerDamage()) return _outcome = Outcome::Lost;
  UpdateMode();
  return Outcome::Fighting;
}

void BossBattle::Win() {
  _isOver = true;
  IBattleStage* stage = _host->Stage();
  if (stage) stage->UnsetStageEventCallback();
  if (Enemy* enemy = _data.BossEnemy()) enemy->AddDamageInfinity(nullptr);
  if (stage) stage->DestroyEnemyShootWeapons(_host->SectionId(), _host->GroupId());
  _host->EndMarkerDrag();
  if (IngameView* view = _host->View()) {
    view->HideTelop();
    view->Markers().HideCounterMarkers();
    view->Markers().HideCatchMarkers();
  }
}

// --- the hand of a catching fight ---

void BossBattle::UpdateHand() {
  EnemyBattleData& turn = _host->BattleData();
  IngameView* view = _host->View();
  switch (_handState) {
    case HandState::CatchControl:
      _host->UpdateCatchMarkerDrag();
      _host->CheckArrowCatch(IBossBattleHost::BOSS_FORMATION);
      if (turn.weaponCatchFinishedCount >= 1) {
        _handState = HandState::CounterControl;
        // The aim's minimum time counts from the catch, as in a turn.
        _host->ResetCounterControl();
        if (view) view->Markers().SetCatchMarkersTransparent();
      }
      break;
    case HandState::CounterControl:
      _host->UpdateCounterMarkerDrag();
      _host->CheckArrowCatch(IBossBattleHost::BOSS_FORMATION);
      if (_host->CounterControlCompleted()) {
        _handState = HandState::CounterPlay;
        StartHandThrow(view ? view->Markers().CounterMarkerVisibleCount() : 0);
      }
      break;
    case HandState::CounterPlay: {
      // A hand switched off mid-throw never lets go: the weapons leave now instead.
      const FirstPersonHand* hand = _host->Hand();
      if (!_throwReleased && (!hand || !hand->IsThrowing())) OnHandThrowRelease();
      if (!_throwReleased || turn.waitWeaponCatchCount >= 1) break;
      if (turn.finishWaitTimer > 0.0f) {
        turn.finishWaitTimer = std::max(0.0f, turn.finishWaitTimer - _host->LocalDeltaTime());
        break;
      }
      if (Player* player = _host->GetPlayer()) player->DetachShootWeapons();
      turn.weaponCatchFinishedCount = 0;
      if (view) {
        view->Markers().HideCounterMarkers();
        view->Markers().ShowCatchMarkers();
      }
      _handState = HandState::CatchControl;
      _host->ResetCounterControl();
      break;
    }
  }
}

void BossBattle::UpdateKnockdownHand() {
  EnemyBattleData& turn = _host->BattleData();
  _host->UpdateCatchMarkerDrag();
  _host->CheckArrowCatch(IBossBattleHost::BOSS_FORMATION);
  if (turn.weaponCatchFinishedCount < 1) return;
  // The bow is in the hand: nothing is left to aim at or to throw back.
  _host->EndMarkerDrag();
  if (IngameView* view = _host->View()) {
    view->Markers().HideCatchMarkers();
    view->Markers().HideCounterMarkers();
  }
}

void BossBattle::StartHandThrow(int markerCount) {
  _throwReleased = false;
  _throwMarkerCount = markerCount;
  FirstPersonHand* hand = _host->Hand();
  if (!hand) {
    OnHandThrowRelease();
    return;
  }
  std::weak_ptr<Shared> shared = _shared;
  hand->PlayThrowAnimation([shared] {
    if (const std::shared_ptr<Shared> s = shared.lock(); s && s->owner) s->owner->OnHandThrowRelease();
  });
}

void BossBattle::OnHandThrowRelease() {
  if (_throwReleased || _isOver) return;  // one release per throw
  _throwReleased = true;
  FirstPersonHand* hand = _host->Hand();
  std::vector<int> ids = hand ? hand->GetWeaponIds() : std::vector<int>{};
  if (hand) hand->RemoveWeapons();
  std::vector<Platform::Ray> rays;
  rays.reserve(static_cast<size_t>(std::max(0, _throwMarkerCount)));
  for (int i = 0; i < _throwMarkerCount; ++i) rays.push_back(_host->GetHandToCounterMarkerRay(i));
  // Never more weapons than rays: a weapon without its marker has nowhere to go.
  if (ids.size() > rays.size()) ids.resize(rays.size());
  EnemyBattleData& turn = _host->BattleData();
  turn.waitWeaponHitCount += static_cast<int>(ids.size());
  turn.ClearHits();
  if (IBattleStage* stage = _host->Stage()) stage->StartShootFromPlayer(_host->SectionId(), ids, rays);
}

// --- rapid fire ---

void BossBattle::UpdateRapidFire() {
  _playerAttackTimer = std::max(0.0f, _playerAttackTimer - _host->LocalDeltaTime());
  const Vorn::TouchState touch = _host->TouchState0();
  if (touch != Vorn::TouchState::Down && touch != Vorn::TouchState::Hold) {
    _rapidFireDragging = false;
    return;
  }
  const glm::vec2 point = _host->TouchPosition();
  if (!_rapidFireDragging) {
    _rapidFireDragging = true;
    _rapidFireStartPoint = point;
    _rapidFireMarkerPoint = point;
  } else {
    // The marker runs ahead of the finger, so a short drag covers the whole boss.
    _rapidFireMarkerPoint = _rapidFireStartPoint + (point - _rapidFireStartPoint) * IngameRule::CATCH_MARKER_DRAG_COEF;
  }
  IngameView* view = _host->View();
  if (view) view->Markers().UpdateCounterMarkerForRapidFire(_rapidFireMarkerPoint);
  if (_playerAttackTimer > 0.0f) return;
  // The first touch fires at once; after that one arrow per interval, lifted finger or not.
  _playerAttackTimer = IngameRule::BOSS_CONTROL_PLAYER_ATTACK_INTERVAL;
  _rapidFireRays[0] = view ? view->Markers().CounterMarkerPointToRay(0) : Platform::Ray();
  Player* player = _host->GetPlayer();
  if (!player) {
    OnRapidFireArrowReleased();
    return;
  }
  std::weak_ptr<Shared> shared = _shared;
  player->StartRoutine(player->PlayBossModeArrowMotion([shared] {
    if (const std::shared_ptr<Shared> s = shared.lock(); s && s->owner) s->owner->OnRapidFireArrowReleased();
  }));
}

void BossBattle::OnRapidFireArrowReleased() {
  // An arrow still on the string when the fight ended stays there.
  if (_isOver) return;
  if (IBattleStage* stage = _host->Stage())
    stage->StartShootFromPlayer(_host->SectionId(), _rapidFireWeaponIds, _rapidFireRays);
}

// --- the boss's throws ---

void BossBattle::UpdateBossAttack() {
  const bool attacks =
      _host->GetBossBattleType() == BossBattleType::RapidFire || _data.currentMode == BossBattleData::Mode::Catch;
  Enemy* enemy = _data.BossEnemy();
  // Neither hurt nor already winding up: the next throw counts from the last one's release.
  if (!attacks || !enemy || enemy->IsBeated() || enemy->IsDamaged() || enemy->IsShotStandby()) return;
  _shared->bossAttackTimer = std::max(0.0f, _shared->bossAttackTimer - _host->LocalDeltaTime());
  if (_shared->bossAttackTimer > 0.0f) return;
  IBattleStage* stage = _host->Stage();
  if (!stage) return;
  std::weak_ptr<Shared> shared = _shared;
  const float interval = _bossAttackInterval;
  stage->PlayLivingEnemiesWeaponMotion(_host->SectionId(), _host->GroupId(), IGNORE_SHOOT_DELAY, nullptr, nullptr,
                                       [shared, interval](Enemy*) {
                                         if (const std::shared_ptr<Shared> s = shared.lock())
                                           s->bossAttackTimer = interval;
                                       });
}

void BossBattle::UpdateHintTelops() {
  if (!HintTelopsShown()) return;
  const IBattleStage* stage = _host->Stage();
  const int inFlight = stage ? stage->CountEnemyShootWeapons(_host->SectionId(), _host->GroupId()) : 0;
  if (_lastWeaponsInFlight == 0 && inFlight >= 1) ShowTelop(IngameScene::TELOP_TEXT_SHOOT_IT_DOWN);
  if (_lastWeaponsInFlight >= 1 && inFlight == 0) ShowTelop(IngameScene::TELOP_TEXT_TAP_TO_SHOOT);
  _lastWeaponsInFlight = inFlight;
}

// --- weapons that reach the player ---

bool BossBattle::UpdatePlayerDamage() {
  int total = 0;
  const int arrived = _host->GetWeaponsHitsToPlayer(total);
  if (arrived == 0) {
    _host->ForgetArrivedWeapons(total);
    return true;
  }
  for (int i = 0; i < arrived; ++i) {
    WeaponBase* weapon = _host->ArrivedWeapon(i);
    const bool fatal = weapon && weapon->EndsThePlayerOnArrival();
    _host->SetPlayerHp(fatal ? 0 : _host->PlayerHp() - 1);
    if (_host->PlayerHp() <= 0) {
      _host->ForgetArrivedWeapons(total);
      _isOver = true;
      IBattleStage* stage = _host->Stage();
      if (stage) {
        stage->UnsetStageEventCallback();
        stage->DestroyEnemyShootWeapons(_host->SectionId(), _host->GroupId());
      }
      if (IngameView* view = _host->View()) {
        view->Markers().HideCounterMarkers();
        view->StopDamageEffect();
      }
      VibrationManager::Instance().Vibrate(Vibration::Type::Short);
      _host->ChangeStateToCatchFailed();
      return false;
    }
    _host->DestroyArrivedWeapon(weapon);
  }
  _host->ForgetArrivedWeapons(total);
  if (IngameView* view = _host->View())
    view->PlayDamageEffect(_host->PlayerDamagedHpEffectVisible(), _host->PlayerHp(), _host->PlayerMaxHp());
  VibrationManager::Instance().Vibrate(Vibration::Type::Short);
  SoundManager::Instance().PlaySe(SoundId::PlayerDamage);
  return true;
}

}  // namespace Project
