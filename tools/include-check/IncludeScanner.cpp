/*
 * Walks the source tree, reads each C++ file line by line and reports the includes that break the
 * rules. Scan first gathers and sorts the files, then matches each line against one pattern.
 * Angle-bracket includes are tested against the engine library names, while quoted ones are
 * resolved to a top folder and put to IncludeRules. Paths are compared as text, so root and the
 * paths found under it must share one form.
 */
#include "tools/include-check/IncludeScanner.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <string_view>

namespace IncludeCheck {
namespace {

namespace fs = std::filesystem;

// Folders of the source root that are not code of ours.
constexpr std::array<std::string_view, 4> SKIPPED_TOP_FOLDERS = {"build", "assets", ".git", "Testing"};

// For "battle/IngameScene.h" this is "battle"; for a file directly in the root it is the file's
// own name, and for an empty path it is "".
std::string TopFolder(const fs::path& relative) {
  auto it = relative.begin();
  return it == relative.end() ? std::string() : it->string();
}

bool IsSource(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

std::string Join(const std::set<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text.empty() ? "nothing else" : text;
}

// The folder of the source root that a quoted include lands in, or "" when it is not ours.
std::string IncludedFolder(const fs::path& root, const fs::path& includer, const std::string& header,
                           const IncludeRules& rules) {
  // A relative path that exists beside the includer wins, as the compiler's search does.
  const fs::path beside = (includer.parent_path() / header).lexically_normal();
  // With an error code, a failed lookup counts as not found instead of throwing.
  std::error_code ec;
  if (fs::exists(beside, ec)) {
    // A path that climbs out of root starts with ".." here and falls through to the lookup by
    // first component.
    const fs::path relative = beside.lexically_relative(root);
    if (!relative.empty() && TopFolder(relative) != "..") return TopFolder(relative);
  }
  // A bare "Foo.h" that isn't beside its includer yields "Foo.h", which the rules must know as a
  // folder to count; otherwise the result is "" and Scan lets the include pass.
  const std::string first = TopFolder(fs::path(header));
  return rules.IsLayered(first) ? first : std::string();
}

}  // namespace

bool IsEngineHeader(const std::string& header) {
  // Static, so the pattern is compiled once. The leading ^ ties each alternative to the start:
  // "GL/gl.h" matches, "x/GL/gl.h" does not.
  static const std::regex engine(
      R"(^(SDL2?/|SDL[_.A-Za-z0-9]*\.h$|GL/|GLES[0-9]*/|EGL/|KHR/|epoxy/|bullet/|btBullet|Bullet(Collision|Dynamics|SoftBody)/|LinearMath/|AL/|alc?\.h$|openssl/|tiny_gltf\.h$))");
  return std::regex_search(header, engine);
}

std::vector<Violation> Scan(const fs::path& root, const IncludeRules& rules) {
  // Group 1 is the opening bracket or quote, which tells the two kinds apart; group 2 is the
  // header's path.
  static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Violation> violations;
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied);
       it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = it->path().lexically_relative(root);
    if (it.depth() == 0 && it->is_directory()) {
      const std::string name = relative.string();
      // The prefix test also catches names such as "build-debug". Only top-level folders are
      // tested, so a nested "assets" is still scanned.
      bool skip = name.rfind("build", 0) == 0;
      for (std::string_view skipped : SKIPPED_TOP_FOLDERS) skip = skip || name == skipped;
      if (skip) {
        // Must come before the loop's increment, which would otherwise step into the folder.
        it.disable_recursion_pending();
        continue;
      }
    }
    if (it->is_regular_file() && IsSource(it->path())) files.push_back(it->path());
  }
  // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());

  for (const fs::path& file : files) {
    const fs::path relative = file.lexically_relative(root);
    const std::string folder = TopFolder(relative);
    std::ifstream in(file);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
      ++lineNumber;
      std::smatch match;
      if (!std::regex_search(line, match, includeLine)) continue;
      const bool system = match[1] == "<";
      const std::string header = match[2];
      const std::string written = system ? "<" + header + ">" : "\"" + header + "\"";
      if (system) {
        if (folder != "platform" && IsEngineHeader(header))
          violations.push_back({relative.string(), lineNumber, written,
                                "engine library headers belong in platform/ only; use platform's own types"});
        continue;
      }
      if (!rules.IsLayered(folder)) continue;  // tools, tests and benchmarks may use every layer
      const std::string target = IncludedFolder(root, file, header, rules);
      if (target.empty() || rules.MayUse(folder, target)) continue;
      violations.push_back(
          {relative.string(), lineNumber, written,
           fmt::format("{}/ may not use {}/ (it may use: {})", folder, target, Join(rules.Reachable(folder)))});
    }
  }
  return violations;
}

}  // namespace IncludeCheck
