// The bracelets: each model is a ring about its own z axis, turned and set on the hand's wrist the
// same way, so a bracelet's template differs by its model only.
#include "tools/template-builder/Bracelets.h"

#include <fmt/format.h>

namespace TemplateBuilder::Bracelets {
namespace {

constexpr int BRACELET_COUNT = 10;

}  // namespace

std::vector<TemplateFile> All() {
  std::vector<TemplateFile> files;
  for (int id = 1; id <= BRACELET_COUNT; ++id) {
    const std::string name = fmt::format("bracelet_{:03}", id);
    const Json band = {{"name", "Band"},
                       {"position", {-0.0033, 0.0, 0.235}},
                       {"rotation", {0, -0.8, 0}},
                       {"components", Json::array({{{"type", "ModelRenderer"},
                                                    {"model", "Ingame/Models/" + name},
                                                    {"material", {{"outlineWidth", 0.004}}}}})}};
    // Undoes the hand model's roll, so the ring sits square on the forearm.
    const Json unturn = {{"name", "Unturn"}, {"rotation", {0, 0, 83.5}}, {"children", Json::array({band})}};
    files.push_back({"Ingame/Bracelet/" + name, {{"name", name}, {"children", Json::array({unturn})}}, 1});
  }
  return files;
}

}  // namespace TemplateBuilder::Bracelets
