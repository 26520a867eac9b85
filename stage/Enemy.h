#pragma once
// An enemy of a stage, beside its Character: walks an authored route, turns to the player and throws
// when the battle orders it, takes damage, taunts, and falls as a ragdoll when its hit points run out.
// The stage owns every enemy; the battle decides when they throw and what they take.
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "weapons/WeaponUsage.h"

namespace Platform {
class Camera;
class Node;
class Rigidbody;
}  // namespace Platform

namespace Project {

class Boss;
class Character;
class CommonData;
class Player;
class WeaponBase;

class Enemy : public Platform::Component {
 public:
  enum class WalkingState : int32_t {
    NotWalkable = 0,
    TurningInit = 1,
    TurningLoop = 2,
    WalkingInit = 3,
    WalkingLoop = 4,
    StoppingInit = 5,
    StoppingLoop = 6
  };
  using EnemyCallback = std::function<void(Enemy*)>;
  // Groups are fought in the order of their ids; a stage numbers them from 1 and never needs more
  // than a few dozen, so an id past this is a slip of the author's.
  static constexpr int MAX_GROUP_ID = 999;

  static constexpr std::string_view TYPE_NAME = "Enemy";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  void Initialize(Platform::Camera* gameCamera, Player* player, CommonData* commonData);
  // Parachute::Initialize passes its own node and its own section number here, so a rider is given
  // the section of the parachute that brings it.
  void InitializeByParent(Platform::Node* parentObj, int sectionId, Platform::Camera* gameCamera, Player* player,
                          CommonData* commonData);
  // Parachute::FoldMesh calls this on each rider still alive, after it has left its falling state,
  // so whatever the release triggers cannot fold the parachute again.
  void DetachFromParent();
  // Group 0 stands for an enemy not yet assigned; IBattleStage::CheckAndJoinNewEnemies looks for
  // those and gives them a group.
  void SetGroupId(int groupId) { _groupId = groupId; }
  void SetBoss(Boss* boss);

  // How PlayWalking starts: on a freshly chosen route, or on from where the walk stopped.
  static constexpr bool NEW_WALKING_ROUTE = false;
  static constexpr bool KEEP_WALKING_ROUTE = true;
  void PlayWalking(bool keepCurrentWalkingRoute);
  void StopWalking();
  // How StopWalkingAndLookAtPlayer leaves the body: in the idle motion, or in the one it has.
  static constexpr bool PLAY_IDLE_MOTION = true;
  static constexpr bool KEEP_MOTION = false;
  void StopWalkingAndLookAtPlayer(bool playIdleAnimation);

  // The cancelled and shot callbacks have fields to wait in, because a throw can end either way on
  // a later frame. The started callback has no such field.
  void PlayWeaponShootMotion(bool ignoreShootDelay, EnemyCallback onStartedCallback, EnemyCallback onCancelledCallback,
                             EnemyCallback onShotCallback);
  void ReEquip();
  void RemoveEquippedWeapons();
  void ChangeArrowSkin(int skinId);
  void SubtractShootDelay(float diff);
  void SubtractShootDelayTimer(float diff);
  void DestroyShootWeapons();
  void DestroyShootWeapon(WeaponBase* weapon);
  void DetachShootWeapon(WeaponBase* weapon);
  // A weapon thrown on this enemy's behalf (the boss's bow) joins the list; ClearShotWeapons forgets
  // every entry without destroying anything.
  void AddShotWeapon(WeaponBase* weapon);
  void ClearShotWeapons() { _shotWeapons.clear(); }

  void PlayDamageMotion();
  void PlayProvocationMotion(float delay);
  void PlayBossKnockdownMotion();
  void PlayBossGetupMotion();
  void PlayBossAngryMotion();

  void AddDamage(int damage, Platform::Rigidbody* targetRigidBody);
  void AddDamageInfinity(Platform::Rigidbody* targetRigidBody);
  void EnableOutline();
  void DisableOutline();
  void SetTimeScale(float timeScale);

  // Launches one weapon from its thrower at the player's view, with a small random spread.
  static void ShootWeaponCommon(WeaponBase* shotWeapon, Platform::Camera* gameCamera, WeaponUsage weaponUsage,
                                float shootSpeed, float localTimeScale);

  int SectionId() const { return _sectionId; }
  int GroupId() const { return _groupId; }
  int WeaponId() const { return _weaponId; }
  int MaxHp() const { return _maxHp; }
  float ShootDelay() const { return _shootDelay; }
  float ShootSpeed() const { return _shootSpeed; }
  float ShootInterval() const { return _shootInterval; }
  int ShootBurstNumber() const { return _shootBurstNumber; }
  int InstanceId() const { return _instanceId; }
  Character* GetCharacter() const;
  Boss* GetBoss() const;
  bool IsBoss() const;
  int Hp() const { return _hp; }
  // This is the live list, not a copy: adding or clearing shots while looping over it invalidates
  // the loop. Entries are Refs, so test each one before use.
  const std::vector<Platform::Ref<WeaponBase>>& ShotWeapons() const { return _shotWeapons; }
  // Parachute::Update reads this every frame of a fall and folds early once no living rider
  // remains unbeaten.
  bool IsBeated() const { return _isBeated; }
  bool IsDamaged() const { return _isDamaged; }
  float ShootDelayTimer() const { return _shootDelayTimer; }
  bool IsShotStandby() const { return _isShotStandby; }
  bool HasParentComponent() const;
  bool IsWalkingEnabled() const;
  WalkingState GetWalkingState() const { return _walkingState; }
  // Can be -1, while RouteLength is unsigned. Compared directly, -1 turns into the largest size_t
  // and looks past the end of any route, so cast or test for a negative value first.
  int RouteTransformIndex() const { return _routeTransformIndex; }
  float LocalDeltaTime() const;
  float LocalTimeScale() const { return _localTimeScale; }
  float WalkingSpeed() const { return _walkingSpeed; }
  const std::vector<Platform::Ref<Platform::Node>>& WalkingRouteTransforms() const { return _walkingRouteTransforms; }
  bool WalkingStopsAtRouteEnd() const { return _walkingStopsAtRouteEnd; }
  size_t RouteLength() const { return _walkingRouteTransforms.size(); }
  const char* DefaultAnimationTrigger() const { return _defaultAnimationTrigger; }
  int SkinId() const { return _skinId; }

 private:
  void InitializeCommon(Platform::Camera* gameCamera, Player* player, CommonData* commonData,
                        const char* initialAnimationTrigger);
  // The release of an armed throw, reached through Character::Shoot.
  void ShootWeapon();
  void ReportCancelled();
  void Beat(Platform::Rigidbody* targetRigidBody);
  // The routines take their arguments by value, so each coroutine frame keeps its own copy across
  // waits; a reference to a caller's local would dangle after the first suspension.
  Platform::Routine CoPlayWalking(bool keepCurrentWalkingRoute);
  Platform::Routine CoPlayWeaponShootMotion(bool ignoreShootDelay);
  Platform::Routine CoReEquip();
  Platform::Routine CoPlayDamageMotion();
  Platform::Routine CoPlayProvocationMotion(float delay);

  // Authored.
  int _sectionId = 1;
  int _groupId = 1;
  int _weaponId = 2;
  int _maxHp = 1;
  float _shootDelay = 0.0f;
  float _shootSpeed = 0.0f;
  float _shootInterval = 1.0f;
  int _shootBurstNumber = 1;
  float _walkingSpeed = 1.0f;
  std::vector<Platform::Ref<Platform::Node>> _walkingRouteTransforms;
  bool _walkingStopsAtRouteEnd = false;

  // Run time.
  int _instanceId = 0;
  Platform::Ref<Platform::Camera> _gameCamera;
  Platform::Ref<Player> _player;
  Platform::Ref<Character> _character;
  Platform::Ref<Boss> _boss;
  int _hp = 1;
  glm::vec3 _walkingStartPosition{0.0f};
  std::vector<Platform::Ref<WeaponBase>> _shotWeapons;
  float _localTimeScale = 1.0f;
  bool _isBeated = false;
  bool _isDamaged = false;
  bool _isRouteEnd = false;
  WalkingState _walkingState = WalkingState::NotWalkable;
  // Handles are kept for the walk and for the damage motion only, so those two can be stopped or
  // queried later; the throw, re-equip and taunt routines have none among these fields.
  Platform::RoutineHandle _coPlayWalking;
  // Route points count from 0, so -1 means that none has been chosen yet.
  int _routeTransformIndex = -1;
  int _skinId = 1;
  // A bare pointer that owns nothing: whatever is assigned must outlive the enemy, as a string
  // literal does.
  const char* _defaultAnimationTrigger = "AxeIdle";
  // A Ref, so a carrier destroyed before the enemy is released leaves it empty instead of
  // dangling.
  Platform::Ref<Platform::Node> _parentObj;
  EnemyCallback _onCancelledCallback;
  EnemyCallback _onShotCallback;
  float _shootDelayTimer = 0.0f;
  bool _isShotStandby = false;
  bool _allWeaponsRemoved = false;
  Platform::RoutineHandle _coDamage;
};

}  // namespace Project
