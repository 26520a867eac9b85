#pragma once
// Runs a recorded headless run's frames and takes its game-state hashes: --record writes them, --replay
// compares them with the recording's and stops at the first that differs.
#include <string>
#include <vector>

#include "app/Recording.h"

namespace Platform {
class Engine;
}

namespace App {

struct RunOutcome {
  enum class Result { Ran, Differs, Stopped };
  Result result = Result::Ran;
  long long framesRun = 0;
  std::vector<FrameHash> hashes;  // every hash taken, the differing one last
  FrameHash expected;             // when it differs: the recording's hash at that frame
};

// Runs `frames` frames of an engine whose first scene and input are in place, hashing the game state
// after each frame of hashFrames (rising). With expected (the recording's hashes at those same
// frames) it stops at the first difference. A game that quits early is Stopped.
RunOutcome RunAndHash(Platform::Engine& engine, long long frames, const std::vector<long long>& hashFrames,
                      const std::vector<FrameHash>* expected);

// The whole of a --record or --replay run after the engine is set up: runs, compares or writes, and
// prints the verdict. Returns the process's exit code: 0 when the replay matched or the recording was
// written, 1 when the replay differs, the game stopped or the file could not be written.
// replayPath is empty for a fresh --record; recordPath is empty for a plain --replay.
int FinishRecordedRun(Platform::Engine& engine, const Recording& recording, const std::string& replayPath,
                      const std::string& recordPath);

}  // namespace App
