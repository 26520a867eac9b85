/*
 * Opens, writes and commits the file anew for each line, after moving a full file aside, and turns
 * a failure into a count and a false return.
 */
#include "platform/sdk/JsonLineLog.h"

#include <filesystem>
#include <system_error>

#include "platform/device/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/FileStream.h"

namespace Platform {

std::string JsonLineLog::Path() const { return DataDirectory::Path() + "/" + _fileName; }

bool JsonLineLog::Append(std::string_view line) {
  const std::string path = Path();
  std::string error;
  bool ok = DataDirectory::Create(&error);
  if (ok) {
    // Only a regular file is moved aside; anything else in the way fails the open below.
    std::error_code ec;
    // The 1 is the line break: with a limit of 100 and 90 bytes held, a line of 9 still fits,
    // while a line of 10 makes 101 and moves the file first.
    if (std::filesystem::is_regular_file(path, ec) &&
        std::filesystem::file_size(path, ec) + line.size() + 1 > _maxBytes && !ec)
      std::filesystem::rename(path, path + std::string(OLD_SUFFIX), ec);
    if (ec) Log::Debugf("{}: not moved aside ({}); it grows on", path, ec.message());
  }
  if (ok) {
    FileStream file;
    ok = file.Open(path, FileStream::Mode::Append, &error);
    if (ok) {
      try {
        file.Write(line.data(), line.size());
        file.Write("\n", 1);
        ok = file.Commit(&error);
      } catch (const StreamError& e) {
        error = e.what();
        ok = false;
      }
    }
  }
  if (ok) {
    // Ends the run of failures, so the next one warns again.
    _failing = false;
    return true;
  }
  ++_dropped;
  if (!_failing) Log::Warningf("{}: cannot be written ({}); its lines are dropped until it can", path, error);
  _failing = true;
  return false;
}

}  // namespace Platform
