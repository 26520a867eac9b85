#pragma once
// Welds two bodies together in their rest pose.
#include "platform/physics/Joint.h"

namespace Platform {

class FixedJoint final : public Joint {
 public:
  std::string_view TypeName() const override { return "FixedJoint"; }
  Kind GetKind() const override { return Kind::Fixed; }
};

}  // namespace Platform
