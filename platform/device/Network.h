#pragma once
// Whether the device can reach the internet, as the system reports it. A desktop build has no cheap,
// honest way to know, so it reports a local-area connection unless told otherwise; tests and the
// developer switch turn the network off.
#include <optional>
#include <string_view>

namespace Platform::Network {

enum class Reachability : int {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

Reachability InternetReachability();
inline bool IsReachable() { return InternetReachability() != Reachability::NotReachable; }

// Replaces what the system reports until cleared with std::nullopt.
void SetReachabilityOverride(std::optional<Reachability> reachability);

std::string_view ToString(Reachability reachability);

}  // namespace Platform::Network
