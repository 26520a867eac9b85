#pragma once
// The people's templates under Ingame/Characters: the enemies, the bosses, the player and the
// hostages. The motion clips they share are authored, not made here.
#include <vector>

#include "tools/template-builder/TemplateFile.h"

namespace TemplateBuilder::Characters {

std::vector<TemplateFile> All();

}  // namespace TemplateBuilder::Characters
