// The mode step, and the knockdown sequence of a catching boss: at its mode-change hit points it
// falls and drops its bow, the player catches the bow and, while the boss gets up and roars, takes
// it up for the rapid fire that finishes the fight. Shipped bosses have no mode-change hit points
// and stay in the catch fight to the end.
#include <algorithm>

#include "battle/BossBattle.h"
#include "battle/EnemyBattleData.h"
#include "battle/IngameScene.h"
#include "meta/IngameView.h"
#include "stage/Boss.h"
#include "stage/Enemy.h"
#include "stage/IBattleStage.h"
#include "stage/Player.h"
#include "weapons/FirstPersonHand.h"

namespace Project {

void BossBattle::UpdateMode() {
  using Mode = BossBattleData::Mode;
  Mode mode = _data.currentMode;
  if (mode != Mode::Catch && mode != Mode::RapidFire)
    _data.modeTimer = std::max(0.0f, _data.modeTimer - _host->DeltaTime());
  const Boss* boss = GetBoss();
  switch (mode) {
    case Mode::Catch:
      if (boss && boss->Hp() >= 1 && boss->Hp() <= boss->ModeChangeHp()) StartKnockdown();
      break;
    case Mode::Catch_Knockdown:
      if (_data.modeTimer <= 0.0f && _host->BattleData().weaponCatchFinishedCount >= 1) {
        _data.currentMode = Mode::Catch_GripBow;
        _data.modeTimer = GRIP_BOW_SECONDS;
        if (IngameView* view = _host->View()) view->HideTelop();
      }
      break;
    case Mode::Catch_GripBow:
      if (_data.modeTimer > 0.0f) break;
      _data.currentMode = Mode::Catch_Getup;
      _data.modeTimer = GETUP_SECONDS;
      _host->ChangeToBossCameraForRapidFire(CAMERA_SETTLE_SECONDS);
      // The caught bow goes from the hidden hand to the player's own body.
      if (FirstPersonHand* hand = _host->Hand()) hand->RemoveWeapons();
      if (Player* player = _host->GetPlayer()) player->EquipArrowForBossBattle();
      if (Boss* b = _data.boss.Get()) b->RemoveBow();
      if (Enemy* enemy = _data.BossEnemy()) enemy->PlayBossGetupMotion();
      break;
    case Mode::Catch_Getup:
      if (_data.modeTimer > 0.0f) break;
      _data.currentMode = Mode::Catch_Angry;
      _angryStep = 0;
      UpdateAngry();
      break;
    case Mode::Catch_Angry: UpdateAngry(); break;
    case Mode::RapidFire: break;
  }
}

void BossBattle::StartKnockdown() {
  if (IBattleStage* stage = _host->Stage()) stage->DestroyEnemyShootWeapons(_host->SectionId(), _host->GroupId());
  // A catch or an aim under way is dropped: the only thing left to catch is the bow.
  _host->EndMarkerDrag();
  if (FirstPersonHand* hand = _host->Hand()) hand->RemoveWeapons();
  if (IngameView* view = _host->View()) {
    view->Markers().HideCounterMarkers();
    view->Markers().HideCatchMarkers();
    view->Markers().ShowCatchMarkers();
    view->ShowTelop(IngameScene::TELOP_TEXT_CATCH_IT);
  }
  if (Enemy* enemy = _data.BossEnemy()) {
    enemy->PlayBossKnockdownMotion();
    enemy->RemoveEquippedWeapons();
  }
  if (Boss* boss = _data.boss.Get()) boss->ThrowBow();
  _data.currentMode = BossBattleData::Mode::Catch_Knockdown;
  _data.modeTimer = KNOCKDOWN_SECONDS;
  EnemyBattleData& turn = _host->BattleData();
  turn.weaponCatchFinishedCount = 0;
  _host->ResetCounterControl();
  _handState = HandState::CatchControl;
}

void BossBattle::UpdateAngry() {
  // Three steps on the mode timer: the roar with the orbit round the boss, the camera's return
  // behind the player, and the rapid fire.
  if (_data.modeTimer > 0.0f) return;
  switch (_angryStep) {
    case 0:
      if (Enemy* enemy = _data.BossEnemy()) enemy->PlayBossAngryMotion();
      if (const Boss* boss = GetBoss()) _host->PlayBossOrbit(*boss, ANGRY_ORBIT_SECONDS);
      _data.modeTimer = ANGRY_ORBIT_SECONDS;
      _angryStep = 1;
      break;
    case 1:
      _host->ChangeToBossCameraForRapidFire(CAMERA_SETTLE_SECONDS);
      _data.modeTimer = CAMERA_SETTLE_SECONDS;
      _angryStep = 2;
      break;
    default:
      _data.currentMode = BossBattleData::Mode::RapidFire;
      _host->ShowRapidFireMarker();
      _rapidFireDragging = false;
      _playerAttackTimer = 0.0f;
      if (HintTelopsShown()) ShowTelop(IngameScene::TELOP_TEXT_TAP_TO_SHOOT);
      break;
  }
}

}  // namespace Project
