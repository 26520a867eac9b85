#pragma once
// The player's actor on the stage: the body seen in boss fights and when a catch fails, and what
// enemies turn to and aim at; it also throws the player's counter weapons. Its body is hidden while
// the first-person hand is on screen.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ray.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "stage/StageMeshEvent.h"

namespace Project {

class Character;
class CommonData;
class WeaponBase;

class Player : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "Player";
  static constexpr std::string_view LINE_TARGET_PLANE_NAME = "LineTargetPlane";
  // The boss arrow leaves the bow this long after the attack motion starts.
  static constexpr float BOSS_ARROW_RELEASE_DELAY = 0.2f;
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  // Readies the body (its character on this node or, failing that, below it), forgets thrown weapons,
  // takes the selected arrow skin and adds the trigger plane in front of the player.
  void Initialize(const CommonData* commonData);
  Character* GetCharacter() const;
  // Also slows or speeds the counter weapons still in flight.
  void SetTimeScale(float timeScale);
  float LocalTimeScale() const { return _localTimeScale; }

  void ShowMesh();
  void HideMesh();

  // --- motions ---
  void PlayFlipMotion();
  void PlayBossModeIdleMotion();
  void PlayWinMotion();
  void PlayLoseMotion();
  // "BossAttack", then onArrowReleased (if any) 0.2 s of scaled time later.
  Platform::Routine PlayBossModeArrowMotion(std::function<void()> onArrowReleased);

  // --- the boss fight's bow ---
  void EquipArrowForBossBattle();
  void ChangeArrowSkin(int skinId);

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
  // Untracks and destroys one thrown weapon; a weapon the player did not throw is left alone.
  void DestroyShootWeapon(WeaponBase* weapon);

  // Knocked over when a catch fails: the body goes limp and is pushed back, with a hit spark.
  void Crash();

 private:
  Platform::Ref<Character> _character;
  float _localTimeScale = 1.0f;
  int _skinId = 1;
  std::vector<Platform::Ref<WeaponBase>> _shootWeapons;
};

}  // namespace Project
