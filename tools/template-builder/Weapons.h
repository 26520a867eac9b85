#pragma once
#include <vector>

#include "tools/template-builder/TemplateFile.h"

namespace TemplateBuilder::Weapons {

std::vector<TemplateFile> All();

}  // namespace TemplateBuilder::Weapons
