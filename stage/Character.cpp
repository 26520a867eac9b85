// Placeholder bodies: replaced by the real ones.
#include "stage/Character.h"

namespace Project {

void Character::ReadFields(Platform::FieldReader& fields) { (void)fields; }
void Character::Update() {}
void Character::Initialize() {}
void Character::SetKinematic(bool isKinematic) { (void)isKinematic; }
void Character::ChangeToRagdoll() {}
void Character::Crash() {}
void Character::SetAnimationTrigger(std::string_view trigger) { (void)trigger; }
void Character::SetAnimationTriggerImmediate(std::string_view trigger) { (void)trigger; }
void Character::PlayWalkingMotion() {}
void Character::PlayWeaponShootMotion(int weaponId, std::function<void()> onArrowShootCallback) {
  (void)weaponId;
  (void)onArrowShootCallback;
}
void Character::Shoot() {}
void Character::PauseAnimation() {}
void Character::ResumeAnimation() {}
void Character::EquipWeapon(int weaponId, int skinId) {
  (void)weaponId;
  (void)skinId;
}
void Character::EquipBowToBack() {}
void Character::RemoveEquippedRightWeapon() {}
void Character::RemoteEquippedLeftWeapon() {}
WeaponBase* Character::EquippedRightWeapon() const { return nullptr; }
Bow* Character::EquippedLeftWeapon() const { return nullptr; }
void Character::ShowMesh() {}
void Character::HideMesh() {}
bool Character::IsMeshVisible() const { return false; }
void Character::SetFPHand(FirstPersonHand* rightFPHand) { (void)rightFPHand; }
void Character::AddForce(const glm::vec3& force, Platform::ForceMode forceMode, bool applyRotation) {
  (void)force;
  (void)forceMode;
  (void)applyRotation;
}
void Character::AddForce(const glm::vec3& forceAtTarget, const glm::vec3& forceAtDefault,
                         Platform::Rigidbody* targetRigidBody, Platform::ForceMode forceMode, bool applyRotation) {
  (void)forceAtTarget;
  (void)forceAtDefault;
  (void)targetRigidBody;
  (void)forceMode;
  (void)applyRotation;
}
void Character::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPosition,
                                   Platform::ForceMode forceMode) {
  (void)force;
  (void)worldPosition;
  (void)forceMode;
}
void Character::SetMaterialColor(const Platform::Color& color) { (void)color; }
void Character::SetOutlineWidth(float width) { (void)width; }
Platform::Animator* Character::GetAnimator() const { return nullptr; }

}  // namespace Project
