// The tracking-authorisation stub answers OtherOs, at once, and copes with no callback.
#include "vorn/extensions/att/ATT.h"

#include <gtest/gtest.h>

namespace {

using Vorn::Extensions::ATT::ATT;

TEST(ATTTest, EveryQuestionIsAnsweredOtherOsAtOnce) {
  EXPECT_EQ(ATT::GetTrackingAuthorizationStatus(), ATT::TrackingStatus::OtherOs);
  int answers = 0;
  ATT::RequestTrackingAuthorization([&](ATT::TrackingStatus status) {
    EXPECT_EQ(status, ATT::TrackingStatus::OtherOs);
    ++answers;
  });
  EXPECT_EQ(answers, 1);
  EXPECT_NO_FATAL_FAILURE(ATT::RequestTrackingAuthorization(nullptr));
  EXPECT_EQ(static_cast<int32_t>(ATT::TrackingStatus::OtherOs), -1);
}

}  // namespace
