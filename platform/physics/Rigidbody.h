#pragma once
// A body the simulation moves. Dynamic bodies fall, collide and drive their node after every fixed
// step; kinematic bodies follow their node (or MovePosition/MoveRotation) and push dynamic ones out of
// the way. Its shape is every collider on its node and on descendants that have no body of their own;
// its centre of mass is the volume centre of those solid colliders.
//
// Angular quantities are in degrees (per second) like every other angle of the engine.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace Platform {

struct BodyProxy;

enum class ForceMode : int { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Continuous modes keep fast bodies from passing through thin colliders between two steps: a dynamic
// body is stopped where it would have hit something static or kinematic, and a kinematic body's
// triggers (or the triggers it crosses) report what its colliders swept past since the last step. A
// kinematic body placed far away in one step sweeps the whole way; switch it to Discrete to teleport.
enum class CollisionDetectionMode : int {
  Discrete = 0,
  Continuous = 1,
  ContinuousDynamic = 2,
  ContinuousSpeculative = 3
};

namespace RigidbodyConstraints {
constexpr int NONE = 0;
constexpr int FREEZE_POSITION_X = 2, FREEZE_POSITION_Y = 4, FREEZE_POSITION_Z = 8;
constexpr int FREEZE_ROTATION_X = 16, FREEZE_ROTATION_Y = 32, FREEZE_ROTATION_Z = 64;
constexpr int FREEZE_POSITION = 14, FREEZE_ROTATION = 112, FREEZE_ALL = 126;
}  // namespace RigidbodyConstraints

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;
  std::string_view TypeName() const override { return "Rigidbody"; }
  void ReadFields(FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  float Mass() const { return _mass; }
  void SetMass(float mass);
  bool IsKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool kinematic);
  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool use);
  float Drag() const { return _drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  CollisionDetectionMode GetCollisionDetectionMode() const { return _detection; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);
  int Constraints() const { return _constraints; }  // RigidbodyConstraints flags
  void SetConstraints(int constraints);

  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 AngularVelocity() const;  // degrees per second, world axes
  void SetAngularVelocity(const glm::vec3& degreesPerSecond);
  float Speed() const;

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 WorldCenterOfMass() const;
  // Kinematic bodies travel to the pose during the next step (pushing what is in the way) and their
  // node follows; a dynamic body is placed there.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  // Force in newtons (Force), momentum (Impulse), a velocity change (VelocityChange) or an acceleration
  // (Acceleration). Kinematic and inactive bodies ignore forces.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // Torque in newton metres (Force), angular momentum (Impulse); the VelocityChange and Acceleration
  // modes take degrees per second (squared).
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);
  // Pushes the body away from position: along the line from (position - upwardsModifier * up) to the
  // centre of mass, with full force at the centre falling off linearly to none at radius. Bodies
  // farther than radius are untouched; a radius of 0 gives the full force at any distance.
  void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

 private:
  friend class PhysicsWorld;
  BodyProxy* _proxy = nullptr;
  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _isKinematic = false;
  bool _useGravity = true;
  CollisionDetectionMode _detection = CollisionDetectionMode::Discrete;
  int _constraints = RigidbodyConstraints::NONE;
  // Kept while the body is not in the world (inactive node) and handed over when it joins.
  glm::vec3 _velocity{0.0f};
  glm::vec3 _angularVelocity{0.0f};
};

}  // namespace Platform
