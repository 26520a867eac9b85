#pragma once
// What a ray or sphere cast found. The collider and body are weak references, so a hit kept in a
// buffer from an earlier frame reads as empty once its target is destroyed.
#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Platform {

struct RaycastHit {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // the body the collider belongs to, empty for a static collider
  glm::vec3 point{0.0f};     // on the collider's surface
  glm::vec3 normal{0.0f};    // of that surface, pointing back at the caster
  float distance = 0.0f;     // along the cast; for a sphere cast, how far the sphere's centre travelled

  Node* GetNode() const {
    const Collider* c = collider.Get();
    return c ? c->GetNode() : nullptr;
  }
};

}  // namespace Platform
