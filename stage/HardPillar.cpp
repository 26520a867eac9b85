// Placeholder bodies: replaced by the real ones.
#include "stage/HardPillar.h"

namespace Project {

void HardPillar::Initialize() {}
void HardPillar::InitializeByParent(Platform::Node* parentObj) { (void)parentObj; }
void HardPillar::DetachFromParent() {}
void HardPillar::SetStageEventCallback(StageMeshEventCallback callback) { (void)callback; }
void HardPillar::UnsetStageEventCallback() {}
void HardPillar::AddExplosionForce(const glm::vec3& explosionPosition, float explosionForce, float explosionRadius) {
  (void)explosionPosition;
  (void)explosionForce;
  (void)explosionRadius;
}

}  // namespace Project
