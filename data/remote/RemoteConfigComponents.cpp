/*
 * Binds the template name "FirebaseController" to the game's own class, not the framework base of
 * that name.
 */
#include "data/remote/RemoteConfigComponents.h"

#include "data/remote/FirebaseController.h"
#include "platform/templates/ComponentRegistry.h"

namespace Project {

void RegisterRemoteConfigComponents() {
  Platform::ComponentRegistry::Register<FirebaseController>("FirebaseController");
}

}  // namespace Project
