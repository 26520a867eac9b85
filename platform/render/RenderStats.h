#pragma once
// The frame's running figures, for the backends that fill them in.
#include "platform/render/Render.h"

namespace Platform::Render::Internal {
FrameStats& MutableStats();
}
