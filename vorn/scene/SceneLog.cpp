/*
 * Puts the current frame number in front of a scene message and logs it at info level.
 */
#include "vorn/scene/SceneLog.h"

#include "platform/device/Log.h"
#include "platform/time/Time.h"

namespace Vorn::SceneManagement {
void LogSceneEvent(std::string_view text) { Platform::Log::Infof("[frame {}] {}", Platform::Time::FrameCount(), text); }
}  // namespace Vorn::SceneManagement
