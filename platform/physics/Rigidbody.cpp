/*
 * Forwards a body's settings, velocities and forces to its Bullet body through _proxy. Without a
 * proxy there is no body to act on: settings and velocities stay in the fields, moves go straight
 * to the node and forces are dropped. Setters store the value first and then ask the PhysicsWorld
 * to apply it. Calls that depend on the centre of mass or inertia go through PrepareBody first,
 * because structural changes are resolved late. Degrees become radians, and back, at the Bullet
 * boundary.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/physics/BulletProxies.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/templates/FieldReader.h"

namespace Platform {
namespace {

// Dereferences the current world unchecked, so call it only behind a _proxy test.
PhysicsWorld& TheWorld() { return *PhysicsWorld::Instance(); }

// A broken number handed to a body would poison the whole simulation island it sits in.
bool Usable(const Rigidbody& rb, const glm::vec3& v, const char* what) {
  // NaN and both infinities fail here; callers then return before touching the body or the stored
  // fields.
  if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
  Log::Warningf("Rigidbody on '{}': {} is not a finite number; ignored.", rb.GetNode()->PathName(), what);
  return false;
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // The world may already be destroyed when the component goes, hence the second test.
  if (_proxy)
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Unregister(this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Register(this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Unregister(this);
}

void Rigidbody::ReadFields(FieldReader& fields) {
  fields.Read("mass", _mass);
  fields.Read("drag", _drag);
  fields.Read("angularDrag", _angularDrag);
  fields.Read("useGravity", _useGravity);
  fields.Read("isKinematic", _isKinematic);
  fields.Read("constraints", _constraints);
  fields.ReadEnum("collisionDetectionMode", _detection,
                  {{"Discrete", CollisionDetectionMode::Discrete},
                   {"Continuous", CollisionDetectionMode::Continuous},
                   {"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic},
                   {"ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative}});
  // Written as a negated comparison so that NaN is caught too: 0, -2 and NaN all fail mass > 0.
  if (!(_mass > 0.0f)) {
    fields.Warning("mass", fmt::format("mass {} is not positive; {} is used", _mass, MIN_MASS));
    _mass = MIN_MASS;
  }
}

// --- settings ---

void Rigidbody::SetMass(float mass) {
  _mass = std::max(mass, MIN_MASS);
  if (_proxy) {
    // The rebuild is only flagged here and waits for the next step or PrepareBody, so several mass
    // changes in a row share one.
    TheWorld().MarkStructureDirty();
    _proxy->needsRebuild = true;  // the share of each part and the inertia follow the mass
    TheWorld().ApplyKinematic(*_proxy);
  }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (_isKinematic == kinematic) return;
  _isKinematic = kinematic;
  if (_proxy) TheWorld().ApplyBodySettings(*_proxy);
}

void Rigidbody::SetUseGravity(bool use) {
  _useGravity = use;
  if (_proxy) TheWorld().ApplyGravityFlag(*_proxy);
}

void Rigidbody::SetDrag(float drag) {
  _drag = std::max(drag, 0.0f);
  if (_proxy) TheWorld().ApplyBodySettings(*_proxy);
}

void Rigidbody::SetAngularDrag(float drag) {
  _angularDrag = std::max(drag, 0.0f);
  if (_proxy) TheWorld().ApplyBodySettings(*_proxy);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  _detection = mode;
  if (_proxy) TheWorld().ApplyBodySettings(*_proxy);
}

void Rigidbody::SetConstraints(int constraints) {
  _constraints = constraints;
  if (_proxy) TheWorld().ApplyBodySettings(*_proxy);
}

// --- state ---

glm::vec3 Rigidbody::Velocity() const { return _proxy ? ToGlm(_proxy->body->getLinearVelocity()) : _velocity; }

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  if (!Usable(*this, velocity, "the velocity")) return;
  if (!_proxy) {
    _velocity = velocity;
    return;
  }
  _proxy->body->setLinearVelocity(ToBt(velocity));
  // Bullet doesn't wake a sleeping body when its velocity is set, so it would stay put. A zero
  // velocity leaves a sleeper asleep.
  if (!_isKinematic && glm::dot(velocity, velocity) > 0.0f) _proxy->body->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
  return _proxy ? glm::degrees(ToGlm(_proxy->body->getAngularVelocity())) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& degreesPerSecond) {
  if (!Usable(*this, degreesPerSecond, "the angular velocity")) return;
  if (!_proxy) {
    _angularVelocity = degreesPerSecond;
    return;
  }
  // Bullet works in radians: 180 degrees per second is handed over as about 3.14.
  _proxy->body->setAngularVelocity(ToBt(glm::radians(degreesPerSecond)));
  if (!_isKinematic && glm::dot(degreesPerSecond, degreesPerSecond) > 0.0f) _proxy->body->activate(true);
}

float Rigidbody::Speed() const { return glm::length(Velocity()); }

glm::vec3 Rigidbody::Position() const { return GetNode()->Position(); }
glm::quat Rigidbody::Rotation() const { return GetNode()->Rotation(); }

glm::vec3 Rigidbody::WorldCenterOfMass() const {
  if (!_proxy) return GetNode()->Position();
  // Must come before the read: pending collider or mass changes can shift the centre, and the node
  // may have moved since the last step.
  TheWorld().PrepareBody(*_proxy);
  return ToGlm(_proxy->body->getCenterOfMassPosition());
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  if (!_proxy) {
    GetNode()->SetPosition(position);
    return;
  }
  // Only a request, picked up by the world later; a second call before then overwrites the first.
  // Position and rotation have separate flags, so either can be moved alone.
  _proxy->hasMovePosition = true;
  _proxy->movePosition = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  if (!_proxy) {
    GetNode()->SetRotation(rotation);
    return;
  }
  _proxy->hasMoveRotation = true;
  _proxy->moveRotation = glm::normalize(rotation);
}

// --- forces ---

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  // The proxy and kinematic tests come first, so a body that ignores forces logs no warning about
  // a bad vector.
  if (!_proxy || _isKinematic || !Usable(*this, force, "the force")) return;
  btRigidBody& body = *_proxy->body;
  body.activate(true);
  // Bullet divides by mass, so the two mass-independent modes multiply by it first: acceleration 3
  // on mass 4 becomes force 12, and 12 / 4 gives 3 again. Forces accumulate until the step;
  // impulses change the velocity at once.
  switch (mode) {
    case ForceMode::Force: body.applyCentralForce(ToBt(force)); break;
    case ForceMode::Acceleration: body.applyCentralForce(ToBt(force * _mass)); break;
    case ForceMode::Impulse: body.applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: body.applyCentralImpulse(ToBt(force * _mass)); break;
  }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (!_proxy || _isKinematic || !Usable(*this, torque, "the torque")) return;
  TheWorld().PrepareBody(*_proxy);
  btRigidBody& body = *_proxy->body;
  body.activate(true);
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: body.applyTorque(t); break;
    case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
      // Bypasses the inertia altogether. The angular factor is multiplied in by hand because
      // setAngularVelocity, unlike applyTorqueImpulse, doesn't apply it, and locked axes would
      // start to turn.
      body.setAngularVelocity(body.getAngularVelocity() + ToBt(glm::radians(torque)) * body.getAngularFactor());
      break;
    case ForceMode::Acceleration: {
      // The torque that gives this angular acceleration is the world inertia times it.
      const btMatrix3x3 inertia = body.getInvInertiaTensorWorld().inverse();
      // With inertia 2 about an axis, 90 degrees per second squared is 1.57 radians and needs
      // torque 3.14; Bullet's inverse inertia of 0.5 turns that back into 1.57.
      body.applyTorque(inertia * ToBt(glm::radians(torque)));
      break;
    }
  }
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
  if (!_proxy || _isKinematic || !Usable(*this, force, "the force") || !Usable(*this, position, "the position")) return;
  TheWorld().PrepareBody(*_proxy);
  btRigidBody& body = *_proxy->body;
  body.activate(true);
  // Bullet expects the offset from the centre of mass in world axes, not a world point. A force of
  // 10 along y applied 1 unit out along x adds a torque of 10 about z.
  const btVector3 arm = ToBt(position) - body.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: body.applyForce(ToBt(force), arm); break;
    case ForceMode::Acceleration: body.applyForce(ToBt(force * _mass), arm); break;
    case ForceMode::Impulse: body.applyImpulse(ToBt(force), arm); break;
    case ForceMode::VelocityChange: body.applyImpulse(ToBt(force * _mass), arm); break;
  }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!_proxy || _isKinematic || !Usable(*this, position, "the explosion's position")) return;
  if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) return;
  const glm::vec3 center = WorldCenterOfMass();
  const float distance = glm::distance(center, position);
  if (radius > 0.0f && distance > radius) return;
  // With radius 10 and distance 4 the factor is 0.6, so a force of 500 pushes with 300. The true
  // distance is used; upwardsModifier bends only the direction.
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // Lowering the blast's apparent centre lifts what it throws.
  const glm::vec3 away = center - (position - glm::vec3(0.0f, upwardsModifier, 0.0f));
  const float len = glm::length(away);
  // For a body at (3, 0, 0), a blast at the origin and a modifier of 4, away is (3, 4, 0) and dir
  // (0.6, 0.8, 0). When both points coincide there is no direction to normalise, so the push goes
  // straight up.
  const glm::vec3 dir = len > 1e-6f ? away / len : glm::vec3(0.0f, 1.0f, 0.0f);
  AddForce(dir * (force * falloff), mode);
}

void Rigidbody::Sleep() {
  if (!_proxy || _isKinematic) return;
  btRigidBody& body = *_proxy->body;
  // Velocities are cleared first, or the body would resume its old motion on waking.
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  // Passing true forces activation even on kinematic bodies, so they are excluded beforehand.
  if (_proxy && !_isKinematic) _proxy->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  // A body that Bullet merely considers ready for sleep still counts as awake.
  return _proxy && !_isKinematic && _proxy->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace Platform
