#pragma once
#include <vector>

#include "tools/template-builder/TemplateFile.h"

namespace TemplateBuilder::Bracelets {

std::vector<TemplateFile> All();

}  // namespace TemplateBuilder::Bracelets
