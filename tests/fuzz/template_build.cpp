// Feeds arbitrary text to the template builder the way a file from the assets reaches it: refused
// when it nests too deep or is not JSON, else built with every registered engine component. A
// template may be refused with a message, but must never crash, hang, overflow the stack or leak.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "platform/render/animation/AnimationComponents.h"
#include "platform/render/particles/ParticleComponents.h"
#include "platform/resources/JsonDepth.h"
#include "platform/templates/Templates.h"
#include "platform/ui/UI.h"

namespace {

Platform::Engine& TheEngine() {
  static Platform::Engine* engine = [] {
    // Millions of refused templates would otherwise each print a line.
    Platform::Log::SetConsoleLevel(
        static_cast<Platform::Log::Level>(static_cast<int>(Platform::Log::Level::Error) + 1));
    auto* e = new Platform::Engine(Platform::EngineConfig{});
    Platform::Render::RegisterComponents();
    Platform::Physics::RegisterComponents();
    Platform::RegisterParticleComponents();
    Platform::RegisterAnimationComponents();
    Platform::UI::RegisterComponents();
    return e;
  }();
  return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TheEngine();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (Platform::JsonDepth::FindTooDeep(text)) return 0;
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  if (Platform::Node* n = Platform::Templates::InstantiateJson(json, "fuzz")) Platform::DestroyImmediate(n);
  return 0;
}
