#pragma once
// Finds the includes of the code base that break its contract: an engine library's header (SDL, GL,
// Bullet, OpenAL, OpenSSL, the glTF reader) outside platform/, and a folder including one that its layer may not
// use, whether by its folder path ("battle/IngameScene.h") or by a relative path that reaches
// around the include path ("../battle/IngameScene.h").
#include <filesystem>
#include <string>
#include <vector>

#include "tools/include-check/IncludeRules.h"

namespace IncludeCheck {

struct Violation {
  std::string file;  // relative to the source root
  int line = 0;
  std::string include;  // as written, with its brackets or quotes
  std::string reason;
};

// Whether a system include names an engine library's header.
bool IsEngineHeader(const std::string& header);

// Scans every C++ source and header under root (build trees and assets skipped).
std::vector<Violation> Scan(const std::filesystem::path& root, const IncludeRules& rules);

}  // namespace IncludeCheck
