// The music's compressed form: the shipped track decodes to the length and rate it was made at, and
// whatever a damaged file holds is refused with a reason instead of reaching the mixer.
#include "platform/audio/OggVorbisFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// CT_ASSET_DIR replaces the source tree's assets folder when it is set and not empty. A file that
// cannot be opened gives an empty vector, not an error, so callers check the size first.
std::vector<uint8_t> ShippedMusic() {
  std::filesystem::path dir = std::filesystem::path(CT_TEST_SOURCE_DIR) / "assets";
  if (const char* env = std::getenv("CT_ASSET_DIR"); env && *env) dir = env;
  std::ifstream in(dir / "Common/BGM/BGM001.ogg", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OggVorbisFile, TheShippedMusicDecodesAtItsRateAndLength) {
  const std::vector<uint8_t> bytes = ShippedMusic();
  ASSERT_GT(bytes.size(), 1000u);
  Platform::PcmData pcm;
  std::string error;
  ASSERT_TRUE(Platform::OggVorbisFile::Decode(bytes, pcm, error)) << error;
  EXPECT_EQ(pcm.channels, 1);
  EXPECT_EQ(pcm.sampleRate, 22050);
  EXPECT_EQ(pcm.bitsPerSample, 16);
  EXPECT_NEAR(pcm.Length(), 30.48, 0.01);
}

// The inputs fail at different depths: no data, another container, a stream that stops after its
// first header, and a full-length file with damaged headers.
TEST(OggVorbisFile, RefusesWhatIsNotAWholeStream) {
  const std::vector<uint8_t> music = ShippedMusic();
  // The edits below index up to byte 399 and copy the first 60 bytes, so a shorter file would be
  // read and written out of bounds.
  ASSERT_GT(music.size(), 1000u);
  std::vector<uint8_t> garbled = music;
  // The first 28 bytes stay, so the data still begins as an Ogg page and the damage lies behind
  // that. The cast keeps the low byte: i = 28 gives 1036, stored as 12.
  for (size_t i = 28; i < 400; ++i) garbled[i] = static_cast<uint8_t>(i * 37u);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"nothing", {}},
      {"a WAV header", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"the first page alone", std::vector<uint8_t>(music.begin(), music.begin() + 60)},
      {"headers garbled", garbled},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a reason left by an earlier refusal cannot satisfy the check on the
    // error text.
    Platform::PcmData pcm;
    std::string error;
    EXPECT_FALSE(Platform::OggVorbisFile::Decode(c.bytes, pcm, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
