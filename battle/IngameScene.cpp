/*
 * Loads a stage for play, sets up its home screen and drives its battle frame by frame. Load fills
 * the shared battle parameters and enters the saved section; OnStartAction then leads into a boss
 * intro, a turn battle or a realtime battle. A turn battle moves through phases, which Update
 * reads to choose the drag and damage handling, while a realtime battle runs in a separate logic
 * object that reports its follow-up by a change code. State and phase are shared with the
 * routines, which look at the state again after a wait and stop if it has moved on. The stage has
 * to be loaded before the view is set up and the section entered, because both ask it for its
 * sections.
 */
#include "battle/IngameScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "battle/RealtimeEnemyBattleLogic.h"
#include "data/IngameRule.h"
#include "data/remote/FirebaseController.h"
#include "data/remote/RemoteConfigKey.h"
#include "frame/SceneManager.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/templates/ContentLog.h"
#include "platform/templates/FieldReader.h"
#include "platform/templates/Templates.h"
#include "platform/time/Time.h"
#include "presentation/EffectId.h"
#include "presentation/SoundManager.h"
#include "stage/Boss.h"
#include "stage/Character.h"
#include "stage/StageMesh.h"
#include "vorn/effects/EffectManager.h"
#include "vorn/scene/SceneLog.h"

namespace Project {

namespace {
// Zero means no request. The values live outside the scene, so they can be set before the scene
// that uses them exists.
int g_developerStageId = 0;
int g_developerSectionId = 0;
}  // namespace

void IngameScene::SetDeveloperStart(int stageId, int sectionId) {
  g_developerStageId = stageId;
  g_developerSectionId = sectionId;
}

// The enum's number is the index, so the names must stay in the enum's order; a state inserted
// without its name would shift the log text of those after it.
const char* IngameScene::StateName(State state) {
  static const char* const names[] = {"Loading",
                                      "Home",
                                      "Playing",
                                      "CatchFailed",
                                      "HostageRescueFailed",
                                      "SectionAllBeat",
                                      "SectionResult",
                                      "SectionInterstitial",
                                      "LoseResult",
                                      "StageResult",
                                      "StoreReview",
                                      "StagePresentResult",
                                      "StageInterstitial",
                                      "ToNextScene"};
  // A negative value turns into a huge size_t, so the single comparison below covers both ends of
  // the range.
  const auto i = static_cast<size_t>(state);
  return i < std::size(names) ? names[i] : "?";
}

const char* IngameScene::PhaseName(PlayingPhase phase) {
  static const char* const names[] = {"EnemyLogic",  "EnemyIntro",  "CatchControl", "CatchPlay",  "CounterControl",
                                      "CounterPlay", "ToNextGroup", "BossIntro",    "BossControl"};
  const auto i = static_cast<size_t>(phase);
  return i < std::size(names) ? names[i] : "?";
}

void IngameScene::ReadFields(Platform::FieldReader& fields) {
  // The player, the hand and the camera rig join these as their components arrive.
  fields.ReadRef("_ingameView", _ingameView);
  fields.ReadRef("_stageParentTrans", _stageParentTrans);
  fields.ReadRef("_handsTrans", _handsTrans);
  fields.ReadRef("_player", _player);
  fields.ReadRef("_gameCamera", _gameCamera);
  fields.ReadRef("_rightFPHand", _rightFPHand);
  fields.ReadRef("_cameraFader", _cameraFader);
}

// Changing the state is also how a waiting routine is called off: CoSectionResult, for one, ends
// after its wait if the state is no longer SectionResult. Setting the current state again leaves
// no log line.
void IngameScene::SetState(State state) {
  if (_state == state) return;
  _state = state;
  Vorn::SceneManagement::LogSceneEvent(fmt::format("In-game state {}", StateName(state)));
}

// The phase has meaning for Update only while the state is Playing; it keeps its last value
// afterwards.
void IngameScene::SetPhase(PlayingPhase phase) {
  if (_playingPhase == phase) return;
  _playingPhase = phase;
  Platform::Log::Debugf("[frame {}] In-game phase {}", Platform::Time::FrameCount(), PhaseName(phase));
}

float IngameScene::LocalDeltaTime() const { return Platform::Time::DeltaTime() * _localTimeScale; }

// The scene keeps its own copy for LocalDeltaTime and passes the scale to the stage, so both slow
// down together. At 0.5, a frame of 0.02 s counts as 0.01 s here.
void IngameScene::SetTimeScale(float timeScale) {
  _localTimeScale = timeScale;
  if (IBattleStage* stage = BattleStage()) stage->SetTimeScale(timeScale);
}

// Battle logics reach the stage through the common parameters, so both references must change
// together or a logic would work on a different stage from the scene.
void IngameScene::SetBattleStage(Platform::Component* stage) {
  _stageMesh = stage;
  _battleLogicCommonParam.stageMesh = stage;
}

// Null when no stage was loaded or the component does not implement the interface, so callers have
// to check the result.
IBattleStage* IngameScene::BattleStage() const { return dynamic_cast<IBattleStage*>(_stageMesh.Get()); }

int IngameScene::DefaultPlayerHp() const {
  // Taken as int; a server value beyond the int range is held at its end.
  const int64_t hp = FirebaseController::GetRemoteConfigLong(RemoteConfigKey::PLAYER_DEFAULT_HP);
  // Clamping happens in 64 bits, before the cast: 3000000000 becomes 2147483647, where a bare cast
  // would give a negative number.
  return static_cast<int>(std::clamp<int64_t>(hp, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// --- loading ---

Platform::Routine IngameScene::Load() {
  co_await Platform::WaitFrame();
  SceneManager* manager = SceneManager::Instance();
  CommonData* data = manager ? manager->CommonData.get() : nullptr;
  // Either number is enough. Stage 12 with section 0 starts stage 12 at section 1; stage 0 with
  // section 3 keeps the saved stage and starts it at section 3.
  if (data && (g_developerStageId > 0 || g_developerSectionId > 0)) {
    if (g_developerStageId > 0) data->StageId = g_developerStageId;
    // Another stage starts at its first section unless one is asked for.
    data->SectionId = std::max(1, g_developerSectionId);
    Platform::Log::Infof("Developer start: stage {} section {}", data->StageId, data->SectionId);
    // The request is used up here; otherwise the reload after a win or a retry would jump to the
    // same start again.
    g_developerStageId = g_developerSectionId = 0;
  }
  const int stageId = data ? data->StageId : 1;
  const int sectionId = data ? data->SectionId : 1;

  FillEffectPools();
  PreloadSounds();

  _localTimeScale = 1.0f;
  if (Player* player = _player.Get()) {
    player->Initialize(data);
    // The player's catch points are the first-person hand's, so enemies aim at what the player sees.
    if (Character* character = player->GetCharacter()) character->SetFPHand(_rightFPHand.Get());
    // Play is seen through the first-person hand, so the body stays hidden until the win motion or
    // the boss camera shows it.
    player->HideMesh();
  }
  // The maximum must be known before ChangeSection below, which refills the current value from it.
  _playerMaxHp = _playerHp = DefaultPlayerHp();
  InitializeFPHands(data ? data->SelectedHandId : CommonData::DEFAULT_HAND_ID,
                    data ? data->SelectedBraceletId : CommonData::DEFAULT_BRACELET_ID);

  // The rig's pose is recorded before ChangeSection can move the camera to the section's place.
  if (const Platform::Node* rig = CameraRig()) _travel.SetCameraDefault(Vorn::TransformDataPR::FromTransformWorld(rig));
  // Buffers of the battle's per-frame queries: made once here, reused every frame.
  _catchRaycastHits.assign(CATCH_RAYCAST_HIT_NUM, {});
  _arrivedWeapons.Allocate(ENEMY_SHOOT_WEAPON_MAX);
  _outlineRaycastHitExists.fill(false);
  _outlineRaycastHits.assign(OUTLINE_RAYCAST_HIT_MAX, {});
  _playerDamagedHpEffectVisible =
      FirebaseController::GetRemoteConfigBoolean(RemoteConfigKey::PLAYER_DAMAGED_HP_EFFECT_VISIBLE);
  _headShotEffectVisible = FirebaseController::GetRemoteConfigBoolean(RemoteConfigKey::HEADSHOT_TEXT_EFFECT_VISIBLE);

  // The order matters: SetUpView asks the stage for its section count and boss, and ChangeSection
  // looks up the section's record and counts its living enemies.
  LoadStage(stageId, data);
  SetUpView(data);
  ChangeSection(sectionId, ENTER_IN_PLACE);

  // Filled before the state becomes Home, since OnStartAction, which can lead to the first battle
  // logic, refuses any other state.
  _battleLogicCommonParam.controller = this;
  _battleLogicCommonParam.view = _ingameView;
  _battleLogicCommonParam.cameraFader = _cameraFader;
  _battleLogicCommonParam.stageMesh = _stageMesh;
  _battleLogicCommonParam.stageParentTrans = _stageParentTrans;
  _battleLogicCommonParam.player = _player;
  _battleLogicCommonParam.rightFPHand = _rightFPHand;

  SetState(State::Home);
  SetHomeLayout(data);
  ShowBannerAd();
  co_await HideLoading();
  // Set after HideLoading has finished, so it comes later than the Home state.
  _isLoadFinished = true;
}

void IngameScene::FillEffectPools() {
  Vorn::EffectManager* effects = Vorn::EffectManager::Instance();
  if (!effects) return;
  effects->AddToPool(EffectId::CATCH, 16);
  effects->AddToPool(EffectId::DESTROY_SOFT_OBJ, 16);
  effects->AddToPool(EffectId::ENEMY_DAMAGE, 16);
  effects->AddToPool(EffectId::HEADSHOT, 5);
  effects->AddToPool(EffectId::BOSS_DAMAGE_SPARK, 4);
}

void IngameScene::PreloadSounds() {
  SoundManager& sounds = SoundManager::Instance();
  for (const SoundId id :
       {SoundId::Tap, SoundId::PlayerCounter, SoundId::PlayerDamage, SoundId::EnemyAttack, SoundId::EnemyHit,
        SoundId::Explosion, SoundId::HitObstacle, SoundId::CoinGet, SoundId::BlowOff, SoundId::Catch})
    sounds.PreloadSe(id);
}

std::string IngameScene::StageLoadErrorText(int stageId) {
  return fmt::format("Stage {} could not be loaded. Please update the game.", stageId);
}

// Where a failure records _stageLoadError, the home screen shows that text and OnStartAction
// refuses to start. The stage becomes the scene's battle stage only after its template, component
// and content have passed.
void IngameScene::LoadStage(int stageId, CommonData* commonData) {
  // Gives the boss type a defined value for a stage without a boss; a boss found below replaces
  // it.
  _bossBattleType = Project::BossBattleType::RapidFire;
  Platform::Node* parent = _stageParentTrans.Get();
  if (!parent) {
    Platform::Log::Warningf("Stage {}: the in-game scene has no stage parent; the stage is not loaded", stageId);
    return;
  }
  const int meshId = IngameRule::CalcStageMeshId(stageId, commonData ? commonData->RandomStageMeshId : 1);
  // The id is padded to three digits: mesh 7 gives StageMesh_007, and a footer of B would look for
  // StageMesh_007_B.
  const std::string base = Platform::Resources::FormatPath("Ingame/StageMesh/StageMesh_{0:D3}", meshId);
  std::string path = base;
  // A server-chosen variant of the stage, when one is named and shipped; the plain stage otherwise.
  if (const std::string footer = FirebaseController::GetRemoteConfigString(RemoteConfigKey::STAGE_MESH_FOOTER);
      !footer.empty() && Platform::Resources::HasJson(base + "_" + footer))
    path = base + "_" + footer;
  if (!Platform::Resources::HasJson(path)) {
    Platform::Log::Warningf("Stage {}: no stage template {}; the stage stays empty", stageId, path);
    _stageLoadError = StageLoadErrorText(stageId);
    return;
  }
  std::string error;
  Platform::Node* root = Platform::Templates::Instantiate(path, parent, &error);
  if (!root) {  // the template loader has named the file and what is wrong with it
    _stageLoadError = StageLoadErrorText(stageId);
    return;
  }
  StageMesh* stageMesh = root->GetComponent<StageMesh>();
  if (!stageMesh) {
    Platform::Log::Warningf("Stage {}: template {} has no StageMesh; the stage stays empty", stageId, path);
    // The instantiated nodes already hang under the stage parent, so a rejected stage has to be
    // removed from it.
    Platform::Destroy(root);
    _stageLoadError = StageLoadErrorText(stageId);
    return;
  }
  // The content is checked before Initialize and SetBattleStage, so a stage with a problem is not
  // handed to the view, the section or a battle logic.
  if (const std::string problem = stageMesh->FindContentProblem(Platform::ContentLog::ResourceFile(path));
      !problem.empty()) {
    Platform::Log::Errorf("Stage {}: {}; the stage is not played", stageId, problem);
    Platform::Destroy(root);
    _stageLoadError = StageLoadErrorText(stageId);
    return;
  }
  IngameView* view = _ingameView.Get();
  stageMesh->Initialize(_player.Get(), GameCamera(), view ? view->GetBossHpView() : nullptr, commonData);
  SetBattleStage(stageMesh);
  if (const Boss* boss = stageMesh->GetBoss()) _bossBattleType = boss->BossBattleType();
}

Platform::Camera* IngameScene::GameCamera() const {
  if (const CameraFader* fader = _cameraFader.Get(); fader && fader->Camera()) return fader->Camera();
  return _gameCamera.Get();
}

// This is the node whose pose Load records as the camera default. The fader's node comes first,
// matching the preference for the fader's camera in GameCamera.
Platform::Node* IngameScene::CameraRig() const {
  if (CameraFader* fader = _cameraFader.Get()) return fader->GetNode();
  Platform::Camera* camera = _gameCamera.Get();
  return camera ? camera->GetNode() : nullptr;
}

void IngameScene::SetUpView(CommonData* data) {
  IngameView* view = _ingameView.Get();
  if (!view || !data) return;
  IBattleStage* stage = BattleStage();
  const int sectionNumber = stage ? stage->GetSectionNumber() : 0;
  // Section ids start at 1, so the section count is also the id of the last section: with 5
  // sections, section 5 is asked for a boss. An empty stage is not asked.
  const bool existsBoss = stage && sectionNumber > 0 && stage->ContainsBoss(sectionNumber);
  view->Initialize(data->StageId, data->SectionId, sectionNumber, existsBoss, *data);
  view->SetCoinNumber(data->CoinNumber);
}

void IngameScene::SetHomeLayout(CommonData* data) {
  IngameView* view = _ingameView.Get();
  if (!view || !data) return;
  view->SetHomeLayout(
      *data, [this] { OnStartAction(); }, [this] { OnOpenSetting(); }, [this] { OnOpenShop(); });
  if (!_stageLoadError.empty()) view->ShowHomeErrorLine(_stageLoadError);
}

void IngameScene::OnOpenSetting() {
  IngameView* view = _ingameView.Get();
  SceneManager* manager = SceneManager::Instance();
  // The state check keeps the panel from opening, and the banner from being hidden, once play has
  // started.
  if (!view || !manager || !manager->CommonData || _state != State::Home) return;
  // The panel covers the banner's strip; the banner comes back when it closes.
  HideBannerAd();
  view->OpenSetting(manager->CommonData.get(), [this] {
    // The view is looked up again because the callback runs later, when the earlier pointer may no
    // longer be valid.
    if (IngameView* v = _ingameView.Get()) v->CloseSetting();
    ShowBannerAd();
    SoundManager::Instance().PlaySe(SoundId::Tap);
  });
  SoundManager::Instance().PlaySe(SoundId::Tap);
}

// --- the first-person hands ---

void IngameScene::InitializeFPHands(int handId, int braceletId) {
  if (FirstPersonHand* hand = _rightFPHand.Get()) hand->Initialize(handId, braceletId);
}

void IngameScene::ChangeFPHands(int handId, int braceletId) {
  if (FirstPersonHand* hand = _rightFPHand.Get()) hand->ChangeHand(handId, braceletId);
}

void IngameScene::ShowFPHands() {
  // Weapons left from the previous fight are taken out before the hands become visible again.
  if (FirstPersonHand* hand = _rightFPHand.Get()) hand->RemoveWeapons();
  if (Platform::Node* hands = _handsTrans.Get()) hands->SetActive(true);
}

void IngameScene::HideFPHands() {
  if (Platform::Node* hands = _handsTrans.Get()) hands->SetActive(false);
}

// Swaps the hands for the player's body, which the boss camera shows. Entering a rapid-fire boss
// section in place passes a duration of 0.
void IngameScene::ChangeToBossCameraForRapidFire(float duration) {
  HideFPHands();
  if (Player* player = _player.Get()) {
    player->ShowMesh();
    player->PlayBossModeIdleMotion();
  }
  if (CameraFader* fader = _cameraFader.Get())
    fader->PlayCameraFade(duration, CalcCameraTrans(SectionTravel::BOSS_CAMERA));
}

void IngameScene::CreateGroupBattleData() {
  IBattleStage* stage = BattleStage();
  const int count = stage ? stage->CountLivingEnemies(_currentSectionId, _currentGroupId) : 0;
  // Starting from a fresh record drops what was counted for the previous group.
  _enemyBattleData = EnemyBattleData{};
  // Each living enemy of the group counts once in all three numbers: with three alive, each starts
  // at 3. Without a stage they are 0.
  _enemyBattleData.enemyCount = _enemyBattleData.waitWeaponThrowCount = _enemyBattleData.waitWeaponCatchCount = count;
  _enemyBattleData.finishWaitTimer = 0.1f;
}

// --- each frame ---

void IngameScene::Update() {
  if (_state == State::Playing) {
    switch (_playingPhase) {
      case PlayingPhase::CatchControl:
      case PlayingPhase::CatchPlay:
        UpdateCatchMarkerDrag();
        UpdatePlayerDamageLogic();
        break;
      case PlayingPhase::CounterControl:
      case PlayingPhase::CounterPlay:
        // Once the counter control is completed the marker no longer follows the drag, but damage
        // to the player still has to be handled.
        if (!_counterControlCompleted) UpdateCounterMarkerDrag();
        UpdatePlayerDamageLogic();
        break;
      case PlayingPhase::ToNextGroup:
        if (!RightHandIsThrowing()) UpdateCounterHandDrag();
        break;
      default: break;
    }
  }
  // This stands outside the state check, so a battle logic keeps being updated whatever the state
  // is.
  if (_battleLogic) {
    _battleLogic->Update();
    if (_battleLogic->HasExited()) {
      // Exit runs while the scene still owns the logic, and the change code is read before
      // ChangeBattleLogic empties the pointer.
      _battleLogic->Exit();
      ChangeBattleLogic(_battleLogic->ChangeCode());
    }
  }
}

// --- the start action and battle logics ---

void IngameScene::OnStartAction() {
  if (_state != State::Home) return;
  // A stage that could not be built is never played: nothing to win, pay, count or advance past.
  if (!_stageLoadError.empty()) return;
  // Leaving Home here makes a second tap on start return at the first check.
  SetState(State::Playing);
  if (IngameView* view = _ingameView.Get()) view->SetPlayingLayout(_currentSectionId);
  if (_currentSectionContainsBoss)
    ChangePhaseToBossIntro();
  else
    ChangePhaseToEnemyIntro(READ_BATTLE_VERSION);
}

void IngameScene::ChangeBattleLogic(BattleLogicChangeCode changeCode) {
  // The old logic is dropped before its follow-up starts: it must never be updated again.
  std::unique_ptr<BattleLogicBase> old = std::move(_battleLogic);
  // The old object is destroyed when this function returns, so it still exists, out of Update's
  // reach, while its follow-up is set up.
  switch (changeCode) {
    // Starts the intro directly: ChangePhaseToEnemyIntro with the version read would choose the
    // realtime battle again for a section of version 2.
    case BattleLogicChangeCode::TurnEnemyBattle: StartRoutine(CoEnemyIntro()); break;
    case BattleLogicChangeCode::RealtimeEnemyBattle: {
      RealtimeEnemyBattleLogicParam param;
      param.currentSectionId = _currentSectionId;
      param.enemyWaitAfterCounterThrow = _currentSectionData.EnemyWaitAfterCounterThrow();
      // The current value goes along with the maximum, so the realtime battle can begin with
      // damage already taken.
      param.playerHp = _playerHp;
      param.playerMaxHp = _playerMaxHp;
      param.playerDamagedHpEffectVisible = _playerDamagedHpEffectVisible;
      param.headShotEffectVisible = _headShotEffectVisible;
      _battleLogic = std::make_unique<RealtimeEnemyBattleLogic>(_battleLogicCommonParam, param);
      break;
    }
    case BattleLogicChangeCode::AllBeat: StartRoutine(CoAllBeat()); break;
    case BattleLogicChangeCode::CatchFailed: StartRoutine(CoCatchFailed()); break;
    case BattleLogicChangeCode::HostageRescueFailed: StartRoutine(CoHostageRescueFailed()); break;
  }
}

// Version 2 and above is fought in real time, lower versions in turns. A caller that passes false
// gets the turn battle whatever the section's version.
void IngameScene::ChangePhaseToEnemyIntro(bool readBattleVersion) {
  WatchSection();
  if (readBattleVersion && _currentSectionData.BattleVersion() >= 2) {
    SetPhase(PlayingPhase::EnemyLogic);
    ChangeBattleLogic(BattleLogicChangeCode::RealtimeEnemyBattle);
    return;
  }
  StartRoutine(CoEnemyIntro());
}

// With stayCurrentGroup the same group gets another turn and its battle data is kept; otherwise
// the next group is chosen and counted afresh.
void IngameScene::ChangePhaseToNextGroup(bool stayCurrentGroup) {
  SetPhase(PlayingPhase::ToNextGroup);
  if (!stayCurrentGroup) {
    RotateGroup();
    // Zero means that no group can take the next turn, which does not yet prove a win: enemies may
    // still live in the section, and then the scene waits for them to join.
    if (_currentGroupId == 0) {
      IBattleStage* stage = BattleStage();
      // Won only when no enemy of the section lives, whatever group it is in.
      if (!stage || stage->CountLivingEnemiesInSection(_currentSectionId) == 0)
        StartRoutine(CoAllBeat());
      else
        StartRoutine(CoWaitEnemyJoin());
      return;
    }
  }
  ChangePhaseToEnemyIntro(READ_BATTLE_VERSION);
}

void IngameScene::RotateGroup() {
  IBattleStage* stage = BattleStage();
  _currentGroupId = stage ? stage->RotateGroupId(_currentSectionId, _currentGroupId) : 0;
  // Must follow the change of group, because the living enemies are counted by the current group
  // id.
  CreateGroupBattleData();
}

void IngameScene::ChangePhaseToCatchControl() { StartRoutine(CoCatchControl()); }
void IngameScene::ChangePhaseToCatchPlay() { StartRoutine(CoCatchPlay()); }
void IngameScene::ChangePhaseToCounterControl() { StartRoutine(CoCounterControl()); }
void IngameScene::ChangePhaseToCounterPlay() {
  SetPhase(PlayingPhase::CounterPlay);
  StartRoutine(CoWaitForHitToEnemy());
}
void IngameScene::ChangePhaseToBossIntro() {
  WatchSection();
  StartRoutine(CoBossIntro());
}

// A repeated request changes nothing, since CoAllBeat ends at once unless the state is Playing.
void IngameScene::ChangeStateToAllBeat() { StartRoutine(CoAllBeat()); }
void IngameScene::ChangeStateToCatchFailed() { StartRoutine(CoCatchFailed()); }
void IngameScene::ChangeStateToHostageRescueFailed() { StartRoutine(CoHostageRescueFailed()); }

}  // namespace Project
