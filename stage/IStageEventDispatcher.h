#pragma once
// What obstacles and parachutes implement so the stage can hand them the active battle's event
// consumer. Implemented beside a component base, so the stage finds them among its components by a
// cast to this interface.
#include "stage/StageMeshEvent.h"

namespace Project {

class IStageEventDispatcher {
 public:
  virtual ~IStageEventDispatcher() = default;
  virtual void SetStageEventCallback(StageMeshEventCallback callback) = 0;
  virtual void UnsetStageEventCallback() = 0;
};

}  // namespace Project
