// The recording file: what is written reads back the same, and a damaged or hand-mistyped file is
// refused with its name and the field at fault.
#include "app/Recording.h"

#include <gtest/gtest.h>

namespace {

using Action = Platform::Input::PointerAction;

// Formats a filled-in recording to text and parses that text straight back, so the trip needs no
// file on disk. The result in back is then compared with r field by field.
TEST(RecordingTest, WhatIsWrittenReadsBack) {
  App::Recording r;
  // The largest 32-bit value, 2^32 - 1, and the highest seed the reader takes: the next test has
  // 4294967296 refused.
  r.seed = 4294967295u;
  r.windowWidth = 720;
  r.windowHeight = 1280;
  r.autoplay = true;
  // A quarter is exact in binary and short in decimal, so the trip through text loses nothing and
  // plain equality is enough below.
  r.botSkill = 0.25f;
  r.stage = 5;
  r.section = 4;
  r.frames = 125;
  r.hashEvery = 50;
  // Each row uses a different action. Two touches share frame 4, which the reader accepts because
  // touch frames may repeat but not go back. A coordinate may be negative, and finger -1 is the
  // lowest allowed: -2 is refused in the next test.
  r.touches = {{3, Action::Down, {0.5f, 1919.25f}, 0},
               {4, Action::Move, {12.0f, -3.0f}, 2},
               {4, Action::Up, {12.0f, -3.0f}, -1},
               {9, Action::Cancel, {1.0f, 2.0f}, 7}};
  // Both ends of the 64-bit range. The zero hash matters because the reader insists on 16
  // hexadecimal digits, so the writer has to keep the leading zeros.
  r.hashes = {{50, 0x0123456789abcdefull}, {100, 0xffffffffffffffffull}, {125, 0}};
  std::string error;
  const auto back = App::ParseRecording(App::FormatRecording(r), "r.json", error);
  // Stops the test here on a failed parse, since the lines below dereference back.
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->seed, r.seed);
  EXPECT_EQ(back->windowWidth, 720);
  EXPECT_EQ(back->windowHeight, 1280);
  EXPECT_TRUE(back->autoplay);
  EXPECT_EQ(back->botSkill, 0.25f);
  EXPECT_EQ(back->stage, 5);
  EXPECT_EQ(back->section, 4);
  // A run without the bot says nothing of its skill.
  App::Recording plain = r;
  // botSkill still holds 0.25 in this copy, so it is autoplay alone that decides whether the field
  // is written.
  plain.autoplay = false;
  // Zero in both stands for no developer start. The check below searches the whole text, so no
  // other key may contain the word either.
  plain.stage = plain.section = 0;
  EXPECT_EQ(App::FormatRecording(plain).find("botSkill"), std::string::npos);
  EXPECT_EQ(App::FormatRecording(plain).find("stage"), std::string::npos) << "no developer start, none written";
  EXPECT_EQ(back->frames, 125);
  EXPECT_EQ(back->hashEvery, 50);
  // Must stop the test on a mismatch: the loop indexes back->touches by the size of r.touches and
  // would read past the end of a shorter list.
  ASSERT_EQ(back->touches.size(), r.touches.size());
  for (size_t i = 0; i < r.touches.size(); ++i) {
    EXPECT_EQ(back->touches[i].frame, r.touches[i].frame);
    EXPECT_EQ(back->touches[i].action, r.touches[i].action);
    EXPECT_EQ(back->touches[i].position, r.touches[i].position);
    EXPECT_EQ(back->touches[i].fingerId, r.touches[i].fingerId);
  }
  EXPECT_EQ(back->hashes, r.hashes);
  // The multiples of hashEvery up to the last frame, then the last frame itself: 50 and 100 fit
  // into 125, and 125 is added although it is no multiple of 50.
  EXPECT_EQ(r.HashFrames(), (std::vector<long long>{50, 100, 125}));
}

TEST(RecordingTest, ABadFileNamesItselfAndTheField) {
  // The outer braces are left off so that a case can append one more field before closing the
  // object. Its 100 frames also set the upper bound for touches, which is why a touch on frame 101
  // is refused with "from 1 to 100".
  const std::string head = R"("format": 1, "seed": 1, "window": [540, 960], "frames": 100)";
  struct Case {
    std::string text;
    const char* message;
  };
  // Each message is a fragment to be found in the error, so a row may leave out the file name or
  // the end of the sentence. Some rows are less plain than they look: 1e300 is valid JSON and fits
  // a double but not a float, field names are case-sensitive, and two hashes on frame 60 are
  // refused because hash frames must rise strictly, unlike touch frames.
  const Case cases[] = {
      {"", "r.json: is not valid JSON"},
      {"{" + head, "r.json: is not valid JSON"},  // truncated
      {"[1, 2]", "r.json: (file): a recording is a JSON object"},
      {R"({"seed": 1, "window": [540, 960], "frames": 100})", "r.json: format: is missing"},
      {R"({"format": 2, "seed": 1, "window": [540, 960], "frames": 100})", "format: needs a whole number from 1 to 1"},
      {R"({"format": 1, "window": [540, 960], "frames": 100})", "seed: is missing"},
      {R"({"format": 1, "seed": 4294967296, "window": [540, 960], "frames": 100})",
       "seed: needs a whole number from 0"},
      {R"({"format": 1, "seed": -1, "window": [540, 960], "frames": 100})", "seed: needs a whole number from 0"},
      {R"({"format": 1, "seed": 1.5, "window": [540, 960], "frames": 100})", "seed: needs a whole number"},
      {R"({"format": 1, "seed": 1, "window": [540], "frames": 100})", "window: needs [width, height]"},
      {R"({"format": 1, "seed": 1, "window": [540, 10], "frames": 100})", "window[1]: needs a whole number from 64"},
      {R"({"format": 1, "seed": 1, "window": [540, 960]})", "frames: is missing"},
      {R"({"format": 1, "seed": 1, "window": [540, 960], "frames": 0})", "frames: needs a whole number from 1"},
      {"{" + head + R"(, "autoplay": "yes"})", "autoplay: needs true or false"},
      {"{" + head + R"(, "botSkill": 1.5})", "botSkill: needs a number from 0 (clumsy) to 1 (good)"},
      {"{" + head + R"(, "botSkill": "good"})", "botSkill: needs a number from 0"},
      {"{" + head + R"(, "hashEvery": 0})", "hashEvery: needs a whole number from 1"},
      {"{" + head + R"(, "hashevery": 60})", "hashevery: is not a field of a recording"},
      {"{" + head + R"(, "touches": {}})", "touches: needs a list"},
      {"{" + head + R"(, "touches": [3]})", "touches[0]: needs an object"},
      {"{" + head + R"(, "touches": [{"frame": 1, "action": "down", "x": 1}]})", "touches[0].y: is missing"},
      {"{" + head + R"(, "touches": [{"frame": 1, "action": "tap", "x": 1, "y": 2}]})",
       "touches[0].action: needs one of down, move, up, cancel (got \"tap\")"},
      {"{" + head + R"(, "touches": [{"frame": 101, "action": "up", "x": 1, "y": 2}]})",
       "touches[0].frame: needs a whole number from 1 to 100"},
      {"{" + head + R"(, "touches": [{"frame": 1, "action": "up", "x": "1", "y": 2}]})",
       "touches[0].x: needs a number"},
      {"{" + head + R"(, "touches": [{"frame": 1, "action": "up", "x": 1e300, "y": 2}]})",
       "touches[0].x: needs a number"},
      {"{" + head + R"(, "touches": [{"frame": 1, "action": "up", "x": 1, "y": 2, "finger": -2}]})",
       "touches[0].finger: needs a whole number from -1"},
      {"{" + head + R"(, "touches": [{"frame": 1, "action": "up", "x": 1, "y": 2, "hand": 1}]})",
       "touches[0].hand: is not a field"},
      {"{" + head + R"(, "touches": [{"frame": 5, "action": "down", "x": 1, "y": 2},
                                     {"frame": 4, "action": "up", "x": 1, "y": 2}]})",
       "touches[1].frame: touches must be in frame order"},
      {"{" + head + R"(, "hashes": [{"frame": 60}]})", "hashes[0].hash: is missing"},
      {"{" + head + R"(, "hashes": [{"frame": 60, "hash": "12345"}]})", "hashes[0].hash: needs 16 hexadecimal digits"},
      {"{" + head + R"(, "hashes": [{"frame": 60, "hash": "0123456789abcdeg"}]})", "hashes[0].hash: needs 16"},
      {"{" + head + R"(, "hashes": [{"frame": 60, "hash": 12}]})", "hashes[0].hash: needs 16"},
      {"{" + head + R"(, "hashes": [{"frame": 60, "hash": "0123456789abcdef"},
                                    {"frame": 60, "hash": "0123456789abcdef"}]})",
       "hashes[1].frame: hashes must be in rising frame order"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a message left by an earlier row can't satisfy a later one.
    std::string error;
    EXPECT_FALSE(App::ParseRecording(c.text, "r.json", error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << "\n-> " << error;
  }
}

}  // namespace
