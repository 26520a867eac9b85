#pragma once
// A recorded headless run: what goes in (seed, screen size, the autoplay switch, timed finger events,
// the number of frames) and what came out (a hash of the game state at chosen frames). Replaying the
// inputs must give the same hashes; tests/replays/ holds the committed recordings.
//
// The file is JSON:
//   {"format": 1, "seed": 1, "window": [540, 960], "autoplay": false, "frames": 600, "hashEvery": 60,
//    "botSkill": 1 (only with autoplay), "stage": 5, "section": 4 (only for a developer start),
//    "touches": [{"frame": 90, "action": "down", "x": 270, "y": 480, "finger": 0}, ...],
//    "hashes": [{"frame": 60, "hash": "0123456789abcdef"}, ...]}
// A touch arrives at the start of its frame (frames count from 1); x and y are screen pixels with the
// origin at the bottom-left and y up; action is down, move, up or cancel; finger is optional (0,
// -1 for the mouse). A hash is taken after its frame ran, as 16 hexadecimal digits.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/ScriptedInput.h"

namespace App {

struct FrameHash {
  long long frame = 0;
  uint64_t hash = 0;
  friend bool operator==(const FrameHash&, const FrameHash&) = default;
};

struct Recording {
  static constexpr int FORMAT = 1;
  static constexpr int DEFAULT_HASH_EVERY = 60;
  static constexpr uint32_t DEFAULT_SEED = 1;

  uint32_t seed = DEFAULT_SEED;
  int windowWidth = 540;
  int windowHeight = 960;
  bool autoplay = false;
  // The autoplay bot's skill, from 0 (clumsy) to 1 (good); written only when autoplay is on.
  float botSkill = 1.0f;
  // A developer start (--stage, --section) of the run; 0: where the fresh play data starts.
  int stage = 0;
  int section = 0;
  long long frames = 0;
  int hashEvery = DEFAULT_HASH_EVERY;
  std::vector<Platform::ScriptedInput::Event> touches;
  std::vector<FrameHash> hashes;

  // One set of limits for what a recording holds, kept by the writer and the reader alike, so that
  // whatever the game writes it can read again. A touch line takes at most about 100 bytes and a hash
  // line about 50, so a recording at both limits still fits the file limit.
  static constexpr size_t MAX_TOUCHES = 150'000;
  static constexpr size_t MAX_HASHES = 100'000;
  static constexpr size_t MAX_FILE_BYTES = size_t{24} << 20;

  // The frames a new recording hashes: every hashEvery-th frame and the last one.
  std::vector<long long> HashFrames() const;
  // How many those are, counted without making the list.
  long long HashFrameCount() const;
  // Empty when a new recording of this run stays within the limits; else what is over them.
  std::string LimitProblem() const;
};

// Reads a recording; on a bad file returns nothing with error naming the file and the field.
std::optional<Recording> ReadRecording(const std::string& path, std::string& error);
std::optional<Recording> ParseRecording(const std::string& text, const std::string& sourceName, std::string& error);

// The file's text: one touch and one hash a line, so that a re-recording reads well in a diff.
std::string FormatRecording(const Recording& recording);
// Replaces the file in one step; false with error saying why.
bool WriteRecording(const std::string& path, const Recording& recording, std::string& error);

std::string HashText(uint64_t hash);

}  // namespace App
