// Placeholder bodies: replaced by the real ones.
#include "weapons/Bow.h"

namespace Project {

void Bow::ReadFields(Platform::FieldReader& fields) { (void)fields; }
void Bow::Initialize(int weaponId, Character* character) {
  (void)weaponId;
  (void)character;
}
void Bow::Shoot(WeaponUsage usage, const glm::vec3& velocity, float lifeTime, float durationToPlayer,
                float distanceToPlayer, StageMeshEventCallback onStageMeshEventCallback) {
  (void)usage;
  (void)velocity;
  (void)lifeTime;
  (void)durationToPlayer;
  (void)distanceToPlayer;
  (void)onStageMeshEventCallback;
}
void Bow::CancelShoot(bool requestDestroyImmediate, bool stopLifeTimeCount, bool playItemEffect) {
  (void)requestDestroyImmediate;
  (void)stopLifeTimeCount;
  (void)playItemEffect;
}
void Bow::BlowOff(const glm::vec3& force) { (void)force; }
void Bow::SetTimeScale(float timeScale) { (void)timeScale; }
void Bow::ShowMesh() {}
void Bow::HideMesh() {}
void Bow::Update() {}

}  // namespace Project
