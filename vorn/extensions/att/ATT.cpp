#include "vorn/extensions/att/ATT.h"

namespace Vorn::Extensions::ATT {

// A build for the system that has the request binds its authorisation calls here.
ATT::TrackingStatus ATT::GetTrackingAuthorizationStatus() { return TrackingStatus::OtherOs; }

void ATT::RequestTrackingAuthorization(const std::function<void(TrackingStatus)>& callback) {
  if (callback) callback(TrackingStatus::OtherOs);
}

}  // namespace Vorn::Extensions::ATT
