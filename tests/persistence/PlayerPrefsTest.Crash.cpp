// A save interrupted at any moment - the process killed outright - must leave a file that loads
// completely: either the store of the last finished save or that of the one being written.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "support/PrefsTestSupport.h"

namespace {

class CrashTest : public PrefsTestSupport::PrefsTest {
 protected:
  void KillWhileSaving(bool background);
};

// The store that save number `round` writes; its size changes from round to round so that a torn
// write could not pass for a whole one.
std::string BlobFor(int round) {
  return std::string(static_cast<size_t>(round * 37 % 700), static_cast<char>('a' + round % 26));
}

// Saves until killed, or `saves` times when given; the game's saves during play leave the sync and
// the rename to the durable writer's thread.
[[noreturn]] void SaveRepeatedly(bool background, int saves = -1) {
  PlayerPrefs::Reset();
  int round = PlayerPrefs::GetInt("round", -1);
  for (int done = 0; saves < 0 || done < saves; ++done) {
    ++round;
    PlayerPrefs::SetInt("round", round);
    PlayerPrefs::SetString("blob", BlobFor(round));
    PlayerPrefs::SetString("check", std::to_string(round * 7919));
    if (!(background ? PlayerPrefs::SaveInBackground() : PlayerPrefs::Save())) ::_exit(3);
  }
  if (!PlayerPrefs::Save()) ::_exit(3);  // what the exit does: the last save lands
  ::_exit(0);
}

// How long a child takes from the fork to the end of a few saves on this machine (sanitizers and
// slow disks differ by a factor of ten): the kills are spread over that span.
std::chrono::microseconds TimeForAFewSaves(bool background) {
  std::chrono::microseconds longest{0};
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) SaveRepeatedly(background, 3);
    int status = 0;
    ::waitpid(child, &status, 0);
    longest = std::max(longest,
                       std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start));
  }
  return longest;
}

void CrashTest::KillWhileSaving(bool background) {
  constexpr int KILLS = 200;
  PlayerPrefs::Reset();
  auto span = TimeForAFewSaves(background);
  std::filesystem::remove(SavePath());
  std::mt19937 rng(12345);
  int killsWithoutProgress = 0;
  // Should the machine get slower than it was when measured, the kills must still catch saves.
  const auto widenWhenStuck = [&] {
    if (++killsWithoutProgress >= 5 && span < std::chrono::milliseconds(500)) {
      span *= 2;
      killsWithoutProgress = 0;
    }
  };
  int lastRound = -1;
  int roundsSeen = 0;
  for (int i = 0; i < KILLS; ++i) {
    PlayerPrefs::Reset();  // the child starts from what is on disk, like a new run
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveRepeatedly(background);
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<long>(0, static_cast<long>(span.count()))(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;

    PlayerPrefs::PlayerPrefsData loaded;
    std::string error;
    const auto result = loaded.Load(SavePath(), true, &error);
    if (result == PlayerPrefs::PlayerPrefsData::LoadStatus::NotOpened) {
      ASSERT_EQ(lastRound, -1) << "the file vanished after kill " << i;
      widenWhenStuck();
      continue;  // killed before its first save finished
    }
    ASSERT_EQ(result, PlayerPrefs::PlayerPrefsData::LoadStatus::Loaded) << "kill " << i << ": " << error;
    ASSERT_EQ(loaded.Keys(), (std::vector<std::string>{"round", "blob", "check"})) << "kill " << i;
    const int round = std::stoi(std::get<std::string>(*loaded.Get("round")));
    EXPECT_EQ(std::get<std::string>(*loaded.Get("blob")), BlobFor(round)) << "kill " << i;
    EXPECT_EQ(std::get<std::string>(*loaded.Get("check")), std::to_string(round * 7919)) << "kill " << i;
    ASSERT_GE(round, lastRound) << "kill " << i << " went back to an older save";
    if (round != lastRound) {
      ++roundsSeen;
      killsWithoutProgress = 0;
    } else {
      widenWhenStuck();
    }
    lastRound = round;
  }
  // The kills must have landed while saves were going on, not only before the first one.
  EXPECT_GT(roundsSeen, KILLS / 5);
  RecordProperty("saves_completed", lastRound + 1);
  RecordProperty("kill_span_us", static_cast<int>(span.count()));
}

TEST_F(CrashTest, AKilledSaveLeavesAWholeFile) { KillWhileSaving(false); }

TEST_F(CrashTest, AKilledBackgroundSaveLeavesAWholeFile) { KillWhileSaving(true); }

}  // namespace
