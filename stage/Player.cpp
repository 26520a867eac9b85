/*
 * Drives the player's body on the stage and throws and tracks the counter weapons. Initialize
 * finds the Character that the motion, mesh and crash methods pass their work to; without one they
 * leave the body alone, while ExecShoot still asks the factory for a weapon. Thrown weapons are
 * kept as Refs in _shootWeapons, which SetTimeScale and DestroyShootWeapon work through. _skinId
 * is shared by the bow in boss fights and by later throws.
 */
#include "stage/Player.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/templates/FieldReader.h"
#include "presentation/EffectId.h"
#include "stage/Character.h"
#include "util/LayerId.h"
#include "vorn/effects/EffectManager.h"
#include "weapons/WeaponBase.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponUsage.h"

namespace Project {

namespace {
// A wide, thin slab: 10 by 10 units across and 0.1 deep.
constexpr glm::vec3 LINE_TARGET_PLANE_SIZE{10.0f, 10.0f, 0.1f};
constexpr glm::vec3 CRASH_FORCE{0.0f, 0.0f, -10.0f};
constexpr float CRASH_EFFECT_SECONDS = 1.0f;
constexpr int BOW_WEAPON_ID = 1;
}  // namespace

Character* Player::GetCharacter() const { return _character.Get(); }

void Player::ReadFields(Platform::FieldReader& fields) { fields.ReadRef("_character", _character); }

void Player::Initialize(const CommonData* commonData) {
  Platform::Node* node = GetNode();
  // A character set in the scene data wins; then this node is searched, and its children last.
  if (!_character) _character = node->GetComponent<Character>();
  if (!_character) _character = node->GetComponentInChildren<Character>();
  if (Character* character = _character.Get())
    character->Initialize();
  else
    Platform::Log::Warningf("Player {}: no Character on or below it; the player has no body", node->Name());
  _shootWeapons.clear();
  _skinId = commonData ? commonData->SelectedArrowId : CommonData::DEFAULT_ARROW_ID;
  // One plane, even when a scene initialises the player twice.
  if (!node->Find(LINE_TARGET_PLANE_NAME)) {
    Platform::Node* plane = Platform::Node::Create(std::string(LINE_TARGET_PLANE_NAME), node);
    plane->SetLayer(LayerId::PLAYER_PLANE);
    auto* box = plane->AddComponent<Platform::BoxCollider>();
    box->SetSize(LINE_TARGET_PLANE_SIZE);
    // As a trigger the plane can be detected without physically blocking anything.
    box->SetIsTrigger(true);
  }
}

void Player::SetTimeScale(float timeScale) {
  _localTimeScale = timeScale;
  for (const auto& w : _shootWeapons)
    if (w) w->SetTimeScale(timeScale);
}

void Player::ShowMesh() {
  if (Character* c = GetCharacter()) c->ShowMesh();
}

void Player::HideMesh() {
  if (Character* c = GetCharacter()) c->HideMesh();
}

void Player::PlayFlipMotion() {
  if (Character* c = GetCharacter()) c->SetAnimationTrigger("FrontFlip");
}

void Player::PlayBossModeIdleMotion() {
  if (Character* c = GetCharacter()) c->SetAnimationTrigger("BossIdle");
}

void Player::PlayWinMotion() {
  if (Character* c = GetCharacter()) {
    c->EquipBowToBack();
    c->SetAnimationTrigger("Dance18");
  }
}

void Player::PlayLoseMotion() {
  if (Character* c = GetCharacter()) c->SetAnimationTrigger("Lose");
}

// The callback is taken by value, so the coroutine keeps its own copy through the wait. Without a
// character the motion is skipped, but the wait and the callback still happen.
Platform::Routine Player::PlayBossModeArrowMotion(std::function<void()> onArrowReleased) {
  if (Character* c = GetCharacter()) c->SetAnimationTrigger("BossAttack");
  co_await Platform::WaitSeconds(BOSS_ARROW_RELEASE_DELAY);
  if (onArrowReleased) onArrowReleased();
}

void Player::EquipArrowForBossBattle() {
  Character* c = GetCharacter();
  if (!c) return;
  c->EquipWeapon(BOW_WEAPON_ID, _skinId);
  c->ResumeAnimation();
}

void Player::ChangeArrowSkin(int skinId) {
  // The skin is stored before equipping because EquipArrowForBossBattle reads it; it also stays in
  // force for later throws when there is no character to equip.
  _skinId = skinId;
  EquipArrowForBossBattle();
}

WeaponBase* Player::ExecShoot(int weaponId, const Platform::Ray& ray, const StageMeshEventCallback& callback) {
  Platform::Node* node = GetNode();
  WeaponBase* weapon = WeaponFactory::CreateWeapon(weaponId, _skinId, GetCharacter(), node->Parent());
  if (!weapon) return nullptr;
  // Every throw starts at the player's chest, whatever the ray's origin.
  const glm::vec3 start = node->Position() + glm::vec3(0.0f, IngameRule::CHARACTER_CENTER_HEIGHT, 0.0f);
  Platform::Node* weaponNode = weapon->GetNode();
  weaponNode->SetPosition(start);
  // LookAt takes a point, not a direction, so one far along the ray is used.
  weaponNode->LookAt(start + ray.direction * 100.0f);
  // Normalizing makes the speed independent of the ray's length: a direction of (0, 0, 2) flies as
  // fast as (0, 0, 1). The direction must not be zero, since it has no unit vector.
  weapon->Shoot(WeaponUsage::PlayerAttack, glm::normalize(ray.direction) * IngameRule::COUNTER_WEAPON_VELOCITY,
                IngameRule::COUNTER_WEAPON_LIFETIME, 0.0f, 0.0f, callback);
  // Weapons destroyed since the last throw leave their places to the new one.
  std::erase_if(_shootWeapons, [](const Platform::Ref<WeaponBase>& w) { return !w; });
  _shootWeapons.emplace_back(weapon);
  return weapon;
}

void Player::DestroyShootWeapon(WeaponBase* weapon) {
  if (!weapon) return;
  const auto it =
      std::find_if(_shootWeapons.begin(), _shootWeapons.end(), [weapon](const auto& w) { return w.Get() == weapon; });
  // A weapon dropped from the list by DetachShootWeapons is no longer found here, so it is not
  // destroyed.
  if (it == _shootWeapons.end()) return;
  _shootWeapons.erase(it);
  Platform::Destroy(weapon->GetNode());
}

void Player::Crash() {
  Character* c = GetCharacter();
  if (!c) return;
  c->ChangeToRagdoll();
  c->Crash();
  c->AddForce(CRASH_FORCE, Platform::ForceMode::Impulse, Character::APPLY_ROTATION);
  Platform::Node* node = GetNode();
  if (Vorn::EffectManager* effects = Vorn::EffectManager::Instance()) {
    // The effect is placed under the player's parent, so the local position is used here, unlike
    // the start point in ExecShoot.
    const glm::vec3 at = node->LocalPosition() + glm::vec3(0.0f, IngameRule::CHARACTER_CENTER_HEIGHT, 0.0f);
    // Play may return nothing; otherwise the effect's node is removed after CRASH_EFFECT_SECONDS.
    if (Platform::Node* hit = effects->Play(EffectId::HIT, node->Parent(), at))
      Platform::Destroy(hit, CRASH_EFFECT_SECONDS);
  }
}

}  // namespace Project
