// The crash-safe writes with someone else in the data folder: links planted where our files go must
// never carry a write elsewhere, and what killed runs leave behind is cleared without touching
// anything that is not ours.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "platform/storage/FileStream.h"
#include "platform/storage/TemporaryFile.h"
#include "support/HangGuard.h"
#include "support/OddFiles.h"
#include "support/TempDirectory.h"

namespace {

using Platform::FileStream;
namespace TemporaryFile = Platform::TemporaryFile;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A pid no process can have: above the kernel's largest pid_max.
constexpr const char* DEAD_PID = "999999999";

class TemporaryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(Victim()) << "precious";
    std::filesystem::create_directory(Data());
  }
  std::string Victim() const { return _dir.File("victim.txt"); }  // outside the data folder
  std::string Data() const { return _dir.File("data"); }
  std::string InData(const std::string& name) const { return Data() + "/" + name; }
  TestSupport::TempDirectory _dir;
};

TEST_F(TemporaryFileTest, APlantedLinkNeverCarriesAWriteElsewhere) {
  const std::string save = InData("save.dat");
  std::ofstream(save) << "old";
  // The fixed name earlier builds wrote through, and the save itself, both linked to the victim.
  ASSERT_EQ(::symlink(Victim().c_str(), (save + ".tmp").c_str()), 0);
  const std::string linkedSave = InData("linked.dat");
  ASSERT_EQ(::symlink(Victim().c_str(), linkedSave.c_str()), 0);
  for (const std::string& path : {save, linkedSave}) {
    std::string error;
    ASSERT_TRUE(FileStream::ReplaceContent(path, "new", &error)) << error;
    EXPECT_EQ(Slurp(path), "new") << path;
    EXPECT_EQ(TestSupport::KindAt(path), S_IFREG) << path;  // the link itself was replaced
  }
  EXPECT_EQ(Slurp(Victim()), "precious");

  // Appending never follows a link either, and never opens a FIFO to wait on it.
  TestSupport::HangGuard guard;
  const std::string linkedLog = InData("log.txt");
  ASSERT_EQ(::symlink(Victim().c_str(), linkedLog.c_str()), 0);
  const std::string fifo = InData("events.jsonl");
  ASSERT_TRUE(TestSupport::Plant(TestSupport::Odd::Fifo, fifo));
  for (const std::string& path : {linkedLog, fifo}) {
    FileStream append;
    std::string error;
    EXPECT_FALSE(append.Open(path, FileStream::Mode::Append, &error)) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
  EXPECT_EQ(Slurp(Victim()), "precious");
}

TEST_F(TemporaryFileTest, EachWriteGetsANewOwnerOnlyNameOfItsOwn) {
  const std::string save = InData("save.dat");
  std::set<std::string> names;
  const mode_t umaskBefore = ::umask(0);
  for (int i = 0; i < 50; ++i) {
    std::string temp, error;
    const int fd = TemporaryFile::CreateBeside(save, &temp, &error);
    ASSERT_GE(fd, 0) << error;
    struct stat st {};
    ASSERT_EQ(::fstat(fd, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ::close(fd);
    EXPECT_EQ(std::filesystem::path(temp).parent_path(), std::filesystem::path(Data()));
    pid_t writer = 0;
    EXPECT_TRUE(TemporaryFile::Parse(std::filesystem::path(temp).filename().string(), &writer)) << temp;
    EXPECT_EQ(writer, ::getpid());
    names.insert(temp);
  }
  ::umask(umaskBefore);
  EXPECT_EQ(names.size(), 50u);
}

TEST(TemporaryFileName, OnlyOurPatternIsOurs) {
  const struct {
    const char* name;
    bool ours;
    pid_t pid;
  } cases[] = {
      {"BaseSystemPlayerPrefs.dat.tmp-4242-aB3dE9", true, 4242},
      {"preferences.json.tmp-1-ZZZZZZ", true, 1},
      {"save.dat.tmp", false, 0},               // the old fixed name: not ours to remove now
      {"save.dat.tmp-4242-aB3dE", false, 0},    // five letters
      {"save.dat.tmp-4242-aB3dE9x", false, 0},  // seven
      {"save.dat.tmp-42a2-aB3dE9", false, 0},
      {"save.dat.tmp--aB3dE9", false, 0},
      {".tmp-4242-aB3dE9", false, 0},  // no file name before it
      {"save.dat.tmp-4242-aB3.E9", false, 0},
      {"notes.txt", false, 0},
  };
  for (const auto& c : cases) {
    pid_t pid = 0;
    EXPECT_EQ(TemporaryFile::Parse(c.name, &pid), c.ours) << c.name;
    if (c.ours) {
      EXPECT_EQ(pid, c.pid) << c.name;
    }
  }
}

TEST_F(TemporaryFileTest, StaleTemporariesGoAndNothingElse) {
  const std::string ownPid = std::to_string(::getpid());
  const struct {
    std::string name;
    std::optional<TestSupport::Odd> odd;  // nothing: a regular file
    bool removed;
  } cases[] = {
      {std::string("BaseSystemPlayerPrefs.dat.tmp-") + DEAD_PID + "-AbC123", {}, true},
      {"preferences.json.tmp-" + ownPid + "-XyZ789", {}, false},  // a write of this process
      {"remote_config.json.tmp-1-QwErTy", {}, false},             // pid 1 is alive
      {"save.dat.tmp", {}, false},                                // not our pattern
      {"notes.txt", {}, false},
      {std::string("folder.dat.tmp-") + DEAD_PID + "-FoLdEr", TestSupport::Odd::Folder, false},
      {std::string("fifo.dat.tmp-") + DEAD_PID + "-FiFo00", TestSupport::Odd::Fifo, false},
  };
  for (const auto& c : cases) {
    if (c.odd)
      ASSERT_TRUE(TestSupport::Plant(*c.odd, InData(c.name))) << c.name;
    else
      std::ofstream(InData(c.name)) << "x";
  }
  const std::string link = InData(std::string("link.dat.tmp-") + DEAD_PID + "-LiNk00");
  ASSERT_EQ(::symlink(Victim().c_str(), link.c_str()), 0);

  EXPECT_EQ(TemporaryFile::RemoveStale(Data()), 1);
  for (const auto& c : cases) EXPECT_EQ(std::filesystem::exists(InData(c.name)), !c.removed) << c.name;
  EXPECT_EQ(TestSupport::KindAt(link), S_IFLNK);
  EXPECT_EQ(Slurp(Victim()), "precious");
}

// A real kill in the middle of a write leaves its temporary file; the next look at the folder
// clears it once the writer is gone, and the save itself is as it was.
TEST_F(TemporaryFileTest, AKilledWritersTemporaryFileIsCleared) {
  const std::string save = InData("save.dat");
  std::ofstream(save) << "old";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileStream stream;
    if (!stream.Open(save, FileStream::Mode::Replace)) ::_exit(3);
    stream.Write("half", 4);
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(Data()))
    left.push_back(entry.path().filename().string());
  ASSERT_EQ(left.size(), 2u);  // the save and the killed write's temporary file

  EXPECT_EQ(TemporaryFile::RemoveStale(Data()), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Data()), {}), 1);
  EXPECT_EQ(Slurp(save), "old");
}

}  // namespace

// A second name of a file, anywhere on the disk, is a way out of the data folder: appends refuse the
// file and say why; a replace gives the name a new file and leaves the other name as it was.
TEST_F(TemporaryFileTest, AHardLinkedFileIsNeverWrittenThroughItsOtherName) {
  struct Case {
    const char* name;
    bool append;
  };
  for (const Case& c : {Case{"analytics_events.jsonl", true}, Case{"review_answers.jsonl", true},
                        Case{"save.dat", false}, Case{"remote_config_active.json", false}}) {
    SCOPED_TRACE(c.name);
    const std::string path = InData(c.name);
    std::filesystem::remove(path);
    ASSERT_EQ(::link(Victim().c_str(), path.c_str()), 0);
    std::string error;
    if (c.append) {
      FileStream append;
      EXPECT_FALSE(append.Open(path, FileStream::Mode::Append, &error));
      EXPECT_NE(error.find(path + ": a file with 2 hard links"), std::string::npos) << error;
      EXPECT_NE(error.find("nothing is appended to it"), std::string::npos) << error;
    } else {
      ASSERT_TRUE(FileStream::ReplaceContent(path, "new", &error)) << error;
      EXPECT_EQ(Slurp(path), "new");
      EXPECT_EQ(std::filesystem::hard_link_count(Victim()), 1u);
    }
    EXPECT_EQ(Slurp(Victim()), "precious");
    std::filesystem::remove(path);
  }
}
