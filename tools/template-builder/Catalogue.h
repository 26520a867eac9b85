#pragma once
// Every template the builder writes, and the folders it owns: a file in one of those folders that
// the builder does not make is not its own (the authored motion clips keep their own folders).
#include <vector>

#include "tools/template-builder/TemplateFile.h"

namespace TemplateBuilder {

std::vector<TemplateFile> Catalogue();

// The folders (resource paths) whose .json files are all the builder's.
const std::vector<std::string>& OwnedFolders();

}  // namespace TemplateBuilder
