#pragma once
// A ball joint with limits for shoulders, hips and necks: it twists about axis between the low and
// high twist limits and swings about swingAxis (swing1) and about the axis at right angles to both
// (swing2) up to the swing limits. Angles in degrees from the rest pose.
#include <glm/vec3.hpp>

#include "platform/physics/Joint.h"

namespace Platform {

class CharacterJoint final : public Joint {
 public:
  std::string_view TypeName() const override { return "CharacterJoint"; }
  Kind GetKind() const override { return Kind::Character; }
  void ReadFields(FieldReader& fields) override;

  const glm::vec3& SwingAxis() const { return _swingAxis; }
  void SetSwingAxis(const glm::vec3& axis);
  float LowTwistLimit() const { return _lowTwistLimit; }
  float HighTwistLimit() const { return _highTwistLimit; }
  float Swing1Limit() const { return _swing1Limit; }
  float Swing2Limit() const { return _swing2Limit; }
  void SetTwistLimits(float lowDegrees, float highDegrees);
  void SetSwingLimits(float swing1Degrees, float swing2Degrees);

 private:
  glm::vec3 _swingAxis{0.0f, 1.0f, 0.0f};
  float _lowTwistLimit = -20.0f;
  float _highTwistLimit = 70.0f;
  float _swing1Limit = 40.0f;
  float _swing2Limit = 40.0f;
};

}  // namespace Platform
