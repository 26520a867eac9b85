// The boss section: its intro (the camera orbits the boss as it taunts), the routine that steps the
// boss fight every frame and then plays out the win, and the scene's side of the fight's host.
#include <glm/trigonometric.hpp>

#include "battle/IngameScene.h"
#include "battle/MarkerDrag.h"
#include "battle/PlayerDamageStep.h"
#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "frame/SceneManager.h"
#include "platform/core/Node.h"
#include "platform/time/Time.h"
#include "stage/Boss.h"
#include "stage/CameraFader.h"
#include "stage/Enemy.h"
#include "stage/IBattleStage.h"
#include "vorn/touch/TouchUtility.h"
#include "weapons/FirstPersonHand.h"

namespace Project {

namespace {

// Shared by the fade into the orbit and the move to the fighting camera. CoBossIntro also waits
// this long after that move, so changing the value keeps move and wait in step.
constexpr float INTRO_CAMERA_SECONDS = 0.5f;
constexpr float INTRO_FIRST_WAIT = 0.2f;
constexpr float INTRO_ORBIT_SECONDS = 3.0f;
constexpr float INTRO_PROVOCATION_DELAY = 0.75f;
constexpr float INTRO_SHOW_WAIT = 1.25f;
constexpr float ORBIT_START_BEHIND = 75.0f;
constexpr float ORBIT_END_BEHIND = 105.0f;
constexpr glm::vec3 ORBIT_POSITION_OFFSET{0.0f, 2.0f, 0.0f};
constexpr glm::vec3 ORBIT_LOOKAT_OFFSET{0.0f, 1.2f, 0.0f};
// The gauge goes 0.25 + 1.0 = 1.25 seconds after the win and the next group starts 1.0 second
// later, 2.25 seconds in all.
constexpr float WIN_FIRST_WAIT = 0.25f;
constexpr float WIN_SECOND_WAIT = 1.0f;
constexpr float WIN_GAUGE_WAIT = 1.0f;

int CurrentStageId() {
  SceneManager* manager = SceneManager::Instance();
  // Stage 1 stands in when there is no scene manager or it holds no common data.
  return manager && manager->CommonData ? manager->CommonData->StageId : 1;
}

// The boss's turn about the vertical, in degrees: the orbit starts in front of whichever way it faces.
float YawOf(const Platform::Node& node) {
  // The angle runs from +z towards +x: a forward of (0, 0, 1) gives 0, (1, 0, 0) gives 90 and (0,
  // 0, -1) gives 180. The y part is left out, so a tilt up or down does not count as a turn.
  const glm::vec3 forward = node.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  return glm::degrees(std::atan2(forward.x, forward.z));
}

}  // namespace

// The scene as the boss fight sees it: a narrow window on its turn-battle operations and its world.
class IngameScene::BossHost final : public IBossBattleHost {
 public:
  // The scene is held by plain reference because it owns the fight, which in turn owns this host.
  explicit BossHost(IngameScene& scene) : _scene(scene) {}

  float LocalDeltaTime() const override { return _scene.LocalDeltaTime(); }
  float DeltaTime() const override { return Platform::Time::DeltaTime(); }
  int StageId() const override { return CurrentStageId(); }
  int SectionId() const override { return _scene._currentSectionId; }
  int GroupId() const override { return _scene._currentGroupId; }
  BossBattleType GetBossBattleType() const override { return _scene._bossBattleType; }

  IngameView* View() const override { return _scene._ingameView.Get(); }
  Player* GetPlayer() const override { return _scene._player.Get(); }
  IBattleStage* Stage() const override { return _scene.BattleStage(); }
  FirstPersonHand* Hand() const override { return _scene._rightFPHand.Get(); }
  Platform::Node* SceneNode() const override { return _scene.GetNode(); }

  Vorn::TouchState TouchState0() const override {
    // During a pause the fight sees no touch, even if a finger is still on the screen.
    if (_scene._isApplicationPaused || !Vorn::TouchUtility::Instance()) return Vorn::TouchState::None;
    return Vorn::TouchUtility::Instance()->GetTouchState(0);
  }
  glm::vec2 TouchPosition() const override { return MarkerDrag::TouchPosition(); }

  EnemyBattleData& BattleData() override { return _scene._enemyBattleData; }
  void UpdateCatchMarkerDrag() override { _scene.UpdateCatchMarkerDrag(); }
  void UpdateCounterMarkerDrag() override { _scene.UpdateCounterMarkerDrag(); }
  void CheckArrowCatch(bool isBossBattle) override { _scene.CheckArrowCatch(isBossBattle); }
  bool CounterControlCompleted() const override { return _scene._counterControlCompleted; }
  void ResetCounterControl() override {
    _scene._counterControlCompleted = false;
    _scene._counterControlTimer = 0.0f;
  }
  void EndMarkerDrag() override {
    // The fight may call this without knowing whether a drag is running; with none, nothing
    // happens.
    if (_scene._isDraggingMarker) _scene.EndMarkerDrag();
  }
  Platform::Ray GetHandToCounterMarkerRay(int counterMarkerIndex) const override {
    return _scene.GetHandToCounterMarkerRay(counterMarkerIndex);
  }
  void PlayCatchEffect(const glm::vec3& worldPosition, Platform::Node* parent) override {
    _scene.PlayCatchEffect(worldPosition, parent);
  }

  int GetWeaponsHitsToPlayer(int& totalShootWeaponNum) override {
    return _scene.GetWeaponsHitsToPlayer(totalShootWeaponNum);
  }
  WeaponBase* ArrivedWeapon(int index) const override {
    if (index < 0) return nullptr;
    // Asks for the first index + 1 weapons, then checks how many really came. For index 2 it asks
    // for three; if the span holds only two, 2 < 2 fails and the answer is null.
    const std::span<WeaponBase* const> arrived = _scene._arrivedWeapons.Arrived(index + 1);
    const auto i = static_cast<size_t>(index);
    return i < arrived.size() ? arrived[i] : nullptr;
  }
  void ForgetArrivedWeapons(int totalShootWeaponNum) override {
    (void)totalShootWeaponNum;  // nothing of the frame is kept, however many were looked at
    _scene._arrivedWeapons.Clear();
  }
  // The Project:: prefix below is needed: this method has the same name as the free function and
  // would hide it. Without a stage the weapon is left alone.
  void DestroyArrivedWeapon(WeaponBase* weapon) override {
    if (IBattleStage* stage = _scene.BattleStage())
      Project::DestroyArrivedWeapon(*stage, _scene._currentSectionId, weapon);
  }
  int PlayerHp() const override { return _scene._playerHp; }
  int PlayerMaxHp() const override { return _scene._playerMaxHp; }
  // Stored as given, with no clamping, so keeping the value within range is up to the fight.
  void SetPlayerHp(int hp) override { _scene._playerHp = hp; }
  bool PlayerDamagedHpEffectVisible() const override { return _scene._playerDamagedHpEffectVisible; }
  void ChangeStateToCatchFailed() override { _scene.ChangeStateToCatchFailed(); }

  void ChangeToBossCameraForRapidFire(float duration) override { _scene.ChangeToBossCameraForRapidFire(duration); }
  void ChangeToBossCameraForCatch(float duration) override { _scene.ChangeToBossCameraForCatch(duration); }
  void ShowRapidFireMarker() override { _scene.ShowRapidFireMarker(); }
  void PlayBossOrbit(const Boss& boss, float duration) override {
    const Platform::Node& node = *boss.GetNode();
    // Position and yaw are read once here, so the orbit does not follow a boss that moves later.
    // The routine is started and not awaited, and the fight goes on stepping meanwhile.
    _scene.StartRoutine(_scene.CoBossOrbit(node.Position(), YawOf(node), duration));
  }

 private:
  IngameScene& _scene;
};

// The fight runs as a routine of its own, so the intro can end right after calling this.
void IngameScene::ChangePhaseToBossControl() { StartRoutine(CoBossControl()); }

void IngameScene::ChangeToBossCameraForCatch(float duration) {
  if (CameraFader* fader = _cameraFader.Get())
    fader->PlayCameraFade(duration, CalcCameraTrans(SectionTravel::WALKING_CAMERA));
}

void IngameScene::ShowRapidFireMarker() {
  if (IngameView* view = _ingameView.Get()) view->Markers().ShowRapidFireMarker();
}

void IngameScene::OnBossBattleStageEvent(const StageMeshEvent& ev) {
  // Events that come while no fight exists are dropped.
  if (_bossBattle) _bossBattle->OnStageEvent(ev);
}

// The position is taken by value because the routine outlives the call that starts it; a reference
// could dangle once it is suspended.
Platform::Routine IngameScene::CoBossOrbit(glm::vec3 bossPosition, float bossYaw, float duration) {
  if (CameraFader* fader = _cameraFader.Get()) {
    const Platform::Camera* camera = fader->Camera();
    // Not awaited, so the orbit below begins at once instead of after the fade. Without a camera
    // the fader's own node gives the transform.
    fader->PlayCameraFade(INTRO_CAMERA_SECONDS,
                          Vorn::TransformDataPR::FromTransformWorld(camera ? camera->GetNode() : fader->GetNode()));
  }
  // For a yaw of 0 the arc goes from 180 - 75 = 105 to 180 - 105 = 75 degrees; for a yaw of 90,
  // from 15 to -15. Subtracting the yaw shifts both ends alike, so the sweep stays 30 degrees
  // wide.
  co_await CoPlayRotationCamera(bossPosition, duration, IngameRule::BOSS_INTRO_ROTATION_CAMERA_R,
                                180.0f - ORBIT_START_BEHIND - bossYaw, 180.0f - ORBIT_END_BEHIND - bossYaw,
                                ORBIT_POSITION_OFFSET, ORBIT_LOOKAT_OFFSET);
}

// After each wait the phase is tested again. If play has moved on meanwhile, the routine ends
// there and leaves the camera, the hands and the new phase alone.
Platform::Routine IngameScene::CoBossIntro() {
  SetPhase(PlayingPhase::BossIntro);
  // A fight of its own for every boss section entered; the last one is dropped here.
  _bossBattle = std::make_unique<BossBattle>(std::make_unique<BossHost>(*this));
  // A catching fight hides the hands for the orbit and shows them again afterwards. A rapid-fire
  // fight takes its own camera before the orbit and leaves the hands as they are.
  const bool catchFirst = _bossBattleType == Project::BossBattleType::CatchAndRapidFire;
  if (IngameView* view = _ingameView.Get()) {
    view->HideSectionProgress();
    view->Markers().HideCounterMarkers();
  }
  if (catchFirst)
    HideFPHands();
  else
    ChangeToBossCameraForRapidFire(INTRO_CAMERA_SECONDS);
  co_await Platform::WaitSeconds(INTRO_FIRST_WAIT);
  if (!IsPlayingIn(PlayingPhase::BossIntro)) co_return;

  IBattleStage* stage = BattleStage();
  // Without a boss the taunt and the orbit are skipped, but the rest of the intro still leads into
  // the fight.
  if (Boss* boss = stage ? stage->CurrentSectionBoss() : nullptr) {
    if (Enemy* enemy = boss->GetEnemy()) enemy->PlayProvocationMotion(INTRO_PROVOCATION_DELAY);
    const Platform::Node& node = *boss->GetNode();
    co_await CoBossOrbit(node.Position(), YawOf(node), INTRO_ORBIT_SECONDS);
    if (!IsPlayingIn(PlayingPhase::BossIntro)) co_return;
  }

  // The orbit has moved the camera away, so the rapid-fire view has to be asked for a second time.
  if (catchFirst)
    ChangeToBossCameraForCatch(INTRO_CAMERA_SECONDS);
  else
    ChangeToBossCameraForRapidFire(INTRO_CAMERA_SECONDS);
  co_await Platform::WaitSeconds(INTRO_CAMERA_SECONDS);
  if (!IsPlayingIn(PlayingPhase::BossIntro)) co_return;

  if (catchFirst) ShowFPHands();
  // Stage and boss are looked up afresh, since a pointer from before the waits may no longer be
  // valid.
  stage = BattleStage();
  if (Boss* boss = stage ? stage->CurrentSectionBoss() : nullptr) boss->ShowHpGauge();
  if (IngameView* view = _ingameView.Get()) view->ShowBossBattleImage();
  co_await Platform::WaitSeconds(INTRO_SHOW_WAIT);
  if (!IsPlayingIn(PlayingPhase::BossIntro)) co_return;
  ChangePhaseToBossControl();
}

Platform::Routine IngameScene::CoBossControl() {
  SetPhase(PlayingPhase::BossControl);
  // Normally the intro has already made the fight; one is made here only if there is none.
  if (!_bossBattle) _bossBattle = std::make_unique<BossBattle>(std::make_unique<BossHost>(*this));
  IBattleStage* stage = BattleStage();
  Boss* boss = stage ? stage->CurrentSectionBoss() : nullptr;
  // Weak, because the boss may be gone by the time its gauge is hidden, many frames later.
  const Platform::Ref<Boss> bossRef(boss);
  Platform::Ref<IngameScene> self(this);
  // The callback holds a weak reference to the scene, so an event that arrives after the scene has
  // gone does nothing.
  _bossBattle->Start(boss, [self](const StageMeshEvent& ev) {
    if (IngameScene* scene = self.Get()) scene->OnBossBattleStageEvent(ev);
  });
  while (true) {
    // The outcome is read before the phase is tested. A loss has already begun the failure
    // sequence inside Update, so testing the phase first could end the routine with the boss image
    // and gauge still showing.
    const BossBattle::Outcome outcome = _bossBattle->Update();
    if (outcome == BossBattle::Outcome::Lost) {
      if (IngameView* view = _ingameView.Get()) view->HideBossBattleImage();
      if (Boss* b = bossRef.Get()) b->HideHpGauge();
      co_return;
    }
    if (outcome == BossBattle::Outcome::Won) break;
    co_await Platform::WaitFrame();
    // Tested between the frame wait and the next Update, so the fight is not stepped once another
    // phase has taken over.
    if (!IsPlayingIn(PlayingPhase::BossControl)) co_return;
  }
  // The boss falls; the gauge stays a moment to show it empty, then the section is won.
  co_await Platform::WaitSeconds(WIN_FIRST_WAIT);
  // Nothing is touched between these two waits, so a single phase test after both is enough.
  co_await Platform::WaitSeconds(WIN_SECOND_WAIT);
  if (!IsPlayingIn(PlayingPhase::BossControl)) co_return;
  if (Boss* b = bossRef.Get()) b->HideHpGauge();
  if (IngameView* view = _ingameView.Get()) view->HideBossBattleImage();
  co_await Platform::WaitSeconds(WIN_GAUGE_WAIT);
  if (!IsPlayingIn(PlayingPhase::BossControl)) co_return;
  ChangePhaseToNextGroup(false);
}

}  // namespace Project
