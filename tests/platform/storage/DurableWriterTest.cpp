// Files written durably on the writer's thread: the newest of a burst wins, nothing is left
// behind, and a write that fails says so once.
#include "platform/storage/DurableWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

// Queues whole-file replacements and checks both the disk and the failures reported. ReplaceLater
// only hands the text over, so each test calls Flush before it looks at the folder. The writer is
// shared and static, so failures are collected before a test ends.
std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  // A file that cannot be opened yields an empty string, so the comparison fails instead of
  // throwing.
  s << in.rdbuf();
  return s.str();
}

TEST(DurableWriterTest, ABurstOfCommitsEndsAsTheNewestAndLeavesNoTemporaryFile) {
  TestSupport::TempDirectory dir;
  const fs::path target = fs::path(dir.Path()) / "save.dat";
  // Saves 0 to 48 may or may not reach the disk; only the last, 49, is certain.
  for (int i = 0; i < 50; ++i) Platform::DurableWriter::ReplaceLater(target.string(), "save " + std::to_string(i));
  ASSERT_TRUE(Platform::DurableWriter::Flush());
  EXPECT_EQ(Read(target), "save 49");
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(fs::path(dir.Path()))) ++files;
  EXPECT_EQ(files, 1) << "only the save itself";
  EXPECT_FALSE(Platform::DurableWriter::TakeFailure(target.string()));
}

TEST(DurableWriterTest, AFailedRenameIsReportedOnceAndLeavesWhatWasThere) {
  TestSupport::TempDirectory dir;
  const fs::path target = fs::path(dir.Path()) / "taken";
  fs::create_directories(target / "inside");  // a folder that is not empty: nothing renames over it
  Platform::DurableWriter::ReplaceLater(target.string(), "new");
  std::string error;
  EXPECT_FALSE(Platform::DurableWriter::Flush(&error));
  EXPECT_NE(error.find("rename failed"), std::string::npos) << error;
  // The iterator does not descend, so "inside" is not counted; a leftover temporary file would
  // make it two.
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(fs::path(dir.Path()))) ++files;
  EXPECT_EQ(files, 1) << "the temporary file is cleaned away";
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  const auto failure = Platform::DurableWriter::TakeFailure(target.string());
  ASSERT_TRUE(failure);
  EXPECT_FALSE(Platform::DurableWriter::TakeFailure(target.string())) << "said once";
  EXPECT_TRUE(Platform::DurableWriter::Flush()) << "nothing failed since";
}

}  // namespace
