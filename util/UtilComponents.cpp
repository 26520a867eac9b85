/*
 * Ties each helper component's TYPE_NAME to its C++ type in the component registry, so that a
 * template can name it.
 */
#include "util/UtilComponents.h"

#include <string>

#include "platform/templates/ComponentRegistry.h"
#include "util/CollisionListener.h"
#include "util/TimeCounter.h"

namespace Project {

void RegisterUtilComponents() {
  using Platform::ComponentRegistry::Register;
  Register<Vorn::CollisionListener>(std::string(Vorn::CollisionListener::TYPE_NAME));
  Register<TimeCounter>(std::string(TimeCounter::TYPE_NAME));
}

}  // namespace Project
