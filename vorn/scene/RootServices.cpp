/*
 * Attaches services to nodes supplied by the caller, finishing the setup of the managers in the
 * same call that adds them.
 */
#include "vorn/scene/RootServices.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Node.h"
#include "platform/ui/EventSystem.h"
#include "vorn/effects/EffectManager.h"
#include "vorn/sound/SoundManager.h"

namespace Vorn::SceneManagement::RootServices {

void AddEventSystem(Platform::Node* node) { node->AddComponent<Platform::UI::EventSystem>(); }

void AddSoundManager(Platform::Node* node, const std::vector<std::string>& categoryFormats) {
  node->AddComponent<Platform::AudioListener>();
  // A format's position is its category number: the first entry serves category 0, the second
  // category 1.
  node->AddComponent<Vorn::SoundManager>()->Initialize(categoryFormats);
}

void AddEffectManager(Platform::Node* node) { node->AddComponent<Vorn::EffectManager>()->Initialize(); }

}  // namespace Vorn::SceneManagement::RootServices
