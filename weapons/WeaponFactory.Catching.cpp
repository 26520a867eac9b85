// Placeholder bodies: replaced by the real ones.
#include "weapons/WeaponFactory.h"

namespace Project {

void WeaponFactory::ExecutePositionAdjustOnCatching(WeaponBase* weapon, Platform::Node* parent) {
  (void)weapon;
  (void)parent;
}

}  // namespace Project
