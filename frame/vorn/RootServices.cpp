/*
 * Adds the input, sound and effect services to a node the caller supplies, one function per
 * service.
 */
#include "frame/vorn/RootServices.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Node.h"
#include "platform/ui/EventSystem.h"
#include "presentation/EffectManager.h"
#include "presentation/vorn/SoundManager.h"

namespace Vorn::SceneManagement::RootServices {

void AddEventSystem(Platform::Node* node) { node->AddComponent<Platform::UI::EventSystem>(); }

// The listener shares the sound manager's node. Initialize follows AddComponent at once, so the
// manager has its category formats before the caller continues.
void AddSoundManager(Platform::Node* node, const std::vector<std::string>& categoryFormats) {
  node->AddComponent<Platform::AudioListener>();
  node->AddComponent<Vorn::SoundManager>()->Initialize(categoryFormats);
}

void AddEffectManager(Platform::Node* node) { node->AddComponent<Vorn::EffectManager>()->Initialize(); }

}  // namespace Vorn::SceneManagement::RootServices
