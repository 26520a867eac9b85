// The save-file tool as a developer uses it: pipe JSON in, dump JSON out.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/HangGuard.h"
#include "support/OddFiles.h"
#include "support/PrefsTestSupport.h"

namespace {

using PrefsTestSupport::ReadAll;
using PrefsTestSupport::WriteAll;

// What one run of the tool left behind. Standard error is not in here; it goes to a file that
// Stderr() reads.
struct ToolRun {
  // An exit code lies between 0 and 255, so -1 can't be mistaken for one.
  int status = -1;
  std::string out;
};

// googletest builds a new fixture for each test, so the temporary directory, and the file names
// used in it, are not shared between tests.
class PrefsToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _tool = std::string(CT_TEST_BINARY_DIR) + "/prefs-tool";
    // A skip in SetUp also keeps the test body from running, so a build without the tool reports
    // skipped tests, not failed ones.
    if (!std::filesystem::exists(_tool)) GTEST_SKIP() << "prefs-tool is not built";
  }
  // wrapper: a command that runs the tool (empty: the tool itself).
  ToolRun Tool(const std::string& args, const std::string& stdinText = "", const std::string& wrapper = "") {
    const std::string input = _dir.File("stdin.json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the shell opens it as standard input.
    std::ofstream(input) << stdinText;
    // The shell parses this line. args is pasted in as it stands, so callers quote their own
    // paths, and a wrapper must end in a space. The redirect truncates stderr.txt on every run, so
    // Stderr() tells about the latest run alone.
    const std::string command =
        wrapper + "'" + _tool + "' " + args + " < '" + input + "' 2> '" + _dir.File("stderr.txt") + "'";
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    // Reads until the tool closes its output. Draining the pipe before pclose waits keeps a long
    // dump from blocking on a full pipe.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    // pclose returns a wait status, not the exit code itself; the code has to be taken out of it.
    run.status = WEXITSTATUS(::pclose(pipe));
    return run;
  }
  std::string Stderr() {
    const auto bytes = ReadAll(_dir.File("stderr.txt"));
    return {bytes.begin(), bytes.end()};
  }
  std::string _tool;
  TestSupport::TempDirectory _dir;
};

TEST_F(PrefsToolTest, WriteThenDumpKeepsTheOrderAndTheText) {
  const std::string file = _dir.File("BaseSystemPlayerPrefs.dat");
  ASSERT_EQ(Tool("write '" + file + "'", R"({"stageId": 4, "volume": 0.5, "handIds": "1,2", "a": ""})").status, 0);
  const ToolRun dump = Tool("dump '" + file + "'");
  ASSERT_EQ(dump.status, 0) << Stderr();
  // ordered_json keeps the keys as they came. The plain json type sorts them and would put "a"
  // first, hiding a lost order. The numbers come back as strings: 4 is dumped as "4".
  const auto json = nlohmann::ordered_json::parse(dump.out);
  EXPECT_EQ(json.dump(), R"({"stageId":"4","volume":"0.5","handIds":"1,2","a":""})");

  // The game reads what the tool wrote.
  Platform::DataDirectory::SetPath(_dir.Path());
  PlayerPrefs::Reset();
  EXPECT_EQ(PlayerPrefs::GetInt("stageId"), 4);
  PlayerPrefs::Reset();
  Platform::DataDirectory::SetPath("");
}

TEST_F(PrefsToolTest, ADamagedFileDumpsWhatCameBeforeTheDamage) {
  const std::string file = _dir.File("save.dat");
  ASSERT_EQ(Tool("write '" + file + "'", R"({"k1": "v1", "k2": "v2", "k3": "v3"})").status, 0);
  auto bytes = ReadAll(file);
  const auto fields = PrefsTestSupport::SplitFields(bytes);
  // Each entry takes a key field and a value field. Index 5 is the third key, so k1 and k2 with
  // their values lie whole before the cut.
  bytes.resize(fields[5].offset + 3);  // inside the third key
  WriteAll(file, bytes);
  const ToolRun dump = Tool("dump '" + file + "'");
  // The exit code reports the damage even though standard output still holds complete, parsable
  // JSON.
  EXPECT_EQ(dump.status, 1);
  EXPECT_EQ(nlohmann::ordered_json::parse(dump.out).dump(), R"({"k1":"v1","k2":"v2"})");
  EXPECT_NE(Stderr().find("save.dat"), std::string::npos) << Stderr();
}

TEST_F(PrefsToolTest, BadInputIsRefused) {
  // Exit code 1 stands for a file that can't be read, 2 for input or a command the tool refuses.
  EXPECT_EQ(Tool("dump '" + _dir.File("missing.dat") + "'").status, 1);
  EXPECT_EQ(Tool("write '" + _dir.File("x.dat") + "'", "[1, 2]").status, 2);
  EXPECT_EQ(Tool("write '" + _dir.File("x.dat") + "'", R"({"k": true})").status, 2);
  EXPECT_EQ(Tool("write '" + _dir.File("x.dat") + "'", R"({"k": 99999999999})").status, 2);
  // One check covers the three refused writes above, which all name this file.
  EXPECT_FALSE(std::filesystem::exists(_dir.File("x.dat")));
  EXPECT_EQ(Tool("frobnicate").status, 2);
}

TEST_F(PrefsToolTest, AFileThatCannotBeReadIsNamedWithTheReason) {
  TestSupport::HangGuard guard;
  // The tool is a program of its own: as root it runs without the permission override, as a player would.
  const bool root = ::geteuid() == 0;
  // Root may read a file whatever its mode, so the unreadable case needs setpriv to take that
  // right away. Without setpriv that one case is skipped and the others still run.
  const bool canDropOverride = !root || std::system("command -v setpriv >/dev/null 2>&1") == 0;
  const std::string prefix = root ? "setpriv --bounding-set -dac_override,-dac_read_search " : "";
  const std::string file = _dir.File("BaseSystemPlayerPrefs.dat");
  for (const auto& c : TestSupport::ODD_CASES) {
    if (c.kind == TestSupport::Odd::Unreadable && !canDropOverride) continue;
    ASSERT_TRUE(TestSupport::Plant(c.kind, file)) << c.what;
    const ToolRun dump = Tool("dump '" + file + "'", "", prefix);
    EXPECT_EQ(dump.status, 1) << c.what;
    EXPECT_NE(Stderr().find(file + ": "), std::string::npos) << c.what << ": " << Stderr();
    EXPECT_NE(Stderr().find(c.reason), std::string::npos) << c.what << ": " << Stderr();
    // Every case plants at the same path, so it has to be cleared before the next one.
    TestSupport::Unplant(c.kind, file);
  }
  // The last case has been unplanted, so the path is now plainly missing.
  EXPECT_EQ(Tool("dump '" + file + "'").status, 1);
  EXPECT_NE(Stderr().find("no such file"), std::string::npos) << Stderr();
}

TEST_F(PrefsToolTest, ANumberTheStoredTypeCannotHoldIsRefusedByKey) {
  const std::string file = _dir.File("x.dat");
  const struct {
    const char* json;
    const char* key;
  } cases[] = {
      {R"({"ok": 1, "volume": 1e40})", "volume"},  // would be stored as "Infinity"
      {R"({"volume": -1e39})", "volume"},          // "-Infinity"
      {R"({"tiny": 1e-50})", "tiny"},              // would be stored as 0
      {R"({"coins": 2147483648})", "coins"},       // one past a 32-bit integer
      {R"({"coins": -2147483649})", "coins"},
      {R"({"coins": 18446744073709551615})", "coins"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Tool("write '" + file + "'", c.json).status, 2) << c.json;
    // The key is searched for with its quotes, so the message must name it as a key.
    EXPECT_NE(Stderr().find(std::string("\"") + c.key + "\""), std::string::npos) << c.json << ": " << Stderr();
    // In the first case "ok" is a valid entry, yet no file appears: one bad value refuses the
    // whole write.
    EXPECT_FALSE(std::filesystem::exists(file)) << c.json;
  }
  // The edges that do fit are written as asked.
  ASSERT_EQ(Tool("write '" + file + "'", R"({"max": 3.4e38, "small": 1e-38, "coins": -2147483648})").status, 0)
      << Stderr();
  // 3.4e38 is just under the largest float, about 3.403e38. 1e-38 is below the smallest normal
  // float, about 1.18e-38, but is still held as a subnormal and prints back the same.
  EXPECT_EQ(nlohmann::ordered_json::parse(Tool("dump '" + file + "'").out).dump(),
            R"({"max":"3.4e+38","small":"1e-38","coins":"-2147483648"})");
}

}  // namespace
