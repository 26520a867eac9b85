#pragma once
#include <string>

namespace StageBuilder {

// `stage-builder tables --out DIR`: writes the six master tables under DIR (the folder that is the
// resource path "Common/Data"), then reads each back through the game's own loaders so a table the
// game would refuse never leaves the tool. Returns the process exit code.
int RunTablesCommand(const std::string& outDir);

}  // namespace StageBuilder
