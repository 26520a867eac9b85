#pragma once
// The store's in-app review prompt. The review information is asked for once and used for one
// launch; the next prompt asks afresh. Both operations are frame routines for the caller to wait on.
#include <optional>

#include "platform/routine/Routine.h"
#include "platform/sdk/ReviewService.h"

namespace Vorn::Extensions::StoreReviewWrapper_1_5 {

class StoreReview {
 public:
  // Ends once review information is held, or once asking for it failed (then none is held).
  static Platform::Routine Initialize();
  // Initialize(), then the review flow with what it got; ends when the flow has finished, whether
  // or not the store showed a dialog.
  static Platform::Routine PopupReviewDialog();

  static bool HasReviewInfo();
  static bool HasPendingRequest();
  // Forgets the request and the information, as a restart of the application would.
  static void Reset();
};

}  // namespace Vorn::Extensions::StoreReviewWrapper_1_5
