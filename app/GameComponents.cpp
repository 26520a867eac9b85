#include "app/GameComponents.h"

#include <string>

#include "app/ShowroomScene.h"
#include "battle/IngameScene.h"
#include "data/remote/FirebaseController.h"
#include "frame/BootScene.h"
#include "frame/LoadingMask.h"
#include "frame/LoadingScene.h"
#include "frame/TemplateScene.h"
#include "frame/Transition.h"
#include "platform/templates/ComponentRegistry.h"
#include "presentation/EffectShowcase.h"
#include "util/TimeCounter.h"
#include "vorn/util/CollisionListener.h"
#include "weapons/FirstPersonHand.h"

namespace Project {

void RegisterGameComponents() {
  using Platform::ComponentRegistry::Register;
  // Scenes and the scene framework.
  Register<BootScene>("BootScene");
  Register<LoadingScene>("LoadingScene");
  Register<TemplateScene>("TemplateScene");
  Register<IngameScene>("IngameScene");
  Register<Transition>("Transition");
  Register<LoadingMask>("LoadingMask");
  // Services.
  Register<FirebaseController>("FirebaseController");
  // Shared helpers.
  Register<Vorn::CollisionListener>(std::string(Vorn::CollisionListener::TYPE_NAME));
  Register<TimeCounter>(std::string(TimeCounter::TYPE_NAME));
  // Weapons and hands.
  Register<FirstPersonHand>(std::string(FirstPersonHand::TYPE_NAME));
  // Developer scenes.
  Register<EffectShowcase>("EffectShowcase");
  Register<ShowroomScene>("ShowroomScene");
}

}  // namespace Project
