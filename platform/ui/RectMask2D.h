#pragma once
// Clips everything below this node to its rectangle on screen, for drawing and for pointer ray casts:
// the viewport of a scroll view, so pages outside it neither show nor catch touches.
#include "platform/core/Component.h"

namespace Platform::UI {

class RectMask2D : public Component {
 public:
  std::string_view TypeName() const override { return "RectMask2D"; }
};

}  // namespace Platform::UI
