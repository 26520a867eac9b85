#include "platform/app/Backends.h"

#include "platform/app/Engine.h"

namespace Platform {

void InstallBackends(Engine& engine) { (void)engine; }

void RegisterEngineComponents() {}

}  // namespace Platform
