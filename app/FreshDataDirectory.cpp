/*
 * Creates a uniquely named folder, makes it the data folder for the object's lifetime, and deletes
 * it with its contents at the end.
 */
#include "app/FreshDataDirectory.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

#include "platform/storage/DataDirectory.h"

namespace App {

FreshDataDirectory::FreshDataDirectory() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/counterthrow-run-XXXXXX";
  // mkdtemp replaces the X's in the buffer itself, so pattern holds the real name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) return;
  _path = pattern;
  Platform::DataDirectory::SetPath(_path);
}

FreshDataDirectory::~FreshDataDirectory() {
  // Nothing was redirected when creation failed, so nothing is undone.
  if (_path.empty()) return;
  Platform::DataDirectory::SetPath("");
  // With an error code, a file that cannot be removed does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(_path, ec);
}

}  // namespace App
