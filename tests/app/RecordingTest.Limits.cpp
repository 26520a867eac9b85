// A recording with a number too large for a double anywhere is refused like any bad file, and the
// reader and the writer keep one limit: what the game writes, it can read again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Recording.h"
#include "app/RunGame.h"
#include "support/TempDirectory.h"

namespace {

using Action = Platform::Input::PointerAction;

constexpr const char* FIELDS[] = {"format",   "seed",        "window[0]", "window[1]",    "frames",    "hashEvery",
                                  "botSkill", "touch frame", "touch x",   "touch finger", "hash frame"};

// A valid recording with one field's number replaced by number.
std::string WithNumber(const std::string& field, const std::string& number) {
  const auto n = [&](const char* name, const char* value) { return field == name ? number : std::string(value); };
  return "{\"format\": " + n("format", "1") + ", \"seed\": " + n("seed", "1") + ", \"window\": [" +
         n("window[0]", "540") + ", " + n("window[1]", "960") +
         "], \"autoplay\": true, \"botSkill\": " + n("botSkill", "1") + ", \"frames\": " + n("frames", "120") +
         ", \"hashEvery\": " + n("hashEvery", "60") + ", \"touches\": [{\"frame\": " + n("touch frame", "3") +
         ", \"action\": \"down\", \"x\": " + n("touch x", "10") + ", \"y\": 20, \"finger\": " + n("touch finger", "0") +
         "}], \"hashes\": [{\"frame\": " + n("hash frame", "60") + ", \"hash\": \"0123456789abcdef\"}]}";
}

TEST(RecordingLimits, ANumberNoDoubleHoldsIsRefusedInEveryField) {
  std::string error;
  ASSERT_TRUE(App::ParseRecording(WithNumber("", ""), "r.json", error)) << error;
  for (const char* field : FIELDS)
    for (const char* number : {"1e309", "1e400", "-1e400", "123456789e999"}) {
      SCOPED_TRACE(std::string(field) + " = " + number);
      EXPECT_FALSE(App::ParseRecording(WithNumber(field, number), "r.json", error));
      EXPECT_NE(error.find("r.json: is not valid JSON"), std::string::npos) << error;
      EXPECT_NE(error.find("number overflow"), std::string::npos) << error;
    }
}

TEST(RecordingLimits, TheGameRefusesSuchAReplayWithItsNameAndExitTwo) {
  TestSupport::TempDirectory dir;
  for (const char* field : {"seed", "touch x", "hash frame"}) {
    SCOPED_TRACE(field);
    const std::string path = dir.File("bad.json");
    std::ofstream(path) << WithNumber(field, "-1e400");
    const auto run = AppTest::RunGame("--headless --replay '" + path + "'");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("counterthrow: " + path + ": is not valid JSON"), std::string::npos) << run.output;
  }
}

App::Recording WithTouches(size_t count) {
  App::Recording r;
  r.frames = 200'000;
  r.touches.assign(count, {200'000, Action::Move, {1079.125f, 1919.875f}, 2'000'000'000});
  return r;
}

TEST(RecordingLimits, TheWriterKeepsTheReadersLimits) {
  TestSupport::TempDirectory dir;
  std::string error;
  // At the limit, with the longest touch lines the writer makes, the file is written and read back.
  App::Recording full = WithTouches(App::Recording::MAX_TOUCHES);
  full.hashes.assign(1, {200'000, 0xffffffffffffffffull});
  EXPECT_EQ(full.LimitProblem(), "");
  ASSERT_TRUE(App::WriteRecording(dir.File("full.json"), full, error)) << error;
  const auto back = App::ReadRecording(dir.File("full.json"), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->touches.size(), App::Recording::MAX_TOUCHES);

  // One over: neither side takes it.
  const App::Recording over = WithTouches(App::Recording::MAX_TOUCHES + 1);
  EXPECT_NE(over.LimitProblem().find("more than the"), std::string::npos);
  EXPECT_FALSE(App::WriteRecording(dir.File("over.json"), over, error));
  EXPECT_NE(error.find("nothing written"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(dir.File("over.json")));
  EXPECT_FALSE(App::ParseRecording(App::FormatRecording(over), "over.json", error));
  EXPECT_NE(error.find("over.json: touches: holds 150001 touches, more than the 150000"), std::string::npos) << error;

  // A run whose hashes alone would pass the limit is refused before it starts.
  App::Recording longRun;
  longRun.frames = static_cast<long long>(App::Recording::MAX_HASHES) * 60 + 1;
  EXPECT_NE(longRun.LimitProblem().find("hashes, more than the 100000"), std::string::npos);
  const auto run = AppTest::RunGame("--headless --frames 100000000 --record '" + dir.File("long.json") + "'");
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("more than the 100000 a recording may hold"), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(dir.File("long.json")));
}

}  // namespace
