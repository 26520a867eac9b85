// Recorded runs through the executable, as ctest and a developer run them: a replay that differs
// fails at the first differing frame and says which, a recording made with --record replays, and the
// recorded touches reach the game.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Recording.h"
#include "app/RunGame.h"
#include "support/TempDirectory.h"

namespace {

using AppTest::RunGame;

// Replayed in place from the source tree. Tests that need a changed recording alter a copy in
// memory and write it to their temporary folder, so this file stays as committed.
const std::string BOOT_TO_HOME = std::string(CT_TEST_SOURCE_DIR) + "/tests/replays/boot-to-home.json";

// A recording that cannot be read marks the test as failed and yields an empty one. ASSERT_TRUE
// cannot be used here, since it returns without a value and this function has one to return.
App::Recording Read(const std::string& path) {
  std::string error;
  auto r = App::ReadRecording(path, error);
  EXPECT_TRUE(r) << error;
  return r.value_or(App::Recording{});
}

// The stream is a temporary, closed at the end of the statement, so the whole text is in the file
// before a run is started on it.
void Write(const std::string& path, const App::Recording& r) { std::ofstream(path) << App::FormatRecording(r); }

// GoogleTest builds a new fixture for each test, so each has a folder of its own and file names
// cannot clash between tests.
class RecordedRunTest : public ::testing::Test {
 protected:
  // Keeps a path with spaces as one argument of the run. The text itself must hold no single
  // quote, which would end the quoting early.
  std::string Quote(const std::string& s) { return "'" + s + "'"; }
  TestSupport::TempDirectory _dir;
};

TEST_F(RecordedRunTest, TheCommittedRecordingMatches) {
  const auto run = RunGame("--headless --replay " + Quote(BOOT_TO_HOME));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("matches: 600 frames, 10 hashes"), std::string::npos) << run.output;
}

TEST_F(RecordedRunTest, ATamperedRecordingFailsAtTheFirstChangedFrame) {
  const App::Recording original = Read(BOOT_TO_HOME);
  ASSERT_EQ(original.hashes.size(), 10u);
  struct Case {
    std::vector<size_t> tampered;  // indices into the hashes
    long long reported;
  };
  // A hash is taken every 60 frames, so index i belongs to frame (i + 1) * 60: index 4 is frame
  // 300, index 9 is frame 600. The row with two changed hashes must report the earlier one. List
  // the indices in ascending order, as the first is taken for the reported frame.
  const Case cases[] = {{{4}, 300}, {{4, 7}, 300}, {{0}, 60}, {{9}, 600}};
  for (const auto& c : cases) {
    // Copied anew for each case, or the changes of earlier rows would pile up.
    App::Recording r = original;
    for (size_t i : c.tampered) r.hashes[i].hash ^= 0x10;
    const std::string file = _dir.File("tampered.json");
    Write(file, r);
    const auto run = RunGame("--headless --replay " + Quote(file));
    const size_t first = c.tampered.front();
    EXPECT_EQ(run.status, 1) << run.output;
    // The run itself is unchanged and still produces the original hash; the altered one is what
    // the file claims was recorded.
    const std::string expected = "differs at frame " + std::to_string(c.reported) + ": recorded " +
                                 App::HashText(r.hashes[first].hash) + ", replayed " +
                                 App::HashText(original.hashes[first].hash);
    EXPECT_NE(run.output.find(expected), std::string::npos) << "looked for: " << expected << "\n" << run.output;
    EXPECT_EQ(run.output.find("matches"), std::string::npos) << run.output;
  }
}

TEST_F(RecordedRunTest, TheReplayStopsAtTheFirstDifference) {
  App::Recording r = Read(BOOT_TO_HOME);
  r.hashes[0].hash ^= 1;  // frame 60: the loading scene goes at frame 70, which must not come
  Write(_dir.File("early.json"), r);
  const auto run = RunGame("--headless --replay " + Quote(_dir.File("early.json")));
  EXPECT_EQ(run.status, 1);
  // Proves that the replay got going. Without it, a run that printed nothing would also pass the
  // check that frame 70 never came.
  EXPECT_NE(run.output.find("[frame 54] Scene \"Ingame\" loaded"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("[frame 70]"), std::string::npos) << run.output;
}

TEST_F(RecordedRunTest, RecordedTouchesReplayAndReachTheGame) {
  // Written by hand, without hashes, and recorded from its inputs.
  App::Recording script;
  script.frames = 180;
  script.seed = 99;
  script.touches = {{100, Platform::Input::PointerAction::Down, {270.0f, 300.0f}},
                    {110, Platform::Input::PointerAction::Move, {280.0f, 420.0f}},
                    {125, Platform::Input::PointerAction::Up, {280.0f, 420.0f}}};
  Write(_dir.File("script.json"), script);
  const std::string made = _dir.File("made.json");
  auto run = RunGame("--headless --replay " + Quote(_dir.File("script.json")) + " --record " + Quote(made));
  ASSERT_EQ(run.status, 0) << run.output;
  const App::Recording recorded = Read(made);
  EXPECT_EQ(recorded.touches.size(), 3u);
  EXPECT_EQ(recorded.seed, 99u);
  ASSERT_EQ(recorded.hashes.size(), 3u);  // frames 60, 120, 180

  // The untouched recording has to replay first: only then can the difference found below be put
  // down to the moved touch.
  run = RunGame("--headless --replay " + Quote(made));
  EXPECT_EQ(run.status, 0) << run.output;

  // The finger is down at frame 120: moving it must change that frame's hash and none before.
  App::Recording moved = recorded;
  // Touch 1 is the move at frame 110. The hash of frame 60 comes before it and must still match,
  // which makes frame 120 the first that can differ.
  moved.touches[1].position.x += 40.0f;
  Write(_dir.File("moved.json"), moved);
  run = RunGame("--headless --replay " + Quote(_dir.File("moved.json")));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("differs at frame 120"), std::string::npos) << run.output;
}

// 130 is no multiple of 60, so this also covers the extra hash taken at the last frame.
TEST_F(RecordedRunTest, ANewRecordingHasTheRunsInputsAndReplays) {
  const std::string made = _dir.File("new.json");
  auto run = RunGame("--headless --record " + Quote(made) + " --frames 130 --seed 5 --window 600x900 --autoplay");
  ASSERT_EQ(run.status, 0) << run.output;
  const App::Recording r = Read(made);
  EXPECT_EQ(r.seed, 5u);
  EXPECT_EQ(r.windowWidth, 600);
  EXPECT_EQ(r.windowHeight, 900);
  EXPECT_TRUE(r.autoplay);
  EXPECT_EQ(r.frames, 130);
  ASSERT_EQ(r.hashes.size(), 3u);  // 60, 120 and the last frame
  EXPECT_EQ(r.hashes.back().frame, 130);
  run = RunGame("--headless --replay " + Quote(made));
  EXPECT_EQ(run.status, 0) << run.output;
}

// Exit code 2 marks a recording that cannot be checked at all; 1 is expected when the replay's
// input is good but its output cannot be written.
TEST_F(RecordedRunTest, RunsThatCannotBeCheckedSaySo) {
  App::Recording noHashes;
  noHashes.frames = 10;
  Write(_dir.File("nohashes.json"), noHashes);
  // Written as raw text because App::Recording holds frames as a number and could not express this
  // mistake.
  std::ofstream(_dir.File("broken.json")) << R"({"format": 1, "seed": 1, "window": [540, 960], "frames": "many"})";
  struct Case {
    std::string args;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"--headless --replay " + Quote(_dir.File("missing.json")), 2, "missing.json: cannot be opened"},
      {"--headless --replay " + Quote(_dir.File("broken.json")), 2, "broken.json: frames: needs a whole number"},
      {"--headless --replay " + Quote(_dir.File("nohashes.json")), 2, "holds no hashes to check"},
      {"--headless --replay " + Quote(BOOT_TO_HOME) + " --record " + Quote(_dir.File("no/such/folder/r.json")), 1,
       "the recording could not be written"},
  };
  for (const auto& c : cases) {
    const auto run = RunGame(c.args);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
  }
}

}  // namespace
