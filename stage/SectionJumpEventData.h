#pragma once
// How the player jumps into a section: walk to the start, jump to the end, then walk on to the
// section's standing point. Both places are nodes of the stage template.
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace Project {

struct SectionJumpEventData {
  Platform::Node* JumpStartTrans() const { return _jumpStartTrans.Get(); }
  Platform::Node* JumpEndTrans() const { return _jumpEndTrans.Get(); }
  // A jump needs both ends; a record with one of them missing is an ordinary walk.
  bool IsComplete() const { return JumpStartTrans() && JumpEndTrans(); }

  Platform::Ref<Platform::Node> _jumpStartTrans;
  Platform::Ref<Platform::Node> _jumpEndTrans;
};

}  // namespace Project
