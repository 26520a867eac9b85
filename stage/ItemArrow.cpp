/*
 * Shows arrow models at the authored places, spins them together by turning the parent node, and
 * reports the first touch by the player before destroying itself. A skin change reaches the models
 * only when OnAppear rebuilds them.
 */
#include "stage/ItemArrow.h"

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/physics/Collider.h"
#include "platform/templates/FieldReader.h"
#include "platform/time/Time.h"
#include "util/LayerId.h"
#include "weapons/WeaponBase.h"
#include "weapons/WeaponFactory.h"

namespace Project {

void ItemArrow::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRefList("_arrowTransforms", _arrowTransforms);
  fields.Read("_sectionId", _sectionId, Platform::AtLeast(0));
  fields.Read("_skinId", _skinId, Platform::AtLeast(1));
}

void ItemArrow::OnAppear() {
  // Showing the item again replaces the earlier models instead of stacking new ones on them.
  for (const auto& arrow : _arrowObjs)
    if (arrow) Platform::Destroy(arrow.Get());
  _arrowObjs.clear();
  for (size_t i = 0; i < _arrowTransforms.size(); ++i) {
    Platform::Node* place = _arrowTransforms[i].Get();
    if (!place) {
      Platform::Log::Warningf("ItemArrow {}: arrow place {} is missing; no arrow shown there.", GetNode()->PathName(),
                              i);
      continue;
    }
    if (WeaponBase* arrow = WeaponFactory::CreateWeapon(ARROW_WEAPON_ID, _skinId, nullptr, place))
      _arrowObjs.emplace_back(arrow->GetNode());
  }
}

// Scaled by frame time: at 60 frames a second each frame turns it 1.5 degrees.
void ItemArrow::Update() { GetNode()->Rotate({0.0f, SPIN_DEGREES_PER_SECOND * Platform::Time::DeltaTime(), 0.0f}); }

void ItemArrow::OnTriggerEnter(Platform::Collider* other) {
  if (_isPickedUp || !other || other->GetNode()->Layer() != LayerId::PLAYER) return;
  // Set before the callback runs, so a second player collider entering cannot report the pick-up
  // again.
  _isPickedUp = true;
  // The callback is moved to a local so that it may set or unset the member, or destroy this item,
  // without destroying the function being run; the Ref below then tells whether the item still
  // exists.
  ItemGetEventCallback callback = std::move(_onItemGetEventCallback);
  _onItemGetEventCallback = nullptr;
  const Platform::Ref<ItemArrow> self(this);
  if (callback) callback(this);
  if (self) Platform::Destroy(GetNode());
}

}  // namespace Project
