// The sounds the game ships: every effect the game names and the music load, are audible, and
// none is clipped; the music loops without a click.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/resources/Resources.h"

namespace {

std::filesystem::path ShippedAssets() {
  if (const char* dir = std::getenv("CT_ASSET_DIR"); dir && *dir) return dir;
  return std::filesystem::path(CT_TEST_SOURCE_DIR) / "assets";
}

struct Levels {
  float peak = 0.0f;
  float rms = 0.0f;
};

Levels Measure(const Platform::PcmData& pcm) {
  Levels l;
  double sum = 0.0;
  for (size_t f = 0; f < pcm.FrameCount(); ++f) {
    const float s = pcm.SampleAt(f, 0);
    l.peak = std::max(l.peak, std::fabs(s));
    sum += static_cast<double>(s) * s;
  }
  l.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(pcm.FrameCount())));
  return l;
}

class ShippedSoundsTest : public ::testing::Test {
 protected:
  ShippedSoundsTest() { Platform::Resources::SetAssetRoot(ShippedAssets()); }
};

TEST_F(ShippedSoundsTest, EveryEffectIsShortAudibleAndUnclipped) {
  for (int id = 1; id <= 11; ++id) {
    const std::string path = Platform::Resources::FormatPath("Common/SE/SE{0:D3}", id);
    SCOPED_TRACE(path);
    auto clip = Platform::AudioClip::Load(path);
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->Length(), 0.05f);
    EXPECT_LT(clip->Length(), 2.0f);
    const Levels l = Measure(clip->Pcm());
    EXPECT_LT(l.peak, 0.98f);
    EXPECT_GT(l.rms, 0.03f);
    EXPECT_LT(std::fabs(clip->Pcm().SampleAt(0, 0)), 0.01f) << "starts with a click";
  }
}

TEST_F(ShippedSoundsTest, TheMusicIsALoopOfHalfAMinuteWithoutASeam) {
  auto clip = Platform::AudioClip::Load("Common/BGM/BGM001");
  ASSERT_TRUE(clip);
  EXPECT_GE(clip->Length(), 20.0f);
  EXPECT_LE(clip->Length(), 40.0f);
  const Platform::PcmData& pcm = clip->Pcm();
  const Levels l = Measure(pcm);
  EXPECT_LT(l.peak, 0.98f);
  EXPECT_GT(l.rms, 0.05f);
  // The jump from the last sample to the first is no bigger than the music's own steps.
  double steps = 0.0;
  for (size_t f = 1; f < pcm.FrameCount(); ++f) steps += std::fabs(pcm.SampleAt(f, 0) - pcm.SampleAt(f - 1, 0));
  const double meanStep = steps / static_cast<double>(pcm.FrameCount() - 1);
  EXPECT_LT(std::fabs(pcm.SampleAt(0, 0) - pcm.SampleAt(pcm.FrameCount() - 1, 0)), 3.0 * meanStep);
}

}  // namespace
