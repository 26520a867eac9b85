// Placeholder bodies: replaced by the real ones.
#include "weapons/Explosion.h"

namespace Project {

Explosion* Explosion::Create(Platform::Node* parent, const glm::vec3& worldPosition, float radius, float force,
                             StageMeshEventCallback onStageMeshEventCallback) {
  (void)parent;
  (void)worldPosition;
  (void)radius;
  (void)force;
  (void)onStageMeshEventCallback;
  return nullptr;
}
void Explosion::Initialize(float radius, float force, StageMeshEventCallback onStageMeshEventCallback) {
  (void)radius;
  (void)force;
  (void)onStageMeshEventCallback;
}
void Explosion::OnTriggerEnter(Platform::Collider* other) { (void)other; }

}  // namespace Project
