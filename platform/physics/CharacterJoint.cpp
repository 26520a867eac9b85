/*
 * Loads the swing axis and the twist and swing limits, and announces later edits to them through
 * SettingsChanged.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/templates/FieldReader.h"

namespace Platform {

void CharacterJoint::ReadFields(FieldReader& fields) {
  Joint::ReadFields(fields);
  fields.Read("swingAxis", _swingAxis);
  fields.Read("lowTwistLimit", _lowTwistLimit);
  fields.Read("highTwistLimit", _highTwistLimit);
  fields.Read("swing1Limit", _swing1Limit);
  fields.Read("swing2Limit", _swing2Limit);
}

void CharacterJoint::SetSwingAxis(const glm::vec3& axis) {
  _swingAxis = axis;
  // Limits are angles from the rest pose, but a new axis changes what those angles are measured
  // about, so this setter alone drops the pose.
  ForgetRestPose();
  SettingsChanged();
}

void CharacterJoint::SetTwistLimits(float lowDegrees, float highDegrees) {
  _lowTwistLimit = lowDegrees;
  _highTwistLimit = highDegrees;
  SettingsChanged();
}

void CharacterJoint::SetSwingLimits(float swing1Degrees, float swing2Degrees) {
  _swing1Limit = swing1Degrees;
  _swing2Limit = swing2Degrees;
  SettingsChanged();
}

}  // namespace Platform
