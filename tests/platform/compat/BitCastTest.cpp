// The browser build's BitCast copies the object representation; it must give what std::bit_cast
// gives, in both directions, for the numbers the save file and the cipher store.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/compat/BitCast.h"

namespace {

TEST(BitCast, MatchesTheStandardBothWays) {
  const double doubles[] = {
      0.0, -0.0, 1.5, -2.75e300, std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::infinity()};
  for (double d : doubles) {
    EXPECT_EQ(Platform::Compat::BitCast<uint64_t>(d), std::bit_cast<uint64_t>(d)) << d;
    EXPECT_EQ(Platform::Compat::BitCast<double>(std::bit_cast<uint64_t>(d)), d) << d;
  }
  const float floats[] = {0.0f, -0.0f, 3.25f, -1e-40f, std::numeric_limits<float>::max()};
  for (float f : floats) {
    EXPECT_EQ(Platform::Compat::BitCast<uint32_t>(f), std::bit_cast<uint32_t>(f)) << f;
    EXPECT_EQ(Platform::Compat::BitCast<float>(std::bit_cast<uint32_t>(f)), f) << f;
  }
  const uint32_t quietNan = Platform::Compat::BitCast<uint32_t>(std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(Platform::Compat::BitCast<float>(quietNan)));
}

}  // namespace
