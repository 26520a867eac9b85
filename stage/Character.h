#pragma once
// The body of an enemy, a hostage or the player: plays animation triggers, holds the rigid bodies of
// its ragdoll, carries weapons in its hands and on its back, and tints and outlines its materials.
// A figure is many renderers (one per limb); "the renderer" below means all of them.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/animation/AnimationEventReceiver.h"

namespace Platform {
class Animator;
class MeshRenderer;
class Material;
}  // namespace Platform

namespace Project {

class Bow;
class FirstPersonHand;
class WeaponBase;

class Character : public Platform::Component, public Platform::AnimationEventReceiver {
 public:
  static constexpr std::string_view TYPE_NAME = "Character";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;
  void Update() override;
  void OnDestroy() override;
  // "Shoot" releases the armed throw; "FootL" and "FootR" are footsteps, heard by nobody yet.
  void OnAnimationEvent(const std::string& name) override;

  // Gathers the rigid bodies of the active nodes below and turns their gravity off.
  void Initialize();
  void SetKinematic(bool isKinematic);
  void ChangeToRagdoll();
  // How an enemy or a hostage falls when beaten: a ragdoll thrown back in its own frame, the struck
  // body (may be none) hard and the rest lightly, then grey.
  void FallBeaten(Platform::Rigidbody* targetRigidBody);
  void Crash();

  // Deferred to the next update: of several set in one frame only the last plays.
  void SetAnimationTrigger(std::string_view trigger);
  void SetAnimationTriggerImmediate(std::string_view trigger);
  void PlayWalkingMotion();
  void PlayWeaponShootMotion(int weaponId, std::function<void()> onArrowShootCallback);
  // The release: calls the stored callback once. Reached from the "Shoot" animation event or from
  // the enemy's release timer.
  void Shoot();
  void PauseAnimation();
  void ResumeAnimation();

  void EquipWeapon(int weaponId, int skinId);
  void EquipBowToBack();
  void RemoveEquippedRightWeapon();
  void RemoteEquippedLeftWeapon();
  WeaponBase* EquippedRightWeapon() const;
  Bow* EquippedLeftWeapon() const;

  void ShowMesh();
  void HideMesh();
  bool IsMeshVisible() const;

  void SetFPHand(FirstPersonHand* rightFPHand);
  // The same with the hand's node, for callers that hold the node rather than the hand.
  void SetFPHandNode(Platform::Node* handNode);

  // Whether AddForce lets the push turn the body too, or only move it.
  static constexpr bool APPLY_ROTATION = true;
  static constexpr bool NO_ROTATION = false;
  void AddForce(const glm::vec3& force, Platform::ForceMode forceMode, bool applyRotation);
  void AddForce(const glm::vec3& forceAtTarget, const glm::vec3& forceAtDefault, Platform::Rigidbody* targetRigidBody,
                Platform::ForceMode forceMode, bool applyRotation);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPosition, Platform::ForceMode forceMode);

  void SetMaterialColor(const Platform::Color& color);
  void SetOutlineWidth(float width);

  Platform::Animator* GetAnimator() const;
  Platform::Node* RightCatchTrans() const { return _rightCatchTrans.Get(); }
  Platform::Node* RightCatchMarkerTrans() const { return _rightCatchMarkerTrans.Get(); }
  Platform::Node* ArrowHitTrans() const { return _arrowHitTrans.Get(); }
  Platform::Node* LeftWeaponTrans() const { return _leftWeaponTrans.Get(); }
  Platform::Node* RightWeaponTrans() const { return _rightWeaponTrans.Get(); }
  Platform::Node* BackWeaponTrans() const { return _backWeaponTrans.Get(); }
  const std::vector<Platform::Ref<Platform::Rigidbody>>& Rigidbodies() const { return _rigidbodies; }
  bool IsRagdoll() const { return _isRagdoll; }
  bool IsCrashed() const { return _isCrashed; }
  std::string_view NextAnimationTrigger() const { return _nextAnimationTrigger; }
  // The renderers of the body itself (every limb), without those of the weapons it holds.
  const std::vector<Platform::Ref<Platform::MeshRenderer>>& BodyRenderers();

 private:
  void CollectRenderers();
  void DestroyWeaponNode(Platform::Component* weapon);
  void ResetVelocities();

 protected:
  Platform::Ref<Platform::Animator> _animator;
  std::vector<Platform::Ref<Platform::MeshRenderer>> _renderers;
  Platform::Ref<Platform::Node> _leftWeaponTrans;
  Platform::Ref<Platform::Node> _rightWeaponTrans;
  Platform::Ref<Platform::Node> _backWeaponTrans;
  Platform::Ref<Platform::Node> _rightCatchTrans;
  Platform::Ref<Platform::Node> _rightCatchMarkerTrans;
  Platform::Ref<Platform::Node> _arrowHitTrans;
  std::vector<Platform::Ref<Platform::Rigidbody>> _rigidbodies;
  std::string _nextAnimationTrigger;
  Platform::Ref<Bow> _equippedLeftWeapon;
  Platform::Ref<WeaponBase> _equippedRightWeapon;
  bool _isRagdoll = false;
  bool _isCrashed = false;
  std::function<void()> _onArrowShootCallback;
  bool _materialsCopied = false;
  bool _renderersCollected = false;
  bool _isMeshVisible = true;
  int _fixedUpdateHandle = 0;
};

}  // namespace Project
