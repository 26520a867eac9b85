/*
 * Keeps the registered defaults and ranges, drives fetch and activation through the
 * remote-configuration service, and answers typed reads. Reads look in _replacements first and ask
 * the service only when the key is not there, so CheckActiveValues has to run again whenever the
 * active values change. _isFetched says that waiting is over, not that server values arrived:
 * having no network, a failed fetch or a cancelled wait can lead to it as well.
 */
#include "vorn/extensions/firebase/RemoteConfigController.h"

#include <algorithm>

#include "platform/device/Log.h"
#include "platform/device/Network.h"
#include "platform/sdk/RemoteConfigService.h"
#include "vorn/extensions/firebase/RemoteConfigValueCheck.h"

namespace Vorn::Extensions::FirebaseWrapper_8_4 {

std::shared_ptr<RemoteConfigController> RemoteConfigController::Create() {
  // The constructor is private, which std::make_shared could not reach. Shared ownership from the
  // start is also what makes weak_from_this usable in the service callbacks.
  return std::shared_ptr<RemoteConfigController>(new RemoteConfigController());
}

void RemoteConfigController::SetDefaultValuesAsync(const Platform::RemoteConfigDefaults& defaultValues,
                                                   const RemoteConfigRanges& valueRanges) {
  _defaultValues = defaultValues;
  _valueRanges.clear();
  for (const RemoteConfigRange& range : valueRanges) {
    const auto entry = std::find_if(defaultValues.begin(), defaultValues.end(),
                                    [&](const auto& pair) { return pair.first == range.Key; });
    // Clamping later needs both ends in the type of the default. For a default of int64_t 5, a
    // range from 1.0 to 9.0 given as doubles is left out, and server values for that key are then
    // not clamped.
    const std::optional<std::string> problem = entry == defaultValues.end()
                                                   ? std::optional<std::string>("the key has no default")
                                                   : RemoteConfigRangeProblem(range, entry->second);
    if (problem) {
      Platform::Log::Errorf("Remote config \"{}\": range left out: {}", range.Key, *problem);
      continue;
    }
    _valueRanges.push_back(range);
  }
  Platform::RemoteConfigService::Instance().SetDefaults(defaultValues, {});
  // Comes last because it walks _defaultValues and looks up _valueRanges, which both have to be
  // the new ones.
  CheckActiveValues();
}

void RemoteConfigController::CheckActiveValues() {
  // Rebuilt from nothing, as a replacement decided for an earlier server value would otherwise
  // hide the one active now.
  _replacements.clear();
  if (!_defaultValues) return;
  const Platform::RemoteConfigService& service = Platform::RemoteConfigService::Instance();
  for (const auto& [key, defaultValue] : *_defaultValues) {
    const Platform::RemoteConfigValue value = service.GetValue(key);
    // Values that did not come from the server are skipped, so a default lying outside its own
    // range is read unchanged.
    if (value.GetSource() != Platform::RemoteConfigValue::Source::Remote) continue;
    if (auto replacement = CheckRemoteConfigValue(key, defaultValue, RangeOf(key), value))
      _replacements.emplace_back(key, std::move(*replacement));
  }
}

const RemoteConfigRange* RemoteConfigController::RangeOf(std::string_view key) const {
  for (const RemoteConfigRange& range : _valueRanges)
    if (range.Key == key) return &range;
  return nullptr;
}

// The pointer leads into _replacements and is valid only until the next CheckActiveValues, so the
// getters use it at once.
const Platform::RemoteConfigValue* RemoteConfigController::ReplacementOf(std::string_view key) const {
  for (const auto& [replacedKey, value] : _replacements)
    if (replacedKey == key) return &value;
  return nullptr;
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
  // In a normal start _isFetched is still false here and activation goes ahead. After
  // CancelWaitingForFetching(false) a late fetch stops here, so values do not change under a game
  // that has already gone on.
  if (_isFetched && !_allowOverwriteOnFachedLater) return;
  Platform::RemoteConfigService::Instance().Activate([weak = weak_from_this()](bool activated) {
    auto self = weak.lock();
    if (!self) return;
    // The check runs before _isFetched is set, so code waiting on IsFetched reads checked values.
    // The flag is set even when nothing was activated, or the waiting would go on.
    if (activated) self->CheckActiveValues();
    self->_isFetched = true;
  });
}

void RemoteConfigController::CancelWaitingForFetching(bool allowOverwriteOnFachedLater) {
  _isFetched = true;
  _allowOverwriteOnFachedLater = allowOverwriteOnFachedLater;
}

std::string RemoteConfigController::GetString(std::string_view key) const {
  if (!_defaultValues) return {};
  // The replacement has to win, because the service still holds the refused server value.
  if (const Platform::RemoteConfigValue* replaced = ReplacementOf(key)) return replaced->StringValue();
  return Platform::RemoteConfigService::Instance().GetValue(key).StringValue();
}

int64_t RemoteConfigController::GetLong(std::string_view key) const {
  if (!_defaultValues) return 0;
  if (const Platform::RemoteConfigValue* replaced = ReplacementOf(key)) return replaced->LongValue();
  return Platform::RemoteConfigService::Instance().GetValue(key).LongValue();
}

double RemoteConfigController::GetDouble(std::string_view key) const {
  if (!_defaultValues) return 0.0;
  if (const Platform::RemoteConfigValue* replaced = ReplacementOf(key)) return replaced->DoubleValue();
  return Platform::RemoteConfigService::Instance().GetValue(key).DoubleValue();
}

bool RemoteConfigController::GetBoolean(std::string_view key) const {
  if (!_defaultValues) return false;
  if (const Platform::RemoteConfigValue* replaced = ReplacementOf(key)) return replaced->BooleanValue();
  return Platform::RemoteConfigService::Instance().GetValue(key).BooleanValue();
}

}  // namespace Vorn::Extensions::FirebaseWrapper_8_4
