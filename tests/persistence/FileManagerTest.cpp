/*
 * Exercises FileManager against real files in temporary directories, plain and encrypted. The
 * usual path is Open with a mode, typed writes, then Close, which is what puts the new content in
 * place; a second manager or ReadAll then looks at the result. Whole-file text goes through
 * WriteFile and ReadFile instead, which need no Close here. Failures to open come back as return
 * values, text failures are logged too, and a typed read past the end throws.
 */
#include <sys/stat.h>

#include <filesystem>

#include "persistence/FileManager.h"
#include "platform/device/Log.h"
#include "platform/storage/StreamError.h"
#include "support/HangGuard.h"
#include "support/OddFiles.h"
#include "support/PermissionsApply.h"
#include "support/PrefsTestSupport.h"

namespace {

using BaseUtil::FileManager;
using PrefsTestSupport::ReadAll;

// The parameter says whether the file is encrypted. GoogleTest makes a new fixture for each run,
// so the two runs do not share a directory object.
class FileManagerTest : public ::testing::TestWithParam<bool> {
 protected:
  TestSupport::TempDirectory _dir;
};

TEST_P(FileManagerTest, EveryTypedFieldRoundTrips) {
  const bool encrypt = GetParam();
  const std::string path = _dir.File("sub/dir/fields.dat");  // the folders are created
  {
    FileManager fm;
    ASSERT_TRUE(fm.Open(path, FileManager::Mode::Write, encrypt));
    EXPECT_EQ(fm.GetFilePath(), path);
    // The fields carry no tags, so the reads further down must follow this order and these types
    // exactly. The numbers are too big for the next smaller width: -300 for a byte, -70000 for 16
    // bits and 1 << 40 for 32 bits, so a field cut short would show.
    fm.WriteByte(0xAB);
    fm.WriteBytes(std::vector<uint8_t>{1, 2, 3});
    fm.WriteBool(true);
    fm.WriteShort(-300);
    fm.WriteInt(-70000);
    fm.WriteLong(1LL << 40);
    fm.WriteFloat(0.75f);
    fm.WriteDouble(-2.5e100);
    fm.WriteString("text \xE2\x82\xAC");
    ASSERT_TRUE(fm.Close());
  }
  FileManager fm;
  ASSERT_TRUE(fm.Open(path, FileManager::Mode::Read, encrypt));
  EXPECT_EQ(fm.ReadByte(), 0xAB);
  auto bytes = fm.ReadBytes();
  if (encrypt) {
    // Encryption fills the block with zeros and the original length is not kept: three bytes come
    // back as 16, the last 13 of them zero. A caller who needs the length has to store it
    // separately.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  } else {
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
  }
  EXPECT_TRUE(fm.ReadBool());
  EXPECT_EQ(fm.ReadShort(), -300);
  EXPECT_EQ(fm.ReadInt(), -70000);
  EXPECT_EQ(fm.ReadLong(), 1LL << 40);
  EXPECT_EQ(fm.ReadFloat(), 0.75f);
  EXPECT_EQ(fm.ReadDouble(), -2.5e100);
  EXPECT_EQ(fm.ReadString(), "text \xE2\x82\xAC");
  EXPECT_EQ(fm.Size(), static_cast<int64_t>(ReadAll(path).size()));
  // Every field has been read by now, so one more read meets the end of the file.
  EXPECT_THROW(fm.ReadInt(), Platform::StreamError);
  for (const char* folder : {"sub", "sub/dir"}) {
    struct stat st {};
    ASSERT_EQ(::stat(_dir.File(folder).c_str(), &st), 0);
    // The mask leaves the permission bits and drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;  // the folders made for it are the owner's alone
  }
}

INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, FileManagerTest, ::testing::Bool());

TEST(FileManager, PlainFieldsUseTheBinaryWriterLayout) {
  TestSupport::TempDirectory dir;
  const std::string path = dir.File("plain.dat");
  FileManager fm;
  ASSERT_TRUE(fm.Open(path, FileManager::Mode::Write, false));
  fm.WriteInt(2);
  fm.WriteString("ab");
  fm.WriteOriginalBytes(std::vector<uint8_t>{9, 8});
  ASSERT_TRUE(fm.Close());
  // The int takes four bytes, lowest first; the string is its length, 2, and then its characters;
  // WriteOriginalBytes adds no length in front of 9 and 8.
  EXPECT_EQ(ReadAll(path), (std::vector<uint8_t>{2, 0, 0, 0, 2, 'a', 'b', 9, 8}));
}

TEST(FileManager, AWriteWithoutCloseLeavesTheOldFile) {
  TestSupport::TempDirectory dir;
  const std::string path = dir.File("save.dat");
  {
    FileManager fm;
    ASSERT_TRUE(fm.Open(path, FileManager::Mode::Write, true));
    fm.WriteInt(1);
    ASSERT_TRUE(fm.Close());
  }
  // The exact bytes are kept, so even a rewrite of the same value under encryption would be
  // noticed.
  const auto old = ReadAll(path);
  {
    FileManager fm;
    ASSERT_TRUE(fm.Open(path, FileManager::Mode::Write, true));
    fm.WriteInt(2);
  }  // as when an exception unwinds through the writer
  EXPECT_EQ(ReadAll(path), old);
  // The distance to the end iterator counts the directory's entries: one means that the abandoned
  // writer left no second file beside the old one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(FileManager, WholeFileTextAndItsErrors) {
  TestSupport::TempDirectory dir;
  const std::string path = dir.File("notes.txt");
  FileManager fm;
  ASSERT_TRUE(fm.Open(path, FileManager::Mode::Write, false));
  // The flag asks for a line break after the text, which is why "first" ends its line below and
  // "second" does not.
  EXPECT_TRUE(fm.WriteFile("first", true));
  ASSERT_TRUE(fm.Open(path, FileManager::Mode::Append, false));
  EXPECT_TRUE(fm.WriteFile("second", false));
  const auto bytes = ReadAll(path);
  // The literal is split because the f of "first" is a hex digit and would be taken into the \xBF
  // escape.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "\xEF\xBB\xBF"
            "first\nsecond");  // one mark, at the start
  {
    Platform::Log::Capture log;
    // The manager was last opened for appending, so the read is refused for its mode with error
    // (A). Error (B) further down is for a file that cannot be read.
    EXPECT_FALSE(fm.ReadFile());
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Error, "## read file error(A)."));
  }
  ASSERT_TRUE(fm.Open(path, FileManager::Mode::Read, false));
  EXPECT_EQ(fm.ReadFile(), "first\nsecond");
  {
    Platform::Log::Capture log;
    EXPECT_FALSE(fm.WriteFile("x", false));
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Error, "## write file error."));
  }
  // The manager is still in read mode, but ReadFile goes back to the path when it is called, so
  // removing the file after Open is enough to make it fail.
  std::filesystem::remove(path);
  Platform::Log::Capture log;
  EXPECT_FALSE(fm.ReadFile());
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Error, "## read file error(B)."));
}

TEST(FileManager, PathsSplitAndFoldersAreManaged) {
  const struct {
    // The split falls after the last slash, which stays with the folder: "/x" gives "/" and "x",
    // and a path without a slash has an empty folder.
    const char *path, *dir, *name;
  } cases[] = {{"/a/b/c.dat", "/a/b/", "c.dat"}, {"c.dat", "", "c.dat"}, {"/a/b/", "/a/b/", ""}, {"/x", "/", "x"}};
  for (const auto& c : cases) {
    const FileManager::FileObject file(c.path);
    EXPECT_EQ(file.Path, c.dir) << c.path;
    EXPECT_EQ(file.Name, c.name) << c.path;
  }
  TestSupport::TempDirectory dir;
  const std::string folder = dir.File("saves");
  EXPECT_FALSE(FileManager::Exists(folder + "/"));
  EXPECT_TRUE(FileManager::CreateDirectory(folder));
  // An empty name makes the two-argument calls act on the folder itself, here and in the Delete
  // below.
  EXPECT_TRUE(FileManager::Exists(folder, ""));
  {
    FileManager fm;
    ASSERT_TRUE(fm.Open(folder, "one.dat", FileManager::Mode::Write, false));
    fm.WriteInt(1);
    ASSERT_TRUE(fm.Close());
  }
  EXPECT_TRUE(FileManager::Exists(folder, "one.dat"));
  EXPECT_FALSE(FileManager::Exists(folder, "two.dat"));
  FileManager::Delete(folder + "/one.dat");
  EXPECT_FALSE(FileManager::Exists(folder + "/one.dat"));
  FileManager::Delete(folder, "");
  EXPECT_FALSE(FileManager::Exists(folder, ""));
  FileManager fm;
  // Open reports both a missing file and the forced mode value 4 by returning false.
  EXPECT_FALSE(fm.Open(dir.File("missing.dat"), FileManager::Mode::Read, true));
  EXPECT_FALSE(fm.Open(dir.File("x.dat"), static_cast<FileManager::Mode>(4), false));
}

TEST(FileManager, ReadsRefuseWhatIsNotARegularFileAndSayWhy) {
  // Opening something that is not a regular file can block for good, as a FIFO without a writer
  // does, so the guard stands before the first one is planted.
  TestSupport::HangGuard guard;
  TestSupport::PermissionsApply permissions;
  TestSupport::TempDirectory dir;
  const std::string path = dir.File("notes.txt");
  for (const auto& c : TestSupport::ODD_CASES) {
    // Where permission bits do not bind the process, as for root, an unreadable file would simply
    // be read and the case would prove nothing.
    if (c.kind == TestSupport::Odd::Unreadable && !permissions.Active()) continue;
    // A regular file has to be there first so that this Open succeeds. It is then swapped for the
    // odd one, which ReadFile meets only when it goes back to the path. The temporary stream
    // closes at the end of its statement, so the text is written by then.
    std::ofstream(path) << "notes";
    FileManager text;
    ASSERT_TRUE(text.Open(path, FileManager::Mode::Read, false));
    std::filesystem::remove(path);
    ASSERT_TRUE(TestSupport::Plant(c.kind, path)) << c.what;

    FileManager binary;
    std::string error;
    // Something is at the path but cannot be used, so the status is Failed; Missing is kept for a
    // path with nothing there, as the last check shows.
    EXPECT_EQ(binary.TryOpen(path, FileManager::Mode::Read, false, &error), Platform::FileStatus::Failed) << c.what;
    EXPECT_NE(error.find(path + ": "), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;

    // The whole-file text read keeps its fixed line and adds the reason.
    Platform::Log::Capture log;
    EXPECT_FALSE(text.ReadFile()) << c.what;
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Error, "## read file error(B).")) << c.what;
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, path + ": ")) << c.what;
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, c.reason)) << c.what;
    // The path must be free again, both for the regular file of the next round and for the Missing
    // check after the loop.
    TestSupport::Unplant(c.kind, path);
  }
  FileManager fm;
  EXPECT_EQ(fm.TryOpen(path, FileManager::Mode::Read, false), Platform::FileStatus::Missing);
}

}  // namespace
