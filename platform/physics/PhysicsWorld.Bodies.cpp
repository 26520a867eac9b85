// A body's settings in the simulation: its mass and inertia from its colliders, its shape, damping,
// freeze flags, the kinematic and gravity switches.
#include <algorithm>
#include <cmath>
#include <glm/mat3x3.hpp>

#include "platform/core/Node.h"
#include "platform/physics/BulletProxies.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace Platform {

// Turns a Rigidbody's settings and colliders into Bullet state. RebuildBody takes the body out of
// the world, refills its compound through UpdateMassProperties, then applies settings, places the
// body and adds it back. That order matters: ApplyKinematic, the last step of ApplyBodySettings,
// reads localInertia, and placing the body needs comLocal. ApplyGravityFlag runs again whenever a
// body enters the world.
void PhysicsWorld::UpdateMassProperties(BodyProxy& b) {
  const Node* node = b.rb->GetNode();
  const glm::vec3 pos = node->Position();
  const glm::quat inv = glm::conjugate(node->Rotation());
  float totalVolume = 0.0f;
  glm::vec3 com(0.0f);
  for (ColliderProxy* m : b.members) {
    if (m->isTrigger) continue;
    const ColliderShape& s = m->collider->WorldShape();
    // The floor lets a flat collider still count; std::max returns a NaN volume unchanged, so the
    // check below catches it.
    const float v = std::max(s.Volume(), 1e-9f);
    if (!Finite(s.center) || !std::isfinite(v)) continue;
    // Weighted by volume: parts of volume 1 at x = 0 and 3 at x = 4 give 12 / 4 = 3.
    com += (inv * (s.center - pos)) * v;
    totalVolume += v;
  }
  com = totalVolume > 0.0f && Finite(com) ? com / totalVolume : glm::vec3(0.0f);
  b.comLocal = com;

  const float mass = std::max(b.rb->_mass, MIN_MASS);
  glm::vec3 inertia(0.0f);
  int child = 0;
  for (ColliderProxy* m : b.members) {
    if (m->isTrigger) continue;
    const ColliderShape& s = m->collider->WorldShape();
    const glm::vec3 local = inv * (s.center - pos);
    const glm::quat rot = inv * s.rotation;
    const bool sound = Finite(local) && Finite(rot);
    // A part with a broken pose still becomes a child, at the centre and without mass, so
    // childIndex keeps matching the compound's order.
    m->childPosition = sound ? local - com : glm::vec3(0.0f);
    m->childRotation = sound ? rot : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    m->childIndex = child++;
    b.compound->addChildShape(ToBt(m->childPosition, m->childRotation), m->shape.get());

    // Each part's own inertia turned into the body's axes, plus its offset from the centre of mass.
    float mi = totalVolume > 0.0f ? mass * std::max(s.Volume(), 1e-9f) / totalVolume : 0.0f;
    if (!sound || !std::isfinite(mi)) mi = 0.0f;
    btVector3 li;
    m->shape->calculateLocalInertia(mi, li);
    const glm::mat3 r = glm::mat3_cast(m->childRotation);
    // Keeps only the diagonal of the rotated tensor: a quarter turn about z makes (1, 2, 3) into
    // (2, 1, 3).
    for (int a = 0; a < 3; ++a)
      for (int j = 0; j < 3; ++j) inertia[a] += r[j][a] * r[j][a] * li[j];
    const glm::vec3 d = m->childPosition;
    // Parallel axis theorem: a 2 kg part at (3, 0, 0) adds (0, 18, 18).
    inertia += mi * glm::vec3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y);
  }
  if (child == 0) inertia = glm::vec3(mass * 0.1667f);
  // Bullet reads a zero inertia as infinite, which would lock that axis.
  b.localInertia = glm::max(inertia, glm::vec3(1e-6f));
}

void PhysicsWorld::RebuildBody(BodyProxy& b) {
  RemoveBodyFromWorld(b);
  ClearCompound(b);
  // Attach order varies, so sorting by ID keeps child indices and summation order repeatable.
  std::sort(b.members.begin(), b.members.end(), [](const ColliderProxy* x, const ColliderProxy* y) {
    return x->collider->GetInstanceID() < y->collider->GetInstanceID();
  });
  UpdateMassProperties(b);
  uint32_t bits = 0;
  for (ColliderProxy* m : b.members)
    if (!m->isTrigger) bits |= LayerBit(m->layer);
  b.info.layerBits = bits ? bits : LayerBit(b.rb->GetNode()->Layer());
  b.body->setCollisionShape(b.compound.get());
  ApplyBodySettings(b);
  PlaceBody(b, true);
  // Without this the next SyncBody would take the node as moved and place the body again.
  b.nodeVersion = b.rb->GetNode()->TransformVersion();
  b.needsRebuild = false;
  b.childPosesDirty = false;
  ++b.revision;
  AddBodyToWorld(b);
}

void PhysicsWorld::ApplyBodySettings(BodyProxy& b) {
  const Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  // Bullet keeps (1 - damping)^dt of the speed, so this yields exp(-drag * dt): drag 1 leaves
  // about 37% after a second.
  const auto damping = [](float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); };
  body.setDamping(damping(rb._drag), damping(rb._angularDrag));
  const int c = rb._constraints;
  using namespace RigidbodyConstraints;
  body.setLinearFactor(
      btVector3((c & FREEZE_POSITION_X) ? 0 : 1, (c & FREEZE_POSITION_Y) ? 0 : 1, (c & FREEZE_POSITION_Z) ? 0 : 1));
  body.setAngularFactor(
      btVector3((c & FREEZE_ROTATION_X) ? 0 : 1, (c & FREEZE_ROTATION_Y) ? 0 : 1, (c & FREEZE_ROTATION_Z) ? 0 : 1));
  // Bullet sweeps only single convex shapes and every body here is a compound: the sweep is ours
  // (SweepFastDynamics). It starts when a step moves the body by more than half its thinnest side.
  float thin = 0.1f;
  if (b.compound->getNumChildShapes() > 0) {
    btVector3 mn, mx;
    b.compound->getAabb(btTransform::getIdentity(), mn, mx);
    const btVector3 size = mx - mn;
    // A body 0.2 thick on its thinnest side gets a threshold of 0.1.
    thin = std::max(0.01f, size[size.minAxis()]);
  }
  b.sweepThreshold = 0.5f * thin;
  body.setSleepingThresholds(SLEEP_LINEAR_SPEED, SLEEP_ANGULAR_SPEED);
  ApplyKinematic(b);
}

void PhysicsWorld::ApplyKinematic(BodyProxy& b) {
  btRigidBody& body = *b.body;
  const bool kinematic = b.rb->_isKinematic;
  // Register seeds b.kinematic with the opposite value, so the first call always counts as a
  // change.
  const bool changed = kinematic != b.kinematic;
  b.kinematic = kinematic;
  int flags = body.getCollisionFlags();
  if (kinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
    if (changed) {
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    }
  } else {
    flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setMassProps(std::max(b.rb->_mass, MIN_MASS), ToBt(b.localInertia));
    if (changed) {
      // Plain setActivationState cannot leave DISABLE_DEACTIVATION, so the state is forced.
      body.forceActivationState(ACTIVE_TAG);
      body.activate(true);
    }
  }
  // setMassProps changes only the local inertia; this refreshes the world-space one.
  body.updateInertiaTensor();
  if (!changed) return;
  // A body not yet in the world skips this, so the velocity Register restored survives.
  if (!kinematic && b.inWorld) {
    // Becoming a ragdoll: start from where the animation left the node, at rest.
    PlaceBody(b, true);
    b.nodeVersion = b.rb->GetNode()->TransformVersion();
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  }
  // What this body may touch changed: let the filter look at its pairs again.
  if (b.inWorld) {
    RemoveBodyFromWorld(b);
    AddBodyToWorld(b);
  }
  for (ColliderProxy* m : b.members) RefilterObject(*m);
}

void PhysicsWorld::ApplyGravityFlag(BodyProxy& b) {
  btRigidBody& body = *b.body;
  int flags = body.getFlags();
  if (b.rb->_useGravity) {
    body.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(ToBt(Settings().gravity));
  } else {
    body.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
}

void PhysicsWorld::PrepareBody(BodyProxy& b) {
  EnsureStructure();
  // Tested after EnsureStructure, since a rebuild there already places the body and updates
  // nodeVersion.
  if (b.rb->GetNode()->TransformVersion() != b.nodeVersion) SyncBody(b);
}

void PhysicsWorld::SettingsChanged() {
  _world->setGravity(ToBt(Settings().gravity));
  // Bullet's setGravity passes over sleeping bodies and those outside the world, so each body is
  // set here too.
  for (auto& b : _bodies) ApplyGravityFlag(*b);
}

}  // namespace Platform
