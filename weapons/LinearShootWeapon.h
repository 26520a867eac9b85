#pragma once
// A weapon that flies straight: blades, throwables, the arrow and the spear. Thrown by an enemy it can
// be caught (or, from the boss, only shot down); thrown by the player it reports what it strikes, and
// among obstacles it stops only on a hard pillar.
#include "weapons/WeaponBase.h"

namespace Project {

class LinearShootWeapon final : public WeaponBase {
 public:
  static constexpr std::string_view TYPE_NAME = "LinearShootWeapon";
  std::string_view TypeName() const override { return TYPE_NAME; }

  void Initialize(int weaponId, Character* character) override;
  void Shoot(WeaponUsage usage, const glm::vec3& velocity, float lifeTime, float durationToPlayer,
             float distanceToPlayer, StageMeshEventCallback onStageMeshEventCallback) override;
  void CancelShoot(bool requestDestroyImmediate, bool stopLifeTimeCount, bool playItemEffect) override;
  void BlowOff(const glm::vec3& force) override;
  void SetTimeScale(float timeScale) override;
  void ShowMesh() override;
  void HideMesh() override;
  void Update() override;
};

}  // namespace Project
