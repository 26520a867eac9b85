#pragma once
// The real-time battle: the enemy groups attack one after the other without waiting for the player,
// while the player catches and throws back at any moment. Two state machines run side by side each
// frame, the player's hand and the enemy groups; the counters below are all that couples them. The
// logic keeps its own hit points: the scene's are left as they were, and the next section refills
// them anyway.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/BattleLogicBase.h"
#include "battle/BattleStageEvents.h"
#include "battle/CounterThrowHits.h"
#include "battle/RealtimeEnemyBattleLogicParam.h"
#include "platform/core/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace Project {

class Enemy;
class FirstPersonHand;
class IBattleStage;
class IngameScene;
class IngameView;
class StageMeshEvent;

class RealtimeEnemyBattleLogic : public BattleLogicBase, private BattleEventRules {
 public:
  static constexpr float FINISH_WAIT_TIMER_MAX = CounterThrowHits::FINISH_WAIT_TIMER_MAX;
  static constexpr int CATCH_RAYCAST_HIT_NUM = 16;
  static constexpr int OUTLINE_RAYCAST_HIT_MAX = 45;

  enum class HandState : int32_t { UnControllable = 0, CatchControl = 1, CounterControl = 2, CounterPlay = 3 };
  enum class EnemyGroupState : int32_t { Ready = 0, Battle = 1, ToNextGroup = 2, WaitEnemyJoin = 3, AllBeat = 4 };

  // The frame's scaled time; a test can run the logic on a clock of its own.
  using DeltaTimeSource = float (*)();

  RealtimeEnemyBattleLogic(const BattleLogicCommonParam& commonParam, const RealtimeEnemyBattleLogicParam& param);
  ~RealtimeEnemyBattleLogic() override;
  RealtimeEnemyBattleLogic(const RealtimeEnemyBattleLogic&) = delete;
  RealtimeEnemyBattleLogic& operator=(const RealtimeEnemyBattleLogic&) = delete;

  void SetDeltaTimeSource(DeltaTimeSource source) { _deltaTime = source; }

  // The stage's event action while the battle runs.
  void OnEnemyBattleStageEvent(const StageMeshEvent& ev);
  // The hand's release: every held weapon leaves along its marker's ray.
  void OnPlayerWeaponShoot();

  // Read access for the HUD's tests, the bot and tools.
  const RealtimeEnemyBattleLogicParam& Param() const { return _param; }
  int PlayerHp() const { return _playerHp; }
  int PlayerMaxHp() const { return _playerMaxHp; }
  int CurrentGroupId() const { return _currentGroupId; }
  int EnemyCount() const { return _enemyCount; }
  HandState GetHandState() const { return _handState; }
  EnemyGroupState GetEnemyGroupState() const { return _enemyGroupState; }
  int WaitWeaponThrowByEnemyCount() const { return _waitWeaponThrowByEnemyCount; }
  int WaitWeaponCatchCount() const { return _waitWeaponCatchCount; }
  int WaitWeaponThrowByPlayerCount() const { return _waitWeaponThrowByPlayerCount; }
  int WaitWeaponHitCount() const { return _hits.waitWeaponHitCount; }
  float FinishWaitTimer() const { return _hits.finishWaitTimer; }
  float NextGroupWaitTimerAfterCounterThrow() const { return _nextGroupWaitTimerAfterCounterThrow; }
  float CounterControlTimer() const { return _counterControlTimer; }
  bool IsDraggingMarker() const { return _isDraggingMarker; }
  const CounterThrowHits& Hits() const { return _hits; }
  // The throw ray of counter marker i, from this battle's own aim.
  Platform::Ray GetHandToCounterMarkerRay(int counterMarkerIndex) const;
  bool OutlineRaycastHitExists(int index) const;

 protected:
  void OnStart() override;
  void OnExit() override;
  void OnUpdate() override;

 private:
  // Lets callbacks handed to the stage, the enemies and the hand outlive the logic harmlessly.
  struct AliveToken {
    RealtimeEnemyBattleLogic* logic;
  };

  // --- the hand (RealtimeEnemyBattleLogic.Hand.cpp) ---
  void UpdateHand(float deltaTime);
  void UpdateCatchMarkerDrag();
  // True once the aim is done: the finger lifted after the first aim's minimum time.
  bool UpdateCounterMarkerDrag(float deltaTime);
  void CheckArrowCatch();
  void StartPlayerThrow();
  void EndMarkerDrag();
  // The game is in the background: the finger is not listened to and a drag ends.
  bool IgnoreTouches();

  // --- the enemy groups ---
  void UpdateEnemyGroup(float deltaTime);
  void PlayGroupAttack();
  // Counters that can no longer come true (a thrower gone mid-throw, a weapon gone without being
  // caught or arriving) would hold the groups for good: they never claim more than the stage shows.
  void SettleStaleCounters(int enemyWeaponsInFlight, bool countedAll);

  // --- the player's damage and the stage's events (RealtimeEnemyBattleLogic.Damage.cpp) ---
  void UpdatePlayerDamage();
  void OnBeatEnemy(int groupId, Enemy& enemy);
  void OnBeatEnemy(Enemy& enemy) override;
  void OnDamageEnemy() override;
  void OnFirstHostageHit() override {}  // the end test of the frame ends the battle
  float FallingObstacleWaitScale() const override { return 1.0f; }
  bool HeadShotEffectVisible() const override { return _param.headShotEffectVisible; }
  Platform::Node* HeadShotEffectParent() const override;
  Platform::Camera* GameCamera() const override;

  IngameScene* Controller() const;
  IngameView* View() const;
  // The stage, or a test's own.
  IBattleStage* Stage() const;
  FirstPersonHand* Hand() const;
  int Section() const { return _param.currentSectionId; }

  RealtimeEnemyBattleLogicParam _param;
  DeltaTimeSource _deltaTime;
  std::shared_ptr<AliveToken> _alive;
  int _playerHp = 0;
  int _playerMaxHp = 0;
  int _currentGroupId = 1;
  int _enemyCount = 0;
  int _waitWeaponThrowByEnemyCount = 0;
  int _waitWeaponCatchCount = 0;
  int _waitWeaponThrowByPlayerCount = 0;
  float _nextGroupWaitTimerAfterCounterThrow = 0.0f;
  // The landings of the player's throw in the air, its hits and the settling time after it.
  CounterThrowHits _hits;
  bool _isDraggingMarker = false;
  HandState _handState = HandState::UnControllable;
  int _throwingCounterMarkerCount = 0;
  float _counterControlTimer = 0.0f;
  std::array<Platform::RaycastHit, CATCH_RAYCAST_HIT_NUM> _catchRaycastHits{};
  std::array<bool, OUTLINE_RAYCAST_HIT_MAX> _outlineRaycastHitExists{};
  std::array<Platform::RaycastHit, OUTLINE_RAYCAST_HIT_MAX> _outlineRaycastHits{};
  EnemyGroupState _enemyGroupState = EnemyGroupState::Ready;
  std::vector<Platform::Ray> _throwRays;  // reserved once: a throw allocates nothing
};

}  // namespace Project
