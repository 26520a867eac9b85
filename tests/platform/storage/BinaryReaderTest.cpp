// The binary reader and writer over the file stream, and the stream's replace-on-commit writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/storage/BinaryReader.h"
#include "platform/storage/BinaryWriter.h"
#include "platform/storage/FileStream.h"
#include "support/PermissionsApply.h"
#include "support/TempDirectory.h"

namespace {

using Platform::BinaryReader;
using Platform::BinaryWriter;
using Platform::FileStream;
using Platform::StreamError;

// Reads with a plain standard stream, so the bytes on disk are checked independently of
// FileStream. A file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The order of a directory listing is unspecified, so the names are sorted to make the result
// comparable.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Puts raw bytes in place without the writer under test, including layouts that BinaryWriter would
// not produce. The file is truncated first, and it is closed on return.
void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs the given writes through a stream in Replace mode and returns what reached the disk. The
// commit has to come before the read, because until then the path does not hold the new content.
// The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
template <class Fn>
std::vector<uint8_t> Written(const std::string& path, Fn write) {
  FileStream stream;
  EXPECT_TRUE(stream.Open(path, FileStream::Mode::Replace));
  BinaryWriter writer(stream);
  write(writer);
  EXPECT_TRUE(stream.Commit());
  return ReadAll(path);
}

TEST(BinaryStream, NumbersAreLittleEndianAndRoundTrip) {
  TestSupport::TempDirectory dir;
  const std::string path = dir.File("numbers.bin");
  const auto bytes = Written(path, [](BinaryWriter& w) {
    w.WriteInt32(0x01020304);
    w.WriteInt16(-2);
    w.WriteInt64(std::numeric_limits<int64_t>::min());
    w.WriteUInt32(0xFFFFFFFFu);
    w.WriteFloat(1.5f);
    w.WriteDouble(-0.25);
    w.WriteBool(true);
    w.WriteByte(0xAB);
  });
  // The sum is 32 bytes: the values lie back to back, with no padding and no type marks. A reader
  // must therefore ask for the same types in the same order.
  ASSERT_EQ(bytes.size(), 4u + 2 + 8 + 4 + 4 + 8 + 1 + 1);
  // The low byte comes first: 0x01020304 becomes 04 03 02 01, and -2 as a 16-bit value is 0xFFFE,
  // which becomes FE FF.
  EXPECT_EQ((std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6)),
            (std::vector<uint8_t>{0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF}));

  FileStream stream;
  ASSERT_TRUE(stream.Open(path, FileStream::Mode::Read));
  BinaryReader r(stream);
  EXPECT_EQ(r.ReadInt32(), 0x01020304);
  EXPECT_EQ(r.ReadInt16(), -2);
  EXPECT_EQ(r.ReadInt64(), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(r.ReadUInt32(), 0xFFFFFFFFu);
  // 1.5 and -0.25 have exact binary forms, so plain equality is right here.
  EXPECT_EQ(r.ReadFloat(), 1.5f);
  EXPECT_EQ(r.ReadDouble(), -0.25);
  EXPECT_TRUE(r.ReadBool());
  EXPECT_EQ(r.ReadByte(), 0xAB);
  // All 32 bytes are used up, and a read at the end throws instead of returning a default value.
  EXPECT_THROW(r.ReadByte(), StreamError);
}

TEST(BinaryStream, SevenBitLengthsMatchTheLayout) {
  // Each byte holds seven bits, lowest group first, and its high bit says that another byte
  // follows. For 300 the low seven bits are 44, or 0x2C, which becomes 0xAC with the high bit set;
  // the rest, 300 >> 7, is 2. A negative number is taken as 32 unsigned bits: four bytes carry 28
  // of them and the fifth the last four, hence 0x0F for -1.
  const struct {
    int32_t value;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {0, {0x00}},
      {44, {0x2C}},
      {127, {0x7F}},
      {128, {0x80, 0x01}},
      {300, {0xAC, 0x02}},
      {16383, {0xFF, 0x7F}},
      {16384, {0x80, 0x80, 0x01}},
      {std::numeric_limits<int32_t>::max(), {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
      {-1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
  };
  TestSupport::TempDirectory dir;
  for (const auto& c : cases) {
    const std::string path = dir.File("len.bin");
    EXPECT_EQ(Written(path, [&](BinaryWriter& w) { w.Write7BitEncodedInt(c.value); }), c.bytes) << c.value;
    FileStream stream;
    ASSERT_TRUE(stream.Open(path, FileStream::Mode::Read));
    BinaryReader r(stream);
    EXPECT_EQ(r.Read7BitEncodedInt(), c.value);
  }
}

TEST(BinaryStream, StringsCarryTheirUtf8ByteLength) {
  TestSupport::TempDirectory dir;
  const std::string path = dir.File("s.bin");
  const std::string text = "caf\xC3\xA9";  // 5 bytes, 4 characters
  // A length of 200 no longer fits in seven bits, so this string needs a second length byte.
  const std::string longText(200, 'x');
  const auto bytes = Written(path, [&](BinaryWriter& w) {
    w.WriteString(text);
    w.WriteString("");
    w.WriteString(longText);
  });
  // The first string takes one length byte and five bytes of text, so the empty string's length is
  // at index 6 and the long string's begins at 7. There, 200 leaves 72 in the low seven bits,
  // 0x48, which becomes 0xC8 with the high bit set, followed by 200 >> 7, which is 1.
  EXPECT_EQ(bytes[0], 5);
  EXPECT_EQ(bytes[6], 0);
  EXPECT_EQ(bytes[7], 0xC8);  // 200 in two length bytes
  EXPECT_EQ(bytes[8], 0x01);
  FileStream stream;
  ASSERT_TRUE(stream.Open(path, FileStream::Mode::Read));
  BinaryReader r(stream);
  EXPECT_EQ(r.ReadString(), text);
  EXPECT_EQ(r.ReadString(), "");
  EXPECT_EQ(r.ReadString(), longText);
}

// A damaged length must be refused before anything is allocated or read past the end.
TEST(BinaryStream, DamagedLengthsAreRefused) {
  // The first case promises five bytes and has two. The second decodes to the largest int32 and
  // the third to -1. In the fourth, 0x10 in the fifth byte would set bit 32, which a 32-bit length
  // does not have. 0x80 announces a byte that never comes, and the empty file lacks even the
  // first.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"length past the end", {0x05, 'a', 'b'}},
      {"huge length", {0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a'}},
      {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
      {"fifth length byte too big", {0xFF, 0xFF, 0xFF, 0xFF, 0x10}},
      {"length cut short", {0x80}},
      {"empty file", {}},
  };
  TestSupport::TempDirectory dir;
  for (const auto& c : cases) {
    const std::string path = dir.File("bad.bin");
    WriteAll(path, c.bytes);
    FileStream stream;
    ASSERT_TRUE(stream.Open(path, FileStream::Mode::Read));
    BinaryReader r(stream);
    EXPECT_THROW(r.ReadString(), StreamError) << c.what;
  }
  const std::string path = dir.File("bytes.bin");
  WriteAll(path, {1, 2, 3});
  FileStream stream;
  ASSERT_TRUE(stream.Open(path, FileStream::Mode::Read));
  BinaryReader r(stream);
  // The count is 64 bits wide, so a size of 2^40 arrives whole and is not cut down to something
  // harmless.
  EXPECT_THROW(r.ReadBytes(1LL << 40), StreamError);
  EXPECT_THROW(r.ReadBytes(-1), StreamError);
  // The two refused reads consumed nothing: the same reader still delivers all three bytes from
  // the start.
  EXPECT_EQ(r.ReadBytes(3), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(BinaryStream, IllFormedUtf8IsReplaced) {
  TestSupport::TempDirectory dir;
  const std::string path = dir.File("u.bin");
  // The length 3 counts the bytes as stored. 0xFF cannot occur in UTF-8 and becomes U+FFFD, which
  // takes three bytes, so the string that comes back is five bytes long.
  WriteAll(path, {0x03, 'a', 0xFF, 'b'});
  FileStream stream;
  ASSERT_TRUE(stream.Open(path, FileStream::Mode::Read));
  BinaryReader r(stream);
  // The literal is split because a hex escape takes in every hex digit that follows, and the
  // letter b is one.
  EXPECT_EQ(r.ReadString(),
            "a\xEF\xBF\xBD"
            "b");
}

TEST(FileStream, ReplaceTouchesTheFileOnlyAtCommit) {
  TestSupport::TempDirectory dir;
  const std::string path = dir.File("save.dat");
  WriteAll(path, {'o', 'l', 'd'});
  {
    FileStream stream;
    ASSERT_TRUE(stream.Open(path, FileStream::Mode::Replace));
    stream.Write("new content", 11);
    // The write went to a temporary file, so a reader of the path still sees the old content while
    // the stream is open.
    EXPECT_EQ(ReadAll(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
    // Closed without a commit: an unfinished write never reaches the file.
  }
  EXPECT_EQ(ReadAll(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"save.dat"});  // no temporary file left

  FileStream stream;
  ASSERT_TRUE(stream.Open(path, FileStream::Mode::Replace));
  stream.Write("new", 3);
  // The name is taken before the commit, so the test can check afterwards that this very file is
  // gone.
  const std::string temporary = stream.TemporaryPath();
  EXPECT_TRUE(std::filesystem::exists(temporary));
  ASSERT_TRUE(stream.Commit());
  EXPECT_EQ(ReadAll(path), (std::vector<uint8_t>{'n', 'e', 'w'}));
  EXPECT_FALSE(std::filesystem::exists(temporary));
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"save.dat"});
}

TEST(FileStream, FilesAreOwnerOnlyEvenOverALeftoverTemporary) {
  TestSupport::TempDirectory dir;
  const std::string path = dir.File("save.dat");
  const std::string tmp = dir.File("save.dat.tmp");  // what builds before unique names left behind
  // The mode given when a file is opened counts only if the file is created. A stream that reused
  // this leftover would therefore pass its 0666 on to the save.
  WriteAll(tmp, {'x'});
  ::chmod(tmp.c_str(), 0666);
  // With a umask of 0 nothing is masked out, so the 0600 found below has to come from the stream
  // itself.
  const mode_t umaskBefore = ::umask(0);  // the most permissive umask a player could have
  FileStream stream;
  ASSERT_TRUE(stream.Open(path, FileStream::Mode::Replace));
  stream.Write("abc", 3);
  ASSERT_TRUE(stream.Commit());
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const std::string log = dir.File("log.txt");
  FileStream append;
  // Opening for append creates the file even though nothing is written, and it must do so while
  // the umask is still 0.
  ASSERT_TRUE(append.Open(log, FileStream::Mode::Append));
  append.Close();
  ::umask(umaskBefore);
  ASSERT_EQ(::stat(log.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(FileStream, FailuresAreReported) {
  TestSupport::TempDirectory dir;
  // One stream serves all the opens below, so a failed open must leave it fit for another try.
  FileStream stream;
  std::string error;
  EXPECT_FALSE(stream.Open(dir.File("missing.dat"), FileStream::Mode::Read, &error));
  EXPECT_NE(error.find("missing.dat"), std::string::npos);
  // A folder that takes no new file, so the temporary file cannot be made: the open fails, the old
  // file stays.
  const std::string path = dir.File("save.dat");
  WriteAll(path, {'o'});
  {
    // Mode bits do not bind a privileged user, so the case first requires that they apply. 0500
    // still allows the folder to be entered and listed, but no file to be created in it.
    TestSupport::PermissionsApply permissions;
    ASSERT_TRUE(permissions.Active());
    ::chmod(dir.Path().c_str(), 0500);
    EXPECT_FALSE(stream.Open(path, FileStream::Mode::Replace, &error));
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    ::chmod(dir.Path().c_str(), 0700);
  }
  EXPECT_EQ(ReadAll(path), (std::vector<uint8_t>{'o'}));
  // The system lets a directory be opened for reading, so the stream has to check the file type to
  // refuse it.
  EXPECT_FALSE(stream.Open(dir.Path(), FileStream::Mode::Read, &error));  // not a regular file
}

TEST(FileStream, SeekAndSizeAcrossTheBuffer) {
  TestSupport::TempDirectory dir;
  const std::string path = dir.File("big.bin");
  std::vector<uint8_t> bytes(20000);
  // Neighbouring bytes differ and the pattern repeats only every 256 bytes, so a read that is off
  // by a few places shows up.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  WriteAll(path, bytes);
  FileStream stream;
  ASSERT_TRUE(stream.Open(path, FileStream::Mode::Read));
  EXPECT_EQ(stream.Size(), 20000);
  uint8_t b;
  stream.ReadExact(&b, 1);
  // Seek is relative to the bytes handed out, not to how far the buffer has read ahead. One byte
  // has been read, so 1 + 9 gives index 10.
  stream.Seek(9);  // inside the buffer
  stream.ReadExact(&b, 1);
  EXPECT_EQ(b, bytes[10]);
  // The position is 11 after the last read, so this lands on 15011, and the read that follows
  // moves it to 15012.
  stream.Seek(15000);  // past it
  stream.ReadExact(&b, 1);
  EXPECT_EQ(b, bytes[15011]);
  EXPECT_EQ(stream.Remaining(), 20000 - 15012);
  stream.Seek(-15012);
  stream.ReadExact(&b, 1);
  EXPECT_EQ(b, bytes[0]);
  // The read of bytes[0] left the position at 1, so going back 5 would end before the start of the
  // file, which throws.
  EXPECT_THROW(stream.Seek(-5), StreamError);
}

}  // namespace
