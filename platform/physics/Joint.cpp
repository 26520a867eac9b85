/*
 * Puts a joint into the physics world on enable and takes it out on disable or destruction, while
 * each setter stores its value and has SettingsChanged bump a version and mark an already built
 * joint's world dirty.
 */
#include "platform/physics/Joint.h"

#include "platform/core/Node.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/templates/FieldReader.h"

namespace Platform {

Joint::~Joint() {
  // A joint holding no proxy skips this; the world is looked up afresh because it may be gone by
  // now.
  if (_proxy)
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Unregister(this);
}

void Joint::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Register(this);
}

void Joint::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Unregister(this);
}

void Joint::ReadFields(FieldReader& fields) {
  fields.ReadRef("connectedBody", _connectedBody);
  fields.Read("anchor", _anchor);
  fields.Read("axis", _axis);
  fields.Read("enableCollision", _enableCollision);
}

void Joint::SettingsChanged() {
  ++_settingsVersion;
  if (_proxy) PhysicsWorld::Instance()->MarkStructureDirty();
}

Rigidbody* Joint::ConnectedBody() const { return _connectedBody.Get(); }

void Joint::SetConnectedBody(Rigidbody* body) {
  _connectedBody = body;
  SettingsChanged();
}

void Joint::SetAnchor(const glm::vec3& anchor) {
  _anchor = anchor;
  // The stored rest was measured for the old anchor, so it must be taken again.
  ForgetRestPose();
  SettingsChanged();
}

void Joint::SetAxis(const glm::vec3& axis) {
  _axis = axis;
  ForgetRestPose();
  SettingsChanged();
}

void Joint::SetEnableCollision(bool enable) {
  _enableCollision = enable;
  SettingsChanged();
}

}  // namespace Platform
