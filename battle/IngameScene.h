#pragma once
// The controller of the in-game scene "Ingame": one per stage attempt. A two-level state machine:
// the scene State (home, playing, results, failures) and, while playing, the PlayingPhase of the
// battle. Routines that run a phase test on every resumption that the state and phase are still
// theirs and end silently otherwise; that is the only way one routine cancels another.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "battle/AdPolicy.h"
#include "battle/BattleLogicBase.h"
#include "battle/BattleLogicCommonParam.h"
#include "battle/BossBattle.h"
#include "battle/EnemyBattleData.h"
#include "battle/PlayerDamageStep.h"
#include "battle/PresentResultFlow.h"
#include "battle/ResultsFlow.h"
#include "battle/SectionTravel.h"
#include "frame/SceneBase.h"
#include "meta/IngameView.h"
#include "meta/ShopEvent.h"
#include "meta/ShopFlow.h"
#include "platform/core/Ray.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"
#include "stage/BossBattleType.h"
#include "stage/CameraFader.h"
#include "stage/IBattleStage.h"
#include "stage/Player.h"
#include "stage/StageSectionData.h"
#include "vorn/util/TransformDataPR.h"
#include "weapons/FirstPersonHand.h"

namespace Project {

class CommonData;
struct StageData;
// --- turn battle ---
class Enemy;
class Hostage;
class ObstacleBase;
class StageMeshEvent;
class WeaponBase;
// --- end turn battle ---

class IngameScene : public SceneBase {
 public:
  static constexpr int CATCH_RAYCAST_HIT_NUM = 16;
  static constexpr int ENEMY_SHOOT_WEAPON_MAX = 128;
  static constexpr int OUTLINE_RAYCAST_HIT_MAX = 45;
  static constexpr const char* TELOP_TEXT_CATCH_IT = "Catch it!";
  static constexpr const char* TELOP_TEXT_TAP_TO_SHOOT = "Tap to Shoot!";
  static constexpr const char* TELOP_TEXT_SHOOT_IT_DOWN = "Shoot it down!";

  enum class State : int32_t {
    Loading = 0,
    Home = 1,
    Playing = 2,
    CatchFailed = 3,
    HostageRescueFailed = 4,
    SectionAllBeat = 5,
    SectionResult = 6,
    SectionInterstitial = 7,
    LoseResult = 8,
    StageResult = 9,
    StoreReview = 10,
    StagePresentResult = 11,
    StageInterstitial = 12,
    ToNextScene = 13,
  };
  enum class PlayingPhase : int32_t {
    EnemyLogic = 0,
    EnemyIntro = 1,
    CatchControl = 2,
    CatchPlay = 3,
    CounterControl = 4,
    CounterPlay = 5,
    ToNextGroup = 6,
    BossIntro = 7,
    BossControl = 8,
  };
  enum class HandState : int32_t { CatchControl = 0, CounterControl = 1, CounterPlay = 2 };
  using InterstitialType = Project::InterstitialType;

  // The scene's parts are wired to it here; they live and die with it.
  IngameScene();

  // A developer jump: the next in-game load opens on this stage and section (a value 0 or below
  // keeps the play data's), once; the runs after it go on from there as usual.
  static void SetDeveloperStart(int stageId, int sectionId);
  static const char* StateName(State state);
  static const char* PhaseName(PlayingPhase phase);

  void ReadFields(Platform::FieldReader& fields) override;
  Platform::Routine Load() override;
  void Update() override;

  // --- state and time ---
  State GetState() const { return _state; }
  PlayingPhase GetPlayingPhase() const { return _playingPhase; }
  float LocalDeltaTime() const;
  void SetTimeScale(float timeScale);
  float LocalTimeScale() const { return _localTimeScale; }

  // The loading screen is gone: the home screen is what the player sees.
  bool IsLoadFinished() const { return _isLoadFinished; }

  // --- the home screen's start button and settings entrance ---
  void OnStartAction();
  void OnOpenSetting();
  IngameView* GetIngameView() const { return _ingameView.Get(); }

  // --- battle logics ---
  void ChangeBattleLogic(BattleLogicChangeCode changeCode);
  BattleLogicBase* GetBattleLogic() const { return _battleLogic.get(); }
  const BattleLogicCommonParam& GetBattleLogicCommonParam() const { return _battleLogicCommonParam; }

  // --- phase and state changes ---
  // ChangePhaseToEnemyIntro's flag: the section's battle version may hand it to the real-time logic.
  static constexpr bool READ_BATTLE_VERSION = true;
  void ChangePhaseToEnemyIntro(bool readBattleVersion);
  void ChangePhaseToNextGroup(bool stayCurrentGroup);
  void ChangePhaseToCatchControl();
  void ChangePhaseToCatchPlay();
  void ChangePhaseToCounterControl();
  void ChangePhaseToCounterPlay();
  void ChangePhaseToBossIntro();
  // --- boss battle ---
  void ChangePhaseToBossControl();
  // The first-person camera of a catching boss fight, over duration seconds.
  void ChangeToBossCameraForCatch(float duration);
  // One counter marker in the boss formation, at the screen's centre: the rapid-fire aim.
  void ShowRapidFireMarker();
  // What the boss fight makes of a stage event (the stage's consumer during the fight).
  void OnBossBattleStageEvent(const StageMeshEvent& ev);
  // The fight of the boss section under way, from its intro until the section ends; else none.
  BossBattle* GetBossBattle() const { return _bossBattle.get(); }
  // --- end boss battle ---
  void ChangeStateToAllBeat();
  void ChangeStateToCatchFailed();
  void ChangeStateToHostageRescueFailed();
  void ChangeStateToLoseResult(LoseCause cause);
  void ChangeStateToStoreReview();

  // --- section ---
  // How ChangeSection enters its section.
  static constexpr bool ENTER_BY_TRAVEL = true;
  static constexpr bool ENTER_IN_PLACE = false;
  // Enters a section. travelFromWonSection false (ENTER_IN_PLACE): the stage was just loaded and the
  // player stands on the section's place at once; true (ENTER_BY_TRAVEL): the section just won is
  // credited (coins, the section count, the save), the player travels there, and the battle starts
  // on arrival.
  void ChangeSection(int sectionId, bool travelFromWonSection);
  bool IsTravelling() const { return _travel.IsTravelling(); }
  void CreateGroupBattleData();
  int CurrentSectionId() const { return _currentSectionId; }
  int CurrentGroupId() const { return _currentGroupId; }
  bool CurrentSectionContainsBoss() const { return _currentSectionContainsBoss; }
  const EnemyBattleData& GetEnemyBattleData() const { return _enemyBattleData; }
  int PlayerHp() const { return _playerHp; }
  int PlayerMaxHp() const { return _playerMaxHp; }

  // The stage the machine fights on (the stage mesh, or a test's own stage component).
  void SetBattleStage(Platform::Component* stage);
  IBattleStage* BattleStage() const;

  // --- the player, the hands and the camera ---
  Player* GetPlayer() const { return _player.Get(); }
  FirstPersonHand* RightFPHand() const { return _rightFPHand.Get(); }
  CameraFader* GetCameraFader() const { return _cameraFader.Get(); }
  Project::BossBattleType GetBossBattleType() const { return _bossBattleType; }
  void InitializeFPHands(int handId, int braceletId);
  void ChangeFPHands(int handId, int braceletId);
  void ShowFPHands();
  void HideFPHands();
  // The boss fight's camera behind the player, the body shown in its boss idle; over duration seconds.
  void ChangeToBossCameraForRapidFire(float duration);
  // Where the player and the camera rig stand now, as section travel last set them.
  const SectionTravel& Travel() const { return _travel; }
  Vorn::TransformDataPR CalcCameraTrans(bool isBossBattle) const { return _travel.CalcCameraTrans(isBossBattle); }

  // --- turn battle ---
  // While the game is in the background the finger is not listened to: a drag ends there, catching
  // and throwing nothing, and a finger still down after the return takes the marker anew.
  void OnApplicationPause(bool paused) override;
  // What the turn battle makes of a stage event: damage, kills, hostage failures, landings counted.
  void OnEnemyBattleStageEvent(const StageMeshEvent& ev);
  // Stops and takes every enemy weapon on the catch marker's ray; once per frame of a catch or aim.
  void CheckArrowCatch(bool isBossBattle);
  void PlayCatchEffect(const glm::vec3& worldPosition, Platform::Node* parent);
  // From where the counter throw starts towards what counter marker i aimed at on the last frame the
  // finger was down.
  Platform::Ray GetHandToCounterMarkerRay(int counterMarkerIndex) const;
  glm::vec3 CounterThrowOrigin() const;
  // The camera on a circle of radius r around center, at degree (0 = +x, -90 = behind), looking at
  // center + camLookAtOfs.
  void ApplyCameraRotation(const glm::vec3& center, float r, float degree, const glm::vec3& camPosOfs,
                           const glm::vec3& camLookAtOfs);
  Platform::Routine CoPlayRotationCamera(glm::vec3 center, float animDuration, float r, float startDegree,
                                         float endDegree, glm::vec3 camPosOfs, glm::vec3 camLookAtOfs);
  Platform::Routine CoPlayRotationCameraLoop(glm::vec3 center, float animDuration, float rotationVelocity,
                                             float startDegree);
  // Read access for tests and the autoplay bot.
  bool IsDraggingMarker() const { return _isDraggingMarker; }
  // The game is in the background: no battle listens to the finger.
  bool IsApplicationPaused() const { return _isApplicationPaused; }
  float CounterControlTimer() const { return _counterControlTimer; }
  bool CounterControlCompleted() const { return _counterControlCompleted; }
  bool OutlineRaycastHitExists(int index) const;
  float CurrCameraRotationDegree() const { return _currCameraRotationDegree; }
  // The turn's bookkeeping as a test or a tool sets it up.
  EnemyBattleData& MutableEnemyBattleData() { return _enemyBattleData; }
  // The most enemy weapons looked at in one frame; more wait for a later frame.
  size_t EnemyShootWeaponCapacity() const { return _arrivedWeapons.Capacity(); }
  // The enemy weapons of the section that have reached the player this frame (they come first in
  // ArrivedEnemyWeapons); total is every enemy weapon of the section looked at. Any battle asks it;
  // ClearArrivedEnemyWeapons forgets the frame's weapons once they are dealt with.
  int GetWeaponsHitsToPlayer(int& totalShootWeaponNum);
  std::span<WeaponBase* const> ArrivedEnemyWeapons(int count) const { return _arrivedWeapons.Arrived(count); }
  void ClearArrivedEnemyWeapons() { _arrivedWeapons.Clear(); }
  // A section still not decided after this many game seconds is reported (once) as stuck.
  static constexpr float SECTION_STUCK_SECONDS = 120.0f;
  // --- end turn battle ---

  // --- results and ads ---
  // An interstitial for a retry, a section change or the shop's bonus coins, when the spacing and
  // counters allow one; onFinishedCallback runs exactly once either way (at once when none is shown).
  void OpenInterstitial(InterstitialType interstitialType, std::function<void()> onFinishedCallback);
  // A rewarded video; onFinishedCallback once it paid its reward, onCancelledCallback when it was
  // unavailable or closed early. Before the ads are initialised the reward is granted at once.
  void OpenRewardedAd(int rewardType, std::function<void()> onFinishedCallback,
                      std::function<void()> onCancelledCallback);
  // Whether the policy lets an interstitial of this type be shown now (spacing, the boss switch and
  // the type's own count); OpenInterstitial asks it.
  bool IsInterstitialAllowed(InterstitialType interstitialType) const;
  void ShowBannerAd();
  void HideBannerAd();
  // The scene's ad policy, for a test to set its clock.
  AdPolicy& Ads() { return _ads; }
  // The analytics hooks of the stage flow, the results and the ads; they read the play data.
  static void OnFirebaseStageStart();
  static void OnFirebaseStageClear(bool isWin);
  static void OnFirebaseInterstitialAd();
  static void OnFirebaseRewardAd(int rewardType);
  void ChangeStateToStageResult();
  // The stage is done: the next stage from its first section, saved, and the scene loaded afresh.
  void ToNextStage();
  // --- end results and ads ---

 private:
  void SetState(State state);
  void SetPhase(PlayingPhase phase);
  bool IsPlayingIn(PlayingPhase phase) const { return _state == State::Playing && _playingPhase == phase; }
  void RotateGroup();
  int DefaultPlayerHp() const;

  // Phase and state routines.
  Platform::Routine CoEnemyIntro();
  Platform::Routine CoCatchControl();
  Platform::Routine CoCatchPlay();
  Platform::Routine CoCounterControl();
  Platform::Routine CoWaitForHitToEnemy();
  Platform::Routine CoWaitEnemyJoin();
  Platform::Routine CoBossIntro();
  Platform::Routine CoBossControl();
  // --- boss battle ---
  // The camera eases off its placement onto an orbit round the boss and rides it for duration.
  Platform::Routine CoBossOrbit(glm::vec3 bossPosition, float bossYaw, float duration);
  class BossHost;
  std::unique_ptr<BossBattle> _bossBattle;
  // --- end boss battle ---
  Platform::Routine CoAllBeat();
  Platform::Routine CoCatchFailed();
  Platform::Routine CoHostageRescueFailed();
  Platform::Routine CoSectionResult(int nextSectionId);
  Platform::Routine CoStageResult();
  // --- results and ads ---
  Platform::Routine CoStoreReview();
  // The lose screen's tap: the retry's interstitial, then the same section loaded afresh.
  void OnRetry();
  // --- end results and ads ---

  // Per-frame work of the drag phases.
  void UpdateCatchMarkerDrag();
  void UpdateCounterMarkerDrag();
  void UpdateCounterHandDrag();
  void UpdatePlayerDamageLogic();
  bool RightHandIsThrowing() const;

  // --- turn battle ---
  friend class TurnBattleEventRules;
  void StartMarkerDrag();
  void EndMarkerDrag();
  // True while the finger is not to be listened to (the game in the background); ends a drag.
  bool IgnoreTouches();
  // The hand's throw of every caught weapon, and its release.
  void StartCounterThrow();
  void OnCounterThrowRelease(int markerCount);
  void HideBattleMarkers();
  bool IsSectionLost() const;
  // The section watchdog starts once per section, at its start, whatever battle fights it.
  void WatchSection();
  Platform::Routine CoSectionWatch(int sectionId);
  std::string DescribeBattle() const;

  ArrivedWeaponQuery _arrivedWeapons;  // refilled every frame; never read across frames
  bool _counterThrowReleased = false;
  int _counterThrowMarkerCount = 0;
  int _watchedSectionId = 0;
  bool _isApplicationPaused = false;
  // --- end turn battle ---

  void SetUpView(CommonData* data);
  void SetHomeLayout(CommonData* data);
  // The camera the player sees through, and the rig that carries it (the fader's node).
  Platform::Camera* GameCamera() const;
  Platform::Node* CameraRig() const;

  // Builds the stage's template under the stage parent and hands it the player, the camera and the
  // boss gauge. A stage that cannot be built leaves the scene without one (warned) and the game goes on.
  void LoadStage(int stageId, CommonData* commonData);
  static std::string StageLoadErrorText(int stageId);
  void FillEffectPools();
  static void PreloadSounds();

  // Section travel, the section change's trip to the section's place.
  Platform::Routine CoChangeSection();

  // Configured references.
  Platform::Ref<IngameView> _ingameView;
  Platform::Ref<Platform::Node> _stageParentTrans;
  Platform::Ref<Platform::Node> _handsTrans;
  Platform::Ref<Player> _player;
  Platform::Ref<Platform::Camera> _gameCamera;
  Platform::Ref<FirstPersonHand> _rightFPHand;
  Platform::Ref<CameraFader> _cameraFader;

  // Run-time state.
  State _state = State::Loading;
  PlayingPhase _playingPhase = PlayingPhase::EnemyIntro;
  BattleLogicCommonParam _battleLogicCommonParam;
  std::unique_ptr<BattleLogicBase> _battleLogic;
  Platform::Ref<Platform::Component> _stageMesh;
  int _currentSectionId = 1;
  const StageData* _currentStageData = nullptr;
  StageSectionData _currentSectionData;
  bool _currentSectionContainsBoss = false;
  int _currentGroupId = 1;
  bool _isDraggingMarker = false;
  float _localTimeScale = 1.0f;
  float _currCameraRotationDegree = 0.0f;
  float _counterControlTimer = 0.0f;
  bool _counterControlCompleted = false;
  EnemyBattleData _enemyBattleData;
  int _playerMaxHp = 0;
  int _playerHp = 0;
  std::vector<Platform::RaycastHit> _catchRaycastHits;
  std::array<bool, OUTLINE_RAYCAST_HIT_MAX> _outlineRaycastHitExists{};
  std::vector<Platform::RaycastHit> _outlineRaycastHits;
  Project::BossBattleType _bossBattleType = Project::BossBattleType::RapidFire;
  std::string _stageLoadError;
  bool _playerDamagedHpEffectVisible = false;
  bool _headShotEffectVisible = false;
  bool _isLoadFinished = false;

  // --- present result ---
 public:
  // The present box (and, after a stage, the coin roulette) after a won section. skipCoin: a
  // section that is not the stage's last, whose coins the section change credits. onFinished runs
  // once, after the result closed and the section interstitial is over.
  static constexpr bool SKIP_SECTION_COINS = true;
  static constexpr bool CREDIT_STAGE_COINS = false;
  void ChangeStateToPresentResult(bool skipCoin, std::function<void()> onFinished);
  // Books a closed result into the play data (not saved: the section change or the next stage
  // saves it) and goes on to the section interstitial. presentBoxData: the box that was being
  // filled, or null when none was shown.
  void OnClosePresentResult(int addCoin, int stagePresentBoxPoint, bool isPresentBoxOpened,
                            const PresentBoxData* presentBoxData, int nextLevel, ItemType nextItemType, int nextItemId,
                            std::function<void()> onFinishedCallback);
  // A won item: owned and equipped at once. An owned item or another kind changes nothing.
  static void AddPresentResultItem(CommonData& commonData, ItemType nextItemType, int nextItemId) {
    PresentResultFlow::AddItem(commonData, nextItemType, nextItemId);
  }
  PresentResultFlow& PresentResult() { return _presentResult; }
  // --- end of present result ---

 public:
  // --- the shop ---
  // The home screen's shop entrance: the panel opens over the home screen and the banner goes.
  void OnOpenShop();
  void OnShopEvent(ShopEvent shopEvent, int p0, int p1);
  void OnShopUnlockRandom(int nItemType);
  void OnShopBonusCoin();
  void OnShopBuyItem(int nItemType, int itemId);
  void OnShopViewVideo(int nItemType, int itemId);
  // Owned and worn at once (hand, bracelet, arrow); not saved.
  void AddItemToInventory(CommonData& commonData, ItemType itemType, int nextItemId);
  // The coins less price (never below 0), shown at once; not saved.
  void SpendMoney(CommonData& commonData, int price);
  // The shop as it runs (null until it was first opened).
  const ShopFlow* GetShop() const { return _shop.get(); }
  // Who shows the shop's rewarded videos (the scene's ads unless a test says otherwise).
  void SetShopRewardedAdOpener(ShopFlow::RewardedAdOpener opener) { _shopRewardedAdOpener = std::move(opener); }

 private:
  ShopFlow* Shop();
  std::unique_ptr<IShopWorld> _shopWorld;
  std::unique_ptr<ShopFlow> _shop;
  ShopFlow::RewardedAdOpener _shopRewardedAdOpener;
  // --- end of the shop ---

 private:
  // The parts the scene sequences.
  AdPolicy _ads;
  PresentResultFlow _presentResult;
  SectionTravel _travel;
  ResultsFlow _results;
};

}  // namespace Project
