#pragma once
// The record a solid contact hands to OnCollisionEnter/Stay/Exit, seen from the receiving side.
#include <array>
#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Platform {

struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};   // points from the other collider towards this one
  float separation = 0.0f;  // negative while the two overlap
};

struct Collision {
  static constexpr int MAX_CONTACTS = 8;

  Ref<Collider> collider;      // the other collider; empty on the exit of one that was destroyed
  Ref<Rigidbody> rigidbody;    // the other collider's body, empty for a static collider
  Ref<Collider> thisCollider;  // the receiving side's own collider
  // This side's velocity minus the other's, before the step resolved the contact: its length is how
  // hard the two met.
  glm::vec3 relativeVelocity{0.0f};
  // The total impulse the step applied to this side to keep the two apart.
  glm::vec3 impulse{0.0f};
  int contactCount = 0;  // 0 on exit
  std::array<ContactPoint, MAX_CONTACTS> contacts{};

  const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
  Node* GetNode() const {
    const Collider* c = collider.Get();
    return c ? c->GetNode() : nullptr;
  }
};

}  // namespace Platform
