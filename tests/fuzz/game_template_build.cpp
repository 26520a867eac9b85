// Feeds arbitrary text to the template builder with every component registered, the engine's and
// the game's: effects, weapons, characters and stages are such templates. A template may be refused
// with a message, but must never crash, hang, overflow the stack or leak.
#include <cstddef>
#include <cstdint>

#include "app/GameComponents.h"
#include "data/remote/FirebaseController.h"
#include "data/remote/RemoteConfigSetting.h"
#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/resources/JsonText.h"
#include "platform/templates/Templates.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Platform::Engine* engine = [] {
    FuzzSupport::QuietLog();
    auto* e = new Platform::Engine(Platform::EngineConfig{});
    Platform::InstallBackends(*e);
    Platform::RegisterEngineComponents();
    Project::RegisterGameComponents();
    Project::FirebaseController::SetRemoteConfigDefaultValues(Project::RemoteConfigSetting::DEFAULT_KEY_VALUES);
    e->GetWorld().CreateScene("Fuzz");
    return e;
  }();
  (void)engine;
  std::string reason;
  const auto json = Platform::JsonText::Parse(FuzzSupport::Text(data, size), reason);
  if (!json) return 0;
  if (Platform::Node* n = Platform::Templates::InstantiateJson(*json, "fuzz")) Platform::DestroyImmediate(n);
  return 0;
}
