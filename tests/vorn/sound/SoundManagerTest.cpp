// The framework sound manager: its pool, the duplicate window, recycling and fades.
#include <gtest/gtest.h>

#include "platform/audio/AudioPlayer.h"
#include "platform/device/Log.h"
#include "support/SoundFixture.h"

namespace {

using SoundTest::FRAME;
constexpr int SE = 0;
constexpr int BGM = 1;

class PooledSoundTest : public SoundTest::SoundFixture {};

TEST_F(PooledSoundTest, StartsWithFourIdleVoicesOnItsNode) {
  EXPECT_EQ(Vorn::SoundManager::Instance(), _manager);
  EXPECT_EQ(_manager->PoolSize(), 4u);
  std::vector<Platform::AudioPlayer*> players;
  _manager->GetNode()->GetComponents(players);
  EXPECT_EQ(players.size(), 4u);
  EXPECT_EQ(UsedVoices(), 0);
}

TEST_F(PooledSoundTest, TheSameSoundStartsOnceWithinATenthOfASecond) {
  RunFrames(1);
  EXPECT_NE(_manager->PlaySound(SE, 3, false, 0.5f, 1.0f, 0.0f), nullptr);
  EXPECT_EQ(_manager->PlaySound(SE, 3, false, 0.5f, 1.0f, 0.0f), nullptr);
  EXPECT_NE(_manager->PlaySound(SE, 4, false, 0.5f, 1.0f, 0.0f), nullptr) << "another id is not held back";
  RunFrames(5);  // 0.083 s
  EXPECT_EQ(_manager->PlaySound(SE, 3, false, 0.5f, 1.0f, 0.0f), nullptr);
  RunFrames(2);  // 0.117 s
  EXPECT_NE(_manager->PlaySound(SE, 3, false, 0.5f, 1.0f, 0.0f), nullptr);
  EXPECT_EQ(UsedVoices(), 3);
}

TEST_F(PooledSoundTest, FiveOverlappingSoundsGrowThePoolToFiveForGood) {
  for (int id = 1; id <= 5; ++id) ASSERT_NE(_manager->PlaySound(SE, id, false, 0.5f, 1.0f, 0.0f), nullptr);
  EXPECT_EQ(_manager->PoolSize(), 5u);
  std::vector<Platform::AudioPlayer*> players;
  _manager->GetNode()->GetComponents(players);
  EXPECT_EQ(players.size(), 5u);

  RunFrames(90);  // every clip ended and was recycled
  EXPECT_EQ(UsedVoices(), 0);
  for (int id = 6; id <= 10; ++id) ASSERT_NE(_manager->PlaySound(SE, id, false, 0.5f, 1.0f, 0.0f), nullptr);
  EXPECT_EQ(_manager->PoolSize(), 5u);
}

TEST_F(PooledSoundTest, AOneShotReturnsToThePoolOneSecondAfterItsClipCountingOnlyPlayingTime) {
  Vorn::Sound* s = _manager->PlaySound(SE, 1, false, 0.5f, 1.0f, 0.0f);
  ASSERT_NE(s, nullptr);
  RunFrames(30);
  s->Pause();
  RunFrames(120);  // paused time does not count
  EXPECT_TRUE(s->Used());
  s->Unpause();
  RunFrames(40);  // 70 frames = 1.167 s < 0.2 + 1.0
  EXPECT_TRUE(s->Used());
  RunFrames(3);  // 73 frames = 1.217 s
  EXPECT_FALSE(s->Used());
  EXPECT_FALSE(s->Source()->IsPlaying());
  EXPECT_EQ(s->Source()->Clip(), nullptr);
}

TEST_F(PooledSoundTest, ALoopStaysUntilStopped) {
  Vorn::Sound* s = _manager->PlaySound(BGM, 1, true, 0.35f, 1.0f, 0.0f);
  RunFrames(600);
  EXPECT_TRUE(s->Used());
  EXPECT_TRUE(s->Source()->IsPlaying());
  s->Stop(0.0f);
  EXPECT_FALSE(s->Used());
}

TEST_F(PooledSoundTest, FadeInReachesTheTargetAfterItsTimeAndFadeOutEndsInRelease) {
  Vorn::Sound* s = _manager->PlaySound(BGM, 1, true, 0.35f, 1.0f, 0.75f);
  EXPECT_EQ(VolumeOf(s), 0.0f);
  RunFrames(30);  // 0.5 of 0.75 s
  EXPECT_NEAR(VolumeOf(s), 0.35f * 2.0f / 3.0f, 0.01f);
  RunFrames(16);  // 0.767 s: the countdown has reached 0
  EXPECT_FLOAT_EQ(VolumeOf(s), 0.35f);

  s->Stop(0.5f);
  RunFrames(15);
  EXPECT_NEAR(VolumeOf(s), 0.35f * 0.5f, 0.01f);
  EXPECT_TRUE(s->Used());
  RunFrames(16);
  EXPECT_FALSE(s->Used());
}

TEST_F(PooledSoundTest, AMissingClipPlaysNothingAndIsLookedForAgain) {
  static int run = 0;  // a missing path is reported once per process: a fresh id per run
  const int id = 100 + ++run;
  Platform::Log::Capture log;
  EXPECT_EQ(_manager->PlaySound(SE, id, false, 0.5f, 1.0f, 0.0f), nullptr);
  EXPECT_EQ(UsedVoices(), 0);
  const std::string path = Platform::Resources::FormatPath("Test/SE/SE{0:D3}", id);
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, path));
  _assets.Write(path, SoundTest::ToneWav(0.1), "wav");
  EXPECT_NE(_manager->PlaySound(SE, id, false, 0.5f, 1.0f, 0.0f), nullptr);
}

TEST_F(PooledSoundTest, AnUnknownCategoryIsAWarningNotACrash) {
  Platform::Log::Capture log;
  EXPECT_EQ(_manager->PlaySound(7, 1, false, 0.5f, 1.0f, 0.0f), nullptr);
  EXPECT_EQ(_manager->Preload(-1, 1), nullptr);
  EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 2u);
}

TEST_F(PooledSoundTest, AVoiceFreedMidFadeDoesNotCutTheNextSoundShort) {
  Vorn::Sound* s = _manager->PlaySound(SE, 1, false, 0.5f, 1.0f, 0.0f);
  RunFrames(70);  // 1.167 s: the clip ended long ago, the voice goes back at 1.2 s
  s->Stop(0.5f);  // a fade that outlasts the voice's own end
  RunFrames(3);
  ASSERT_FALSE(s->Used());
  Vorn::Sound* next = _manager->PlaySound(SE, 2, false, 0.5f, 1.0f, 0.0f);
  ASSERT_EQ(next, s) << "the first idle voice is reused";
  RunFrames(40);  // past where the old fade would have ended
  EXPECT_TRUE(next->Used());
  EXPECT_FLOAT_EQ(VolumeOf(next), 0.5f);
}

TEST_F(PooledSoundTest, StoppingAPausedVoiceWithAFadeFreesItAtOnce) {
  // A fade only advances while playing: a paused voice would otherwise stay taken for good.
  Vorn::Sound* s = _manager->PlaySound(BGM, 1, true, 0.35f, 1.0f, 0.0f);
  s->Pause();
  s->Stop(0.75f);
  EXPECT_FALSE(s->Used());
}

}  // namespace
