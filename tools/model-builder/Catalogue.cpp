/*
 * Lists the models to build, pairing each output name with a function that makes its part tree,
 * and turns one such recipe into the bytes of a GLB file. Catalogue assembles the list on first
 * use: weapons and the test figure, arrow skins, people, then hands and bracelets. Nothing is
 * modelled until BuildFile calls a recipe's function.
 */
#include "tools/model-builder/Catalogue.h"

#include <fmt/format.h>

#include "platform/render/GlbFile.h"

#include "tools/model-builder/Bracelets.h"
#include "tools/model-builder/Figures.h"
#include "tools/model-builder/HandPalette.h"
#include "tools/model-builder/Hands.h"
#include "tools/model-builder/Palette.h"
#include "tools/model-builder/People.h"
#include "tools/model-builder/Weapons.h"

namespace ModelBuilder {
namespace {

// The shop's hands and bracelets by table id after the rest: hand_001 is the hand of id 1.
std::vector<Recipe> WithHandsAndBracelets(std::vector<Recipe> r) {
  // The number in the name is the position plus one, so index 0 becomes hand_001 and index 9
  // hand_010. Reordering or inserting entries in Hands::All() renames the files after them.
  for (size_t i = 0; i < Hands::All().size(); ++i)
    r.push_back({fmt::format("Ingame/Models/hand_{:03}", i + 1), Hands::All()[i]});
  for (size_t i = 0; i < Bracelets::All().size(); ++i)
    r.push_back({fmt::format("Ingame/Models/bracelet_{:03}", i + 1), Bracelets::All()[i]});
  return r;
}

std::vector<Recipe> AllRecipes() {
  std::vector<Recipe> recipes = {
      {"Ingame/Models/Weapon_001_bow", Weapons::Bow},   {"Ingame/Models/Weapon_002", Weapons::Axe},
      {"Ingame/Models/Weapon_003", Weapons::Dynamite},  {"Ingame/Models/Weapon_004", Weapons::Dynamites},
      {"Ingame/Models/Weapon_005", Weapons::Bomb},      {"Ingame/Models/Weapon_006", Weapons::Sword},
      {"Ingame/Models/Weapon_008", Weapons::Boomerang}, {"Ingame/Models/Weapon_009", Weapons::Shield},
      {"Ingame/Models/Weapon_010", Weapons::Shuriken},  {"Ingame/Models/Weapon_011", Weapons::Spear},
      {"Ingame/Models/Weapon_012", Weapons::Cutlass},   {"Ingame/Models/TestFigure", Figures::TestFigure},
  };
  // The arrow table's skins, one file each: Weapon_001_001 (Wooden) .. Weapon_001_010 (Thunder).
  for (int id = 1; id <= 10; ++id) {
    // The id is captured by value because the function runs long after this loop variable is gone.
    recipes.push_back({fmt::format("Ingame/Models/Weapon_001_{:03}", id), [id] { return Weapons::ArrowSkin(id); }});
  }
  for (const People::Figure& figure : People::All()) recipes.push_back({"Ingame/Models/" + figure.name, figure.build});
  return recipes;
}

}  // namespace

// The list is a function-local static, so the returned reference stays good for later calls and
// the recipes are put together only once.
const std::vector<Recipe>& Catalogue() {
  static const std::vector<Recipe> recipes = WithHandsAndBracelets(AllRecipes());
  return recipes;
}

// Gives nothing when the part tree can't be built; the same error string is handed to both the
// build and the write step.
std::optional<std::vector<unsigned char>> BuildFile(const Recipe& recipe, std::string& error) {
  const auto model = recipe.build().Build(error);
  if (!model) return std::nullopt;
  Platform::Glb::WriteOptions options;
  options.generator = "Counterthrow model-builder";
  options.palette = Palette::Names();
  // The hand colours are appended after the general palette, so both sets of names reach the
  // writer in one list.
  for (const auto& named : HandPalette::Names()) options.palette.push_back(named);
  return Platform::Glb::Write(*model, error, options);
}

}  // namespace ModelBuilder
