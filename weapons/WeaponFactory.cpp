// Placeholder bodies: replaced by the real ones.
#include "weapons/WeaponFactory.h"

namespace Project {

std::string WeaponFactory::TemplatePath(int weaponId, int skinId) {
  (void)weaponId;
  (void)skinId;
  return {};
}
WeaponBase* WeaponFactory::CreateWeapon(int weaponId, int skinId, Character* character, Platform::Node* parent) {
  (void)weaponId;
  (void)skinId;
  (void)character;
  (void)parent;
  return nullptr;
}
Bow* WeaponFactory::CreateBow(Platform::Node* parent, Character* character) {
  (void)parent;
  (void)character;
  return nullptr;
}
glm::vec3 WeaponFactory::GetOffsetPosition(int weaponId) {
  (void)weaponId;
  return glm::vec3(0.0f);
}
const char* WeaponFactory::GetIdleAnimationTrigger(int weaponId) {
  (void)weaponId;
  return nullptr;
}
const char* WeaponFactory::GetAttackAnimationTrigger(int weaponId) {
  (void)weaponId;
  return nullptr;
}
bool WeaponFactory::HasWeaponAttackReleaseEvent(int weaponId) {
  (void)weaponId;
  return false;
}
float WeaponFactory::GetWeaponAttackReleaseTiming(int weaponId) {
  (void)weaponId;
  return 0;
}

}  // namespace Project
