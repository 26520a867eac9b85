/*
 * Keeps the one remote-configuration service of the process and ties its continuations to the
 * engine's frame. Instance and SetInstance both go through EnsureFrameHook, so an engine that
 * starts after the service was made is picked up on the next access. The hook looks the service up
 * again on every frame, so replacing the service needs no new hook.
 */
#include "platform/sdk/RemoteConfigService.h"

#include "platform/app/Engine.h"
#include "platform/sdk/RemoteConfigLocalService.h"

namespace Platform {
namespace {

std::unique_ptr<RemoteConfigService>& Current() {
  static std::unique_ptr<RemoteConfigService> service;
  return service;
}

// The engine whose frame runs our continuations. An engine forgets its hooks when it goes, and
// tests make a new engine per case, so the hook is renewed whenever the engine changes.
Engine* g_hookedEngine = nullptr;

}  // namespace

void RemoteConfigService::EnsureFrameHook() {
  Engine* engine = Engine::Instance();
  if (!engine || engine == g_hookedEngine) return;
  g_hookedEngine = engine;
  // HasInstance comes first because Instance would create a service just to run its empty queue.
  engine->AddLateFrameHook([] {
    if (RemoteConfigService::HasInstance()) RemoteConfigService::Instance().RunMainThreadContinuations();
  });
  // A later engine may be allocated at the same address; without this reset it would pass for the
  // hooked one and get no hook.
  engine->AddShutdownHook([] { g_hookedEngine = nullptr; });
}

std::string_view RemoteConfigService::ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

RemoteConfigService& RemoteConfigService::Instance() {
  EnsureFrameHook();
  auto& service = Current();
  if (!service) service = std::make_unique<RemoteConfigLocalService>();
  return *service;
}

void RemoteConfigService::SetInstance(std::unique_ptr<RemoteConfigService> service) {
  EnsureFrameHook();
  // The old service is destroyed here, so references taken earlier from Instance must not be used
  // afterwards.
  Current() = std::move(service);
}

bool RemoteConfigService::HasInstance() { return Current() != nullptr; }

}  // namespace Platform
