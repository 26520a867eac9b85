#pragma once
// Optional hooks of the loading scene's picture for when it appears and goes; each waits one frame.
// The scene change does not call them today; a loading animation can override them.
#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

namespace Project {

class LoadingMask : public Platform::Component {
 public:
  virtual Platform::Routine OnShow() { co_await Platform::WaitFrame(); }
  virtual Platform::Routine OnHide() { co_await Platform::WaitFrame(); }
};

}  // namespace Project
