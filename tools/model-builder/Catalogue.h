#pragma once
// Every model the builder makes, by the resource path it is written to.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/model-builder/PartTree.h"

namespace ModelBuilder {

struct Recipe {
  std::string resourcePath;  // "Ingame/Models/Weapon_002" is written to <assets>/Ingame/Models/Weapon_002.glb
  std::function<PartTree()> build;
};

const std::vector<Recipe>& Catalogue();

// The .glb bytes of a recipe's model; nothing, with error set, when it cannot be built.
std::optional<std::vector<unsigned char>> BuildFile(const Recipe& recipe, std::string& error);

}  // namespace ModelBuilder
