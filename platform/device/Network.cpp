/*
 * Returns the override when one is set and a local-area connection otherwise; the override is a
 * function-local static that the getter and the setter share.
 */
#include "platform/device/Network.h"

namespace Platform::Network {
namespace {

std::optional<Reachability>& Override() {
  static std::optional<Reachability> value;
  return value;
}

}  // namespace

Reachability InternetReachability() {
  if (const auto& forced = Override()) return *forced;
  return Reachability::ReachableViaLocalAreaNetwork;
}

void SetReachabilityOverride(std::optional<Reachability> reachability) { Override() = reachability; }

std::string_view ToString(Reachability reachability) {
  switch (reachability) {
    case Reachability::NotReachable: return "NotReachable";
    case Reachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case Reachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
  }
  // Reached only by a value cast from outside the enum's three names.
  return "Unknown";
}

}  // namespace Platform::Network
