#include "tools/model-builder/Catalogue.h"

#include "platform/render/GlbFile.h"
#include "tools/model-builder/Figures.h"
#include "tools/model-builder/Palette.h"
#include "tools/model-builder/Weapons.h"

namespace ModelBuilder {

const std::vector<Recipe>& Catalogue() {
  static const std::vector<Recipe> recipes = {
      {"Ingame/Models/Axe", Weapons::Axe},
      {"Ingame/Models/Arrow", Weapons::Arrow},
      {"Ingame/Models/TestFigure", Figures::TestFigure},
  };
  return recipes;
}

std::optional<std::vector<unsigned char>> BuildFile(const Recipe& recipe, std::string& error) {
  const auto model = recipe.build().Build(error);
  if (!model) return std::nullopt;
  Platform::Glb::WriteOptions options;
  options.generator = "Counterthrow model-builder";
  options.palette = Palette::Names();
  return Platform::Glb::Write(*model, error, options);
}

}  // namespace ModelBuilder
