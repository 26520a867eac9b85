#include "platform/sdk/ReviewService.h"

#include "platform/sdk/ReviewLocalService.h"

namespace Platform {
namespace {

std::unique_ptr<ReviewService>& Current() {
  static std::unique_ptr<ReviewService> service;
  return service;
}

}  // namespace

ReviewService& ReviewService::Instance() {
  auto& service = Current();
  // A phone build installs its binding of the store's review library here instead.
  if (!service) service = std::make_unique<ReviewLocalService>();
  return *service;
}

void ReviewService::SetInstance(std::unique_ptr<ReviewService> service) { Current() = std::move(service); }

ReviewLocalService* ReviewLocalService::Instance() {
  auto& service = Platform::Current();
  return dynamic_cast<ReviewLocalService*>(service.get());
}

}  // namespace Platform
