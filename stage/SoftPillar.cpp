// Placeholder bodies: replaced by the real ones.
#include "stage/SoftPillar.h"

namespace Project {

void SoftPillar::SetStageEventCallback(StageMeshEventCallback callback) { (void)callback; }
void SoftPillar::UnsetStageEventCallback() {}
void SoftPillar::OnTriggerEnter(Platform::Collider* other) { (void)other; }
void SoftPillar::OnCollisionEnter(const Platform::Collision& collision) { (void)collision; }
void SoftPillar::Crash() {}

}  // namespace Project
