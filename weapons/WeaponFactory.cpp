/*
 * Builds weapon and bow nodes from JSON templates and answers lookups that depend on the weapon id
 * alone. Both create methods take the same path: InstantiateWeapon loads and instantiates the
 * template, TakeComponent fetches the component from its root, then layer and Initialize follow. A
 * failed load travels on as a null node, so the single null check after TakeComponent covers both
 * kinds of failure. No state is kept between calls.
 */
#include "weapons/WeaponFactory.h"

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/resources/Resources.h"
#include "platform/templates/ContentLog.h"
#include "platform/templates/Templates.h"
#include "util/LayerId.h"
#include "weapons/Bow.h"
#include "weapons/WeaponBase.h"
#include "weapons/WeaponId.h"

namespace Project {

namespace {

// The template's root, or nothing with one warning naming the weapon and the file. A file that is
// there but broken is reported by the template loader itself.
Platform::Node* InstantiateWeapon(int weaponId, const std::string& path, Platform::Node* parent) {
  std::string error;
  const auto json = Platform::Resources::LoadJson(path, &error);
  if (!json) {
    Platform::Log::Warningf("WeaponFactory: weapon {} has no template '{}': {}", weaponId, path, error);
    return nullptr;
  }
  return Platform::Templates::InstantiateJson(json, Platform::ContentLog::ResourceFile(path), parent);
}

template <class T>
T* TakeComponent(Platform::Node* node, int weaponId, const std::string& path, const char* what) {
  // Silent on purpose: the failed load has already been reported, and a second warning would blame
  // a missing component.
  if (!node) return nullptr;
  if (T* component = node->GetComponent<T>()) return component;
  Platform::Log::Warningf("WeaponFactory: template '{}' of weapon {} has no {} on its root.", path, weaponId, what);
  // The node already hangs under parent, so returning without this would leave a weapon nobody
  // controls in the scene. Callers must not touch node after a null result.
  Platform::World::Instance().DestroyImmediate(node);
  return nullptr;
}

}  // namespace

std::string WeaponFactory::TemplatePath(int weaponId, int skinId) {
  // Arrow with skin 2 gives Weapon_001_002; an axe gives Weapon_002 whatever skinId is.
  if (weaponId == WeaponId::ARROW_AND_BOW)
    return Platform::Resources::FormatPath(ARROW_TEMPLATE_PATH, WeaponId::ARROW_AND_BOW, skinId);
  return Platform::Resources::FormatPath(WEAPON_TEMPLATE_PATH, weaponId);
}

WeaponBase* WeaponFactory::CreateWeapon(int weaponId, int skinId, Character* character, Platform::Node* parent) {
  const std::string path = TemplatePath(weaponId, skinId);
  Platform::Node* node = InstantiateWeapon(weaponId, path, parent);
  auto* weapon = TakeComponent<WeaponBase>(node, weaponId, path, "WeaponBase");
  if (!weapon) return nullptr;
  node->SetLayer(LayerId::WEAPON);
  // Replaces any root position from the template.
  node->SetLocalPosition(GetOffsetPosition(weaponId));
  weapon->Initialize(weaponId, character);
  return weapon;
}

// The bow shares its id with the arrow, so CreateWeapon with that id yields an arrow. Unlike
// there, the template's own root position is kept.
Bow* WeaponFactory::CreateBow(Platform::Node* parent, Character* character) {
  const std::string path(BOW_TEMPLATE_PATH);
  Platform::Node* node = InstantiateWeapon(WeaponId::ARROW_AND_BOW, path, parent);
  auto* bow = TakeComponent<Bow>(node, WeaponId::ARROW_AND_BOW, path, "Bow");
  if (!bow) return nullptr;
  node->SetLayer(0);
  bow->Initialize(WeaponId::ARROW_AND_BOW, character);
  return bow;
}

glm::vec3 WeaponFactory::GetOffsetPosition(int weaponId) {
  // A shield is held in front of the hand, not in it.
  return weaponId == WeaponId::SHIELD ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f);
}

const char* WeaponFactory::GetIdleAnimationTrigger(int weaponId) {
  return weaponId == WeaponId::ARROW_AND_BOW || weaponId == WeaponId::SHIELD ? "BowIdle" : "AxeIdle";
}

// The shield idles like the bow but attacks like the axe.
const char* WeaponFactory::GetAttackAnimationTrigger(int weaponId) {
  return weaponId == WeaponId::ARROW_AND_BOW ? "Throw" : "AxeAttack";
}

bool WeaponFactory::HasWeaponAttackReleaseEvent(int weaponId) { return weaponId == WeaponId::ARROW_AND_BOW; }

// DYNAMITE gets 0.75 but DYNAMITES 0.65, as does an unknown id.
float WeaponFactory::GetWeaponAttackReleaseTiming(int weaponId) {
  return weaponId == WeaponId::ARROW_AND_BOW || weaponId == WeaponId::DYNAMITE ? 0.75f : 0.65f;
}

}  // namespace Project
