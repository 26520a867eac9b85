#include "weapons/FirstPersonHand.h"

#include <utility>

#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/templates/FieldReader.h"
#include "platform/templates/Templates.h"
#include "weapons/WeaponBase.h"
#include "weapons/WeaponFactory.h"

namespace Project {
namespace {

// Builds the template of kind ("hand", "bracelet") for id under parent, at its origin and unturned.
Platform::Node* CreateItemObj(std::string_view kind, std::string_view pattern, int id, Platform::Node* parent) {
  const std::string path = Platform::Resources::FormatPath(pattern, id);
  // Look first, so that a missing template is one warning of ours rather than a template error.
  if (!Platform::Resources::HasJson(path)) {
    Platform::Log::Warningf("FirstPersonHand: no {} {}: its template {}.json is missing", kind, id, path);
    return nullptr;
  }
  Platform::Node* obj = Platform::Templates::Instantiate(path, parent);
  if (!obj) return nullptr;  // the template's own error names the file and what is wrong in it
  obj->SetLocalPosition(glm::vec3(0.0f));
  obj->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  return obj;
}

// Gone from the screen this frame, gone from the world at its end.
void Discard(Platform::Node* node) {
  if (!node) return;
  node->SetActive(false);
  Platform::Destroy(node);
}

}  // namespace

void FirstPersonHand::ReadFields(Platform::FieldReader& fields) { fields.ReadRef("_handMeshParent", _handMeshParent); }

void FirstPersonHand::Update() {
  if (_nextAnimatorTrigger.empty()) return;
  if (Platform::Animator* animator = _animator.Get()) animator->SetTrigger(_nextAnimatorTrigger);
  _nextAnimatorTrigger = {};
}

void FirstPersonHand::OnDisable() {
  // Hiding the hand ends its routines; a throw cut off that way is not playing any more.
  _isThrowing = false;
}

void FirstPersonHand::Initialize(int handId, int braceletId) {
  _defaultTransData = Vorn::TransformDataPR::FromTransformLocal(GetNode());
  _weapons.clear();
  ChangeHand(handId, braceletId);
}

void FirstPersonHand::ChangeHand(int handId, int braceletId) {
  Discard(_braceletObj.Get());
  _braceletObj.Reset();
  Discard(_handObj.Get());
  _handObj.Reset();
  _animator.Reset();
  _weaponTrans.Reset();
  // What the old model held went with it.
  _weapons.clear();

  Platform::Node* parent = _handMeshParent.Get();
  if (!parent) {
    Platform::Log::Warningf("FirstPersonHand on {}: no _handMeshParent, the hand model goes under the hand itself",
                            GetNode()->PathName());
    parent = GetNode();
    _handMeshParent = parent;
  }
  Platform::Node* hand = CreateHandObj(handId, parent);
  if (!hand) return;  // no hand, so nothing to wear a bracelet either
  _handObj = hand;
  _animator = hand->GetComponent<Platform::Animator>();
  if (!_animator)
    Platform::Log::Warningf("FirstPersonHand: hand {} has no Animator on its root; it will not grip or throw", handId);
  _weaponTrans = FindChildRecursively(hand, WEAPON_MOUNT_NAME);
  if (!_weaponTrans)
    Platform::Log::Warningf("FirstPersonHand: hand {} has no \"{}\"; caught weapons are held at the hand's origin",
                            handId, WEAPON_MOUNT_NAME);

  Platform::Node* foreArm = FindChildRecursively(hand, FORE_ARM_NAME);
  if (!foreArm)
    Platform::Log::Warningf("FirstPersonHand: hand {} has no \"{}\"; its bracelet goes to the scene root", handId,
                            FORE_ARM_NAME);
  Platform::Node* bracelet = CreateBraceletObj(braceletId, foreArm);
  if (!bracelet) return;
  bracelet->SetLocalRotation(Platform::Math::Euler(BRACELET_EULER_ANGLES));
  _braceletObj = bracelet;
}

Platform::Node* FirstPersonHand::CreateHandObj(int handId, Platform::Node* parent) {
  return CreateItemObj("hand", HAND_TEMPLATE_PATH, handId, parent);
}

Platform::Node* FirstPersonHand::CreateBraceletObj(int braceletId, Platform::Node* parent) {
  return CreateItemObj("bracelet", BRACELET_TEMPLATE_PATH, braceletId, parent);
}

Platform::Node* FirstPersonHand::FindChildRecursively(const Platform::Node* trans, std::string_view name) {
  if (!trans) return nullptr;
  const size_t count = trans->ChildCount();
  for (size_t i = 0; i < count; ++i)
    if (trans->GetChild(i)->Name() == name) return trans->GetChild(i);
  for (size_t i = 0; i < count; ++i)
    if (Platform::Node* found = FindChildRecursively(trans->GetChild(i), name)) return found;
  return nullptr;
}

void FirstPersonHand::PlayGripAnimation(WeaponBase* weapon, std::function<void()> onGripped) {
  StopAllRoutines();
  _isThrowing = false;
  if (!weapon) {
    Platform::Log::Warning("FirstPersonHand: asked to grip no weapon");
    return;
  }
  // The weapon is in the hand at once, even while the hand is hidden and runs no routines; only the
  // callback waits for the grip to close. A model without a mount holds it at the hand's own origin.
  Platform::Node* mount = _weaponTrans.Get();
  WeaponFactory::ExecutePositionAdjustOnCatching(weapon, mount ? mount : GetNode());
  LookAsInFlight(weapon->GetNode());
  _weapons.emplace_back(weapon);
  _nextAnimatorTrigger = GRIP_TRIGGER;
  StartRoutine(CoGrip(std::move(onGripped)));
}

void FirstPersonHand::LookAsInFlight(Platform::Node* weaponNode) {
  _heldRenderers.clear();
  weaponNode->GetComponentsInChildren(_heldRenderers, true);
  // The weapon goes back to the stage only as a new one shot from the player, so its own copy of the
  // material can keep the held width.
  for (Platform::MeshRenderer* renderer : _heldRenderers) {
    Platform::Material* material = renderer->GetMaterial();
    if (material->GetFloat(Platform::Material::OUTLINE_WIDTH) > HELD_WEAPON_OUTLINE_WIDTH)
      material->SetFloat(Platform::Material::OUTLINE_WIDTH, HELD_WEAPON_OUTLINE_WIDTH);
    if (material->GetFloat(Platform::Material::EMISSION) < HELD_WEAPON_EMISSION)
      material->SetFloat(Platform::Material::EMISSION, HELD_WEAPON_EMISSION);
  }
}

Platform::Routine FirstPersonHand::CoGrip(std::function<void()> onGripped) {
  co_await Platform::WaitSeconds(GRIP_DURATION);
  if (onGripped) onGripped();
}

void FirstPersonHand::PlayThrowAnimation(const std::function<void()>& onThrow) {
  if (!StartRoutine(CoThrow(onThrow))) {
    // A hidden hand cannot play the throw; release at once rather than leave the battle waiting
    // for a callback that would never come.
    Platform::Log::Warningf("FirstPersonHand on {}: throw while the hand is inactive, released at once",
                            GetNode() ? GetNode()->PathName() : std::string("(no node)"));
    if (onThrow) onThrow();
  }
}

Platform::Routine FirstPersonHand::CoThrow(std::function<void()> onThrow) {
  _isThrowing = true;
  _nextAnimatorTrigger = THROW_TRIGGER;
  co_await Platform::WaitSeconds(THROW_RELEASE_TIME);
  _isThrowing = false;
  if (onThrow) onThrow();
}

void FirstPersonHand::RemoveWeapons() {
  for (const Platform::Ref<WeaponBase>& weapon : _weapons)
    if (WeaponBase* w = weapon.Get()) Platform::Destroy(w->GetNode());
  _weapons.clear();
}

std::vector<int> FirstPersonHand::GetWeaponIds() const {
  std::vector<int> ids;
  ids.reserve(_weapons.size());
  for (const Platform::Ref<WeaponBase>& weapon : _weapons)
    if (const WeaponBase* w = weapon.Get()) ids.push_back(w->GetWeaponId());
  return ids;
}

int FirstPersonHand::CountWeapons() const {
  int count = 0;
  for (const Platform::Ref<WeaponBase>& weapon : _weapons) count += weapon ? 1 : 0;
  return count;
}

void FirstPersonHand::ResetTransform() { _defaultTransData.ToTransformLocal(GetNode()); }

}  // namespace Project
