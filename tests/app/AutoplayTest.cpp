// The game killed outright at random moments while the bot plays, and started again on the same
// data folder: every start resumes at the section the save holds, the save always loads whole, and
// the stage, section and coins it holds never go backwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/RunGame.h"
#include "data/CommonData.h"
#include "persistence/PlayerPrefs.h"
#include "platform/random/Random.h"
#include "platform/storage/DataDirectory.h"
#include "support/TempDirectory.h"

extern char** environ;

namespace {

struct Saved {
  int stage = 0;
  int section = 0;
  int coins = 0;
  int sectionsPlayed = 0;
  auto Progress() const { return std::tie(stage, section); }
};

// The save as the game reads it at its start.
Saved ReadSave(const std::string& dir) {
  Platform::DataDirectory::SetPath(dir);
  PlayerPrefs::Reset();
  Project::CommonData data;
  data.LoadPlayData();
  PlayerPrefs::Reset();
  Platform::DataDirectory::SetPath("");
  return {data.StageId, data.SectionId, data.CoinNumber, data.TotalSectionNumber};
}

// Whether the save-file tool reads the whole file (it fails on a damaged one); true without the tool.
bool SaveIsWhole(const std::string& dir) {
  const std::string tool = std::string(CT_TEST_BINARY_DIR) + "/prefs-tool";
  const std::string file = dir + "/BaseSystemPlayerPrefs.dat";
  if (!std::ifstream(tool) || !std::ifstream(file)) return true;
  return std::system(("'" + tool + "' dump '" + file + "' >/dev/null 2>&1").c_str()) == 0;
}

// Starts the game with the bot on dir, its output to outFile; the process id, or -1.
pid_t StartGame(const std::string& dir, const std::string& outFile, int frames, uint32_t seed) {
  const std::string game = AppTest::GamePath();
  const std::string command = "exec '" + game + "' --headless --autoplay --frames " + std::to_string(frames) +
                              " --seed " + std::to_string(seed) + " --data-dir '" + dir + "' >'" + outFile + "' 2>&1";
  std::vector<char*> argv{const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), const_cast<char*>(command.c_str()),
                          nullptr};
  pid_t pid = -1;
  if (::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// The first section the run fought to its end, from its report line; {0, 0} when none.
std::pair<int, int> FirstSectionFought(const std::string& outFile) {
  std::ifstream in(outFile);
  const std::regex line(R"(^stage (\d+) section (\d+): )");
  for (std::string text; std::getline(in, text);) {
    std::smatch m;
    if (std::regex_search(text, m, line)) return {std::stoi(m[1]), std::stoi(m[2])};
  }
  return {0, 0};
}

TEST(AutoplayTest, ARunKilledAtRandomMomentsResumesAtItsSavedSectionAndLosesNothingSaved) {
  TestSupport::TempDirectory dir;
  const std::string data = dir.File("data");
  std::filesystem::create_directories(data);
  std::ofstream(data + "/ad_simulator.json") << R"({"interstitialSeconds": 1, "rewardedSeconds": 1.5})";
  Platform::Random::Generator random(20261225);
  Saved before = ReadSave(data);
  constexpr int KILLS = 6;
  for (int run = 0; run <= KILLS; ++run) {
    const bool killed = run < KILLS;
    const std::string out = dir.File("run" + std::to_string(run) + ".txt");
    // The last run is left to end by itself: the play must have got somewhere over all the runs.
    const pid_t pid = StartGame(data, out, killed ? 1'000'000 : 1500, static_cast<uint32_t>(run + 1));
    ASSERT_GT(pid, 0);
    int status = 0;
    if (killed) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100 + random.NextU32() % 900));
      ::kill(pid, SIGKILL);
    }
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (killed) {
      // It may have ended by itself only if it failed, which this test must see.
      if (!WIFSIGNALED(status)) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "run " << run;
      }
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the last run failed";
    }

    ASSERT_TRUE(SaveIsWhole(data)) << "the save is damaged after run " << run;
    const Saved after = ReadSave(data);
    EXPECT_GE(after.Progress(), before.Progress())
        << "run " << run << ": stage " << after.stage << " section " << after.section << " after stage " << before.stage
        << " section " << before.section;
    EXPECT_GE(after.coins, before.coins) << "run " << run;
    EXPECT_GE(after.sectionsPlayed, before.sectionsPlayed) << "run " << run;
    const auto fought = FirstSectionFought(out);
    if (fought.first != 0) {
      EXPECT_EQ(fought, std::make_pair(before.stage, before.section)) << "run " << run << " did not resume there";
    }
    before = after;
  }
  EXPECT_GE(before.sectionsPlayed, 2) << "no section was ever saved as won";
}

}  // namespace
