// Bringing the simulation in line with the nodes before a step, and the nodes in line with the
// dynamic bodies after it.
#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/physics/BulletProxies.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace Platform {
namespace {

// How far a collider must move inside its body (metres; quaternion dot below 1) to count as moved.
constexpr float CHILD_MOVE_EPSILON = 1e-4f;
constexpr float CHILD_TURN_EPSILON = 1e-6f;

void WarnNotFinite(const Node* node) {
  Log::Warningf("'{}' has a position or rotation that is not a finite number; physics leaves it where it was.",
                node->PathName());
}

// A solid collider inside a body has no collision object, so its stored info may be unset or out
// of date; it is built from the owner and layer instead. Triggers get an object of their own,
// hence the false.
ObjectInfo InfoOf(const ColliderProxy& p) {
  if (p.object) return p.info;
  return ObjectInfo{nullptr, p.owner, LayerBit(p.layer), false};
}

}  // namespace

// Colliders go first: they raise childPosesDirty, which SyncBody then acts on.
void PhysicsWorld::SyncFromNodes() {
  for (auto& p : _colliders) SyncCollider(*p);
  for (auto& b : _bodies) SyncBody(*b);
}

// Changes that need a new owner, shape or layer only raise _structureDirty, which the second
// EnsureStructure of a step acts on; a plain move is applied here.
void PhysicsWorld::SyncCollider(ColliderProxy& p) {
  Collider* c = p.collider;
  const Node* node = c->GetNode();
  // Tested ahead of the early return, which looks only at transform and field versions.
  if (node->Layer() != p.layer) _structureDirty = true;
  const uint32_t version = node->TransformVersion();
  if (version == p.nodeVersion && c->_fieldsVersion == p.fieldsVersion) return;
  p.nodeVersion = version;
  p.fieldsVersion = c->_fieldsVersion;
  // A node moved under another body (or out from under one) changes which body it belongs to.
  if (FindOwner(c) != p.owner) {
    _structureDirty = true;
    return;
  }
  const ColliderShape& s = c->WorldShape();
  if (!(ShapeDims::Of(s) == p.dims)) {
    _structureDirty = true;
    return;
  }
  if (p.object) {
    if (!Finite(s.center) || !Finite(s.rotation)) {
      WarnNotFinite(node);
      return;
    }
    p.object->setWorldTransform(ToBt(s.center, s.rotation));
    if (p.objectInWorld) {
      _world->updateSingleAabb(p.object.get());
    } else {
      // An object held back for a broken pose joins the world here, once its pose is finite.
      _world->addCollisionObject(p.object.get(), 1, -1);
      p.objectInWorld = true;
    }
  }
  if (p.owner && !p.isTrigger) p.owner->childPosesDirty = true;
}

void PhysicsWorld::UpdateChildPoses(BodyProxy& b) {
  b.childPosesDirty = false;
  const Node* node = b.rb->GetNode();
  const glm::vec3 pos = node->Position();
  const glm::quat inv = glm::conjugate(node->Rotation());
  bool changed = false;
  for (ColliderProxy* m : b.members) {
    if (m->childIndex < 0) continue;
    const ColliderShape& s = m->collider->WorldShape();
    const glm::vec3 cp = inv * (s.center - pos) - b.comLocal;
    const glm::quat cr = inv * s.rotation;
    // The write-back of a dynamic body moves its children's nodes every step without moving them
    // inside the body: only a real change is worth touching the compound for. The pose read back
    // through the node's matrices wobbles by float rounding (about 1e-5 m a few metres from the
    // origin, a rotation off by more than float's resolution near 1); taking that for a change woke
    // every limb of a ragdoll each step, so a body at rest never slept.
    if (glm::distance(cp, m->childPosition) < CHILD_MOVE_EPSILON &&
        std::fabs(glm::dot(cr, m->childRotation)) > 1.0f - CHILD_TURN_EPSILON)
      continue;
    if (!Finite(cp) || !Finite(cr)) continue;
    m->childPosition = cp;
    m->childRotation = cr;
    b.compound->updateChildTransform(m->childIndex, ToBt(cp, cr), false);
    changed = true;
  }
  if (!changed) return;
  b.compound->recalculateLocalAabb();
  if (!b.kinematic) b.body->activate(true);
  if (b.inWorld) _world->updateSingleAabb(b.body.get());
}

// Bullet's body origin is the centre of mass, not the node: with comLocal (0, 1, 0), an unrotated
// node at (5, 0, 0) puts the body at (5, 1, 0).
void PhysicsWorld::SetBodyPose(BodyProxy& b, const glm::vec3& nodePosition, const glm::quat& nodeRotation,
                               bool teleport) {
  if (!Finite(nodePosition) || !Finite(nodeRotation)) {
    WarnNotFinite(b.rb->GetNode());
    return;
  }
  const btTransform pose = ToBt(nodePosition + nodeRotation * b.comLocal, nodeRotation);
  b.body->setWorldTransform(pose);
  // Bullet derives a kinematic body's velocity from the gap between these two transforms. Setting
  // both makes a teleport carry no velocity; setting one makes the body push what it meets.
  if (teleport) b.body->setInterpolationWorldTransform(pose);
  if (!b.kinematic) b.body->activate(true);
  if (b.inWorld) _world->updateSingleAabb(b.body.get());
}

void PhysicsWorld::PlaceBody(BodyProxy& b, bool teleport) {
  const Node* node = b.rb->GetNode();
  SetBodyPose(b, node->Position(), node->Rotation(), teleport);
}

void PhysicsWorld::SyncBody(BodyProxy& b) {
  const Node* node = b.rb->GetNode();
  if (b.childPosesDirty) UpdateChildPoses(b);
  b.preStepVelocity = ToGlm(b.body->getLinearVelocity());
  const uint32_t version = node->TransformVersion();
  if (b.hasMovePosition || b.hasMoveRotation) {
    // A requested move wins over the node's own pose, and the half not requested comes from the
    // node.
    const glm::vec3 pos = b.hasMovePosition ? b.movePosition : node->Position();
    const glm::quat rot = b.hasMoveRotation ? b.moveRotation : node->Rotation();
    SetBodyPose(b, pos, rot, !b.kinematic || b.teleport);
  } else if (version != b.nodeVersion || b.teleport) {
    // Moving a dynamic body's node places it; a kinematic body travels there.
    PlaceBody(b, !b.kinematic || b.teleport);
  }
  b.nodeVersion = version;
  b.teleport = false;
  // Read after placement, so the motion measured by SweepFastDynamics covers the step alone and
  // not a teleport.
  const btTransform& start = b.body->getWorldTransform();
  b.stepStartCom = ToGlm(start.getOrigin());
  b.stepStartRotation = ToGlm(start.getRotation());
}

void PhysicsWorld::WriteBackToNodes() {
  for (BodyProxy* b : _bodiesByDepth) {
    Node* node = b->rb->GetNode();
    const bool moved = b->hasMovePosition || b->hasMoveRotation;
    if (b->kinematic) {
      // Without a move request the node already holds the kinematic pose, so there is nothing to
      // write.
      if (moved) {
        node->SetPositionAndRotation(b->hasMovePosition ? b->movePosition : node->Position(),
                                     b->hasMoveRotation ? b->moveRotation : node->Rotation());
        // Recording the version after the write keeps the next SyncBody from taking it for a move
        // by someone else.
        b->nodeVersion = node->TransformVersion();
      }
    } else if (b->inWorld && b->body->isActive()) {
      const btTransform& t = b->body->getWorldTransform();
      const glm::quat rot = glm::normalize(ToGlm(t.getRotation()));
      // Inverse of SetBodyPose: an unrotated body at (5, 1, 0) with comLocal (0, 1, 0) gives a
      // node at (5, 0, 0).
      const glm::vec3 pos = ToGlm(t.getOrigin()) - rot * b->comLocal;
      if (Finite(pos) && Finite(rot)) {
        node->SetPositionAndRotation(pos, rot);
        b->nodeVersion = node->TransformVersion();
      } else {
        // A blown-up simulation must not poison the scene: put the body back where its node is.
        Log::Warningf("The body of '{}' left the simulation's range; it was stopped where its node is.",
                      node->PathName());
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        PlaceBody(*b, true);
      }
    }
    b->hasMovePosition = b->hasMoveRotation = false;
  }
}

// Runs between the simulation and the write-back, so nodes receive the shortened pose. The
// earliest hit of any solid part limits the whole body.
void PhysicsWorld::SweepFastDynamics() {
  for (auto& up : _bodies) {
    BodyProxy& b = *up;
    if (b.kinematic || b.rb->_detection == CollisionDetectionMode::Discrete || !b.inWorld || !b.body->isActive())
      continue;
    const btTransform now = b.body->getWorldTransform();
    const glm::vec3 nowCom = ToGlm(now.getOrigin());
    const glm::quat nowRot = ToGlm(now.getRotation());
    const glm::vec3 motion = nowCom - b.stepStartCom;
    const float travelled = glm::length(motion);
    // Written as a negation so that a NaN distance is skipped as well.
    if (!(travelled > b.sweepThreshold)) continue;
    // Each part is swept as the largest sphere it holds, against what cannot get out of the way.
    float first = 1.0f;
    for (ColliderProxy* m : b.members) {
      if (m->isTrigger) continue;
      const glm::vec3 from = b.stepStartCom + b.stepStartRotation * m->childPosition;
      const glm::vec3 to = nowCom + nowRot * m->childPosition;
      const float length = glm::distance(from, to);
      if (length < 1e-6f) continue;
      const glm::vec3 dir = (to - from) / length;
      const float radius = m->collider->WorldShape().MinHalfThickness();
      const Bounds swath =
          Bounds::FromMinMax(glm::min(from, to) - glm::vec3(radius), glm::max(from, to) + glm::vec3(radius));
      for (auto& other : _colliders) {
        ColliderProxy& q = *other;
        if (q.owner == &b || q.isTrigger || !(q.owner || q.object)) continue;
        if (q.owner && !q.owner->kinematic) continue;  // a moving partner is the solver's business
        if (!PairAllowed(b.info, InfoOf(q))) continue;
        const ColliderShape& target = q.collider->WorldShape();
        if (!swath.Intersects(target.bounds)) continue;
        float t = 0.0f;
        glm::vec3 point, normal;
        // Touching at the start is an ordinary contact, already in the solver's hands.
        if (target.SphereCast(from, radius, dir, length, t, point, normal) && t > 0.0f)
          first = std::min(first, t / length);
      }
    }
    if (first >= 1.0f) continue;
    // Stop just short of the hit; the next step's contact takes the speed away.
    const float back = std::min(first, 0.005f / travelled);
    // With 2 units travelled and a hit at 0.25, back is 0.0025 and the body stops at fraction
    // 0.2475, 0.005 units short. The rotation of the full step is kept.
    const btTransform clamped(now.getBasis(), ToBt(b.stepStartCom + motion * (first - back)));
    b.body->setWorldTransform(clamped);
    b.body->setInterpolationWorldTransform(clamped);
    _world->updateSingleAabb(b.body.get());
  }
}

// Reports trigger touches that a fast kinematic body passed between two steps. It reads node
// poses, so it follows WriteBackToNodes, and it adds its touches before EndStep runs.
void PhysicsWorld::SweepFastKinematics() {
  for (auto& up : _bodies) {
    BodyProxy& b = *up;
    if (!b.kinematic || b.rb->_detection == CollisionDetectionMode::Discrete) continue;
    for (ColliderProxy* m : b.members) {
      const ColliderShape& shape = m->collider->WorldShape();
      const glm::vec3 from = m->lastCenter;
      const bool swept = m->hasLastCenter;
      // Stored before the early exits, so the next sweep starts from here even when this one is
      // skipped. A first step or a detach leaves nothing to sweep from.
      m->lastCenter = shape.center;
      m->hasLastCenter = true;
      if (!swept) continue;
      const glm::vec3 delta = shape.center - from;
      const float distance = glm::length(delta);
      const float radius = shape.MinHalfThickness();
      // A step shorter than the collider's own half-thickness cannot have jumped over anything the
      // overlap test would miss.
      if (!(distance > radius)) continue;
      const glm::vec3 dir = delta / distance;
      const Bounds swath = Bounds::FromMinMax(glm::min(from, shape.center) - glm::vec3(radius),
                                              glm::max(from, shape.center) + glm::vec3(radius));
      const ObjectInfo mine = InfoOf(*m);
      for (auto& other : _colliders) {
        ColliderProxy& q = *other;
        // One side must be a trigger: a solid pair gets no swept touch.
        if (&q == m || q.owner == &b || !(m->isTrigger || q.isTrigger)) continue;
        if (!(q.owner || q.object)) continue;
        if (!PairAllowed(mine, InfoOf(q))) continue;
        const ColliderShape& target = q.collider->WorldShape();
        if (!swath.Intersects(target.bounds)) continue;
        float t = 0.0f;
        glm::vec3 point, normal;
        // Unlike the dynamic sweep, a hit at distance zero counts too.
        if (target.SphereCast(from, radius, dir, distance, t, point, normal)) _contacts->AddSweptTouch(*m, q);
      }
    }
  }
}

}  // namespace Platform
