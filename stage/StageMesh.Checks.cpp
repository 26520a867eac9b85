// What a stage's content must be for its battle to be fought at all, looked at once it is built and
// before anything starts: a stage that fails here is refused as a whole, never played half-way.
#include <fmt/format.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <map>

#include "platform/core/Node.h"
#include "stage/Boss.h"
#include "stage/Enemy.h"
#include "stage/Parachute.h"
#include "stage/StageMesh.h"

namespace Project {

namespace {

// Whether v is a finite vector no axis of which reaches limit.
bool Within(const glm::vec3& v, float limit) {
  for (int i = 0; i < 3; ++i)
    if (!(std::fabs(v[i]) < limit)) return false;
  return true;
}

}  // namespace

std::string StageMesh::FindContentProblem(std::string_view file) const {
  const int sections = GetSectionNumber();
  if (sections < 1)
    return fmt::format("{}: the stage has no section records (_stageSectionDataArray): nothing to play", file);
  // Every enemy below the stage, riders of parachutes and inactive ones included: each of them is
  // fought in its section sooner or later.
  std::map<int, int> enemiesBySection;
  for (const Enemy* e : GetNode()->GetComponentsInChildren<Enemy>(true)) {
    const Platform::Node* node = e->GetNode();
    // A rider takes the section of its parachute when the parachute claims it.
    const Parachute* parachute = node->GetComponentInParent<Parachute>();
    const int section = parachute ? parachute->SectionId() : e->SectionId();
    ++enemiesBySection[section];
    if (section > sections)
      return fmt::format("{}: enemy '{}' is in section {}, but the stage has {} section(s): it would never be fought",
                         file, node->Name(), section, sections);
    const Boss* boss = node->GetComponent<Boss>();
    if (const int hp = boss ? boss->MaxHp() : e->MaxHp(); hp > MAX_ENEMY_HP)
      return fmt::format("{}: enemy '{}' has {} hit points, more than the {} an enemy may have to be beaten", file,
                         node->Name(), hp, MAX_ENEMY_HP);
    if (!Within(node->LossyScale(), MAX_ENEMY_SCALE))
      return fmt::format("{}: enemy '{}' is scaled past {} in an axis: it would swallow the view and never be beaten",
                         file, node->Name(), MAX_ENEMY_SCALE);
    const StageSectionData* data = GetSectionData(section);
    const Platform::Node* place = data ? data->PlayerTrans() : nullptr;
    const glm::vec3 offset = node->Position() - (place ? place->Position() : glm::vec3(0.0f));
    if (!Within(offset, MAX_ENEMY_DISTANCE))
      return fmt::format(
          "{}: enemy '{}' stands more than {} units from where the player fights section {}: no throw "
          "could reach it",
          file, node->Name(), MAX_ENEMY_DISTANCE, section);
  }
  for (const auto& [section, count] : enemiesBySection)
    if (count > MAX_ENEMIES_PER_SECTION)
      return fmt::format(
          "{}: section {} holds {} enemies, more than the {} a section may have to be fought at 60 "
          "frames a second",
          file, section, count, MAX_ENEMIES_PER_SECTION);
  // A section with nobody in it would be won the moment it starts, without a throw.
  for (int section = 1; section <= sections; ++section)
    if (!enemiesBySection.contains(section))
      return fmt::format("{}: section {} has no enemy: it would be won before it starts", file, section);
  return {};
}

}  // namespace Project
