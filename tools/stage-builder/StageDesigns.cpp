/*
 * Turns each stage plan into a full design: enemy groups and their weapons, turns, jumps, hostages
 * and features. Stage 1 is laid out by hand, while later stages follow rules on the stage and
 * section numbers and draw the rest from a Dice seeded by the stage. That dice runs on from
 * section to section, so an added or removed draw changes everything drawn later in the stage. The
 * arrivals table decides both which weapons can be drawn and which stage introduces one.
 */
#include "tools/stage-builder/StageDesigns.h"

#include <fmt/format.h>

#include <algorithm>

namespace StageBuilder {
namespace {

constexpr int AXE = 2;
constexpr int FIRST_HOSTAGE_STAGE = 3;
constexpr int FIRST_OBSTACLE_STAGE = 4;
constexpr int FIRST_PARACHUTE_STAGE = 8;
constexpr int FIRST_JUMP_STAGE = 6;

// Keeps the table's order, and LaterStage picks by index, so reordering or adding arrivals changes
// the weapons drawn. The axe on stage 1 keeps the list from being empty, which Below could not
// take.
std::vector<int> UnlockedWeapons(int stageId) {
  std::vector<int> ids;
  for (const WeaponArrival& a : WeaponArrivals())
    if (a.stageId <= stageId) ids.push_back(a.weaponId);
  return ids;
}

// Points into the static table, so it stays valid; null when the stage brings no weapon.
const WeaponArrival* ArrivingOn(int stageId) {
  for (const WeaponArrival& a : WeaponArrivals())
    if (a.stageId == stageId) return &a;
  return nullptr;
}

// The first stage teaches: one axeman, then two, then a group of three.
StageDesign FirstStage(const StagePlan& plan) {
  StageDesign d;
  d.stageId = 1;
  d.setting = SettingOf(1);
  d.note = "first steps: one axeman, then two, then a group of three";
  d.difficulty = DifficultyOf(1);
  const int sizes[] = {1, 2, 3};
  for (const SectionPlan& p : plan.sections) {
    SectionDesign s;
    s.sectionId = p.sectionId;
    // Sections past the third reuse the size of 3. The round brackets matter: braces would make a
    // list of the two numbers instead of that many axes.
    s.groups.push_back({std::vector<int>(static_cast<size_t>(sizes[std::min(p.sectionId, 3) - 1]), AXE)});
    d.sections.push_back(s);
  }
  return d;
}

// One draw for any pool, each kind equally likely: one of six before stage 8, one of nine from
// then on.
Feature PickFeature(int stageId, Dice& dice) {
  std::vector<Feature> pool = {Feature::SoftPillar,   Feature::HardPillar, Feature::PolePedestal,
                               Feature::RopePedestal, Feature::Barrel,     Feature::HangingBomb};
  if (stageId >= FIRST_PARACHUTE_STAGE) {
    pool.push_back(Feature::EnemyParachute);
    pool.push_back(Feature::CrateParachute);
    pool.push_back(Feature::BombParachute);
  }
  return pool[static_cast<size_t>(dice.Below(static_cast<int>(pool.size())))];
}

StageDesign LaterStage(const StagePlan& plan) {
  StageDesign d;
  d.stageId = plan.stageId;
  d.setting = SettingOf(plan.stageId);
  d.difficulty = DifficultyOf(plan.stageId);
  const Difficulty& diff = d.difficulty;
  Dice dice(static_cast<unsigned>(plan.stageId) * 104729u);
  const std::vector<int> weapons = UnlockedWeapons(plan.stageId);
  const WeaponArrival* arrival = ArrivingOn(plan.stageId);
  d.note = fmt::format("{} stage", SettingName(d.setting));
  if (arrival) d.note += fmt::format(", the {} arrives", arrival->name);
  const int sectionCount = static_cast<int>(plan.sections.size());
  bool jumped = false;
  bool parachuted = false;
  for (const SectionPlan& p : plan.sections) {
    SectionDesign s;
    s.sectionId = p.sectionId;
    // Stage 2: section 2 gives 4 % 4 = 0, so +30, and section 4 gives 6 % 4 = 2, so -30.
    if (p.sectionId > 1) {
      // Turn every other section, left and right by turns, so the path winds.
      if (p.sectionId % 2 == 0) s.turnInDeg = (plan.stageId + p.sectionId) % 4 < 2 ? 30.0 : -30.0;
      // One jump a stage: stage 6 has it into section 2, stage 7 into section 3.
      const bool wantJump = plan.stageId >= FIRST_JUMP_STAGE && !jumped &&
                            (p.sectionId == 3 || (p.sectionId == 2 && plan.stageId % 3 == 0));
      if (wantJump) s.jumpIn = jumped = true;
    }
    // A boss section keeps its turn and jump but takes no groups, hostages or features, and no
    // draws.
    if (p.hasBoss) {
      s.boss = p.bossKind;
      d.sections.push_back(s);
      continue;
    }
    // Real time from stage 12: the second section, and from stage 30 the last plain one as well.
    const bool lastPlain = p.sectionId == sectionCount - (plan.sections.back().hasBoss ? 1 : 0);
    // Must come before the groups, as the extra group is given only to sections still at
    // battleVersion 1.
    if (diff.realTimeWait > 0.0f && (p.sectionId == 2 || (plan.stageId >= 30 && lastPlain && p.sectionId > 2))) {
      s.battleVersion = 2;
      s.enemyWait = diff.realTimeWait;
    }
    // The section that meets a new weapon shows it alone first.
    if (arrival && p.sectionId == 1) {
      s.groups.push_back({{arrival->weaponId}});
      s.groups.push_back({std::vector<int>(2, arrival->weaponId)});
    } else {
      // A turn section may hold a group more than the stage's number; it is drawn from a dice of its
      // own, so the rest of the stage (the real-time sections above all) is drawn as it always was.
      Dice extra(static_cast<unsigned>(plan.stageId * 31 + p.sectionId) * 7919u);
      // This chance is the first draw from extra; the added group's size and weapons follow from
      // the same dice.
      const bool extraGroup = s.battleVersion == 1 && diff.groupsPerSection == 2 && diff.extraGroupChance > 0.0f &&
                              extra.Range(0.0, 1.0) < diff.extraGroupChance;
      const int groupCount = std::max(1, diff.groupsPerSection - (p.sectionId == 1 ? 1 : 0)) + (extraGroup ? 1 : 0);
      for (int g = 0; g < groupCount; ++g) {
        Dice& draw = extraGroup && g == groupCount - 1 ? extra : dice;
        GroupDesign group;
        // Sizes run from 1 to maxGroupSize, which must be at least 1.
        const int size = 1 + draw.Below(diff.maxGroupSize);
        for (int e = 0; e < std::min(size, MAX_GROUP_SIZE); ++e)
          group.weaponIds.push_back(weapons[static_cast<size_t>(draw.Below(static_cast<int>(weapons.size())))]);
        s.groups.push_back(group);
      }
    }
    // Every other section: the even ones on stage 3, the odd ones on stage 4.
    if (plan.stageId >= FIRST_HOSTAGE_STAGE && (p.sectionId + plan.stageId) % 2 == 1) s.hostages = 1;
    if (plan.stageId >= FIRST_OBSTACLE_STAGE) {
      const int featureCount = plan.stageId < 15 ? 1 : 2;
      for (int f = 0; f < featureCount; ++f) s.features.push_back(PickFeature(plan.stageId, dice));
    }
    // Every stage from the parachute stage on drops at least one enemy in.
    if (plan.stageId >= FIRST_PARACHUTE_STAGE && !parachuted && p.sectionId == 2 &&
        std::find(s.features.begin(), s.features.end(), Feature::EnemyParachute) == s.features.end())
      s.features.push_back(Feature::EnemyParachute);
    // Runs after the forced drop, so it counts drawn and forced ones alike; a drop drawn in
    // section 1 spares section 2.
    if (std::find(s.features.begin(), s.features.end(), Feature::EnemyParachute) != s.features.end()) parachuted = true;
    d.sections.push_back(s);
  }
  // Reads the last section, so a plan must have at least one.
  if (plan.sections.back().hasBoss) d.note += ", boss at the end";
  return d;
}

}  // namespace

const std::vector<WeaponArrival>& WeaponArrivals() {
  static const std::vector<WeaponArrival> arrivals = {
      {1, 2, "axe"},
      {2, 1, "arrows"},
      {3, 10, "shuriken"},
      {6, 6, "sword"},
      {9, 8, "boomerang"},
      {13, 9, "shield"},
      {17, 3, "dynamite"},
      {21, 5, "bomb"},
      {23, 4, "dynamite bundle"},
      {26, 11, "spear"},
      {31, 12, "pirate's sword"},
  };
  return arrivals;
}

std::vector<StageDesign> BuildStageDesigns() {
  std::vector<StageDesign> designs;
  for (const StagePlan& plan : BuildStagePlans())
    designs.push_back(plan.stageId == 1 ? FirstStage(plan) : LaterStage(plan));
  return designs;
}

}  // namespace StageBuilder
