/*
 * Joins the template families into one list, in the order weapons, hands, bracelets, characters,
 * and names the folders they write to.
 */
#include "tools/template-builder/Catalogue.h"

#include <iterator>

#include "tools/template-builder/Bracelets.h"
#include "tools/template-builder/Characters.h"
#include "tools/template-builder/Hands.h"
#include "tools/template-builder/Weapons.h"

namespace TemplateBuilder {

std::vector<TemplateFile> Catalogue() {
  std::vector<TemplateFile> all;
  for (auto family : {Weapons::All, Hands::All, Bracelets::All, Characters::All}) {
    std::vector<TemplateFile> files = family();
    // Moved, not copied, since each file carries a whole JSON tree.
    all.insert(all.end(), std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
  }
  return all;
}

const std::vector<std::string>& OwnedFolders() {
  // Must match the path prefixes the families use; a new family needs its folder here as well as
  // its function above.
  static const std::vector<std::string> folders = {"Ingame/Weapon", "Ingame/Hands", "Ingame/Bracelet",
                                                   "Ingame/Characters"};
  return folders;
}

}  // namespace TemplateBuilder
