// The one reader of the game's files: only regular files, never a wait on a FIFO or a device, and a
// reason that names the file for everything else.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/storage/RegularFile.h"
#include "support/HangGuard.h"
#include "support/OddFiles.h"
#include "support/PermissionsApply.h"
#include "support/TempDirectory.h"

namespace {

using Platform::FileStatus;
using Platform::ReadRegularFile;

TEST(RegularFile, ReadsTheWholeFileAlsoThroughALink) {
  TestSupport::TempDirectory dir;
  // 100000 bytes with every byte value, zero included, so a reader that stops at a zero byte or
  // after one partial read is caught.
  std::string big(100000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 13);
  const struct {
    const char* name;
    std::string content;
  } cases[] = {{"empty.bin", ""}, {"small.txt", "{\"a\": 1}\n"}, {"big.bin", big}};
  for (const auto& c : cases) {
    const std::string path = dir.File(c.name);
    // The unnamed stream is closed at the end of this statement, so the content is on disk before
    // it is read. The empty file must come back as Ok with no bytes, not as missing.
    std::ofstream(path, std::ios::binary) << c.content;
    const auto file = ReadRegularFile(path);
    ASSERT_TRUE(file.Ok()) << c.name << ": " << file.error;
    EXPECT_EQ(file.bytes, c.content) << c.name;
  }
  // A player may keep the data folder's files elsewhere and link them in.
  ASSERT_EQ(::symlink(dir.File("small.txt").c_str(), dir.File("link.txt").c_str()), 0);
  EXPECT_EQ(ReadRegularFile(dir.File("link.txt")).bytes, "{\"a\": 1}\n");
}

TEST(RegularFile, NothingThereIsMissingNotAFault) {
  TestSupport::TempDirectory dir;
  // Opening follows the link to a target that does not exist, so a dangling link looks the same as
  // an absent file.
  ASSERT_EQ(::symlink(dir.File("gone").c_str(), dir.File("dangling").c_str()), 0);
  for (const char* name : {"absent.json", "no/such/folder/file.json", "dangling"}) {
    const auto file = ReadRegularFile(dir.File(name));
    EXPECT_EQ(file.status, FileStatus::Missing) << name;
    // The error text is filled in and names the path for a missing file too, so callers must tell
    // the cases apart by status and not by whether there is a text.
    EXPECT_NE(file.error.find(dir.File(name)), std::string::npos) << file.error;
  }
}

TEST(RegularFile, AnythingButARegularFileIsRefusedAtOnceWithItsName) {
  TestSupport::HangGuard guard;
  TestSupport::PermissionsApply permissions;
  TestSupport::TempDirectory dir;
  for (const auto& c : TestSupport::ODD_CASES) {
    // The unreadable case relies on mode bits, so it is skipped where they do not apply to the
    // user running the test.
    if (c.kind == TestSupport::Odd::Unreadable && !permissions.Active()) continue;
    const std::string path = dir.File("remote_config.json");
    ASSERT_TRUE(TestSupport::Plant(c.kind, path)) << c.what;
    const auto file = ReadRegularFile(path);
    EXPECT_EQ(file.status, FileStatus::Failed) << c.what;
    // A failed read hands over no bytes, so there is no partial content to mistake for the file.
    EXPECT_TRUE(file.bytes.empty()) << c.what;
    EXPECT_NE(file.error.find(path), std::string::npos) << c.what << ": " << file.error;
    EXPECT_NE(file.error.find(c.reason), std::string::npos) << c.what << ": " << file.error;
    TestSupport::Unplant(c.kind, path);
  }
}

// Contrast this with the absent folder above: there the file is Missing, while here the way to it
// is blocked and the status is Failed. A caller can thus tell a first start from a file it could
// not reach.
TEST(RegularFile, AFolderOnTheWayThatIsNoneOrCannotBeEnteredIsAFault) {
  TestSupport::PermissionsApply permissions;
  ASSERT_TRUE(permissions.Active());
  TestSupport::TempDirectory dir;
  std::ofstream(dir.File("data")) << "a file where the data folder should be";
  ASSERT_EQ(::mkdir(dir.File("locked").c_str(), 0700), 0);
  // The file does exist, but mode 0 on its folder takes away the right to pass through it, so the
  // reader cannot get to it.
  std::ofstream(dir.File("locked/save.dat")) << "x";
  ::chmod(dir.File("locked").c_str(), 0);
  const struct {
    const char* path;
    const char* reason;
  } cases[] = {{"data/save.dat", "Not a directory"}, {"locked/save.dat", "Permission denied"}};
  for (const auto& c : cases) {
    const auto file = ReadRegularFile(dir.File(c.path));
    EXPECT_EQ(file.status, FileStatus::Failed) << c.path;
    EXPECT_NE(file.error.find(dir.File(c.path)), std::string::npos) << file.error;
    EXPECT_NE(file.error.find(c.reason), std::string::npos) << file.error;
  }
  ::chmod(dir.File("locked").c_str(), 0700);
}

TEST(RegularFile, AFileOverTheLimitIsRefused) {
  TestSupport::TempDirectory dir;
  const std::string path = dir.File("huge.json");
  std::ofstream(path) << std::string(101, 'x');
  // The limit is inclusive: 101 bytes pass with a limit of 101 and are refused with 100. The
  // message gives the real size, not the limit.
  EXPECT_TRUE(ReadRegularFile(path, 101).Ok());
  const auto file = ReadRegularFile(path, 100);
  EXPECT_EQ(file.status, FileStatus::Failed);
  EXPECT_NE(file.error.find(path), std::string::npos) << file.error;
  EXPECT_NE(file.error.find("101 bytes"), std::string::npos) << file.error;
}

}  // namespace
