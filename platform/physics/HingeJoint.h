#pragma once
// Lets two bodies turn about one axis only (elbows, knees), optionally between two angles measured
// from the rest pose.
#include "platform/physics/Joint.h"

namespace Platform {

class HingeJoint final : public Joint {
 public:
  std::string_view TypeName() const override { return "HingeJoint"; }
  Kind GetKind() const override { return Kind::Hinge; }
  void ReadFields(FieldReader& fields) override;

  bool UseLimits() const { return _useLimits; }
  float MinLimit() const { return _minLimit; }  // degrees
  float MaxLimit() const { return _maxLimit; }
  void SetLimits(bool useLimits, float minDegrees, float maxDegrees);

 private:
  bool _useLimits = false;
  float _minLimit = -90.0f;
  float _maxLimit = 90.0f;
};

}  // namespace Platform
