// A sound really reaches the mixer: OpenAL Soft's file-writer output stands in for a loudspeaker,
// and the file it writes must hold the tone, for about as long as the tone lasts.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Node.h"
#include "support/ToneFixture.h"

namespace {

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WaveOutputTest, APlayedClipIsInTheMixersOutput) {
  // The library reads its configuration once per process, at the first device it opens, so the
  // file names stay the same for every run in this process. Nothing else in this suite opens a
  // device (every other test runs on the silent backend).
  const std::string stem =
      (std::filesystem::temp_directory_path() / ("ct_wave_" + std::to_string(::getpid()))).string();
  const std::string output = stem + ".wav";
  const std::string config = stem + ".conf";
  std::ofstream(config) << "[general]\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
                        << "[wave]\nfile = " << output << "\n";
  ::setenv("ALSOFT_CONF", config.c_str(), 1);
  ::setenv("ALSOFT_DRIVERS", "wave", 1);

  Platform::Engine engine{Platform::EngineConfig{}};
  Platform::Audio::Initialize({.silent = false});
  ::unsetenv("ALSOFT_DRIVERS");
  ::unsetenv("ALSOFT_CONF");
  ASSERT_FALSE(Platform::Audio::IsSilent()) << "the file-writer output did not open";

  constexpr double TONE_SECONDS = 0.3;
  auto* player = Platform::Node::Create("Speaker")->AddComponent<Platform::AudioPlayer>();
  player->SetClip(Platform::AudioClip::FromPcm("tone", AudioTest::Tone(TONE_SECONDS, 22050, 440.0, 0.8f)));
  // Some silence first, so the file shows where the sound starts.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  player->Play();
  const auto start = std::chrono::steady_clock::now();
  while (player->IsPlaying() && std::chrono::steady_clock::now() - start < std::chrono::seconds(3))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(player->IsPlaying()) << "the tone never ended";
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  Platform::Audio::Shutdown();  // closes the file and writes its sizes

  Platform::PcmData mix;
  std::string error;
  const bool decoded = Platform::WavFile::Decode(ReadAll(output), mix, error);
  std::filesystem::remove(output);
  std::filesystem::remove(config);
  ASSERT_TRUE(decoded) << error;
  float peak = 0.0f;
  size_t loudFrames = 0;
  for (size_t f = 0; f < mix.FrameCount(); ++f) {
    const float s = std::fabs(mix.SampleAt(f, 0));
    peak = std::max(peak, s);
    loudFrames += s > 0.05f ? 1 : 0;
  }
  EXPECT_GT(peak, 0.2f);
  // A sine is above 0.05 of its 0.8 peak for about 96 % of the time.
  const double loudSeconds = static_cast<double>(loudFrames) / mix.sampleRate;
  EXPECT_NEAR(loudSeconds, TONE_SECONDS * 0.96, 0.08);
  EXPECT_EQ(std::fabs(mix.SampleAt(0, 0)), 0.0f) << "the file should begin with the silence before Play";
}

}  // namespace
