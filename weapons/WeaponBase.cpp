// Placeholder bodies: replaced by the real ones.
#include "weapons/WeaponBase.h"

namespace Project {

void WeaponBase::ReadFields(Platform::FieldReader& fields) { (void)fields; }
void WeaponBase::Initialize(int weaponId, Character* character) {
  (void)weaponId;
  (void)character;
}
void WeaponBase::SetDurationToPlayer(float durationToPlayer, float distanceToPlayer) {
  (void)durationToPlayer;
  (void)distanceToPlayer;
}
void WeaponBase::UpdateTimeLeftToPlayer(float localDeltaTime) { (void)localDeltaTime; }
Character* WeaponBase::GetCharacter() const { return nullptr; }

}  // namespace Project
