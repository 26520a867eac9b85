#pragma once
// The bracelets' templates, Ingame/Bracelet/bracelet_001 .. bracelet_010.
#include <vector>

#include "tools/template-builder/TemplateFile.h"

namespace TemplateBuilder::Bracelets {

std::vector<TemplateFile> All();

}  // namespace TemplateBuilder::Bracelets
