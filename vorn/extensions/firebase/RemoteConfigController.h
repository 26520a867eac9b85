#pragma once
// The remote-configuration half of the Firebase wrapper: registers the defaults, runs the one fetch
// and activation of an application start, and answers typed reads from the service. Values are
// never cached here: every read asks the service, so a value activated late applies to all later
// reads. The active server values are checked once each time they change (at registration, for the
// values an earlier run activated, and after each activation): a value that does not read as its
// key's type, or lies outside the key's range, is replaced for the reads with a warning; only those
// replacements are kept here.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdk/RemoteConfigValue.h"
#include "vorn/extensions/firebase/RemoteConfigRange.h"

namespace Vorn::Extensions::FirebaseWrapper_8_4 {

class RemoteConfigController : public std::enable_shared_from_this<RemoteConfigController> {
 public:
  // Service continuations hold the controller weakly, so it is always shared-owned.
  static std::shared_ptr<RemoteConfigController> Create();

  // The first fetch cycle has ended (or was given up).
  bool IsFetched() const { return _isFetched; }

  // Keeps the defaults and the ranges of the numeric keys at once (reads answer from now on), hands
  // the defaults to the service and checks the server values already active; the caller does not
  // wait for the service. A range that does not fit its key's default is logged and left out.
  void SetDefaultValuesAsync(const Platform::RemoteConfigDefaults& defaultValues,
                             const RemoteConfigRanges& valueRanges = {});
  // Without a network: fetched at once, the values already active stay. Otherwise fetch (always from
  // the server), then activate - also after a failed fetch - and only then count as fetched.
  void FetchRemoteConfig();
  // Stops waiting for the fetch; with allowOverwriteOnFachedLater a fetch that ends later may still
  // activate its values.
  void CancelWaitingForFetching(bool allowOverwriteOnFachedLater);

  // Nothing, 0, 0.0 or false until defaults were registered; then the service's value in the type.
  std::string GetString(std::string_view key) const;
  int64_t GetLong(std::string_view key) const;
  double GetDouble(std::string_view key) const;
  bool GetBoolean(std::string_view key) const;

 private:
  RemoteConfigController() = default;
  void OnFetchEnded(bool success);
  // Decides the replacements for the server values active now.
  void CheckActiveValues();
  const RemoteConfigRange* RangeOf(std::string_view key) const;
  // What reads of key answer in place of the service's value, or nullptr.
  const Platform::RemoteConfigValue* ReplacementOf(std::string_view key) const;

  bool _isFetched = false;
  bool _allowOverwriteOnFachedLater = false;
  std::optional<Platform::RemoteConfigDefaults> _defaultValues;
  RemoteConfigRanges _valueRanges;
  std::vector<std::pair<std::string, Platform::RemoteConfigValue>> _replacements;
};

}  // namespace Vorn::Extensions::FirebaseWrapper_8_4
