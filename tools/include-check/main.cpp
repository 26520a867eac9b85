// include-check --rules build/debug/layers.txt --root .
// Fails (exit 1) on every include that breaks the layering or reaches an engine library from outside
// platform/, naming the file, the line and the include. ctest runs it on the tree.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/include-check/IncludeRules.h"
#include "tools/include-check/IncludeScanner.h"

int main(int argc, char** argv) {
  std::filesystem::path rulesFile;
  std::filesystem::path root = ".";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rules") == 0 && i + 1 < argc) {
      rulesFile = argv[++i];
    } else if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
      root = argv[++i];
    } else {
      std::fprintf(stderr, "usage: include-check --rules LAYERS_FILE [--root SOURCE_DIR]\n");
      return 2;
    }
  }
  if (rulesFile.empty()) {
    std::fprintf(stderr, "include-check: --rules is required\n");
    return 2;
  }
  std::string error;
  const auto rules = IncludeCheck::IncludeRules::Load(rulesFile, error);
  if (!rules) {
    std::fprintf(stderr, "include-check: %s\n", error.c_str());
    return 2;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    std::fprintf(stderr, "include-check: %s is not a folder\n", root.string().c_str());
    return 2;
  }
  const auto violations = IncludeCheck::Scan(std::filesystem::canonical(root), *rules);
  for (const auto& v : violations)
    std::printf("%s:%d: %s: %s\n", v.file.c_str(), v.line, v.include.c_str(), v.reason.c_str());
  if (!violations.empty()) {
    std::printf("include-check: %zu include(s) against the layering\n", violations.size());
    return 1;
  }
  std::printf("include-check: every include keeps to the layering\n");
  return 0;
}
