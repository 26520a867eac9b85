#pragma once
// Makes weapons from their templates and knows the animation facts of each weapon.
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

namespace Platform {
class Node;
}

namespace Project {

class Bow;
class Character;
class WeaponBase;

class WeaponFactory {
 public:
  static constexpr std::string_view WEAPON_TEMPLATE_PATH = "Ingame/Weapon/Weapon_{0:D3}";
  static constexpr std::string_view ARROW_TEMPLATE_PATH = "Ingame/Weapon/Weapon_{0:D3}_{1:D3}";
  static constexpr std::string_view BOW_TEMPLATE_PATH = "Ingame/Weapon/Weapon_001_bow";

  // The template path of a weapon: the arrow's look is its skin, every other weapon has one look.
  static std::string TemplatePath(int weaponId, int skinId);

  // A new weapon under parent, on the weapon layer, initialised for character (may be none). Nothing,
  // with one warning naming the id and the template, when the weapon cannot be built.
  static WeaponBase* CreateWeapon(int weaponId, int skinId, Character* character, Platform::Node* parent);
  // The bow an archer or the boss holds.
  static Bow* CreateBow(Platform::Node* parent, Character* character);

  static glm::vec3 GetOffsetPosition(int weaponId);
  static const char* GetIdleAnimationTrigger(int weaponId);
  static const char* GetAttackAnimationTrigger(int weaponId);
  static bool HasWeaponAttackReleaseEvent(int weaponId);
  static float GetWeaponAttackReleaseTiming(int weaponId);
  // Puts a caught weapon into the hand's mount.
  static void ExecutePositionAdjustOnCatching(WeaponBase* weapon, Platform::Node* parent);
};

}  // namespace Project
