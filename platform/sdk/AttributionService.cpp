#include "platform/sdk/AttributionService.h"

#include "platform/sdk/AttributionLocalService.h"

namespace Platform {
namespace {

std::unique_ptr<AttributionService>& Current() {
  static std::unique_ptr<AttributionService> service;
  return service;
}

}  // namespace

AttributionService& AttributionService::Instance() {
  auto& service = Current();
  // A phone build installs its bindings of the social and attribution SDKs here instead.
  if (!service) service = std::make_unique<AttributionLocalService>();
  return *service;
}

void AttributionService::SetInstance(std::unique_ptr<AttributionService> service) { Current() = std::move(service); }

}  // namespace Platform
