// What a stage's content must be for its battle to be fought at all, looked at once it is built and
// before anything starts: a stage that fails here is refused as a whole, never played half-way.
#include <fmt/format.h>

#include <map>

#include "platform/core/Node.h"
#include "stage/Enemy.h"
#include "stage/Parachute.h"
#include "stage/StageMesh.h"

namespace Project {

std::string StageMesh::FindContentProblem(std::string_view file) const {
  // Every enemy below the stage, riders of parachutes and inactive ones included: each of them is
  // fought in its section sooner or later.
  std::map<int, int> enemiesBySection;
  for (const Enemy* e : GetNode()->GetComponentsInChildren<Enemy>(true)) {
    // A rider takes the section of its parachute when the parachute claims it.
    const Parachute* parachute = e->GetNode()->GetComponentInParent<Parachute>();
    ++enemiesBySection[parachute ? parachute->SectionId() : e->SectionId()];
  }
  for (const auto& [section, count] : enemiesBySection)
    if (count > MAX_ENEMIES_PER_SECTION)
      return fmt::format(
          "{}: section {} holds {} enemies, more than the {} a section may have to be fought at 60 "
          "frames a second",
          file, section, count, MAX_ENEMIES_PER_SECTION);
  return {};
}

}  // namespace Project
