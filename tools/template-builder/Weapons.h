#pragma once
// The weapons' templates (Ingame/Weapon/Weapon_NNN, the archer's arrows Weapon_001_NNN and bow),
// in the order of their tables.
#include <vector>

#include "tools/template-builder/TemplateFile.h"

namespace TemplateBuilder::Weapons {

std::vector<TemplateFile> All();

}  // namespace TemplateBuilder::Weapons
