#pragma once
// What the physics world keeps in the simulation for each collider, body and joint. Internal to
// platform/physics: this header includes Bullet and is only included by this folder's sources.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/physics/ColliderShape.h"

namespace Platform {

class Collider;
class Rigidbody;
class Joint;
struct ColliderProxy;
struct BodyProxy;

constexpr float FRICTION = 0.6f;
constexpr float MIN_MASS = 1e-7f;
constexpr float MIN_SHAPE_DIMENSION = 1e-4f;
// A body slower than this for two seconds sleeps (m/s, rad/s). The turn is above Bullet's own 1 rad/s:
// the limbs of a ragdoll lying on the ground keep trembling at up to about 1 rad/s against their
// joints, which kept every beaten enemy awake (and costing a solver pass) for the rest of the section.
constexpr float SLEEP_LINEAR_SPEED = 0.8f;
constexpr float SLEEP_ANGULAR_SPEED = 1.5f;

// Shapes are built from content and scripts: a zero, negative or broken size still gives a shape.
inline float Dimension(float v) { return std::isfinite(v) && v > MIN_SHAPE_DIMENSION ? v : MIN_SHAPE_DIMENSION; }
inline bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(const glm::quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// The user pointer of every collision object in the simulation: what the pair filter and the contact
// collector need to know about it.
struct ObjectInfo {
  ColliderProxy* collider = nullptr;  // the collider of a stand-alone object; null for a body's shape
  BodyProxy* body = nullptr;          // the body the object moves with; null for a static collider
  uint32_t layerBits = 1;             // layers of the colliders in it
  bool trigger = false;
};

// The dimensions a Bullet shape was built with; a change rebuilds the shape.
struct ShapeDims {
  ColliderShape::Kind kind = ColliderShape::Kind::Box;
  glm::vec3 halfExtents{0.0f};
  float radius = 0.0f;
  float halfSegment = 0.0f;
  int axis = 1;

  static ShapeDims Of(const ColliderShape& s) { return {s.kind, s.halfExtents, s.radius, s.halfSegment, s.axis}; }
  bool operator==(const ShapeDims&) const = default;
};

struct ColliderProxy {
  Collider* collider = nullptr;
  size_t index = 0;  // in the world's collider list
  std::unique_ptr<btCollisionShape> shape;
  ShapeDims dims;
  // A static collider or a trigger has an object of its own; a solid collider of a body is a child of
  // the body's compound shape instead.
  std::unique_ptr<btCollisionObject> object;
  bool objectInWorld = false;
  ObjectInfo info;
  BodyProxy* owner = nullptr;
  int childIndex = -1;
  glm::vec3 childPosition{0.0f};  // pose inside the owner's compound, relative to its centre of mass
  glm::quat childRotation{1.0f, 0.0f, 0.0f, 0.0f};
  uint32_t nodeVersion = 0;  // node transform version last synchronised
  uint32_t fieldsVersion = 0;
  uint32_t bodyEpoch = 0;  // the world's body epoch when the owner was last looked up
  int layer = -1;
  bool isTrigger = false;
  // Centre at the last two steps, for sweeping fast kinematic bodies.
  glm::vec3 lastCenter{0.0f};
  glm::vec3 stepStartCenter{0.0f};
  bool hasLastCenter = false;
  bool warnedLayer = false;
};

struct BodyProxy {
  Rigidbody* rb = nullptr;
  size_t index = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  bool inWorld = false;
  ObjectInfo info;
  bool kinematic = false;
  std::vector<ColliderProxy*> members;  // solid children and the triggers that move with the body
  glm::vec3 comLocal{0.0f};             // centre of mass in the node's unscaled frame
  glm::vec3 localInertia{1.0f};
  uint32_t revision = 1;  // bumps whenever the centre of mass moves (joints rebuild their frames)
  uint32_t nodeVersion = 0;
  bool needsRebuild = true;
  bool childPosesDirty = false;
  bool teleport = true;  // the next synchronisation places the body without deriving a velocity
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  glm::vec3 movePosition{0.0f};
  glm::quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 preStepVelocity{0.0f};
  // Pose of the centre of mass when the step began, and how far a step may move it before it is swept.
  glm::vec3 stepStartCom{0.0f};
  glm::quat stepStartRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float sweepThreshold = 0.05f;
  int depth = 0;
};

struct JointProxy {
  Joint* joint = nullptr;
  size_t index = 0;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyProxy* a = nullptr;
  BodyProxy* b = nullptr;  // null: tied to the world
  uint32_t revisionA = 0, revisionB = 0, settingsVersion = 0;
};

// Empties a body's compound (its children are rebuilt from its members).
inline void ClearCompound(BodyProxy& b) {
  while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
  for (ColliderProxy* m : b.members) m->childIndex = -1;
}

}  // namespace Platform
