#include "platform/storage/DataDirectory.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/device/Log.h"
#include "platform/storage/Folder.h"
#include "platform/storage/RegularFile.h"
#include "platform/storage/TemporaryFile.h"

namespace Platform::DataDirectory {
namespace {

std::optional<std::string>& Override() {
  static std::optional<std::string> path;
  return path;
}

// The folder Prepare() last looked at, and what it found.
struct Prepared {
  std::optional<std::string> path;
  bool usable = true;
};
Prepared& LastPrepared() {
  static Prepared prepared;
  return prepared;
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool Inspect(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // Not there yet is a first run; any other reason the files inside will each name.
    if (errno != ENOENT) Log::Warningf("{}: the data folder cannot be looked at: {}", path, std::strerror(errno));
    return true;
  }
  if (!S_ISDIR(st.st_mode)) {
    Log::Warningf("{}: the data folder is {}, not a folder; nothing is loaded from it or saved to it this run", path,
                  DescribeFileType(st.st_mode));
    return false;
  }
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    Log::Warningf(
        "{}: the data folder can be written by other users (mode {:04o}); they could change or replace "
        "the save. \"chmod 700\" makes it yours alone",
        path, st.st_mode & 07777);
  }
  TemporaryFile::RemoveStale(path);
  return true;
}

}  // namespace

std::string Unusable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    return path + ": cannot be looked at: " + std::strerror(errno);
  }
  if (!S_ISDIR(st.st_mode)) return path + ": is " + DescribeFileType(st.st_mode) + ", not a folder";
  return {};
}

std::string DefaultPath() {
  // An empty or relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return WithoutTrailingSlash(xdg) + "/counterthrow";
  if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
    return WithoutTrailingSlash(home) + "/.local/share/counterthrow";
  return "./counterthrow-data";
}

const std::string& Path() {
  auto& path = Override();
  if (!path) path = DefaultPath();
  return *path;
}

void SetPath(std::string path) {
  if (path.empty())
    Override() = DefaultPath();
  else
    Override() = WithoutTrailingSlash(std::move(path));
}

bool Prepare() {
  Prepared& prepared = LastPrepared();
  if (prepared.path != Path()) {
    prepared.path = Path();
    prepared.usable = Inspect(Path());
  }
  return prepared.usable;
}

bool Create(std::string* error) {
  if (!Folder::Create(Path(), error)) return false;
  // What was not a folder at the first look is one now: look again.
  Prepared& prepared = LastPrepared();
  if (prepared.path == Path() && !prepared.usable) prepared.path.reset();
  return Prepare();
}

}  // namespace Platform::DataDirectory
