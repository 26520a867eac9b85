/*
 * Reads an enemy's authored settings, prepares its body and weapon, and keeps track of the weapons
 * it has thrown. The fields must be read before initialisation, which derives the hit points, idle
 * motion and equipment from them. A parachute rider is initialised by its parent without a weapon,
 * and gets its weapon and route on detaching. The throwing code adds launched weapons to the list
 * kept here, through which they can be slowed, destroyed or released. The local time scale is
 * shared by the walk and those weapons.
 */
#include "stage/Enemy.h"

#include <algorithm>
#include <vector>

#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "data/remote/FirebaseController.h"
#include "data/remote/RemoteConfigKey.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/templates/FieldReader.h"
#include "platform/time/Time.h"
#include "stage/Boss.h"
#include "stage/Character.h"
#include "stage/Player.h"
#include "util/LayerId.h"
#include "vorn/util/ObjectExtensionMethods.h"
#include "weapons/WeaponBase.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponId.h"

namespace Project {

void Enemy::ReadFields(Platform::FieldReader& fields) {
  fields.Read("_sectionId", _sectionId, Platform::AtLeast(1));
  fields.Read("_groupId", _groupId, Platform::Between(0, MAX_GROUP_ID));
  fields.Read("_weaponId", _weaponId);
  // An unknown id is reported and replaced by the axe, so equipping and throwing still have a
  // known weapon to work with.
  if (!WeaponId::IsKnown(_weaponId)) {
    fields.Error("_weaponId", "is no weapon id");
    _weaponId = WeaponId::AXE;
  }
  fields.Read("_maxHp", _maxHp, Platform::AtLeast(1));
  fields.Read("_shootDelay", _shootDelay, Platform::AtLeast(0.0f));
  // 0 or below means the default speed, so any finite value is accepted.
  fields.Read("_shootSpeed", _shootSpeed);
  fields.Read("_shootInterval", _shootInterval, Platform::AtLeast(0.0f));
  // Only a boss throws bursts; ShootWeapon treats 0 and 1 alike, as a single throw.
  fields.Read("_shootBurstNumber", _shootBurstNumber, Platform::AtLeast(0));
  fields.Read("_walkingSpeed", _walkingSpeed, Platform::AtLeast(0.0f));
  fields.ReadRefList("_walkingRouteTransforms", _walkingRouteTransforms);
  fields.Read("_walkingStopsAtRouteEnd", _walkingStopsAtRouteEnd);
}

void Enemy::Initialize(Platform::Camera* gameCamera, Player* player, CommonData* commonData) {
  // A parachute rider was initialised by its parachute already.
  if (HasParentComponent()) return;
  // The null trigger selects the ordinary start: idle motion, weapon in hand.
  InitializeCommon(gameCamera, player, commonData, nullptr);
}

// Once _parentObj is set, Initialize leaves the rider alone and PlayWalking refuses to start.
// Group 0 lies outside the groups a stage numbers from 1.
void Enemy::InitializeByParent(Platform::Node* parentObj, int sectionId, Platform::Camera* gameCamera, Player* player,
                               CommonData* commonData) {
  InitializeCommon(gameCamera, player, commonData, "ParachuteIdle");
  _parentObj = parentObj;
  _sectionId = sectionId;
  _groupId = 0;
}

namespace {

// Head shots are told by the name of the node whose collider was struck.
bool HasHeadCollider(const Platform::Node* node) {
  std::vector<Platform::Collider*> colliders;
  node->GetComponentsInChildren(colliders, true);
  for (const Platform::Collider* c : colliders)
    if (IngameRule::IsHeadShot(c)) return true;
  return false;
}

}  // namespace

void Enemy::InitializeCommon(Platform::Camera* gameCamera, Player* player, CommonData* commonData,
                             const char* initialAnimationTrigger) {
  Platform::Node* node = GetNode();
  _instanceId = node->GetInstanceID();
  _gameCamera = gameCamera;
  _player = player;
  Vorn::SetLayerRecursively(node, LayerId::ENEMY);
  if (!HasHeadCollider(node))
    Platform::Log::Warningf("Enemy '{}' has no collider on a node named \"Head\": it can take no head shot.",
                            node->PathName());

  const int64_t modifier = FirebaseController::GetRemoteConfigLong(RemoteConfigKey::ENEMY_HP_SUBTRACT_MODIFIER);
  // Widened to 64 bits before subtracting, so a large remote modifier cannot overflow int. The
  // result is at least 1: with _maxHp 3, a modifier of 1 leaves 2 and a modifier of 5 leaves 1.
  _hp = static_cast<int>(std::max<int64_t>(1, static_cast<int64_t>(_maxHp) - modifier));

  const char* idle = WeaponFactory::GetIdleAnimationTrigger(_weaponId);
  // Bows and shields are held up in front; everything else is swung from the shoulder.
  if (!idle) idle = (_weaponId == WeaponId::ARROW_AND_BOW || _weaponId == WeaponId::SHIELD) ? "BowIdle" : "AxeIdle";
  // Only the pointer is kept, so the factory's string has to outlive the enemy, as a literal does.
  _defaultAnimationTrigger = idle;

  _character = node->GetComponent<Character>();
  Character* character = _character.Get();
  if (!character) Platform::Log::Warningf("Enemy '{}' has no Character beside it: it cannot move.", node->PathName());
  if (character) {
    // Initialize gathers the rigid bodies, so it has to run before they can be made kinematic.
    character->Initialize();
    character->SetKinematic(true);
  }
  _skinId = commonData ? commonData->SelectedArrowId : CommonData::DEFAULT_ARROW_ID;
  if (character) {
    // A rider hangs in its own motion with empty hands; ReEquip in DetachFromParent supplies the
    // weapon.
    if (initialAnimationTrigger) {
      character->SetAnimationTriggerImmediate(initialAnimationTrigger);
    } else {
      character->SetAnimationTriggerImmediate(_defaultAnimationTrigger);
      character->EquipWeapon(_weaponId, _skinId);
    }
  }
  _localTimeScale = 1.0f;
  // The route returns here after its last point unless it is authored to stop there.
  _walkingStartPosition = node->Position();
  _walkingState = WalkingState::NotWalkable;
  // CoPlayWalking increments before use, so -1 makes a new walk begin at point 0.
  _routeTransformIndex = -1;
  _shotWeapons.clear();
}

// The parent is cleared first because PlayWalking refuses an enemy that still has one. The idle
// trigger comes before the walk, so an enemy without a route is still told to leave its parachute
// pose.
void Enemy::DetachFromParent() {
  _parentObj = nullptr;
  ReEquip();
  if (Character* character = _character.Get()) character->SetAnimationTrigger(_defaultAnimationTrigger);
  PlayWalking(NEW_WALKING_ROUTE);
}

void Enemy::SetBoss(Boss* boss) { _boss = boss; }

// Runs after a throw and after landing. The two flags keep a delayed CoReEquip from arming an
// enemy that was beaten or disarmed meanwhile.
void Enemy::ReEquip() {
  if (_isBeated || _allWeaponsRemoved) return;
  if (Character* character = _character.Get()) character->EquipWeapon(_weaponId, _skinId);
}

void Enemy::RemoveEquippedWeapons() {
  _allWeaponsRemoved = true;
  if (Character* character = _character.Get()) {
    character->RemoveEquippedRightWeapon();
    character->RemoteEquippedLeftWeapon();
  }
}

// The stored skin is also used for arrows ShootWeapon creates later; those already in flight are
// not touched.
void Enemy::ChangeArrowSkin(int skinId) {
  if (_isBeated || _weaponId != WeaponId::ARROW_AND_BOW) return;
  _skinId = skinId;
  if (Character* character = _character.Get()) {
    character->RemoveEquippedRightWeapon();
    character->EquipWeapon(_weaponId, _skinId);
  }
}

// Shortens the delay for later throws, since the reduced value stays. A delay of 1.5 less 2
// becomes 0.
void Enemy::SubtractShootDelay(float diff) { _shootDelay = std::max(0.0f, _shootDelay - diff); }
// Shortens only the wait in progress; CoPlayWeaponShootMotion sees the lower value when it next
// counts down.
void Enemy::SubtractShootDelayTimer(float diff) { _shootDelayTimer = std::max(0.0f, _shootDelayTimer - diff); }

// Weapons that have already gone yield null and are skipped.
void Enemy::DestroyShootWeapons() {
  for (const auto& ref : _shotWeapons)
    if (WeaponBase* weapon = ref.Get()) Platform::Destroy(weapon->GetNode());
  _shotWeapons.clear();
}

void Enemy::DestroyShootWeapon(WeaponBase* weapon) {
  if (!weapon) return;
  std::erase_if(_shotWeapons, [weapon](const Platform::Ref<WeaponBase>& r) { return r.Get() == weapon; });
  Platform::Destroy(weapon->GetNode());
}

// The weapon lives on, but DestroyShootWeapons and SetTimeScale no longer reach it.
void Enemy::DetachShootWeapon(WeaponBase* weapon) {
  std::erase_if(_shotWeapons, [weapon](const Platform::Ref<WeaponBase>& r) { return r.Get() == weapon; });
}

void Enemy::AddShotWeapon(WeaponBase* weapon) {
  if (!weapon) return;
  // Dead entries go first, so the list never grows with weapons that have already gone.
  std::erase_if(_shotWeapons, [](const Platform::Ref<WeaponBase>& r) { return !r; });
  _shotWeapons.emplace_back(weapon);
}

void Enemy::EnableOutline() {
  if (Character* character = _character.Get()) character->SetOutlineWidth(0.025f);
}

void Enemy::DisableOutline() {
  if (Character* character = _character.Get()) character->SetOutlineWidth(0.0f);
}

// Weapons in flight are updated here; later ones receive the stored scale when ShootWeaponCommon
// launches them.
void Enemy::SetTimeScale(float timeScale) {
  _localTimeScale = timeScale;
  for (const auto& ref : _shotWeapons)
    if (WeaponBase* weapon = ref.Get()) weapon->SetTimeScale(timeScale);
}

Character* Enemy::GetCharacter() const { return _character.Get(); }
Boss* Enemy::GetBoss() const { return _boss.Get(); }
bool Enemy::IsBoss() const { return _boss.Get() != nullptr; }
bool Enemy::HasParentComponent() const { return _parentObj.Get() != nullptr; }

// An enemy authored with no speed would never reach its next point: it stands instead.
bool Enemy::IsWalkingEnabled() const {
  // Reaching the route's end also turns StopWalking into a no-op, so the idle motion is not paused
  // there.
  return !_isRouteEnd && !_walkingRouteTransforms.empty() && _walkingSpeed > 0.0f;
}

// Drives the walk, so slow motion stretches turns, steps and pauses alike; the throw's stagger
// uses the unscaled clock.
float Enemy::LocalDeltaTime() const { return Platform::Time::DeltaTime() * _localTimeScale; }

}  // namespace Project
