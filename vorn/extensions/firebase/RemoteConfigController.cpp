#include "vorn/extensions/firebase/RemoteConfigController.h"

#include "platform/device/Log.h"
#include "platform/device/Network.h"
#include "platform/sdk/RemoteConfigService.h"

namespace Vorn::Extensions::FirebaseWrapper_8_4 {

std::shared_ptr<RemoteConfigController> RemoteConfigController::Create() {
  return std::shared_ptr<RemoteConfigController>(new RemoteConfigController());
}

void RemoteConfigController::SetDefaultValuesAsync(const Platform::RemoteConfigDefaults& defaultValues) {
  _defaultValues = defaultValues;
  Platform::RemoteConfigService::Instance().SetDefaults(defaultValues, {});
}

void RemoteConfigController::FetchRemoteConfig() {
  if (!Platform::Network::IsReachable()) {
    _isFetched = true;
    return;
  }
  // Cache expiration zero: always ask the server.
  Platform::RemoteConfigService::Instance().Fetch(0.0, [weak = weak_from_this()](bool success) {
    if (auto self = weak.lock()) self->OnFetchEnded(success);
  });
}

void RemoteConfigController::OnFetchEnded(bool success) {
  if (!success) Platform::Log::Debug("Remote config fetch failed; activating what there is");
  if (_isFetched && !_allowOverwriteOnFachedLater) return;
  Platform::RemoteConfigService::Instance().Activate([weak = weak_from_this()](bool) {
    if (auto self = weak.lock()) self->_isFetched = true;
  });
}

void RemoteConfigController::CancelWaitingForFetching(bool allowOverwriteOnFachedLater) {
  _isFetched = true;
  _allowOverwriteOnFachedLater = allowOverwriteOnFachedLater;
}

std::string RemoteConfigController::GetString(std::string_view key) const {
  if (!_defaultValues) return {};
  return Platform::RemoteConfigService::Instance().GetValue(key).StringValue();
}

int64_t RemoteConfigController::GetLong(std::string_view key) const {
  if (!_defaultValues) return 0;
  return Platform::RemoteConfigService::Instance().GetValue(key).LongValue();
}

double RemoteConfigController::GetDouble(std::string_view key) const {
  if (!_defaultValues) return 0.0;
  return Platform::RemoteConfigService::Instance().GetValue(key).DoubleValue();
}

bool RemoteConfigController::GetBoolean(std::string_view key) const {
  if (!_defaultValues) return false;
  return Platform::RemoteConfigService::Instance().GetValue(key).BooleanValue();
}

}  // namespace Vorn::Extensions::FirebaseWrapper_8_4
