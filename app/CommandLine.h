#pragma once
// The developer flags of the game's executable.
#include <optional>
#include <string>

namespace App {

struct CommandLine {
  bool headless = false;
  bool autoplay = false;
  bool showroom = false;
  long long frames = -1;  // -1: until the window closes
  std::string screenshot;
  std::string dataDir;
  int windowWidth = 540;
  int windowHeight = 960;
  std::optional<int> seed;
  bool verbose = false;
};

// Parses argv; on a bad flag fills error and returns nothing.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error);
const char* Usage();

}  // namespace App
