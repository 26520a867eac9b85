/*
 * Drives the engine frame by frame for a recorded run and settles how it ended. RunAndHash runs
 * the frames and takes a hash at each listed one, comparing as it goes when it is given expected
 * hashes. FinishRecordedRun chooses between checking and recording, then turns the outcome into a
 * message and an exit code. A new recording is written only after all frames have run without a
 * stop.
 */
#include "app/RecordedRun.h"

#include <cstdio>

#include "app/EssentialScenes.h"
#include "app/GameStateHash.h"
#include "frame/SceneManager.h"
#include "platform/app/Engine.h"

namespace App {

RunOutcome RunAndHash(Platform::Engine& engine, long long frames, const std::vector<long long>& hashFrames,
                      const std::vector<FrameHash>* expected) {
  RunOutcome out;
  // Indexes hashFrames and expected together, so the two must have the same length and order.
  size_t next = 0;
  while (out.framesRun < frames) {
    // Tested before each frame, so a quit asked for during frame 5 of 10 ends the run with
    // framesRun at 5.
    if (engine.QuitRequested()) {
      out.result = RunOutcome::Result::Stopped;
      return out;
    }
    engine.RunFrame();
    ++out.framesRun;
    // The count has already gone up, so frames are numbered from 1. An entry of 0, or one out of
    // rising order, would never match and would hold back all hashes after it.
    if (next < hashFrames.size() && hashFrames[next] == out.framesRun) {
      const FrameHash taken{out.framesRun, HashGameState(engine)};
      // Stored before the comparison, so that on a difference the last hash is the one that
      // failed; the message in FinishRecordedRun reads it from there.
      out.hashes.push_back(taken);
      if (expected && (*expected)[next].hash != taken.hash) {
        out.result = RunOutcome::Result::Differs;
        out.expected = (*expected)[next];
        return out;
      }
      ++next;
    }
  }
  // A start that failed in the very last frame ran every frame and is still a stop.
  if (EssentialSceneFailed() || Project::SceneManager::StartFailed()) out.result = RunOutcome::Result::Stopped;
  return out;
}

int FinishRecordedRun(Platform::Engine& engine, const Recording& recording, const std::string& replayPath,
                      const std::string& recordPath) {
  // Any record path means recording, even beside a replay: the old recording then supplies the
  // inputs, and its hashes are not compared.
  const bool check = recordPath.empty();
  std::vector<long long> hashFrames;
  if (check)
    for (const FrameHash& h : recording.hashes) hashFrames.push_back(h.frame);
  else
    hashFrames = recording.HashFrames();
  const RunOutcome outcome = RunAndHash(engine, recording.frames, hashFrames, check ? &recording.hashes : nullptr);
  // The inputs' file, or the new recording's when there was none.
  const std::string& name = replayPath.empty() ? recordPath : replayPath;

  if (outcome.result == RunOutcome::Result::Differs) {
    const FrameHash& got = outcome.hashes.back();
    std::fprintf(stderr, "counterthrow: the replay of '%s' differs at frame %lld: recorded %s, replayed %s\n",
                 name.c_str(), got.frame, HashText(outcome.expected.hash).c_str(), HashText(got.hash).c_str());
    return 1;
  }
  if (outcome.result == RunOutcome::Result::Stopped) {
    std::fprintf(stderr, "counterthrow: the run of '%s' stopped at frame %lld of %lld: the game could not go on%s\n",
                 name.c_str(), outcome.framesRun, recording.frames, check ? "" : "; nothing was recorded");
    return 1;
  }
  if (check) {
    std::printf("Replay of '%s' matches: %lld frames, %zu hashes.\n", name.c_str(), outcome.framesRun,
                outcome.hashes.size());
    return 0;
  }
  // The copy keeps everything else from the recording the run was set up with; only the hashes are
  // replaced by those just taken.
  Recording made = recording;
  made.hashes = outcome.hashes;
  std::string error;
  if (!WriteRecording(recordPath, made, error)) {
    std::fprintf(stderr, "counterthrow: the recording could not be written: %s\n", error.c_str());
    return 1;
  }
  std::printf("Recorded %lld frames and %zu hashes to '%s'.\n", outcome.framesRun, made.hashes.size(),
              recordPath.c_str());
  return 0;
}

}  // namespace App
