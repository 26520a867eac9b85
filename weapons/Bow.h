#pragma once
// The bow an archer or the boss holds. It is not a missile of its own: it takes part in no contact,
// and is only ever thrown by a beaten boss (slowly, to be caught).
#include <vector>

#include "weapons/WeaponBase.h"

namespace Platform {
class MeshRenderer;
class ParticleSystem;
}  // namespace Platform

namespace Project {

class Bow final : public WeaponBase {
 public:
  static constexpr std::string_view TYPE_NAME = "Bow";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  void Initialize(int weaponId, Character* character) override;
  void Shoot(WeaponUsage usage, const glm::vec3& velocity, float lifeTime, float durationToPlayer,
             float distanceToPlayer, StageMeshEventCallback onStageMeshEventCallback) override;
  void CancelShoot(bool requestDestroyImmediate, bool stopLifeTimeCount, bool playItemEffect) override;
  void BlowOff(const glm::vec3& force) override;
  void SetTimeScale(float timeScale) override;
  void ShowMesh() override;
  bool EndsThePlayerOnArrival() const override { return true; }
  void HideMesh() override;
  void Update() override;
};

}  // namespace Project
