#pragma once
// Scene changes are what a developer wants to see in a run's log, with the frame they happened on.
#include <string_view>

namespace Vorn::SceneManagement {
void LogSceneEvent(std::string_view text);
}
