#include "platform/sdk/AdService.h"

#include "platform/app/Engine.h"
#include "platform/sdk/AdLocalService.h"

namespace Platform {
namespace {

std::unique_ptr<AdService>& Current() {
  static std::unique_ptr<AdService> service;
  return service;
}

// Tests make a new engine per case and an engine forgets its hooks when it goes, so the hook is
// renewed whenever the engine changes.
Engine* g_hookedEngine = nullptr;

}  // namespace

void AdService::EnsureFrameHook() {
  Engine* engine = Engine::Instance();
  if (!engine || engine == g_hookedEngine) return;
  g_hookedEngine = engine;
  engine->AddLateFrameHook([] {
    if (AdService::HasInstance()) AdService::Instance().RunMainThreadContinuations();
  });
  engine->AddShutdownHook([] { g_hookedEngine = nullptr; });
}

AdService& AdService::Instance() {
  EnsureFrameHook();
  auto& service = Current();
  // Phone builds install their SDK binding here before the boot scene runs.
  if (!service) service = std::make_unique<AdLocalService>();
  return *service;
}

void AdService::SetInstance(std::unique_ptr<AdService> service) {
  EnsureFrameHook();
  Current() = std::move(service);
}

bool AdService::HasInstance() { return Current() != nullptr; }

}  // namespace Platform
