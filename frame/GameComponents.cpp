/*
 * Gathers the registration of the game's component types in one call, scene controllers first,
 * then the groups that register themselves.
 */
#include "frame/GameComponents.h"

#include "battle/IngameScene.h"
#include "data/remote/RemoteConfigComponents.h"
#include "frame/BootScene.h"
#include "frame/LoadingMask.h"
#include "frame/LoadingScene.h"
#include "frame/TemplateScene.h"
#include "frame/Transition.h"
#include "platform/templates/ComponentRegistry.h"
#include "presentation/EffectComponents.h"
#include "util/UtilComponents.h"

namespace Project {

// The string is the name that data uses for the type, so renaming a class must leave it alone, or
// the data has to change with it.
void RegisterGameComponents() {
  using Platform::ComponentRegistry::Register;
  Register<BootScene>("BootScene");
  Register<LoadingScene>("LoadingScene");
  Register<TemplateScene>("TemplateScene");
  Register<IngameScene>("IngameScene");
  Register<Transition>("Transition");
  Register<LoadingMask>("LoadingMask");
  RegisterRemoteConfigComponents();
  RegisterUtilComponents();
  RegisterEffectComponents();
}

}  // namespace Project
