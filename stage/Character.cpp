/*
 * Runs a fighter's body: its animation triggers, its weapons, its renderers and its change from
 * animated limbs to a ragdoll. Initialize gathers the limb bodies that the force and ragdoll
 * methods work on, so it has to run before them. Until ChangeToRagdoll or Crash, every fixed
 * update sets the limb speeds to zero. A throw goes from PlayWeaponShootMotion through a trigger
 * sent in Update to the animation's shoot event, which runs the stored callback. Held weapons
 * follow the visibility of the body's mesh.
 */
#include "stage/Character.h"

#include "data/IngameRule.h"

#include "platform/core/MathUtil.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/animation/Animator.h"
#include "platform/templates/FieldReader.h"
#include "stage/ThrowTell.h"
#include "weapons/Bow.h"
#include "weapons/FirstPersonHand.h"
#include "weapons/WeaponBase.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponId.h"

namespace Project {
namespace {

// Where a bow rides on the back once the player has won it.
constexpr glm::vec3 BACK_BOW_POSITION{0.0f, 0.38f, -0.1f};
constexpr glm::vec3 BACK_BOW_EULER{110.0f, 0.0f, 90.0f};

// Keeps only the turn about the vertical axis, so a tilted node does not tip a force up or down.
// At a yaw of 180 degrees a force of (0, 0, -1) becomes (0, 0, 1).
glm::quat YawOnly(const Platform::Node* node) { return Platform::Math::Euler(0.0f, node->EulerAngles().y, 0.0f); }

}  // namespace

void Character::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_animator", _animator);
  fields.ReadRef("_leftWeaponTrans", _leftWeaponTrans);
  fields.ReadRef("_rightWeaponTrans", _rightWeaponTrans);
  fields.ReadRef("_backWeaponTrans", _backWeaponTrans);
  fields.ReadRef("_rightCatchTrans", _rightCatchTrans);
  fields.ReadRef("_rightCatchMarkerTrans", _rightCatchMarkerTrans);
  fields.ReadRef("_arrowHitTrans", _arrowHitTrans);
}

void Character::Update() {
  // An empty string means that no trigger waits. There is room for one only: "Walk" and then
  // "Throw" set before the same Update send just "Throw".
  if (_nextAnimationTrigger.empty()) return;
  if (Platform::Animator* animator = _animator.Get()) animator->SetTrigger(_nextAnimationTrigger);
  _nextAnimationTrigger.clear();
}

void Character::OnDestroy() {
  // The registered handler captures this, so it has to be taken out before the object goes. A
  // handle of 0 means that none is registered.
  if (_fixedUpdateHandle != 0) Platform::Physics::RemoveFixedUpdate(_fixedUpdateHandle);
  _fixedUpdateHandle = 0;
}

void Character::OnAnimationEvent(const std::string& name) {
  if (name == "Shoot") Shoot();
  // "FootL" / "FootR": footsteps make no sound in this game.
}

void Character::Initialize() {
  // Emptied first, so that a repeated Initialize rebuilds the list instead of entering each limb
  // twice. The handle check at the end likewise prevents a second fixed-update handler.
  _rigidbodies.clear();
  std::vector<Platform::Rigidbody*> bodies;
  GetNode()->GetComponentsInChildren(bodies);
  _rigidbodies.reserve(bodies.size());
  for (Platform::Rigidbody* body : bodies) {
    // A weapon held in a hand is no limb of the ragdoll.
    if (body->GetNode()->GetComponentInParent<WeaponBase>()) continue;
    // Gravity stays off while the animator poses the limbs; ChangeToRagdoll turns it on again.
    body->SetUseGravity(false);
    _rigidbodies.emplace_back(body);
  }
  CollectRenderers();
  if (_fixedUpdateHandle == 0)
    _fixedUpdateHandle = Platform::Physics::AddFixedUpdate(this, [this](float) { ResetVelocities(); });
}

void Character::ResetVelocities() {
  // Animated limbs are moved by the animator, not by the contacts they meet: no speed may build up.
  if (_isRagdoll || _isCrashed) return;
  for (const auto& ref : _rigidbodies) {
    Platform::Rigidbody* body = ref.Get();
    if (!body) continue;
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
}

void Character::SetKinematic(bool isKinematic) {
  for (const auto& ref : _rigidbodies) {
    Platform::Rigidbody* body = ref.Get();
    if (!body) continue;
    // Continuous detection is refused on a kinematic body: switch it off first.
    if (isKinematic) body->SetCollisionDetectionMode(Platform::CollisionDetectionMode::Discrete);
    body->SetIsKinematic(isKinematic);
  }
}

void Character::ChangeToRagdoll() {
  for (const auto& ref : _rigidbodies)
    if (Platform::Rigidbody* body = ref.Get()) body->SetUseGravity(true);
  SetKinematic(false);
  // A running animator would go on posing the limbs and work against the physics.
  if (Platform::Animator* animator = _animator.Get()) animator->SetEnabled(false);
  // Without this flag ResetVelocities would wipe out the speed gained in each step, and the body
  // would not fall properly.
  _isRagdoll = true;
}

void Character::FallBeaten(Platform::Rigidbody* targetRigidBody) {
  // This has to come before the forces: a kinematic body does not respond to them, and
  // ResetVelocities would cancel the impulse.
  ChangeToRagdoll();
  // In the body's own frame: -z is backwards, away from the player it faces.
  if (targetRigidBody)
    AddForce(IngameRule::COUNTER_BEAT_IMPULSE_FORCE_BY_WEAPON_TARGET,
             IngameRule::COUNTER_BEAT_IMPULSE_FORCE_BY_WEAPON_DEFAULT, targetRigidBody, Platform::ForceMode::Impulse,
             true);
  else
    AddForce(IngameRule::COUNTER_BEAT_IMPULSE_FORCE, Platform::ForceMode::Impulse, APPLY_ROTATION);
  SetMaterialColor({0.5f, 0.5f, 0.5f, 1.0f});
}

// Ends the velocity reset as the ragdoll does, but leaves gravity, the kinematic state and the
// animator as they are.
void Character::Crash() { _isCrashed = true; }

void Character::SetAnimationTrigger(std::string_view trigger) { _nextAnimationTrigger.assign(trigger); }

// Goes past the waiting trigger without clearing it, so one set earlier is still sent in the next
// Update.
void Character::SetAnimationTriggerImmediate(std::string_view trigger) {
  if (Platform::Animator* animator = _animator.Get()) animator->SetTrigger(trigger);
}

void Character::PlayWalkingMotion() { SetAnimationTrigger("Walk"); }

// The callback does not run here but when the animation raises "Shoot". A second call before that
// event replaces the waiting callback.
void Character::PlayWeaponShootMotion(int weaponId, std::function<void()> onArrowShootCallback) {
  _onArrowShootCallback = std::move(onArrowShootCallback);
  const char* trigger = WeaponFactory::GetAttackAnimationTrigger(weaponId);
  // The factory knows the attack motions; a body that has not heard of the weapon swings an axe.
  if (!trigger) trigger = weaponId == WeaponId::ARROW_AND_BOW ? "Throw" : "AxeAttack";
  SetAnimationTrigger(trigger);
}

void Character::Shoot() {
  // Moved out first: the callback may arm the next throw.
  std::function<void()> callback = std::move(_onArrowShootCallback);
  // Emptied by hand because a moved-from std::function has no specified content; a second "Shoot"
  // event then does nothing.
  _onArrowShootCallback = nullptr;
  if (callback) callback();
}

void Character::PauseAnimation() {
  if (Platform::Animator* animator = _animator.Get()) {
    animator->SetSpeed(0.0f);
    animator->SetEnabled(false);
  }
}

void Character::ResumeAnimation() {
  if (Platform::Animator* animator = _animator.Get()) {
    animator->SetEnabled(true);
    animator->SetSpeed(1.0f);
  }
}

// Takes the whole node, not just the component, so the weapon's model goes too. Null means an
// empty hand or a weapon that is already gone.
void Character::DestroyWeaponNode(Platform::Component* weapon) {
  if (weapon && weapon->GetNode()) Platform::Destroy(weapon->GetNode());
}

// Both hands are emptied whatever the new weapon is, so changing from the bow to an axe leaves no
// bow behind. Only ARROW_AND_BOW fills the left hand again.
void Character::EquipWeapon(int weaponId, int skinId) {
  RemoveEquippedRightWeapon();
  WeaponBase* weapon = WeaponFactory::CreateWeapon(weaponId, skinId, this, _rightWeaponTrans.Get());
  _equippedRightWeapon = weapon;
  // HideMesh reaches only the weapons held when it is called, so one equipped while the body is
  // hidden has to be hidden here.
  if (weapon && !_isMeshVisible) weapon->HideMesh();
  RemoteEquippedLeftWeapon();
  if (weaponId == WeaponId::ARROW_AND_BOW) {
    Bow* bow = WeaponFactory::CreateBow(_leftWeaponTrans.Get(), this);
    _equippedLeftWeapon = bow;
    if (bow && !_isMeshVisible) bow->HideMesh();
  }
}

// The bow on the back uses the left-hand slot. Whatever that slot held is destroyed first, and a
// later EquipWeapon removes the bow from the back as well.
void Character::EquipBowToBack() {
  RemoteEquippedLeftWeapon();
  Bow* bow = WeaponFactory::CreateBow(_backWeaponTrans.Get(), this);
  _equippedLeftWeapon = bow;
  if (!bow) return;
  bow->GetNode()->SetLocalPosition(BACK_BOW_POSITION);
  bow->GetNode()->SetLocalRotation(Platform::Math::Euler(BACK_BOW_EULER));
  if (!_isMeshVisible) bow->HideMesh();
}

void Character::RemoveEquippedRightWeapon() {
  DestroyWeaponNode(_equippedRightWeapon.Get());
  _equippedRightWeapon = nullptr;
}

void Character::RemoteEquippedLeftWeapon() {
  DestroyWeaponNode(_equippedLeftWeapon.Get());
  _equippedLeftWeapon = nullptr;
}

WeaponBase* Character::EquippedRightWeapon() const { return _equippedRightWeapon.Get(); }
Bow* Character::EquippedLeftWeapon() const { return _equippedLeftWeapon.Get(); }

// The list is a snapshot: renderers added below the node later are missing from it until
// Initialize collects again.
void Character::CollectRenderers() {
  _renderersCollected = true;
  _renderers.clear();
  std::vector<Platform::MeshRenderer*> renderers;
  GetNode()->GetComponentsInChildren(renderers, true);
  // Neither what he holds nor the tell over his head is his body: an outline or a tint is not theirs.
  for (Platform::MeshRenderer* r : renderers)
    if (!r->GetNode()->GetComponentInParent<WeaponBase>() && !r->GetNode()->GetComponentInParent<ThrowTell>())
      _renderers.emplace_back(r);
}

const std::vector<Platform::Ref<Platform::MeshRenderer>>& Character::BodyRenderers() {
  // Collecting on first use lets the mesh, tint and outline methods work before Initialize. The
  // flag, rather than an empty list, decides, so a body without renderers is not searched on each
  // call.
  if (!_renderersCollected) CollectRenderers();
  return _renderers;
}

void Character::ShowMesh() {
  _isMeshVisible = true;
  for (const auto& r : BodyRenderers())
    if (r) r->SetEnabled(true);
  if (WeaponBase* w = _equippedRightWeapon.Get()) w->ShowMesh();
  if (Bow* b = _equippedLeftWeapon.Get()) b->ShowMesh();
}

void Character::HideMesh() {
  _isMeshVisible = false;
  for (const auto& r : BodyRenderers())
    if (r) r->SetEnabled(false);
  if (WeaponBase* w = _equippedRightWeapon.Get()) w->HideMesh();
  if (Bow* b = _equippedLeftWeapon.Get()) b->HideMesh();
}

bool Character::IsMeshVisible() const { return _isMeshVisible; }

void Character::SetFPHand(FirstPersonHand* rightFPHand) {
  SetFPHandNode(rightFPHand ? rightFPHand->GetNode() : nullptr);
}

void Character::SetFPHandNode(Platform::Node* handNode) {
  // A null hand keeps the catch points that were set before instead of clearing them.
  if (!handNode) return;
  _rightCatchTrans = handNode;
  _rightCatchMarkerTrans = handNode;
}

// Each limb gets the full force, not a share of it: an impulse of 2 on ten limbs adds up to 20.
void Character::AddForce(const glm::vec3& force, Platform::ForceMode forceMode, bool applyRotation) {
  const glm::vec3 f = applyRotation ? YawOnly(GetNode()) * force : force;
  for (const auto& ref : _rigidbodies)
    if (Platform::Rigidbody* body = ref.Get()) body->AddForce(f, forceMode);
}

void Character::AddForce(const glm::vec3& forceAtTarget, const glm::vec3& forceAtDefault,
                         Platform::Rigidbody* targetRigidBody, Platform::ForceMode forceMode, bool applyRotation) {
  glm::vec3 atTarget = forceAtTarget;
  glm::vec3 atDefault = forceAtDefault;
  if (applyRotation) {
    const glm::quat yaw = YawOnly(GetNode());
    atTarget = yaw * atTarget;
    atDefault = yaw * atDefault;
  }
  for (const auto& ref : _rigidbodies) {
    Platform::Rigidbody* body = ref.Get();
    // Only the struck limb gets the target force. If the target is null or not one of the gathered
    // limbs, all of them get the default force.
    if (body) body->AddForce(body == targetRigidBody ? atTarget : atDefault, forceMode);
  }
}

// Takes the force in world axes, with no turn by the body's yaw. A point away from a limb's centre
// of mass also makes that limb spin.
void Character::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPosition,
                                   Platform::ForceMode forceMode) {
  for (const auto& ref : _rigidbodies)
    if (Platform::Rigidbody* body = ref.Get()) body->AddForceAtPosition(force, worldPosition, forceMode);
}

void Character::SetMaterialColor(const Platform::Color& color) {
  // GetMaterial copies a renderer's shared material on first use, so the tint stays on this body.
  _materialsCopied = true;
  for (const auto& r : BodyRenderers())
    if (r) r->GetMaterial()->SetColor("_Color", color);
}

// Goes through GetMaterial as the tint does, so the outline changes on this body and not on others
// that share the material.
void Character::SetOutlineWidth(float width) {
  _materialsCopied = true;
  for (const auto& r : BodyRenderers())
    if (r) r->GetMaterial()->SetFloat("_OutlineWidth", width);
}

Platform::Animator* Character::GetAnimator() const { return _animator.Get(); }

}  // namespace Project
