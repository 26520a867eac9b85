/*
 * Loads the hinge's limits on top of the base joint's fields, and changes all three together so
 * that a single SettingsChanged call covers them.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/templates/FieldReader.h"

namespace Platform {

void HingeJoint::ReadFields(FieldReader& fields) {
  Joint::ReadFields(fields);
  fields.Read("useLimits", _useLimits);
  fields.Read("minLimit", _minLimit);
  fields.Read("maxLimit", _maxLimit);
}

void HingeJoint::SetLimits(bool useLimits, float minDegrees, float maxDegrees) {
  _useLimits = useLimits;
  _minLimit = minDegrees;
  _maxLimit = maxDegrees;
  SettingsChanged();
}

}  // namespace Platform
