#pragma once
// The process-wide services that live on the persistent root, one child node each. Kept apart from
// the root's construction so the scene framework does not depend on how each service is built.
#include <string>
#include <vector>

namespace Platform {
class Node;
}

namespace Vorn::SceneManagement::RootServices {

// The UI event system with its standalone input handling.
void AddEventSystem(Platform::Node* node);
// The audio listener and the framework sound manager, initialised with the clip path formats of its
// categories in category order.
void AddSoundManager(Platform::Node* node, const std::vector<std::string>& categoryFormats);
// The pooled effect manager, initialised.
void AddEffectManager(Platform::Node* node);

}  // namespace Vorn::SceneManagement::RootServices
