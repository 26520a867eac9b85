#pragma once
// The first-person hands' templates, Ingame/Hands/hand_001 .. hand_012.
#include <vector>

#include "tools/template-builder/TemplateFile.h"

namespace TemplateBuilder::Hands {

std::vector<TemplateFile> All();

}  // namespace TemplateBuilder::Hands
