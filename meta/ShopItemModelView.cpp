/*
 * Builds the models of the shop preview and keeps them in front of the camera. ChangeItem drops
 * the old models, creates the new ones under the stage's parents and passes each through Keep,
 * which prepares it and notes it for the next clearing. LateUpdate then moves the stage with the
 * camera and turns the listed nodes.
 */
#include "meta/ShopItemModelView.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/templates/FieldReader.h"
#include "platform/time/Time.h"
#include "util/LayerId.h"
#include "weapons/FirstPersonHand.h"
#include "weapons/WeaponBase.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponId.h"

namespace Project {

namespace {

void SetLayerRecursively(Platform::Node* node, int layer) {
  node->SetLayer(layer);
  for (size_t i = 0; i < node->ChildCount(); ++i) SetLayerRecursively(node->GetChild(i), layer);
}

// A preview is a picture: nothing of it may touch the world's physics.
void Freeze(Platform::Node* node) {
  for (Platform::Collider* collider : node->GetComponentsInChildren<Platform::Collider>(true))
    collider->SetEnabled(false);
  for (Platform::Rigidbody* body : node->GetComponentsInChildren<Platform::Rigidbody>(true)) {
    body->SetUseGravity(false);
    body->SetIsKinematic(true);
  }
}

}  // namespace

void ShopItemModelView::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRefList("_rotateTransforms", _rotateTransforms);
  fields.ReadRef("_stage", _stage);
  fields.ReadRef("_itemParent", _itemParent);
  fields.ReadRef("_arrowParent", _arrowParent);
  fields.Read("cameraOffset", _cameraOffset);
}

// Models are switched off before Destroy, so an old one does not show beside its replacement while
// it waits to be removed. Refs that are already empty are skipped.
void ShopItemModelView::ClearModels() {
  for (auto& ref : _modelObjs)
    if (Platform::Node* node = ref.Get()) {
      node->SetActive(false);
      Platform::Destroy(node);
    }
  _modelObjs.clear();
}

// Accepts null, so the result of a failed creation can be passed straight in.
void ShopItemModelView::Keep(Platform::Node* model) {
  if (!model) return;
  SetLayerRecursively(model, LayerId::MODEL_OVER_UI);
  Freeze(model);
  _modelObjs.emplace_back(model);
}

// The old models go first, so a missing parent leaves the preview empty and not showing the wrong
// item. A bracelet is shown on the hand last previewed here, which is hand 1 until another is
// chosen.
void ShopItemModelView::ChangeItem(ItemType itemType, int itemId) {
  ClearModels();
  PlaceInFrontOfCamera();
  Platform::Node* itemParent = _itemParent.Get();
  switch (itemType) {
    case ItemType::Bracelet: {
      if (!itemParent) return;
      Platform::Node* hand = FirstPersonHand::CreateHandObj(_handId, itemParent);
      Keep(hand);
      Platform::Node* foreArm = hand ? FirstPersonHand::FindChildRecursively(hand, "RightForeArm") : nullptr;
      if (Platform::Node* bracelet = foreArm ? FirstPersonHand::CreateBraceletObj(itemId, foreArm) : nullptr) {
        bracelet->SetLocalEulerAngles({0.0f, 0.8f, -83.5f});
        // Keep ran on the hand before the bracelet hung on it, so the bracelet needs its own call
        // to get the layer and lose its physics.
        Keep(bracelet);
      }
      break;
    }
    case ItemType::Arrow: {
      if (!_arrowParent.Get()) return;
      if (WeaponBase* arrow = WeaponFactory::CreateWeapon(WeaponId::ARROW_AND_BOW, itemId, nullptr, _arrowParent.Get()))
        Keep(arrow->GetNode());
      break;
    }
    default:
      _handId = itemId;
      if (itemParent) Keep(FirstPersonHand::CreateHandObj(itemId, itemParent));
      break;
  }
}

// The offset is turned by the camera's rotation, so it is measured along the camera's own axes.
// For an unrotated camera at (1, 2, 3), the default offset puts the stage at (1, 2.55, 5.2).
void ShopItemModelView::PlaceInFrontOfCamera() {
  Platform::Node* stage = _stage.Get();
  const Platform::Camera* camera = Platform::Camera::Main();
  if (!stage || !camera) return;
  const Platform::Node* eye = camera->GetNode();
  stage->SetPositionAndRotation(eye->Position() + eye->Rotation() * _cameraOffset, eye->Rotation());
}

void ShopItemModelView::LateUpdate() {
  PlaceInFrontOfCamera();
  // Scaled by the frame time: a frame of 0.05 seconds turns the nodes by 3 degrees.
  const float degrees = ROTATE_DEGREES_PER_SECOND * Platform::Time::DeltaTime();
  for (const auto& ref : _rotateTransforms)
    if (Platform::Node* node = ref.Get()) node->Rotate({0.0f, degrees, 0.0f});
}

}  // namespace Project
