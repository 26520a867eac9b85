/*
 * Ties two component classes to the strings the registry knows them by; data naming a component
 * depends on these strings.
 */
#include "presentation/EffectComponents.h"

#include "platform/templates/ComponentRegistry.h"
#include "presentation/EffectShowcase.h"
#include "presentation/ShowroomScene.h"

namespace Project {
void RegisterEffectComponents() {
  Platform::ComponentRegistry::Register<EffectShowcase>("EffectShowcase");
  Platform::ComponentRegistry::Register<ShowroomScene>("ShowroomScene");
}
}  // namespace Project
