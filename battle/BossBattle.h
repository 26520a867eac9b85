#pragma once
// The boss fight of a boss section, as a part the in-game scene owns: created when the boss intro
// starts, stepped once per frame by the scene's boss routine, told of every stage event, dropped when
// the section ends. It keeps its own state (the mode, the hand, rapid fire, the boss's throws) and
// reaches the world only through its host.
//
// Two kinds of boss: a rapid-fire boss throws arrows that can only be shot down, and the player fires
// arrows at it; a catch-and-rapid-fire boss throws axes that the player catches and throws back, the
// turn battle's hand inside this fight. Its knockdown sequence (the boss drops its bow, the player
// catches it and the fight turns to rapid fire) starts at the boss's mode-change hit points.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "battle/BossBattleData.h"
#include "battle/IBossBattleHost.h"
#include "platform/core/Ray.h"
#include "stage/StageMeshEvent.h"

namespace Project {

class Boss;
class Enemy;

class BossBattle {
 public:
  enum class HandState : int32_t { CatchControl = 0, CounterControl = 1, CounterPlay = 2 };
  enum class Outcome : int32_t { Fighting = 0, Won = 1, Lost = 2 };

  // The one weapon rapid fire shoots: the arrow.
  static constexpr int RAPID_FIRE_WEAPON_ID = 1;
  // The boss throws as soon as its own clock says, never waiting for a group's stagger.
  static constexpr bool IGNORE_SHOOT_DELAY = true;
  // Time from the boss's angry roar to the rapid-fire camera, and the settle after it.
  static constexpr float ANGRY_ORBIT_SECONDS = 3.0f;
  static constexpr float CAMERA_SETTLE_SECONDS = 0.5f;
  static constexpr float KNOCKDOWN_SECONDS = 1.0f;
  static constexpr float GRIP_BOW_SECONDS = 0.5f;
  static constexpr float GETUP_SECONDS = 2.5f;

  explicit BossBattle(std::unique_ptr<IBossBattleHost> host);
  ~BossBattle();
  BossBattle(const BossBattle&) = delete;
  BossBattle& operator=(const BossBattle&) = delete;

  // The first step of the fight: markers, bookkeeping, the first telop and the stage's events,
  // which the stage hands to onStageEvent from now on.
  void Start(Boss* boss, StageMeshEventCallback onStageEvent);
  // One frame of the fight. Won: the boss has just been beaten (its death, its weapons gone);
  // Lost: the player's last hit point is gone and the failure has begun. Either way the fight is over;
  // later calls change nothing and say the same.
  Outcome Update();
  void OnStageEvent(const StageMeshEvent& ev);

  const BossBattleData& Data() const { return _data; }
  BossBattleData& MutableData() { return _data; }
  HandState GetHandState() const { return _handState; }
  float PlayerAttackTimer() const { return _playerAttackTimer; }
  float BossAttackTimer() const { return _shared->bossAttackTimer; }
  float BossAttackInterval() const { return _bossAttackInterval; }
  bool IsRapidFireDragging() const { return _rapidFireDragging; }
  glm::vec2 RapidFireMarkerPoint() const { return _rapidFireMarkerPoint; }
  bool IsOver() const { return _isOver; }
  // Boss weapons the player's arrows have knocked away in this fight.
  int ShotDownCount() const { return _shotDownCount; }

 private:
  // What the callbacks handed to the stage and the player share with the fight. They outlive it
  // when they fire late (an arrow released after the boss died); owner is cleared then.
  struct Shared {
    BossBattle* owner = nullptr;
    float bossAttackTimer = 0.0f;
  };

  Boss* GetBoss() const { return _data.boss.Get(); }
  void Win();
  void UpdateHand();
  void UpdateKnockdownHand();
  void StartHandThrow(int markerCount);
  void OnHandThrowRelease();
  void UpdateRapidFire();
  void OnRapidFireArrowReleased();
  void UpdateBossAttack();
  void UpdateHintTelops();
  bool UpdatePlayerDamage();
  void UpdateMode();
  void StartKnockdown();
  void UpdateAngry();
  void ShowTelop(const char* text) const;
  bool HintTelopsShown() const;

  void OnHitWeaponToEnemy(const StageMeshEvent_OnHitWeaponToEnemy& ev);
  void OnHitWeaponToWeapon(const StageMeshEvent_OnHitWeaponToWeapon& ev);
  void DestroyPlayerWeapon(WeaponBase* weapon) const;

  std::unique_ptr<IBossBattleHost> _host;
  std::shared_ptr<Shared> _shared;
  BossBattleData _data;
  HandState _handState = HandState::CatchControl;
  float _playerAttackTimer = 0.0f;
  float _bossAttackInterval = 1.0f;
  int _lastWeaponsInFlight = 0;
  bool _rapidFireDragging = false;
  glm::vec2 _rapidFireStartPoint{0.0f};
  glm::vec2 _rapidFireMarkerPoint{0.0f};
  // The rapid-fire shot: one arrow along one ray, made once and reused for every arrow.
  std::vector<int> _rapidFireWeaponIds;
  std::vector<Platform::Ray> _rapidFireRays;
  // The hand's throw back in catch mode.
  bool _throwReleased = false;
  int _throwMarkerCount = 0;
  // Steps of the angry roar that ends the knockdown.
  int _angryStep = 0;
  bool _isOver = false;
  Outcome _outcome = Outcome::Fighting;
  int _shotDownCount = 0;
};

}  // namespace Project
