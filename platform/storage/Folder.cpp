#include "platform/storage/Folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/storage/RegularFile.h"

namespace Platform::Folder {
namespace {

bool IsFolder(const std::string& path, std::string* error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (error) *error = path + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    if (error) *error = path + ": " + DescribeFileType(st.st_mode) + " where a folder should be";
    return false;
  }
  return true;
}

}  // namespace

bool Create(const std::string& path, std::string* error) {
  if (path.empty()) {
    if (error) *error = "no folder given";
    return false;
  }
  // The usual case, a save into the data folder that is there: one look instead of a mkdir and a
  // stat for every level of the path.
  struct stat there {};
  if (::stat(path.c_str(), &there) == 0 && S_ISDIR(there.st_mode)) return true;
  // Level by level from the top, so each level we make gets our mode and a file in the way of any
  // level is named.
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string level = path.substr(0, end);
    if (!level.empty() && level.back() != '/' && ::mkdir(level.c_str(), 0700) != 0) {
      const int made = errno;
      struct stat st {};
      // A level that is there as a folder is fine, even when we could not have made it.
      if (::stat(level.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) {
          if (error) *error = level + ": " + DescribeFileType(st.st_mode) + " where a folder should be";
          return false;
        }
      } else {
        if (error) *error = level + ": " + std::strerror(made);
        return false;
      }
    }
    if (end == std::string::npos) break;
  }
  return IsFolder(path, error);
}

}  // namespace Platform::Folder
