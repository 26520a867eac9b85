#pragma once
// Writes files durably away from the playing thread. Making a new file, syncing it and its folder
// costs the kernel far more than producing the bytes did; a save hands its bytes over here and the
// writer thread writes them to a temporary file beside the file, syncs it, renames it over the file
// and syncs the folder (FileStream::ReplaceContent) - the same steps, in the same order, with the
// same crash safety as a save that waits for them: at any moment the file is the old one or the new
// one, whole.
//
// Jobs for one file run in the order they were handed over; a job still waiting when a newer one
// for the same file comes is replaced by it, so a burst of saves costs one durable write, and the
// file always ends as the newest save. Flush() waits for every job; the
// process flushes at exit too. A forked child starts with no jobs and a writer of its own.
#include <optional>
#include <string>

namespace Platform::DurableWriter {

// Replaces the file at path with bytes, on the writer's thread.
void ReplaceLater(std::string path, std::string bytes);
// Waits until every job handed over has finished. False, with *error saying what, when a job has
// failed since the last Flush or TakeFailure.
bool Flush(std::string* error = nullptr);
// Why the last job for path failed, once; nothing when it succeeded (or was never handed over).
std::optional<std::string> TakeFailure(const std::string& path);

}  // namespace Platform::DurableWriter
