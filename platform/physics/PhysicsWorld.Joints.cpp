// Joints in the simulation: built once both bodies exist, rebuilt when a body's centre of mass moves
// (its constraint frames are relative to it), always around the rest pose they were first built in.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/Node.h"
#include "platform/physics/BulletProxies.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace Platform {
namespace {

glm::vec3 UnitOr(const glm::vec3& v, const glm::vec3& fallback) {
  const float len = glm::length(v);
  return len > 1e-6f ? v / len : fallback;
}

// A frame whose first column is primary and second is as close to secondary as it can be.
glm::quat Basis(const glm::vec3& primary, const glm::vec3& secondary) {
  const glm::vec3 x = UnitOr(primary, {1, 0, 0});
  glm::vec3 y = secondary - x * glm::dot(secondary, x);
  if (glm::length(y) < 1e-4f) {
    const glm::vec3 other = std::abs(x.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    y = other - x * glm::dot(other, x);
  }
  y = glm::normalize(y);
  return glm::quat_cast(glm::mat3(x, y, glm::cross(x, y)));
}

// The joint's frame in its node's axes. Bullet's hinge turns about its frame's z axis, the character
// joint twists about x and swings about y and z.
glm::quat JointFrame(const Joint& j) {
  if (j.GetKind() == Joint::Kind::Hinge) {
    const glm::vec3 axis = UnitOr(j.Axis(), {1, 0, 0});
    const glm::quat q = Basis(axis, {0, 1, 0});  // x = axis
    // Turn it so that z carries the axis: columns (y, z, x) of q.
    const glm::mat3 m = glm::mat3_cast(q);
    return glm::quat_cast(glm::mat3(m[1], m[2], m[0]));
  }
  if (j.GetKind() == Joint::Kind::Character) return Basis(j.Axis(), static_cast<const CharacterJoint&>(j).SwingAxis());
  return glm::quat(1, 0, 0, 0);
}

float Radians(float degrees) { return glm::radians(degrees); }

}  // namespace

void PhysicsWorld::UpdateJoints() {
  for (auto& up : _joints) {
    JointProxy& j = *up;
    Joint& joint = *j.joint;
    Rigidbody* own = joint.GetNode()->GetComponent<Rigidbody>();
    BodyProxy* a = own ? own->_proxy : nullptr;
    Rigidbody* connected = joint.ConnectedBody();
    BodyProxy* b = connected ? connected->_proxy : nullptr;
    if (!a || (connected && !b) || a == b) {
      DestroyConstraint(j);  // waits until both bodies are live
      continue;
    }
    const bool current = j.constraint && j.a == a && j.b == b && j.revisionA == a->revision &&
                         (!b || j.revisionB == b->revision) && j.settingsVersion == joint._settingsVersion;
    if (current) continue;
    DestroyConstraint(j);
    j.a = a;
    j.b = b;
    BuildJoint(j);
  }
}

void PhysicsWorld::BuildJoint(JointProxy& j) {
  Joint& joint = *j.joint;
  BodyProxy& a = *j.a;
  const Node* nodeA = a.rb->GetNode();
  const int connectedId = j.b ? j.b->rb->GetInstanceID() : 0;
  if (!joint._restKnown || joint._restConnected != connectedId) {
    // The rest pose is the pose the bodies are in now.
    const glm::vec3 worldAnchor = nodeA->TransformPoint(joint.Anchor());
    const glm::quat frameLocal = JointFrame(joint);
    const glm::quat frameWorld = nodeA->Rotation() * frameLocal;
    joint._restAnchorA = glm::conjugate(nodeA->Rotation()) * (worldAnchor - nodeA->Position());
    joint._restFrameA = frameLocal;
    if (j.b) {
      const Node* nodeB = j.b->rb->GetNode();
      const glm::quat invB = glm::conjugate(nodeB->Rotation());
      joint._restAnchorB = invB * (worldAnchor - nodeB->Position());
      joint._restFrameB = invB * frameWorld;
    } else {
      joint._restAnchorB = worldAnchor;
      joint._restFrameB = frameWorld;
    }
    joint._restKnown = true;
    joint._restConnected = connectedId;
  }
  const btTransform frameA = ToBt(joint._restAnchorA - a.comLocal, joint._restFrameA);
  const btTransform frameB =
      j.b ? ToBt(joint._restAnchorB - j.b->comLocal, joint._restFrameB) : ToBt(joint._restAnchorB, joint._restFrameB);
  btRigidBody& bodyB = j.b ? *j.b->body : btTypedConstraint::getFixedBody();

  switch (joint.GetKind()) {
    case Joint::Kind::Fixed: j.constraint = std::make_unique<btFixedConstraint>(*a.body, bodyB, frameA, frameB); break;
    case Joint::Kind::Hinge: {
      const auto& hinge = static_cast<const HingeJoint&>(joint);
      auto c = std::make_unique<btHingeConstraint>(*a.body, bodyB, frameA, frameB, false);
      if (hinge.UseLimits()) c->setLimit(Radians(hinge.MinLimit()), Radians(hinge.MaxLimit()));
      j.constraint = std::move(c);
      break;
    }
    case Joint::Kind::Character: {
      const auto& cj = static_cast<const CharacterJoint&>(joint);
      auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*a.body, bodyB, frameA, frameB, RO_XYZ);
      c->setLinearLowerLimit(btVector3(0, 0, 0));
      c->setLinearUpperLimit(btVector3(0, 0, 0));
      // The middle axis of an x-y-z order cannot reach a right angle.
      const float swing1 = Radians(std::clamp(cj.Swing1Limit(), 0.0f, 85.0f));
      const float swing2 = Radians(std::clamp(cj.Swing2Limit(), 0.0f, 180.0f));
      const float low = Radians(std::clamp(std::min(cj.LowTwistLimit(), cj.HighTwistLimit()), -180.0f, 180.0f));
      const float high = Radians(std::clamp(std::max(cj.LowTwistLimit(), cj.HighTwistLimit()), -180.0f, 180.0f));
      c->setAngularLowerLimit(btVector3(low, -swing1, -swing2));
      c->setAngularUpperLimit(btVector3(high, swing1, swing2));
      j.constraint = std::move(c);
      break;
    }
  }
  // Limbs of a ragdoll need more solver passes than loose boxes to keep from stretching.
  j.constraint->setOverrideNumSolverIterations(20);
  _world->addConstraint(j.constraint.get(), !joint.EnableCollision());
  j.revisionA = a.revision;
  j.revisionB = j.b ? j.b->revision : 0;
  j.settingsVersion = joint._settingsVersion;
}

void PhysicsWorld::DestroyConstraint(JointProxy& j) {
  if (!j.constraint) return;
  _world->removeConstraint(j.constraint.get());
  j.constraint.reset();
}

void PhysicsWorld::DropJointsOf(BodyProxy& b) {
  for (auto& j : _joints)
    if (j->a == &b || j->b == &b) {
      DestroyConstraint(*j);
      j->a = j->b = nullptr;
    }
}

}  // namespace Platform
