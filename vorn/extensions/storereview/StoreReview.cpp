#include "vorn/extensions/storereview/StoreReview.h"

#include <memory>

namespace Vorn::Extensions::StoreReviewWrapper_1_5 {
namespace {

// The review manager is the running review service: created on first need, by the service itself.
Platform::ReviewService& Manager() { return Platform::ReviewService::Instance(); }

std::shared_ptr<Platform::ReviewOperation>& PendingRequest() {
  static std::shared_ptr<Platform::ReviewOperation> request;
  return request;
}

std::optional<Platform::ReviewInfo>& HeldInfo() {
  static std::optional<Platform::ReviewInfo> info;
  return info;
}

}  // namespace

Platform::Routine StoreReview::Initialize() {
  if (HeldInfo()) co_return;
  if (!PendingRequest()) PendingRequest() = Manager().RequestReviewFlow();
  // Held here too: the request stays alive for this wait even if it is forgotten meanwhile.
  const std::shared_ptr<Platform::ReviewOperation> request = PendingRequest();
  co_await request->done;
  // Two prompts may wait on one request; the first to see it end takes its result, and an
  // operation that reports again later finds nobody listening.
  if (PendingRequest() != request) co_return;
  PendingRequest().reset();
  if (request->Failed())
    HeldInfo().reset();
  else
    HeldInfo() = request->info;
}

Platform::Routine StoreReview::PopupReviewDialog() {
  co_await Initialize();
  // Review information is good for one launch only. It is given up as the flow starts, not once it
  // ends, so that a prompt left unfinished (its scene gone) cannot hand the used information to the
  // next one.
  const std::optional<Platform::ReviewInfo> info = HeldInfo();
  HeldInfo().reset();
  const std::shared_ptr<Platform::ReviewOperation> flow = Manager().LaunchReviewFlow(info);
  co_await flow->done;
}

bool StoreReview::HasReviewInfo() { return HeldInfo().has_value(); }

bool StoreReview::HasPendingRequest() { return PendingRequest() != nullptr; }

void StoreReview::Reset() {
  PendingRequest().reset();
  HeldInfo().reset();
}

}  // namespace Vorn::Extensions::StoreReviewWrapper_1_5
