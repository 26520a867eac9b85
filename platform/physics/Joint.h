#pragma once
// The base of the joints that hold a ragdoll together. A joint sits on a node with a Rigidbody and
// ties it to connectedBody (or to the world when that is empty) at anchor, a point in the node's own
// space. The pose the two bodies have when the joint first comes alive is its rest pose.
// The two bodies joined do not collide with each other unless enableCollision is set.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {

class Rigidbody;
struct JointProxy;

class Joint : public Component {
 public:
  enum class Kind : int { Fixed, Hinge, Character };

  ~Joint() override;
  virtual Kind GetKind() const = 0;

  Rigidbody* ConnectedBody() const;
  void SetConnectedBody(Rigidbody* body);
  const glm::vec3& Anchor() const { return _anchor; }
  void SetAnchor(const glm::vec3& anchor);
  // The main axis in the node's own space: the hinge axis, or a character joint's twist axis.
  const glm::vec3& Axis() const { return _axis; }
  void SetAxis(const glm::vec3& axis);
  bool EnableCollision() const { return _enableCollision; }
  void SetEnableCollision(bool enable);

  void ReadFields(FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Rebuilds the joint in the simulation, keeping its rest pose.
  void SettingsChanged();
  // A new anchor or axis is measured from the pose the bodies have when the joint is next built.
  void ForgetRestPose() { _restKnown = false; }

 private:
  friend class PhysicsWorld;
  JointProxy* _proxy = nullptr;
  Ref<Rigidbody> _connectedBody;
  glm::vec3 _anchor{0.0f};
  glm::vec3 _axis{1.0f, 0.0f, 0.0f};
  bool _enableCollision = false;
  uint32_t _settingsVersion = 1;
  // The rest pose, kept here rather than in the simulation so that a figure switched off and on again
  // keeps the pose it was built in, not whatever its animation shows at that moment. Anchors and
  // frames are in the unscaled node frames of the two bodies (world space without a connected body).
  bool _restKnown = false;
  int _restConnected = 0;  // instance id of the connected body the rest was taken with (0: the world)
  glm::vec3 _restAnchorA{0.0f}, _restAnchorB{0.0f};
  glm::quat _restFrameA{1.0f, 0.0f, 0.0f, 0.0f}, _restFrameB{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Platform
