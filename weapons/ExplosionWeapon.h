#pragma once
// The dynamite and the bomb: the fuse burns from the moment it is made, any obstacle it strikes counts
// as a hit, and when it is spent with its effect it leaves an explosion where it stands.
#include "weapons/WeaponBase.h"

namespace Project {

class ExplosionWeapon final : public WeaponBase {
 public:
  static constexpr std::string_view TYPE_NAME = "ExplosionWeapon";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  void Initialize(int weaponId, Character* character) override;
  void Shoot(WeaponUsage usage, const glm::vec3& velocity, float lifeTime, float durationToPlayer,
             float distanceToPlayer, StageMeshEventCallback onStageMeshEventCallback) override;
  void CancelShoot(bool requestDestroyImmediate, bool stopLifeTimeCount, bool playItemEffect) override;
  void BlowOff(const glm::vec3& force) override;
  void SetTimeScale(float timeScale) override;
  void ShowMesh() override;
  void HideMesh() override;
  void Update() override;

  float ExplosionRadius() const { return _explosionRadius; }
  bool SoundsItsOwnHit() const override { return true; }

 protected:
  bool ReportsAnyObstacle() const override { return true; }

 private:
  float _explosionRadius = 1.5f;
};

}  // namespace Project
