#pragma once
// The temporary files of the crash-safe writes. Each write gets a name of its own beside its target,
// "<file>.tmp-<pid>-<six letters>", created exclusively and without following a link: a link or
// a file planted under a guessed name can neither redirect the write nor be truncated by it.
#include <sys/types.h>
#include <string>
#include <string_view>

namespace Platform::TemporaryFile {

// Creates a new owner-only (0600) file beside path for writing. The descriptor, with *tempPath set;
// or -1 with *error naming what failed.
int CreateBeside(const std::string& path, std::string* tempPath, std::string* error);

// Whether a file name has the pattern CreateBeside gives, and if so the writer's process id.
bool Parse(std::string_view fileName, pid_t* writer = nullptr);

// Removes what killed runs left in folder: regular files of our own with the temporary pattern
// whose writer is gone. Links and anything else are left alone, and nothing is followed. The count
// removed.
int RemoveStale(const std::string& folder);

}  // namespace Platform::TemporaryFile
