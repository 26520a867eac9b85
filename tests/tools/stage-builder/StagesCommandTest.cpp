// The stage content program: the shipped stage templates and stage table are exactly what it makes
// today, and the designs keep the promises of the content plan (the teaching first stage, weapons
// arriving one by one, groups of at most six, the bosses taking turns, settings changing every few
// stages).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "tools/stage-builder/StageDesigns.h"
#include "tools/stage-builder/StagesCommand.h"

namespace {

using namespace StageBuilder;

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::filesystem::path ASSETS = std::filesystem::path(CT_TEST_SOURCE_DIR) / "assets";

TEST(StagesCommand, TheShippedStagesAndTableAreWhatTheProgramMakes) {
  for (int stageId = 1; stageId <= STAGE_COUNT; ++stageId) {
    const auto file = ASSETS / StageFileName(stageId);
    EXPECT_TRUE(ReadFile(file) == StageFileBytes(stageId))
        << file << " differs from what `stage-builder stages --out assets` makes";
  }
  EXPECT_EQ(ReadFile(ASSETS / "Common/Data/StageData/StageData.csv"), StageTableText());
  EXPECT_EQ(StageFileBytes(7), StageFileBytes(7)) << "a second run makes the same bytes";
}

TEST(StageDesigns, FollowThePlanSectionForSection) {
  const auto plans = BuildStagePlans();
  const auto designs = BuildStageDesigns();
  ASSERT_EQ(designs.size(), plans.size());
  for (size_t i = 0; i < plans.size(); ++i) {
    SCOPED_TRACE(fmt::format("stage {}", plans[i].stageId));
    ASSERT_EQ(designs[i].sections.size(), plans[i].sections.size());
    for (size_t s = 0; s < plans[i].sections.size(); ++s) {
      const SectionDesign& d = designs[i].sections[s];
      EXPECT_EQ(d.boss, plans[i].sections[s].bossKind);
      if (d.boss == BossKind::None) {
        EXPECT_FALSE(d.groups.empty()) << "section " << d.sectionId;
      }
      for (const GroupDesign& g : d.groups) {
        EXPECT_GE(g.weaponIds.size(), 1u);
        EXPECT_LE(g.weaponIds.size(), static_cast<size_t>(MAX_GROUP_SIZE));
      }
      if (d.battleVersion >= 2) {
        EXPECT_GE(designs[i].stageId, FIRST_REAL_TIME_STAGE);
        EXPECT_GT(d.enemyWait, 0.0f);
      }
      if (designs[i].stageId < 3) {
        EXPECT_EQ(d.hostages, 0);
      }
      if (designs[i].stageId < 4) {
        EXPECT_TRUE(d.features.empty());
      }
    }
  }
}

TEST(StageDesigns, TheFirstStageTeachesOneThenTwoThenThreeAxemen) {
  const StageDesign first = BuildStageDesigns().front();
  ASSERT_EQ(first.sections.size(), 3u);
  for (size_t s = 0; s < 3; ++s) {
    ASSERT_EQ(first.sections[s].groups.size(), 1u);
    EXPECT_EQ(first.sections[s].groups[0].weaponIds, std::vector<int>(s + 1, 2));
  }
}

TEST(StageDesigns, WeaponsArriveOneByOneAndBossesTakeTurns) {
  std::map<int, int> firstSeen;  // weapon id -> first stage it is thrown on
  std::vector<BossKind> bosses;
  std::set<Setting> settings;
  for (const StageDesign& d : BuildStageDesigns()) {
    settings.insert(d.setting);
    if (d.stageId > 1) {
      EXPECT_EQ(d.setting == SettingOf(d.stageId - 1), (d.stageId - 1) % STAGES_PER_SETTING != 0);
    }
    for (const SectionDesign& s : d.sections) {
      if (s.boss != BossKind::None) bosses.push_back(s.boss);
      for (const GroupDesign& g : s.groups)
        for (int w : g.weaponIds) firstSeen.try_emplace(w, d.stageId);
    }
  }
  ASSERT_EQ(firstSeen.size(), WeaponArrivals().size()) << "every weapon is thrown, and no other";
  for (const WeaponArrival& a : WeaponArrivals()) EXPECT_EQ(firstSeen[a.weaponId], a.stageId) << a.name;
  ASSERT_EQ(bosses.size(), 14u) << "every fifth stage and the last";
  for (size_t i = 0; i < bosses.size(); ++i)
    EXPECT_EQ(bosses[i], i % 2 == 0 ? BossKind::RapidFire : BossKind::CatchAndRapidFire) << "boss " << i + 1;
  EXPECT_EQ(settings.size(), 6u);
}

// The weapons a turn section throws before it is won (about one per throw its enemies need) rise
// from each block of ten stages to the next, by degrees: no block eases off, none jumps, and the
// teaching stages stay short.
TEST(StageDesigns, TheThrowsOfATurnSectionRiseBlockByBlockWithoutAJump) {
  std::map<int, std::pair<int, int>> blocks;  // block -> throws, sections
  int teaching = 0;
  for (const StageDesign& d : BuildStageDesigns()) {
    for (const SectionDesign& s : d.sections) {
      if (s.boss != BossKind::None || s.battleVersion != 1) continue;
      int throws = 0;
      for (size_t g = 0; g < s.groups.size(); ++g)
        for (size_t k = 0; k < s.groups[g].weaponIds.size(); ++k) {
          // The game takes a hit point off each enemy, down to one.
          const int hp = TurnEnemyHp(d.difficulty, fmt::format("S{}_G{}_E{}", s.sectionId, g + 1, k + 1));
          throws += std::max(1, hp - 1);
        }
      auto& [sum, count] = blocks[(d.stageId - 1) / 10];
      sum += throws;
      ++count;
      if (d.stageId <= 4) teaching = std::max(teaching, throws);
    }
  }
  EXPECT_LE(teaching, 9) << "a teaching stage's section";
  double previous = 0.0;
  for (const auto& [block, totals] : blocks) {
    const double mean = static_cast<double>(totals.first) / totals.second;
    SCOPED_TRACE(fmt::format("stages {}-{}: {:.1f} throws a section", block * 10 + 1, block * 10 + 10, mean));
    EXPECT_GE(mean, previous);
    if (previous > 0.0) {
      EXPECT_LE(mean - previous, 5.0);
    }
    previous = mean;
  }
}

}  // namespace
