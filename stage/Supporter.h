#pragma once
// Something that holds up a pedestal's load: a rope half or a pole. It is hit once; what a hit looks
// like is the kind's own.
#include "platform/core/Component.h"

namespace Project {

class Supporter : public Platform::Component {
 public:
  virtual void OnHit() { _isHit = true; }
  bool IsHit() const { return _isHit; }

 protected:
  bool _isHit = false;
};

}  // namespace Project
