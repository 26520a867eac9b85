#pragma once
// The store's in-app review as the game reaches it: a review manager that first hands out the
// information a review flow needs and then launches the flow with it. A phone build binds the
// store's review library here; until then the local stand-in (ReviewLocalService) asks the player
// itself.
//
// Operations end on a later frame than the call, on the main thread, as the library's do.
#include <memory>
#include <optional>
#include <string>

#include "platform/routine/Routine.h"

namespace Platform {

// What the store hands out for one review flow; only good for one launch.
struct ReviewInfo {
  uint64_t id = 0;
};

// An operation under way: Done becomes true once, and then Error or Info tell how it ended.
struct ReviewOperation {
  AsyncOperation done = AsyncOperation::Pending();
  std::string error;               // empty on success
  std::optional<ReviewInfo> info;  // the request's result on success
  bool IsDone() const { return done.IsDone(); }
  bool Failed() const { return !error.empty(); }
};

class ReviewService {
 public:
  virtual ~ReviewService() = default;

  virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
  // The store decides whether a dialog is shown at all; the operation ends either way.
  virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::optional<ReviewInfo>& info) = 0;

  // The service of this run: the local stand-in unless one was installed.
  static ReviewService& Instance();
  // Installs a service (nullptr: back to a fresh stand-in on next use).
  static void SetInstance(std::unique_ptr<ReviewService> service);
};

}  // namespace Platform
