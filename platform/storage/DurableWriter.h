#pragma once
// Makes finished temporary files durable away from the playing thread. Syncing a file and its
// folder costs the kernel far more than writing the bytes did; a save hands its temporary file over
// here and the writer thread syncs it, closes it, renames it over the file and syncs the folder -
// the same steps, in the same order, with the same crash safety as a save that waits for them: at
// any moment the file is the old one or the new one, whole.
//
// Jobs for one file run in the order they were handed over; a job still waiting when a newer one
// for the same file comes is dropped (its temporary file removed), so a burst of saves costs one
// durable write, and the file always ends as the newest save. Flush() waits for every job; the
// process flushes at exit too. A forked child starts with no jobs and a writer of its own.
#include <optional>
#include <string>

namespace Platform::DurableWriter {

// Takes over fd (open on tempPath, every byte written) to replace path with it.
void CommitLater(int fd, std::string tempPath, std::string path);
// Waits until every job handed over has finished. False, with *error saying what, when a job has
// failed since the last Flush or TakeFailure.
bool Flush(std::string* error = nullptr);
// Why the last job for path failed, once; nothing when it succeeded (or was never handed over).
std::optional<std::string> TakeFailure(const std::string& path);

}  // namespace Platform::DurableWriter
