#include "stage/Player.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"
#include "stage/Character.h"
#include "weapons/WeaponBase.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponUsage.h"

namespace Project {

Character* Player::GetCharacter() const { return _character.Get(); }

void Player::ReadFields(Platform::FieldReader& fields) { fields.ReadRef("_character", _character); }

void Player::SetTimeScale(float timeScale) {
  _localTimeScale = timeScale;
  for (const auto& w : _shootWeapons)
    if (w) w->SetTimeScale(timeScale);
}

WeaponBase* Player::ExecShoot(int weaponId, const Platform::Ray& ray, const StageMeshEventCallback& callback) {
  Platform::Node* node = GetNode();
  WeaponBase* weapon = WeaponFactory::CreateWeapon(weaponId, _skinId, GetCharacter(), node->Parent());
  if (!weapon) return nullptr;
  // Every throw starts at the player's chest, whatever the ray's origin.
  const glm::vec3 start = node->Position() + glm::vec3(0.0f, IngameRule::CHARACTER_CENTER_HEIGHT, 0.0f);
  Platform::Node* weaponNode = weapon->GetNode();
  weaponNode->SetPosition(start);
  weaponNode->LookAt(start + ray.direction * 100.0f);
  weapon->Shoot(WeaponUsage::PlayerAttack, glm::normalize(ray.direction) * IngameRule::COUNTER_WEAPON_VELOCITY,
                IngameRule::COUNTER_WEAPON_LIFETIME, 0.0f, 0.0f, callback);
  // Weapons destroyed since the last throw leave their places to the new one.
  std::erase_if(_shootWeapons, [](const Platform::Ref<WeaponBase>& w) { return !w; });
  _shootWeapons.emplace_back(weapon);
  return weapon;
}

}  // namespace Project
