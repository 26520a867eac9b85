#pragma once
#include <vector>

#include "tools/template-builder/TemplateFile.h"

namespace TemplateBuilder::Characters {

std::vector<TemplateFile> All();

}  // namespace TemplateBuilder::Characters
