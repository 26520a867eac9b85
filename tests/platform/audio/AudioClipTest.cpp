// Clips by resource path: the shipped formats load, missing and damaged files are reported once.
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/WavFile.h"
#include "platform/device/Log.h"
#include "support/TempAssets.h"
#include "support/ToneFixture.h"

namespace {

// Writes generated tones into a temporary asset directory, loads them by resource path through
// AudioClip::Load, and checks either the clip's properties or the captured log. A tone passes
// through WavFile::Encode and AsText, which carries the bytes unchanged, zeros included, because
// TempAssets takes a string. The failure tests need a FreshPath and must start their log capture
// before the first Load, since later loads of the same path stay silent.
std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A path is reported once per process; a fresh name per run keeps the tests repeatable.
std::string FreshPath(const char* stem) {
  // The counter is shared by all stems and never reset, so a repeated run in the same process goes
  // on from Clips/Missing1 and Clips/Damaged2 to Clips/Missing3.
  static int run = 0;
  return "Clips/" + std::string(stem) + std::to_string(++run);
}

TEST(AudioClipTest, LoadsByResourcePathWithItsLength) {
  TestSupport::TempAssets assets;
  assets.Write("Clips/Beep", AsText(Platform::WavFile::Encode(AudioTest::Tone(0.25, 8000))), "wav");
  auto clip = Platform::AudioClip::Load("Clips/Beep");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "Clips/Beep");
  EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
  EXPECT_EQ(clip->Frequency(), 8000);
  EXPECT_EQ(clip->Channels(), 1);
}

TEST(AudioClipTest, AMissingClipIsReportedOnceByPathAndFoundOnceItExists) {
  TestSupport::TempAssets assets;
  const std::string path = FreshPath("Missing");
  Platform::Log::Capture log;
  EXPECT_FALSE(Platform::AudioClip::Load(path));
  EXPECT_FALSE(Platform::AudioClip::Load(path));
  // Both loads fail, but only the first may log; the count covers warnings about anything, not
  // just this path.
  EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 1u);
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "\"" + path + "\" is missing"));

  // The earlier failure must not be remembered as final: the same path has to load as soon as the
  // file is there.
  assets.Write(path, AsText(Platform::WavFile::Encode(AudioTest::Tone(0.1))), "wav");
  EXPECT_TRUE(Platform::AudioClip::Load(path));
}

TEST(AudioClipTest, ADamagedClipIsReportedOnceWithFileAndReason) {
  TestSupport::TempAssets assets;
  std::vector<uint8_t> bytes = Platform::WavFile::Encode(AudioTest::Tone(0.1));
  // Overwrites only the low byte of a little-endian 16-bit field; the untouched high byte is 0, so
  // the field reads as 24.
  bytes[34] = 24;  // bits per sample
  const std::string path = FreshPath("Damaged");
  assets.Write(path, AsText(bytes), "wav");
  Platform::Log::Capture log;
  EXPECT_FALSE(Platform::AudioClip::Load(path));
  EXPECT_FALSE(Platform::AudioClip::Load(path));
  // Must be an ASSERT, because front() below needs at least one entry.
  ASSERT_EQ(log.Count(Platform::Log::Level::Warning), 1u);
  const std::string& text = log.Entries().front().text;
  EXPECT_NE(text.find("\"" + path + "\""), std::string::npos) << text;
  EXPECT_NE(text.find((assets.Dir() / (path + ".wav")).string()), std::string::npos) << text;
  EXPECT_NE(text.find("24 bits"), std::string::npos) << text;
}

TEST(AudioClipTest, SamplesNoDeviceCanPlayMakeASilentClipNotACrash) {
  Platform::PcmData odd = AudioTest::Tone(0.1);
  // Changes the description only; the sample bytes stay as Tone made them. FromPcm still has to
  // return a clip, which is dereferenced below without a check.
  odd.bitsPerSample = 12;
  Platform::Log::Capture log;
  auto clip = Platform::AudioClip::FromPcm("odd", odd);
  EXPECT_EQ(clip->Length(), 0.0f);
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "\"odd\""));
}

}  // namespace
