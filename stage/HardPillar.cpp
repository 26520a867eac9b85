/*
 * Collects the rigid bodies under the pillar, switches them between held and free, and turns their
 * contacts into stage events. A pillar under a parachute is held kinematic until DetachFromParent,
 * and blasts pass it by meanwhile. Contacts go through RaiseFallingContact to whichever callback
 * is set at that moment.
 */
#include "stage/HardPillar.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "vorn/util/CollisionListener.h"

namespace Project {

void HardPillar::Initialize() {
  // The base InitializeByParent calls this before it records the parent, so the first call of a
  // carried pillar still gathers; calls made while it is carried do nothing.
  if (HasParentComponent()) return;
  GatherRigidBodies();
}

void HardPillar::InitializeByParent(Platform::Node* parentObj) {
  ObstacleBase::InitializeByParent(parentObj);
  GatherRigidBodies();
  // It rides the parachute until the parachute lets go.
  for (const auto& body : _rigidBodies)
    if (body) body->SetIsKinematic(true);
}

void HardPillar::DetachFromParent() {
  ObstacleBase::DetachFromParent();
  for (const auto& body : _rigidBodies)
    if (body) body->SetIsKinematic(false);
}

void HardPillar::SetStageEventCallback(StageMeshEventCallback callback) {
  _onStageMeshEventCallback = std::move(callback);
}

void HardPillar::UnsetStageEventCallback() { _onStageMeshEventCallback = nullptr; }

void HardPillar::AddExplosionForce(const glm::vec3& explosionPosition, float explosionForce, float explosionRadius) {
  if (explosionForce <= 0.0f || HasParentComponent() || !HasRigidBody()) return;
  for (const auto& body : _rigidBodies) {
    if (!body) continue;
    // A kinematic body ignores forces, so it has to be freed before the push.
    body->SetIsKinematic(false);
    body->AddExplosionForce(explosionForce, explosionPosition, explosionRadius);
  }
}

void HardPillar::GatherRigidBodies() {
  std::vector<Platform::Rigidbody*> bodies;
  GetNode()->GetComponentsInChildren(bodies);
  _rigidBodies.assign(bodies.begin(), bodies.end());
  Vorn::CollisionListener::Param param;
  // The callback is read from the pillar at contact time, so one set after the listeners were
  // attached still works, and the Ref makes a contact after the pillar's destruction harmless.
  param.collisionEnterCallback = [self = Platform::Ref<HardPillar>(this)](Vorn::CollisionListener*,
                                                                          const Platform::Collision& collision) {
    if (self) self->RaiseFallingContact(self->_onStageMeshEventCallback, collision.GetNode());
  };
  for (Platform::Rigidbody* body : bodies) {
    // Gathering runs twice for a carried pillar, once through Initialize and once directly; the
    // list of nodes keeps the second pass from attaching another listener.
    Platform::Node* node = body->GetNode();
    if (std::find(_listenedNodes.begin(), _listenedNodes.end(), Platform::Ref<Platform::Node>(node)) !=
        _listenedNodes.end())
      continue;
    Vorn::CollisionListener::AttachToObject(node, param);
    _listenedNodes.emplace_back(node);
  }
}

}  // namespace Project
