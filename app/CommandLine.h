#pragma once
// The developer flags of the game's executable.
#include <cstdint>
#include <optional>
#include <string>

namespace App {

struct CommandLine {
  bool headless = false;
  bool autoplay = false;
  // The autoplay bot's skill from 0 (clumsy) to 1 (good); good when not given.
  std::optional<float> botSkill;
  bool showroom = false;
  long long frames = -1;  // -1: until the window closes
  std::string screenshot;
  std::string dataDir;
  int windowWidth = 540;
  int windowHeight = 960;
  // The generator's seed is one 32-bit word: a larger number would be cut, so it is refused.
  std::optional<uint32_t> seed;
  bool verbose = false;
  // Frame statistics every few seconds and at exit (and an overlay in a window).
  bool stats = false;
  // A recording of this run is written here (tests/replays/ holds the committed ones).
  std::string record;
  // The run replays this recording and checks its game-state hashes.
  std::string replay;
  // Developer jumps: the first in-game scene opens on this stage and section.
  std::optional<int> stage;
  std::optional<int> section;
  // With --autoplay: the run ends once the bot has cleared this stage (a whole-game run stops where
  // it has shown what it must, not after a guessed number of frames).
  std::optional<int> untilStage;
};

// Parses argv; on a bad flag fills error and returns nothing. --help returns nothing with an empty
// error.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error);
const char* Usage();

}  // namespace App
