#pragma once
#include <vector>

#include "tools/template-builder/TemplateFile.h"

namespace TemplateBuilder::Hands {

std::vector<TemplateFile> All();

}  // namespace TemplateBuilder::Hands
