#pragma once
// Where a section's rows of enemies, hostages and obstacles stand: each group one row, deeper for
// each group, inside the camera's frame; and the rules that keep every section winnable: a throw
// from the player's chest reaches every enemy clear of hostages and of crates and columns, and
// nothing that goes off or falls beside an enemy reaches a hostage.
#include <cstddef>
#include <vector>

#include "tools/stage-builder/StageDesigns.h"

namespace StageBuilder {

struct Slot {
  enum class Kind { Enemy, Hostage, Feature } kind;
  int weaponId = 0;
  Feature feature = Feature::HardPillar;
  bool underPedestal = false;
  bool screened = false;
  bool dropped = false;  // left out: it would endanger a hostage
};

// Where each row stands (its depth from the player) and each of its slots (offset across, to the
// player's right).
struct Row {
  float depth = 0.0f;
  double room = 0.0;  // how wide the view is at this depth
  std::vector<float> lateral;
};

struct HostagePlace {
  size_t row = 0;
  size_t index = 0;
};

// The rows of a section and where everything in them stands, its hostages placed where every enemy
// behind them has a clear throw (in the first row when it can be, else in the last), hidden rows
// and enemies stepped aside, blasts, slabs and weights kept off the hostages. camLateral and camBack:
// where the camera stands in the player's frame.
void PlaceRows(const SectionDesign& s, float camLateral, float camBack, std::vector<std::vector<Slot>>& rows,
               std::vector<Row>& layout);

// An enemy of the row, or one that drops in by parachute and lands there.
bool IsFighter(const Slot& slot);

// Which pillar stands beside the enemies of a section: a stone column, else a stack of crates.
bool PillarIsStoneColumn(int sectionId);

}  // namespace StageBuilder
