// Placeholder bodies: replaced by the real ones.
#include "stage/Enemy.h"

namespace Project {

void Enemy::ReadFields(Platform::FieldReader& fields) { (void)fields; }
void Enemy::Initialize(Platform::Camera* gameCamera, Player* player, CommonData* commonData) {
  (void)gameCamera;
  (void)player;
  (void)commonData;
}
void Enemy::InitializeByParent(Platform::Node* parentObj, int sectionId, Platform::Camera* gameCamera, Player* player,
                               CommonData* commonData) {
  (void)parentObj;
  (void)sectionId;
  (void)gameCamera;
  (void)player;
  (void)commonData;
}
void Enemy::DetachFromParent() {}
void Enemy::SetBoss(Boss* boss) { (void)boss; }
void Enemy::PlayWalking(bool keepCurrentWalkingRoute) { (void)keepCurrentWalkingRoute; }
void Enemy::StopWalking() {}
void Enemy::StopWalkingAndLookAtPlayer(bool playIdleAnimation) { (void)playIdleAnimation; }
void Enemy::PlayWeaponShootMotion(bool ignoreShootDelay, EnemyCallback onStartedCallback,
                                  EnemyCallback onCancelledCallback, EnemyCallback onShotCallback) {
  (void)ignoreShootDelay;
  (void)onStartedCallback;
  (void)onCancelledCallback;
  (void)onShotCallback;
}
void Enemy::ReEquip() {}
void Enemy::RemoveEquippedWeapons() {}
void Enemy::ChangeArrowSkin(int skinId) { (void)skinId; }
void Enemy::SubtractShootDelay(float diff) { (void)diff; }
void Enemy::SubtractShootDelayTimer(float diff) { (void)diff; }
void Enemy::DestroyShootWeapons() {}
void Enemy::DestroyShootWeapon(WeaponBase* weapon) { (void)weapon; }
void Enemy::DetachShootWeapon(WeaponBase* weapon) { (void)weapon; }
void Enemy::PlayDamageMotion() {}
void Enemy::PlayProvocationMotion(float delay) { (void)delay; }
void Enemy::PlayBossKnockdownMotion() {}
void Enemy::PlayBossGetupMotion() {}
void Enemy::PlayBossAngryMotion() {}
void Enemy::AddDamage(int damage, Platform::Rigidbody* targetRigidBody) {
  (void)damage;
  (void)targetRigidBody;
}
void Enemy::AddDamageInfinity(Platform::Rigidbody* targetRigidBody) { (void)targetRigidBody; }
void Enemy::EnableOutline() {}
void Enemy::DisableOutline() {}
void Enemy::SetTimeScale(float timeScale) { (void)timeScale; }
void Enemy::ShootWeaponCommon(WeaponBase* shotWeapon, Platform::Camera* gameCamera, WeaponUsage weaponUsage,
                              float shootSpeed, float localTimeScale) {
  (void)shotWeapon;
  (void)gameCamera;
  (void)weaponUsage;
  (void)shootSpeed;
  (void)localTimeScale;
}
Character* Enemy::GetCharacter() const { return nullptr; }
Boss* Enemy::GetBoss() const { return nullptr; }
bool Enemy::IsBoss() const { return false; }
bool Enemy::HasParentComponent() const { return false; }
bool Enemy::IsWalkingEnabled() const { return false; }
float Enemy::LocalDeltaTime() const { return 0; }

}  // namespace Project
