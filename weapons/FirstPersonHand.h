#pragma once
// The player's right hand in front of the camera. It builds the hand model and the bracelet picked in
// the shop from their templates, holds the weapons caught this turn (they only show there: the throw
// back destroys them and shoots new ones from the player), and plays the grip and throw animations.
// The battle moves this node with the finger; its static helpers also build the shop's preview.
//
// A hand template's root carries an Animator taking the triggers "Grip" and "Throw"; somewhere below
// it are "weapon_001" (where caught weapons are held) and "RightForeArm" (where the bracelet goes).
#include <functional>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/animation/Animator.h"
#include "vorn/util/TransformDataPR.h"

namespace Platform {
class MeshRenderer;
}

namespace Project {

class WeaponBase;

class FirstPersonHand : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "FirstPersonHand";
  static constexpr std::string_view HAND_TEMPLATE_PATH = "Ingame/Hands/hand_{0:D3}";
  static constexpr std::string_view BRACELET_TEMPLATE_PATH = "Ingame/Bracelet/bracelet_{0:D3}";
  static constexpr std::string_view WEAPON_MOUNT_NAME = "weapon_001";
  static constexpr std::string_view FORE_ARM_NAME = "RightForeArm";
  static constexpr std::string_view GRIP_TRIGGER = "Grip";
  static constexpr std::string_view THROW_TRIGGER = "Throw";
  // From a catch to the grip's callback.
  static constexpr float GRIP_DURATION = 0.05f;
  // From the start of the throw to the moment the weapons leave the hand.
  static constexpr float THROW_RELEASE_TIME = 0.45f;
  // How the bracelet turns on the forearm; the bracelet templates are authored against it.
  static constexpr glm::vec3 BRACELET_EULER_ANGLES{0.0f, 0.8f, -83.5f};
  // A weapon's outline is authored in world units for a thrower metres away; held a hand's breadth
  // from the eye the same width swallows a blade in black. In the hand it takes the hand's own width.
  static constexpr float HELD_WEAPON_OUTLINE_WIDTH = 0.004f;
  // Held low in front of the eye a weapon shows its underside, which the sky-and-ground light leaves
  // in the ground's shade: the silver axe went near black. Half its own colour keeps it as it looked
  // in flight.
  static constexpr float HELD_WEAPON_EMISSION = 0.5f;

  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;
  void Update() override;
  void OnDisable() override;

  // Remembers where the hand rests, forgets any held weapon and builds the chosen hand and bracelet.
  void Initialize(int handId, int braceletId);
  // Replaces the hand model and its bracelet. Weapons still held go with the old model.
  void ChangeHand(int handId, int braceletId);

  // The hand (or bracelet) template of that id under parent at its origin, unturned; nothing, with
  // one warning naming the id and the template, when there is no such template.
  static Platform::Node* CreateHandObj(int handId, Platform::Node* parent);
  static Platform::Node* CreateBraceletObj(int braceletId, Platform::Node* parent);
  // The descendant of trans named name: all of a level's children are looked at before the search
  // goes down into the first of them. trans itself never matches.
  static Platform::Node* FindChildRecursively(const Platform::Node* trans, std::string_view name);

  // Takes a caught weapon into the hand. Cuts off whatever the hand was playing, a throw included
  // (whose callback then never comes); onGripped follows 0.05 s later.
  void PlayGripAnimation(WeaponBase* weapon, std::function<void()> onGripped = {});
  // Plays the throw; onThrow comes at the release, 0.45 s in.
  void PlayThrowAnimation(const std::function<void()>& onThrow = {});
  // Destroys every held weapon.
  void RemoveWeapons();
  // The held weapons' ids, in catch order.
  std::vector<int> GetWeaponIds() const;
  int CountWeapons() const;
  // Back to where the hand rested at Initialize.
  void ResetTransform();

  // In catch order; a weapon destroyed elsewhere reads as empty and is not counted.
  const std::vector<Platform::Ref<WeaponBase>>& Weapons() const { return _weapons; }
  bool IsThrowing() const { return _isThrowing; }

  Platform::Node* HandMeshParent() const { return _handMeshParent.Get(); }
  void SetHandMeshParent(Platform::Node* parent) { _handMeshParent = parent; }
  Platform::Node* HandObj() const { return _handObj.Get(); }
  Platform::Node* BraceletObj() const { return _braceletObj.Get(); }
  Platform::Animator* GetAnimator() const { return _animator.Get(); }
  Platform::Node* WeaponTrans() const { return _weaponTrans.Get(); }
  // The trigger the next update hands to the animator, or "".
  std::string_view NextAnimatorTrigger() const { return _nextAnimatorTrigger; }

 private:
  Platform::Routine CoGrip(std::function<void()> onGripped);
  Platform::Routine CoThrow(std::function<void()> onThrow);
  void LookAsInFlight(Platform::Node* weaponNode);

  Platform::Ref<Platform::Node> _handMeshParent;
  Platform::Ref<Platform::Node> _handObj;
  Platform::Ref<Platform::Node> _braceletObj;
  Platform::Ref<Platform::Animator> _animator;
  Platform::Ref<Platform::Node> _weaponTrans;
  Vorn::TransformDataPR _defaultTransData;
  // Only ever one of the trigger constants above, so setting it never allocates.
  std::string_view _nextAnimatorTrigger;
  std::vector<Platform::Ref<WeaponBase>> _weapons;
  // Reused at every catch, so a catch looks up the weapon's renderers without a new list each time.
  std::vector<Platform::MeshRenderer*> _heldRenderers;
  bool _isThrowing = false;
};

}  // namespace Project
