#include "platform/sdk/AnalyticsService.h"

#include "platform/sdk/AnalyticsLocalService.h"

namespace Platform {
namespace {

std::unique_ptr<AnalyticsService>& Current() {
  static std::unique_ptr<AnalyticsService> service;
  return service;
}

}  // namespace

AnalyticsService& AnalyticsService::Instance() {
  auto& service = Current();
  // A phone build installs its analytics SDK binding here instead.
  if (!service) service = std::make_unique<AnalyticsLocalService>();
  return *service;
}

void AnalyticsService::SetInstance(std::unique_ptr<AnalyticsService> service) { Current() = std::move(service); }

}  // namespace Platform
