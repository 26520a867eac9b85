#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it when the
// object goes. Tests that write files point the data folder at one of these.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace TestSupport {

class TempDirectory {
 public:
  TempDirectory() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/counterthrow-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    _path = pattern;
  }
  ~TempDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& Path() const { return _path; }
  std::string File(const std::string& name) const { return _path + "/" + name; }

 private:
  std::string _path;
};

}  // namespace TestSupport
