// WAV reading and writing: what the game ships, what other writers produce, and damaged files.
#include "platform/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/ToneFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the lowest byte first whatever the host's byte order, as WAV fields require: 44100 is
// 0xAC44 and becomes 44 AC 00 00. It overwrites in place and never grows the vector, so at + 4
// must not exceed b.size().
void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(Bytes& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Builds PCM data with a repeatable byte pattern: 11, 48, 85 and so on, modulo 256. As 37 is odd,
// the pattern repeats only after 256 bytes, so shifted, swapped or dropped samples show up in a
// byte comparison.
Platform::PcmData Frames(int channels, int bits, size_t frames) {
  Platform::PcmData pcm;
  pcm.channels = channels;
  pcm.bitsPerSample = bits;
  pcm.sampleRate = 11025;
  // BytesPerFrame depends on the format, so channels and bitsPerSample have to be set before this
  // line.
  pcm.bytes.resize(frames * pcm.BytesPerFrame());
  for (size_t i = 0; i < pcm.bytes.size(); ++i) pcm.bytes[i] = static_cast<uint8_t>(i * 37 + 11);
  return pcm;
}

TEST(WavFileTest, EveryFormatTheGameReadsSurvivesARoundTrip) {
  for (int channels : {1, 2}) {
    for (int bits : {8, 16}) {
      SCOPED_TRACE(testing::Message() << channels << " channels, " << bits << " bits");
      // Only 8-bit mono gives an odd size, 101 bytes; the other formats give 202, 202 and 404.
      // Comparing the bytes afterwards shows that the pad byte is not taken for a sample.
      const Platform::PcmData in = Frames(channels, bits, 101);  // odd size: the data chunk is padded
      Platform::PcmData out;
      std::string error;
      ASSERT_TRUE(Platform::WavFile::Decode(Platform::WavFile::Encode(in), out, error)) << error;
      EXPECT_EQ(out.channels, channels);
      EXPECT_EQ(out.bitsPerSample, bits);
      EXPECT_EQ(out.sampleRate, 11025);
      EXPECT_EQ(out.bytes, in.bytes);
      EXPECT_NEAR(out.Length(), 101.0 / 11025.0, 1e-9);
    }
  }
}

TEST(WavFileTest, ReadsTheExtensibleHeaderAndSkipsOtherChunks) {
  // What the mixer's own file writer produces: a 40-byte extensible fmt chunk, here behind an
  // odd-sized LIST chunk that must be skipped with its pad byte.
  Bytes b(12 + (8 + 5 + 1) + (8 + 40) + (8 + 8), 0);
  std::memcpy(&b[0], "RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: the file has 12 + 14 + 48 + 16 = 90 bytes, so
  // 82 is stored.
  Put32(b, 4, static_cast<uint32_t>(b.size() - 8));
  std::memcpy(&b[8], "WAVE", 4);
  std::memcpy(&b[12], "LIST", 4);
  // The stored size does not count the pad byte. The next chunk therefore starts at 12 + 8 + 5 + 1
  // = 26, and a reader that trusts the 5 alone would look for it at 25.
  Put32(b, 16, 5);
  size_t at = 12 + 14;
  std::memcpy(&b[at], "fmt ", 4);
  Put32(b, at + 4, 40);
  // This tag marks the extensible layout, in which the actual sample format is given by the GUID
  // at the end of the chunk.
  Put16(b, at + 8, 0xFFFE);
  Put16(b, at + 10, 2);
  Put32(b, at + 12, 44100);
  // Bytes per second: 44100 frames of 4 bytes, from 2 channels of 2 bytes each.
  Put32(b, at + 16, 44100 * 4);
  Put16(b, at + 20, 4);
  Put16(b, at + 22, 16);
  Put16(b, at + 24, 22);
  Put16(b, at + 26, 16);
  Put32(b, at + 28, 3);
  const uint8_t pcmGuid[16] = {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
  std::memcpy(&b[at + 32], pcmGuid, 16);
  at += 48;
  std::memcpy(&b[at], "data", 4);
  // Eight bytes are two stereo 16-bit frames. Only the first left sample is set below; the rest
  // stay zero.
  Put32(b, at + 4, 8);
  Put16(b, at + 8, 0x7FFF);

  Platform::PcmData out;
  std::string error;
  ASSERT_TRUE(Platform::WavFile::Decode(b, out, error)) << error;
  EXPECT_EQ(out.channels, 2);
  EXPECT_EQ(out.FrameCount(), 2u);
  // Samples are scaled by 32768, so the largest positive one comes out just under 1.
  EXPECT_NEAR(out.SampleAt(0, 0), 32767.0f / 32768.0f, 1e-6);
}

TEST(WavFileTest, DamagedOrForeignFilesAreRefusedWithTheReason) {
  const Bytes good = Platform::WavFile::Encode(AudioTest::Tone(0.01));
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*damage)(Bytes&);
    const char* reason;
  };
  // The offsets rely on Encode writing a 44-byte header: fmt at 12 with its size at 16, format tag
  // at 20, channels at 22, sample rate at 24, block size at 32, bits at 34, data at 36 with its
  // size at 40. If Encode ever adds a chunk or reorders them, these cases would damage the wrong
  // fields.
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }, "too short"},
      {"not RIFF", [](Bytes& b) { std::memcpy(&b[0], "RIFX", 4); }, "not a RIFF/WAVE"},
      {"no fmt", [](Bytes& b) { std::memcpy(&b[12], "junk", 4); }, "no fmt chunk"},
      {"no data", [](Bytes& b) { std::memcpy(&b[36], "junk", 4); }, "no data chunk"},
      {"float samples", [](Bytes& b) { Put16(b, 20, 3); }, "not plain PCM"},
      {"24 bits", [](Bytes& b) { Put16(b, 34, 24); }, "24 bits"},
      {"six channels", [](Bytes& b) { Put16(b, 22, 6); }, "6 channels"},
      {"no sample rate", [](Bytes& b) { Put32(b, 24, 0); }, "sample rate 0"},
      {"block size", [](Bytes& b) { Put16(b, 32, 3); }, "block size 3"},
      {"short fmt", [](Bytes& b) { Put32(b, 16, 12); }, "fmt chunk is 12 bytes"},
      {"data past end", [](Bytes& b) { Put32(b, 40, 0x7FFFFFF0u); }, "runs past the end"},
      {"cut mid-file", [](Bytes& b) { b.resize(b.size() / 2); }, "runs past the end"},
      {"no samples", [](Bytes& b) { Put32(b, 40, 1); }, "holds no samples"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an intact copy, so the reported reason belongs to a single kind of
    // damage.
    Bytes b = good;
    c.damage(b);
    Platform::PcmData out;
    std::string error;
    EXPECT_FALSE(Platform::WavFile::Decode(b, out, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(WavFileTest, NoCutOrFlippedByteMakesTheReaderOverrun) {
  // Every prefix, and every header byte set to each extreme: the reader either refuses or returns
  // whole frames that lie inside the file. (Runs under the sanitizers in CI.)
  Platform::PcmData stereo = Frames(2, 16, 8);
  const Bytes good = Platform::WavFile::Encode(stereo);
  // Either outcome is accepted, because some changes leave a valid file, for example another
  // sample rate. What must hold is that success gives at least one frame and no partial ones, and
  // that a refusal gives a reason.
  auto check = [](const Bytes& b) {
    Platform::PcmData out;
    std::string error;
    if (Platform::WavFile::Decode(b, out, error)) {
      EXPECT_GT(out.FrameCount(), 0u);
      EXPECT_EQ(out.bytes.size(), out.FrameCount() * out.BytesPerFrame());
      EXPECT_LE(out.bytes.size(), b.size());
    } else {
      EXPECT_FALSE(error.empty());
    }
  };
  // Runs from the empty file, n = 0, up to and including the complete one.
  for (size_t n = 0; n <= good.size(); ++n) check(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
  for (size_t i = 0; i < 44; ++i) {
    // In the top byte of a 32-bit size, 0x7F gives a value near 2^31 and 0xFF one near 2^32, which
    // would expose offset sums that overflow or turn negative.
    for (uint8_t v : {uint8_t{0x00}, uint8_t{0x01}, uint8_t{0x7F}, uint8_t{0xFF}}) {
      Bytes b = good;
      b[i] = v;
      check(b);
    }
  }
}

}  // namespace
