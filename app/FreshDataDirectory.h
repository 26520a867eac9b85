#pragma once
// A data folder made for one run and removed after it: a recorded run must start from a new
// player's save, not from whatever the developer's own folder holds.
#include <string>

namespace App {

class FreshDataDirectory {
 public:
  // Makes the folder under $TMPDIR (else /tmp) and points the data folder at it; Path() is empty when
  // the folder could not be made.
  FreshDataDirectory();
  ~FreshDataDirectory();
  FreshDataDirectory(const FreshDataDirectory&) = delete;
  FreshDataDirectory& operator=(const FreshDataDirectory&) = delete;

  const std::string& Path() const { return _path; }

 private:
  std::string _path;
};

}  // namespace App
