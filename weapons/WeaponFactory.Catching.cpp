#include "weapons/WeaponFactory.h"

#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "weapons/WeaponBase.h"
#include "weapons/WeaponId.h"

namespace Project {
namespace {

// A caught arrow is held along its shaft: its origin goes this far back from the hand against the
// way it points.
constexpr float ARROW_CATCH_BACK_OFFSET = 0.75f;
// A shuriken is smaller than the fist that closes on it: held at the mount it vanished behind the
// knuckles. It sits up on the fist between thumb and finger instead, towards the eye (the mount's
// frame of the hand models, whose parts are scaled 1.8).
constexpr glm::vec3 SHURIKEN_HELD_OFFSET{0.083f, -0.021f, 0.019f};

}  // namespace

void WeaponFactory::ExecutePositionAdjustOnCatching(WeaponBase* weapon, Platform::Node* parent) {
  if (!weapon || !parent) {
    Platform::Log::Warning(weapon ? "WeaponFactory: a caught weapon has no hand to go to; it stays where it is"
                                  : "WeaponFactory: asked to put no weapon into a hand");
    return;
  }
  Platform::Node* node = weapon->GetNode();
  if (weapon->GetWeaponId() == WeaponId::ARROW_AND_BOW) {
    node->SetPosition(parent->Position() - ARROW_CATCH_BACK_OFFSET * node->Forward());
    node->SetParent(parent, true);
  } else {
    node->SetParent(parent, false);
    node->SetLocalPosition(weapon->GetWeaponId() == WeaponId::SHURIKEN ? SHURIKEN_HELD_OFFSET : glm::vec3(0.0f));
  }
  if (weapon->CatchScale() > 0.0f) node->SetLocalScale(glm::vec3(weapon->CatchScale()));
}

}  // namespace Project
