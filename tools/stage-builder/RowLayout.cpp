#include "tools/stage-builder/RowLayout.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace StageBuilder {
namespace {

constexpr double PI = 3.14159265358979;
constexpr float FIRST_ROW_DEPTH = 10.0f, ROW_STEP = 3.0f, MIN_ROW_GAP = 2.5f, LAST_ROW_DEPTH = 16.0f;
// The camera sees a portrait frame, about ±18° across; rows keep inside ±13° of it so an enemy's
// whole body shows with a margin.
constexpr double ROW_HALF_VIEW_DEG = 13.0;
constexpr double SLOT_GAP = 1.15, WIDE_GAP = 1.9;  // between neighbours; wide things keep more room
// What a throw at an enemy must pass clear of in the rows in front of him (half-widths across the
// throw's line, world units) and the margin it keeps: a spinning weapon is about an arm long.
constexpr float HOSTAGE_HALF_WIDTH = 0.35f, HARD_PILLAR_HALF_WIDTH = 0.9f, ROPE_PEDESTAL_HALF_WIDTH = 1.4f,
                CRATE_HALF_WIDTH = 0.6f, THROW_CLEARANCE = 0.7f;
constexpr float ROW_SHIFT_STEP = 0.1f;
constexpr int ROW_SHIFT_STEPS = 30;
constexpr float MIN_NEIGHBOUR_GAP = 0.9f;
// The blasts: of a barrel or a hanging bomb, and of the weapons that go off; from feet to feet they
// keep a margin for both bodies and for where on the body a weapon goes off.
constexpr float OBSTACLE_BLAST_RADIUS = 3.0f, BLAST_MARGIN = 1.2f, SLAB_FALL_REACH = 2.0f;
// A pillar is loose blocks: an enemy flung against it by a hit brings it down, and it falls as far
// as it is tall (the column's capital, the top crate).
constexpr float STONE_COLUMN_HEIGHT = 3.6f, CRATE_STACK_HEIGHT = 2.35f;
constexpr int SAFE_WEAPON = 2;  // the axe
float BlastRadiusOfWeapon(int weaponId) {
  switch (weaponId) {
    case 3: return 1.6f;  // dynamite
    case 4: return 2.0f;  // the bundle
    case 5: return 2.5f;  // the bomb
    default: return -BLAST_MARGIN;
  }
}

// Slots per group; features go round the groups, the hostages stand at hostagePlace (a row, and
// where in it).
std::vector<std::vector<Slot>> BuildRows(const SectionDesign& s, HostagePlace hostagePlace, int hostages) {
  const size_t groupCount = s.groups.size();
  std::vector<std::vector<Slot>> rows(groupCount);
  for (size_t g = 0; g < groupCount; ++g)
    for (int w : s.groups[g].weaponIds) rows[g].push_back({Slot::Kind::Enemy, w});
  for (size_t f = 0; f < s.features.size(); ++f) {
    const Feature feature = s.features[f];
    // What a weapon cannot pass stands in the last row, where nobody stands behind it.
    const bool blocks =
        feature == Feature::HardPillar || feature == Feature::RopePedestal || feature == Feature::CrateParachute;
    std::vector<Slot>& row = blocks ? rows.back() : rows[f % groupCount];
    if (feature == Feature::PolePedestal || feature == Feature::SoftPillar) {
      // Goes with an enemy of the row: the first one not already given something.
      for (Slot& slot : row) {
        if (slot.kind != Slot::Kind::Enemy || slot.underPedestal || slot.screened) continue;
        (feature == Feature::PolePedestal ? slot.underPedestal : slot.screened) = true;
        break;
      }
      continue;
    }
    // Beside the enemies: at the row's edge for tall things, in the middle for bombs.
    const bool middle = feature == Feature::Barrel || feature == Feature::HangingBomb;
    Slot slot{Slot::Kind::Feature, 0, feature};
    row.insert(middle ? row.begin() + static_cast<long>(row.size() / 2) : row.end(), slot);
  }
  for (int h = 0; h < hostages; ++h) {
    std::vector<Slot>& row = rows[std::min(hostagePlace.row, rows.size() - 1)];
    row.insert(row.begin() + static_cast<long>(std::min(hostagePlace.index, row.size())), Slot{Slot::Kind::Hostage});
  }

  return rows;
}

bool IsWide(const Slot& slot) {
  return slot.kind == Slot::Kind::Feature &&
         (slot.feature == Feature::RopePedestal || slot.feature == Feature::HardPillar);
}

std::vector<Row> LayOutRows(const std::vector<std::vector<Slot>>& rows, float camLateral, float camBack) {
  const size_t groupCount = rows.size();
  std::vector<Row> layout(groupCount);
  float previousDepth = 0.0f;
  for (size_t g = 0; g < groupCount; ++g) {
    const std::vector<Slot>& row = rows[g];
    const size_t n = row.size();
    std::vector<double> offsets(n, 0.0);
    for (size_t k = 1; k < n; ++k)
      offsets[k] = offsets[k - 1] + (IsWide(row[k]) || IsWide(row[k - 1]) ? WIDE_GAP : SLOT_GAP);
    const double width = n > 0 ? offsets[n - 1] : 0.0;
    // Deep enough for the row to fit the view and past the row in front, leaving room for the rows
    // behind; a row that still does not fit closes up.
    const double tanHalf = std::tan(ROW_HALF_VIEW_DEG * PI / 180.0);
    const float fits = static_cast<float>(width / (2.0 * tanHalf)) - camBack;
    const float deepest = LAST_ROW_DEPTH - MIN_ROW_GAP * static_cast<float>(groupCount - 1 - g);
    const float depth = std::min(
        deepest, std::max({FIRST_ROW_DEPTH + ROW_STEP * static_cast<float>(g), fits, previousDepth + MIN_ROW_GAP}));
    previousDepth = depth;
    const double room = 2.0 * (static_cast<double>(depth) + camBack) * tanHalf;
    const double squeeze = width > room ? room / width : 1.0;
    Row& r = layout[g];
    r.depth = depth;
    r.room = room;
    for (size_t k = 0; k < n; ++k) {
      // Rows behind stand in the gaps of the row in front, so nobody hides behind a neighbour.
      const double stagger = (g % 2 == 1) ? SLOT_GAP * 0.5 : 0.0;
      r.lateral.push_back(camLateral + static_cast<float>((offsets[k] - width * 0.5) * squeeze + stagger));
    }
  }
  return layout;
}

// How wide something standing in a row is across the line of a throw, half of it: what a weapon
// on its way to an enemy behind must pass clear of. Zero for what a weapon may meet on the way
// (an enemy can be beaten first, a straw screen or a bomb goes when hit).
float BlockingHalfWidth(const Slot& slot) {
  if (slot.kind == Slot::Kind::Hostage) return HOSTAGE_HALF_WIDTH;
  if (slot.kind != Slot::Kind::Feature) return 0.0f;
  switch (slot.feature) {
    case Feature::HardPillar: return HARD_PILLAR_HALF_WIDTH;
    case Feature::RopePedestal: return ROPE_PEDESTAL_HALF_WIDTH;
    case Feature::CrateParachute: return CRATE_HALF_WIDTH;
    default: return 0.0f;
  }
}

// Whether the throw from the player's chest at an enemy standing at (depth, lateral) passes clear
// of everything standing in the rows in front of his.
bool ThrowIsClear(const std::vector<std::vector<Slot>>& rows, const std::vector<Row>& layout, size_t row,
                  float lateral) {
  for (size_t f = 0; f < row; ++f) {
    const float along = layout[f].depth / layout[row].depth;
    for (size_t k = 0; k < rows[f].size(); ++k) {
      const float half = BlockingHalfWidth(rows[f][k]);
      if (half > 0.0f && std::abs(lateral * along - layout[f].lateral[k]) < half + THROW_CLEARANCE) return false;
    }
  }
  return true;
}

// A hostage's shoulder or a stack of crates in front of an enemy would leave no throw that reaches
// him, and the turn would go round for good: a row whose enemies are hidden so moves sideways, as
// little as it can, staying in the view.
bool KeepThrowsClear(const std::vector<std::vector<Slot>>& rows, std::vector<Row>& layout, float camLateral) {
  bool allClear = true;
  for (size_t g = 1; g < rows.size(); ++g) {
    Row& r = layout[g];
    auto clearWith = [&](float shift) {
      for (size_t k = 0; k < rows[g].size(); ++k) {
        if (!IsFighter(rows[g][k])) continue;
        const float lateral = r.lateral[k] + shift;
        // No further out of the view than the row already stood.
        const double limit = std::max(r.room * 0.5, static_cast<double>(std::abs(r.lateral[k] - camLateral)));
        if (shift != 0.0f && std::abs(lateral - camLateral) > limit) return false;
        if (!ThrowIsClear(rows, layout, g, lateral)) return false;
      }
      return true;
    };
    if (clearWith(0.0f)) continue;
    bool moved = false;
    for (int step = 1; step <= ROW_SHIFT_STEPS && !moved; ++step) {
      const float shift = ROW_SHIFT_STEP * static_cast<float>(step);
      const float found = clearWith(shift) ? shift : (clearWith(-shift) ? -shift : 0.0f);
      if (found == 0.0f) continue;
      for (float& lateral : r.lateral) lateral += found;
      moved = true;
    }
    // No shift of the whole row clears them all: each enemy still hidden steps aside on his own,
    // into room his neighbours leave.
    for (size_t k = 0; k < rows[g].size() && !moved; ++k) {
      if (!IsFighter(rows[g][k]) || ThrowIsClear(rows, layout, g, r.lateral[k])) continue;
      bool placed = false;
      for (int step = 1; step <= ROW_SHIFT_STEPS && !placed; ++step) {
        for (const float sign : {1.0f, -1.0f}) {
          const float lateral = r.lateral[k] + sign * ROW_SHIFT_STEP * static_cast<float>(step);
          if (std::abs(lateral - camLateral) > r.room * 0.5 || !ThrowIsClear(rows, layout, g, lateral)) continue;
          bool roomy = true;
          for (size_t other = 0; other < r.lateral.size(); ++other)
            if (other != k && std::abs(r.lateral[other] - lateral) < MIN_NEIGHBOUR_GAP) roomy = false;
          if (!roomy) continue;
          r.lateral[k] = lateral;
          placed = true;
          break;
        }
      }
      allClear = allClear && placed;
    }
    if (moved) continue;
  }
  return allClear;
}

// A blast reaches anyone near it: an explosive weapon thrown back at an enemy, or a barrel shot
// beside him, would take the hostage next to him too. Enemies that stand within a blast of a hostage
// throw something that does not go off, so a player can always beat them with their own weapons;
// barrels, bombs and falling slabs that stand that close are left out.
void KeepBlastsOffHostages(const SectionDesign& s, std::vector<std::vector<Slot>>& rows,
                           const std::vector<Row>& layout) {
  std::vector<glm::vec2> hostages;  // (lateral, depth)
  for (size_t g = 0; g < rows.size(); ++g)
    for (size_t k = 0; k < rows[g].size(); ++k)
      if (rows[g][k].kind == Slot::Kind::Hostage) hostages.emplace_back(layout[g].lateral[k], layout[g].depth);
  if (hostages.empty()) return;
  auto nearHostage = [&](size_t g, size_t k, float reach) {
    const glm::vec2 p(layout[g].lateral[k], layout[g].depth);
    for (const glm::vec2& h : hostages)
      if (glm::distance(p, h) < reach + BLAST_MARGIN) return true;
    return false;
  };
  for (size_t g = 0; g < rows.size(); ++g) {
    for (size_t k = 0; k < rows[g].size(); ++k) {
      Slot& slot = rows[g][k];
      if (slot.kind == Slot::Kind::Enemy && nearHostage(g, k, BlastRadiusOfWeapon(slot.weaponId)))
        slot.weaponId = SAFE_WEAPON;
      // A rider lands where his slot is.
      if (IsFighter(slot) && slot.kind == Slot::Kind::Feature) {
        const std::vector<int>& pool = s.groups[g].weaponIds;
        slot.weaponId = pool[k % pool.size()];
        if (nearHostage(g, k, BlastRadiusOfWeapon(slot.weaponId))) slot.weaponId = SAFE_WEAPON;
      }
      // A slab knocked off its poles falls its own width about; beside a hostage it is left out.
      if (slot.kind == Slot::Kind::Enemy && slot.underPedestal && nearHostage(g, k, SLAB_FALL_REACH))
        slot.underPedestal = false;
      const bool bomb = slot.kind == Slot::Kind::Feature &&
                        (slot.feature == Feature::Barrel || slot.feature == Feature::HangingBomb ||
                         slot.feature == Feature::BombParachute);
      if (bomb && nearHostage(g, k, OBSTACLE_BLAST_RADIUS)) slot.dropped = true;
      const bool weight = slot.kind == Slot::Kind::Feature && slot.feature == Feature::RopePedestal;
      if (weight && nearHostage(g, k, SLAB_FALL_REACH)) slot.dropped = true;
      const bool pillar = slot.kind == Slot::Kind::Feature && slot.feature == Feature::HardPillar;
      const float pillarHeight = PillarIsStoneColumn(s.sectionId) ? STONE_COLUMN_HEIGHT : CRATE_STACK_HEIGHT;
      if (pillar && nearHostage(g, k, pillarHeight)) slot.dropped = true;
    }
  }
}

}  // namespace

bool PillarIsStoneColumn(int sectionId) { return sectionId % 2 == 0; }

// An enemy of the row, or one that drops in by parachute and lands there.
bool IsFighter(const Slot& slot) {
  return slot.kind == Slot::Kind::Enemy ||
         (slot.kind == Slot::Kind::Feature && slot.feature == Feature::EnemyParachute);
}

void PlaceRows(const SectionDesign& s, float camLateral, float camBack, std::vector<std::vector<Slot>>& rows,
               std::vector<Row>& layout) {
  // The hostage stands in the middle of the first row, or as near it as leaves a clear throw at
  // everyone behind; failing that, in the last row, where nobody stands behind him.
  rows.clear();
  layout.clear();
  const std::vector<std::vector<Slot>> bare = BuildRows(s, {0, 0}, 0);
  if (s.battleVersion >= 2 && s.hostages > 0) {
    // In a real-time section the groups keep throwing while the player aims: the hostage stands at
    // the end of the last row when that leaves every throw clear, away from the bombs in the rows'
    // middles and with nobody behind him.
    std::vector<std::vector<Slot>> candidate = BuildRows(s, {bare.size() - 1, bare.back().size()}, s.hostages);
    std::vector<Row> candidateLayout = LayOutRows(candidate, camLateral, camBack);
    if (KeepThrowsClear(candidate, candidateLayout, camLateral)) {
      rows = std::move(candidate);
      layout = std::move(candidateLayout);
      KeepBlastsOffHostages(s, rows, layout);
      return;
    }
  }
  for (const size_t hostageRow : {size_t{0}, bare.size() - 1}) {
    const size_t size = bare[hostageRow].size();
    const long middle = static_cast<long>((size + 1) / 2);
    bool clear = false;
    for (long tried = 0; tried <= 2 * static_cast<long>(size) + 1 && !clear; ++tried) {
      const long hostageAt = middle + ((tried + 1) / 2) * (tried % 2 == 1 ? 1 : -1);
      if (hostageAt < 0 || hostageAt > static_cast<long>(size)) continue;
      std::vector<std::vector<Slot>> candidate = BuildRows(s, {hostageRow, static_cast<size_t>(hostageAt)}, s.hostages);
      std::vector<Row> candidateLayout = LayOutRows(candidate, camLateral, camBack);
      clear = KeepThrowsClear(candidate, candidateLayout, camLateral);
      if (rows.empty() || clear) {
        rows = std::move(candidate);
        layout = std::move(candidateLayout);
      }
      if (s.hostages == 0) clear = true;
    }
    if (clear) break;
  }
  KeepBlastsOffHostages(s, rows, layout);
}

}  // namespace StageBuilder
