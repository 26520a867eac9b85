// Placeholder bodies: replaced by the real ones.
#include "stage/Hostage.h"

namespace Project {

void Hostage::ReadFields(Platform::FieldReader& fields) { (void)fields; }
void Hostage::Initialize() {}
void Hostage::OnAppear() {}
void Hostage::Beat(Platform::Rigidbody* targetRigidBody) { (void)targetRigidBody; }
void Hostage::PlayWinAnimation() {}
Character* Hostage::GetCharacter() const { return nullptr; }

}  // namespace Project
