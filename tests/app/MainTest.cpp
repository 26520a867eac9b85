// The executable's screenshot flag: "Screenshot written" and exit code 0 only when the picture is on
// disk; a full disk or an unwritable path is a failure that names the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/RunGame.h"
#include "support/TempDirectory.h"

namespace {

using AppTest::RunGame;

// Needs a real window, so it skips where there is none. GTEST_SKIP returns from the test at once.
TEST(MainTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  TestSupport::TempDirectory dir;
  const std::string data = " --data-dir '" + dir.File("data") + "'";
  struct Case {
    std::string path;
    bool ok;
  };
  // The two failures strike at different moments: /dev/full opens normally and then refuses the
  // data as a full disk would, while the missing folder already prevents opening.
  const Case cases[] = {
      {dir.File("shot.png"), true},
      {"/dev/full", false},
      {dir.File("no/such/folder/shot.png"), false},
  };
  for (const auto& c : cases) {
    const auto run = RunGame("--frames 3 --window 128x128 --screenshot '" + c.path + "'" + data);
    // DISPLAY may be set and still be unusable. The game then reports that it runs headless, which
    // says nothing about writing pictures.
    if (run.output.find("running headless") != std::string::npos) GTEST_SKIP() << "no window: " << run.output;
    EXPECT_EQ(run.status, c.ok ? 0 : 1) << c.path << "\n" << run.output;
    EXPECT_EQ(run.output.find("Screenshot written") != std::string::npos, c.ok) << run.output;
    if (c.ok) {
      // Existence is not enough: an empty or barely started file must not pass as a picture.
      EXPECT_GT(std::filesystem::file_size(c.path), 100u);
    } else {
      EXPECT_NE(run.output.find("the screenshot could not be written to " + c.path), std::string::npos) << run.output;
    }
  }
}

TEST(MainTest, AHeadlessScreenshotSaysThereIsNoWindow) {
  TestSupport::TempDirectory dir;
  const auto run =
      RunGame("--headless --frames 2 --screenshot '" + dir.File("x.png") + "' --data-dir '" + dir.Path() + "'");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("(this run has no window)"), std::string::npos) << run.output;
  // The run must fail without leaving a file that could be taken for a result.
  EXPECT_FALSE(std::filesystem::exists(dir.File("x.png")));
}

}  // namespace

namespace {

// A data folder that is none cannot keep a save: the run is refused before it starts.
TEST(MainTest, ADataFolderThatIsNoFolderIsRefusedAtTheStart) {
  TestSupport::TempDirectory dir;
  std::ofstream(dir.File("file")) << "x";
  struct Case {
    std::string dataDir;
    const char* message;
  };
  const Case cases[] = {
      {dir.File("file"), ": is a regular file, not a folder; nothing could be saved there"},
      {dir.File("file/below"), ": cannot be looked at: Not a directory"},
      {"/dev/null", ": is a character device, not a folder"},
  };
  for (const Case& c : cases) {
    const auto run = AppTest::RunGame("--headless --frames 5 --data-dir '" + c.dataDir + "'");
    EXPECT_EQ(run.status, 2) << c.dataDir << "\n" << run.output;
    EXPECT_NE(run.output.find("counterthrow: --data-dir " + c.dataDir + c.message), std::string::npos) << run.output;
  }
  // A folder that is not there yet is a first run.
  EXPECT_EQ(AppTest::RunGame("--headless --frames 5 --data-dir '" + dir.File("new") + "'").status, 0);
}

}  // namespace
