// Audio players on the silent backend: they keep the clocks a run with sound would have.
#include "platform/audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/app/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "support/ToneFixture.h"

namespace {

class AudioPlayerTest : public ::testing::Test {
 protected:
  AudioPlayerTest() { Platform::Audio::Initialize({.silent = true}); }
  ~AudioPlayerTest() override { Platform::Audio::Shutdown(); }

  Platform::AudioPlayer* NewPlayer(double clipSeconds) {
    auto* p = Platform::Node::Create("Speaker")->AddComponent<Platform::AudioPlayer>();
    p->SetClip(Platform::AudioClip::FromPcm("tone", AudioTest::Tone(clipSeconds)));
    return p;
  }
  // The frame loop's late step, n times.
  static void Advance(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) Platform::Audio::Update(dt);
  }

  Platform::Engine _engine{Platform::EngineConfig{}};
};

TEST_F(AudioPlayerTest, AOneShotPlaysForItsLengthDividedByThePitch) {
  Platform::AudioPlayer* p = NewPlayer(0.5);
  p->SetPitch(2.0f);
  p->Play();
  EXPECT_TRUE(p->IsPlaying());
  Advance(14);  // 0.233 s of real time = 0.467 s of clip
  EXPECT_TRUE(p->IsPlaying());
  EXPECT_NEAR(p->Time(), 14.0f / 60.0f * 2.0f, 1e-4);
  Advance(2);  // 0.267 s: past the end
  EXPECT_FALSE(p->IsPlaying());
  EXPECT_EQ(p->Time(), 0.0f);
}

TEST_F(AudioPlayerTest, PauseHoldsTheClockAndPlayStartsOver) {
  Platform::AudioPlayer* p = NewPlayer(1.0);
  p->Play();
  Advance(30);
  p->Pause();
  EXPECT_FALSE(p->IsPlaying());
  EXPECT_TRUE(p->IsPaused());
  Advance(120);
  EXPECT_NEAR(p->Time(), 0.5f, 1e-4);
  p->UnPause();
  Advance(6);
  EXPECT_NEAR(p->Time(), 0.6f, 1e-4);
  p->Play();
  EXPECT_EQ(p->Time(), 0.0f);
  p->Stop();
  EXPECT_FALSE(p->IsPlaying());
  p->UnPause();  // a stopped player has nothing to resume
  EXPECT_FALSE(p->IsPlaying());
}

TEST_F(AudioPlayerTest, ALoopWrapsAroundAndNeverEndsByItself) {
  Platform::AudioPlayer* p = NewPlayer(0.25);
  p->SetLoop(true);
  p->Play();
  Advance(40);  // 0.667 s = 2 loops + 0.167 s
  EXPECT_TRUE(p->IsPlaying());
  EXPECT_NEAR(p->Time(), 40.0f / 60.0f - 0.5f, 1e-3);
}

TEST_F(AudioPlayerTest, TheWholeOutputHoldsStillWhileTheApplicationIsAway) {
  Platform::AudioPlayer* p = NewPlayer(1.0);
  p->Play();
  Platform::Audio::SetPaused(true);
  Advance(120);
  EXPECT_EQ(p->Time(), 0.0f);
  Platform::Audio::SetPaused(false);
  Advance(3);
  EXPECT_NEAR(p->Time(), 0.05f, 1e-4);
}

TEST_F(AudioPlayerTest, WithoutAClipNothingPlays) {
  auto* p = Platform::Node::Create("Speaker")->AddComponent<Platform::AudioPlayer>();
  p->Play();
  EXPECT_FALSE(p->IsPlaying());
  p->SetClip(Platform::AudioClip::FromPcm("tone", AudioTest::Tone(1.0)));
  p->Play();
  p->SetClip(nullptr);  // taking the clip away stops it
  EXPECT_FALSE(p->IsPlaying());
}

TEST_F(AudioPlayerTest, OutOfRangeSettingsAreClampedNotPassedOn) {
  Platform::AudioPlayer* p = NewPlayer(1.0);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float in, volume, pitch;
  };
  for (const Case& c : {Case{2.0f, 1.0f, 2.0f}, Case{-1.0f, 0.0f, Platform::AudioPlayer::MIN_PITCH},
                        Case{nan, 0.0f, 1.0f}, Case{1000.0f, 1.0f, Platform::AudioPlayer::MAX_PITCH}}) {
    p->SetVolume(c.in);
    p->SetPitch(c.in);
    EXPECT_EQ(p->Volume(), c.volume) << c.in;
    EXPECT_EQ(p->Pitch(), c.pitch) << c.in;
  }
}

TEST_F(AudioPlayerTest, PlayersOutliveABackendChangeAndTheBackendItself) {
  Platform::AudioPlayer* p = NewPlayer(1.0);
  p->SetLoop(true);
  p->Play();
  Platform::Audio::Initialize({.silent = true});  // a new output: the old voice is gone
  EXPECT_FALSE(p->IsPlaying());
  p->Play();  // the player makes a fresh voice with its settings and clip
  Advance(90);
  EXPECT_TRUE(p->IsPlaying());
  Platform::Audio::Shutdown();
  EXPECT_FALSE(p->IsPlaying());
  Platform::Destroy(p->GetNode());  // must not touch the backend that is gone
  _engine.RunFrame();
}

}  // namespace
