// The game's sound manager: its volumes, the player's sound switch and the one music track.
#include "presentation/SoundManager.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioPlayer.h"
#include "support/SoundFixture.h"

namespace {

using Project::SoundId;

// Drives the game's sound manager and inspects the voices it takes from the audio layer below. The
// manager is a single instance that outlives each test, while the fixture supplies the audio
// layer, the player's settings and the sound files. Effects are checked through the returned
// sound, music through the manager's current track and its id. Fades advance only while frames
// run, so values read before RunFrames show the state right after a call.
class GameSoundTest : public SoundTest::SoundFixture {
 protected:
  // Stops without a fade, so no track from an earlier test is still remembered as current.
  GameSoundTest() { Sounds().StopBgm(false); }  // the game's manager lives for the whole process
  static Project::SoundManager& Sounds() { return Project::SoundManager::Instance(); }
};

TEST_F(GameSoundTest, AnEffectPlaysOnceAtTheEffectVolume) {
  PlayData().IsSoundOn = true;
  Vorn::Sound* s = Sounds().PlaySe(SoundId::EnemyHit);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Id(), 3);
  EXPECT_FALSE(s->Loop());
  EXPECT_FLOAT_EQ(VolumeOf(s), Project::SoundManager::SE_VOLUME_DEFAULT);
  EXPECT_FLOAT_EQ(s->Source()->Pitch(), 1.0f);
  // No frame has run since the first hit, so the repeat is dropped and takes no voice.
  EXPECT_EQ(Sounds().PlaySe(SoundId::EnemyHit), nullptr) << "a second hit in the same frame is not heard twice";
  EXPECT_EQ(UsedVoices(), 1);
}

TEST_F(GameSoundTest, WithSoundOffAnEffectIsASilentVoiceThatIgnoresEverything) {
  PlayData().IsSoundOn = false;
  Vorn::Sound* s = Sounds().PlaySe(SoundId::CoinGet);
  // The result is not null even with sound off, so callers can go on using it without checking the
  // switch.
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->HasSource());
  s->Pause();
  s->Stop(0.5f);
  s->Unpause();
  s->Release();
  RunFrames(3);
  EXPECT_EQ(UsedVoices(), 0);
  EXPECT_FALSE(s->Used());
}

TEST_F(GameSoundTest, TheSameMusicAgainChangesNothingButAfterAStopItStartsAfresh) {
  Sounds().PlayBgm(1);
  Vorn::Sound* music = Sounds().Bgm();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->Loop());
  RunFrames(30);
  const float midFade = VolumeOf(music);
  Sounds().PlayBgm(1);
  EXPECT_EQ(Sounds().Bgm(), music);
  // Exact equality works because no frame ran between the two readings.
  EXPECT_EQ(VolumeOf(music), midFade) << "the fade-in was not restarted";
  // Completes 50 frames since the start, enough for the original fade-in to reach full volume.
  RunFrames(20);
  EXPECT_FLOAT_EQ(VolumeOf(music), Project::SoundManager::BGM_VOLUME_DEFAULT);

  Sounds().StopBgm(false);
  EXPECT_EQ(Sounds().BgmId(), -1);
  // Without a fade the voice is free at once, before another frame runs.
  EXPECT_FALSE(music->Used());
  Sounds().PlayBgm(1);
  ASSERT_NE(Sounds().Bgm(), nullptr);
  EXPECT_EQ(VolumeOf(Sounds().Bgm()), 0.0f) << "a fresh start fades in from silence";
  EXPECT_EQ(Sounds().BgmId(), 1);
}

TEST_F(GameSoundTest, NewMusicReplacesTheOldAndAFadedStopFreesItsVoice) {
  Sounds().PlayBgm(1);
  Sounds().PlayBgm(2);
  Vorn::Sound* second = Sounds().Bgm();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Id(), 2);
  EXPECT_EQ(Sounds().BgmId(), 2);
  EXPECT_EQ(UsedVoices(), 1) << "the first music gave its voice back";
  RunFrames(50);

  Sounds().StopBgm(true);
  // The manager forgets the track immediately, though its voice goes on fading; hence the pointer
  // taken earlier.
  EXPECT_EQ(Sounds().BgmId(), -1);
  EXPECT_EQ(Sounds().Bgm(), nullptr);
  RunFrames(30);
  EXPECT_TRUE(second->Used()) << "still fading out";
  EXPECT_LT(VolumeOf(second), Project::SoundManager::BGM_VOLUME_DEFAULT);
  // 47 frames after the stop the fade is over and the voice is released.
  RunFrames(17);
  EXPECT_FALSE(second->Used());
}

TEST_F(GameSoundTest, WithSoundOffMusicStartsPausedAndResumesOnRequest) {
  PlayData().IsSoundOn = false;
  Sounds().PlayBgm(1);
  Vorn::Sound* music = Sounds().Bgm();
  ASSERT_NE(music, nullptr);
  // The paused track still holds its voice, so it can be resumed later without being loaded again.
  EXPECT_TRUE(music->Used());
  EXPECT_FALSE(music->Source()->IsPlaying());
  PlayData().IsSoundOn = true;
  Sounds().PauseBgm(false);
  EXPECT_TRUE(music->Source()->IsPlaying());
  Sounds().PauseBgm(true);
  EXPECT_FALSE(music->Source()->IsPlaying());
}

TEST_F(GameSoundTest, MissingMusicIsNotRememberedAsPlaying) {
  Sounds().PlayBgm(9);
  EXPECT_EQ(Sounds().BgmId(), -1);
  EXPECT_EQ(Sounds().Bgm(), nullptr);
  _assets.Write("Test/BGM/BGM009", SoundTest::ToneWav(1.0), "wav");
  // The same id must be tried again; had the failed attempt been remembered, this would count as
  // music already playing and do nothing.
  Sounds().PlayBgm(9);
  EXPECT_EQ(Sounds().BgmId(), 9);
  EXPECT_NE(Sounds().Bgm(), nullptr);
}

TEST_F(GameSoundTest, WithoutASoundManagerNothingPlaysAndNothingBreaks) {
  // Removes the audio layer while the game's manager stays, so each call below has nothing to play
  // on.
  Platform::DestroyImmediate(_manager->GetNode());
  EXPECT_EQ(Sounds().PlaySe(SoundId::Tap), nullptr);
  Sounds().PlayBgm(1);
  EXPECT_EQ(Sounds().Bgm(), nullptr);
  Sounds().PauseBgm(true);
  Sounds().StopBgm(true);
}

}  // namespace
