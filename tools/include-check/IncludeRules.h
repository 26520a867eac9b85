#pragma once
// The layering rules of the code base as the build writes them (build/<flavour>/layers.txt): one
// line per folder, "folder: what it may use | its peers". What a folder may use is the closure of
// those lists; its peers may use each other.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace IncludeCheck {

class IncludeRules {
 public:
  // Nothing, with error set, when the file cannot be read or a line is malformed.
  static std::optional<IncludeRules> Load(const std::filesystem::path& file, std::string& error);

  bool IsLayered(const std::string& folder) const { return _direct.count(folder) != 0; }
  // Whether code in folder may include a header of target (always true for the same folder).
  bool MayUse(const std::string& folder, const std::string& target) const;
  // Everything folder may use, for messages.
  std::set<std::string> Reachable(const std::string& folder) const;
  const std::map<std::string, std::set<std::string>>& Folders() const { return _direct; }

 private:
  void Collect(const std::string& folder, std::set<std::string>& seen) const;

  std::map<std::string, std::set<std::string>> _direct;  // dependencies and peers
};

}  // namespace IncludeCheck
