#pragma once
// Runs the game's executable of this build as a developer would, for tests of what it prints and
// the exit code it returns.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace AppTest {

struct GameRun {
  int status = -1;     // the exit code, -1 when it did not exit normally
  std::string output;  // stdout and stderr together
};

inline std::string GamePath() { return std::string(CT_TEST_BINARY_DIR) + "/counterthrow"; }

// args are passed through the shell as written; env is a prefix such as "CT_ASSET_DIR='/tmp/x' ".
inline GameRun RunGame(const std::string& args, const std::string& env = "") {
  const std::string command = env + "'" + GamePath() + "' " + args + " 2>&1";
  GameRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace AppTest
