// Seeded shuffles and the independent random stream.
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

#include "platform/random/Random.h"
#include "util/RandomContext.h"
#include "vorn/util/CollectionExtensionMethods.h"

namespace {

// What the shuffle must do, written out: Fisher-Yates from the back with one global draw per step.
std::vector<int> ExpectedShuffle(std::vector<int> v, int seed) {
  // Seeds the global stream and leaves it where the last draw put it. The caller reads that state
  // afterwards.
  Platform::Random::InitState(seed);
  for (int i = static_cast<int>(v.size()) - 1; i >= 1; --i) {
    // The upper bound is exclusive, so i + 1 lets j equal i and an element may stay in place. Nine
    // elements give i = 8 down to 1, which is eight draws.
    const int j = Platform::Random::Range(0, i + 1);
    std::swap(v[i], v[j]);
  }
  return v;
}

TEST(ShuffleTest, DrawsOncePerElementPastTheFirstInOrder) {
  std::vector<int> base(9);
  std::iota(base.begin(), base.end(), 0);
  for (int seed : {1, 42, -7}) {
    const std::vector<int> expected = ExpectedShuffle(base, seed);
    // Has to be saved before the next InitState overwrites the global state.
    const Platform::Random::State afterExpected = Platform::Random::GetState();

    Platform::Random::InitState(seed);
    std::vector<int> list = base;
    Vorn::Shuffle(list);
    EXPECT_EQ(list, expected) << seed;
    // Equal order alone would not show an extra draw at the end; the state of the stream does.
    EXPECT_EQ(Platform::Random::GetState(), afterExpected) << "exactly count - 1 draws";

    Platform::Random::InitState(seed);
    // The same seed on a plain array must give the same order, so the array form has to draw in
    // the same way as the vector form.
    int arr[9];
    std::iota(std::begin(arr), std::end(arr), 0);
    Vorn::Shuffle(arr);
    EXPECT_TRUE(std::equal(std::begin(arr), std::end(arr), expected.begin())) << "arrays shuffle alike";
  }
  EXPECT_NE(ExpectedShuffle(base, 1), base) << "a shuffle that never moves anything would pass the above";
}

TEST(ShuffleTest, EmptyAndSingleListsDrawNothing) {
  Platform::Random::InitState(5);
  const Platform::Random::State before = Platform::Random::GetState();
  std::vector<int> empty;
  std::array<int, 1> one{7};
  Vorn::Shuffle(empty);
  Vorn::Shuffle(one);
  EXPECT_EQ(one[0], 7);
  // An unchanged state proves that no draw was made, not even one whose result was thrown away.
  EXPECT_EQ(Platform::Random::GetState(), before);
}

TEST(RandomContextTest, SameSeedSameSequenceAndTheGlobalStreamIsUntouched) {
  Platform::Random::InitState(123);
  std::vector<int> global;
  for (int i = 0; i < 6; ++i) global.push_back(Platform::Random::Range(0, 1000));

  // Replays the seed with draws from two contexts mixed in. If a context drew from the global
  // stream, globalInterleaved would miss some of the values in global.
  Platform::Random::InitState(123);
  Project::RandomContext a(99), b(99);
  std::vector<int> fromA, fromB, globalInterleaved;
  for (int i = 0; i < 6; ++i) {
    fromA.push_back(a.Range(0, 1000));
    globalInterleaved.push_back(Platform::Random::Range(0, 1000));
    // a and b take turns, so state shared between them would split one sequence in two and fromA
    // would differ from fromB.
    fromB.push_back(b.Range(0, 1000));
  }
  EXPECT_EQ(fromA, fromB);
  EXPECT_EQ(globalInterleaved, global);

  a.SetSeed(99);
  EXPECT_EQ(a.Range(0, 1000), fromA[0]) << "reseeding restarts the stream";
  Project::RandomContext other(100);
  std::vector<int> fromOther;
  for (int i = 0; i < 6; ++i) fromOther.push_back(other.Range(0, 1000));
  // Six draws are compared together, since two seeds may well agree on a single value.
  EXPECT_NE(fromOther, fromA);
}

TEST(RandomContextTest, RangeExcludesTheUpperBound) {
  Project::RandomContext context;  // seeded from the clock
  for (int i = 0; i < 200; ++i) {
    // The allowed results are -2, -1, 0, 1 and 2. The seed differs from run to run, but the bounds
    // hold for all seeds.
    const int v = context.Range(-2, 3);
    EXPECT_GE(v, -2);
    EXPECT_LT(v, 3);
  }
  // An empty range gives back its lower bound.
  EXPECT_EQ(context.Range(4, 4), 4);
}

}  // namespace
