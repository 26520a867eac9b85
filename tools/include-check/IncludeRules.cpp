/*
 * Turns the text file of folder rules into a map from each folder to the names listed for it, and
 * answers from that map whether one folder may use another. Load is the way in and stops at the
 * first malformed line. MayUse asks Reachable, which has Collect walk the map afresh on each call,
 * so no closure is stored.
 */
#include "tools/include-check/IncludeRules.h"

#include <fstream>
#include <sstream>

namespace IncludeCheck {
namespace {

std::set<std::string> Words(const std::string& text) {
  std::set<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.insert(word);
  return words;
}

}  // namespace

std::optional<IncludeRules> IncludeRules::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot be read (build the project first: it writes the rules)";
    return std::nullopt;
  }
  IncludeRules rules;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    const auto colon = line.find(':');
    if (colon == std::string::npos || colon == 0) {
      error = file.string() + ":" + std::to_string(lineNumber) + ": expected \"folder: uses | peers\"";
      return std::nullopt;
    }
    const std::string folder = line.substr(0, colon);
    std::string rest = line.substr(colon + 1);
    const auto bar = rest.find('|');
    // Without a bar, find gives npos and substr takes the whole rest. "a: b c | d" ends up as {b,
    // c, d}: peers and dependencies share one set. A later line for the same folder replaces the
    // earlier one.
    std::set<std::string> uses = Words(rest.substr(0, bar));
    if (bar != std::string::npos) uses.merge(Words(rest.substr(bar + 1)));
    rules._direct[folder] = std::move(uses);
  }
  return rules;
}

void IncludeRules::Collect(const std::string& folder, std::set<std::string>& seen) const {
  auto it = _direct.find(folder);
  if (it == _direct.end()) return;
  // Recursing only on a first insertion ends the walk when peers name each other.
  for (const std::string& used : it->second)
    if (seen.insert(used).second) Collect(used, seen);
}

std::set<std::string> IncludeRules::Reachable(const std::string& folder) const {
  std::set<std::string> seen;
  Collect(folder, seen);
  // Peers can lead back to the starting folder, which is no use of another.
  seen.erase(folder);
  return seen;
}

bool IncludeRules::MayUse(const std::string& folder, const std::string& target) const {
  if (folder == target) return true;
  return Reachable(folder).count(target) != 0;
}

}  // namespace IncludeCheck
