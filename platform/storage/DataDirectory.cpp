#include "platform/storage/DataDirectory.h"

#include <cstdlib>
#include <optional>

namespace Platform::DataDirectory {
namespace {

std::optional<std::string>& Override() {
  static std::optional<std::string> path;
  return path;
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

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

}  // namespace Platform::DataDirectory
