#include "platform/sdk/JsonLineLog.h"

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
    _failing = false;
    return true;
  }
  ++_dropped;
  if (!_failing) Log::Warningf("{}: cannot be written ({}); its lines are dropped until it can", path, error);
  _failing = true;
  return false;
}

}  // namespace Platform
