#pragma once
// The player's actor on the stage: the body seen in some camera shots, and what enemies turn to and
// aim at; it also throws the player's counter weapons. Section travel arrives with the stage world.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ray.h"
#include "platform/core/Ref.h"
#include "stage/StageMeshEvent.h"

namespace Project {

class Character;
class WeaponBase;

class Player : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "Player";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  Character* GetCharacter() const;
  // Also slows or speeds the counter weapons still in flight.
  void SetTimeScale(float timeScale);
  float LocalTimeScale() const { return _localTimeScale; }

  // The look of the arrows the player throws.
  void SetSkinId(int skinId) { _skinId = skinId; }
  int SkinId() const { return _skinId; }

  // Throws one new weapon from the player's chest along the ray's direction (its origin is not
  // used), carrying the event consumer. The weapon, or nothing when it cannot be built (the factory
  // warns).
  WeaponBase* ExecShoot(int weaponId, const Platform::Ray& ray, const StageMeshEventCallback& callback);
  const std::vector<Platform::Ref<WeaponBase>>& ShootWeapons() const { return _shootWeapons; }
  // The weapons fly on, no longer tracked.
  void DetachShootWeapons() { _shootWeapons.clear(); }

 private:
  Platform::Ref<Character> _character;
  float _localTimeScale = 1.0f;
  int _skinId = 1;
  std::vector<Platform::Ref<WeaponBase>> _shootWeapons;
};

}  // namespace Project
