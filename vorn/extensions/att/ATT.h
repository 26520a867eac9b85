#pragma once
// The tracking-authorisation request of the other phone system. This build runs where no such
// request exists, so every question is answered OtherOs; nothing in the game asks yet.
#include <cstdint>
#include <functional>

namespace Vorn::Extensions::ATT {

class ATT {
 public:
  enum class TrackingStatus : int32_t {
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    Authorized = 3,
    OtherOs = -1,
  };

  static TrackingStatus GetTrackingAuthorizationStatus();
  // Answers at once, inside the call; an empty callback is simply not called.
  static void RequestTrackingAuthorization(const std::function<void(TrackingStatus)>& callback);
};

}  // namespace Vorn::Extensions::ATT
