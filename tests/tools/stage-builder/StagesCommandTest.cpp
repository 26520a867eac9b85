// The stage content program: the shipped stage templates and stage table are exactly what it makes
// today, and the designs keep the promises of the content plan (the teaching first stage, weapons
// arriving one by one, groups of at most six, the bosses taking turns, settings changing every few
// stages).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "tools/stage-builder/StageDesigns.h"
#include "tools/stage-builder/StagesCommand.h"

namespace {

using namespace StageBuilder;

// Binary mode leaves line endings untranslated, so the comparisons below are byte for byte. A file
// that cannot be opened gives an empty string rather than an exception, so a missing file shows up
// as a difference from what the program makes.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::filesystem::path ASSETS = std::filesystem::path(CT_TEST_SOURCE_DIR) / "assets";

TEST(StagesCommand, TheShippedStagesAndTableAreWhatTheProgramMakes) {
  for (int stageId = 1; stageId <= STAGE_COUNT; ++stageId) {
    const auto file = ASSETS / StageFileName(stageId);
    // Compared with == inside EXPECT_TRUE, so a mismatch prints the short message and not the
    // whole contents of both sides.
    EXPECT_TRUE(ReadFile(file) == StageFileBytes(stageId))
        << file << " differs from what `stage-builder stages --out assets` makes";
  }
  EXPECT_EQ(ReadFile(ASSETS / "Common/Data/StageData/StageData.csv"), StageTableText());
  EXPECT_EQ(StageFileBytes(7), StageFileBytes(7)) << "a second run makes the same bytes";
}

TEST(StageDesigns, FollowThePlanSectionForSection) {
  const auto plans = BuildStagePlans();
  const auto designs = BuildStageDesigns();
  // This and the section count below are ASSERTs because the loops index designs with positions
  // taken from plans; a shorter design list would be read past its end.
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
      // The check runs one way: version 2 or later demands a late enough stage and a positive
      // wait, while a section below version 2 may appear on any stage.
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
    // The parentheses mean count, then value: section 0 expects {2}, section 1 {2, 2} and section
    // 2 {2, 2, 2}. Braces would instead ask for a list of the two numbers.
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
      // Both sides must agree, so a setting that changes too early fails just like one that
      // changes too late. With n stages per setting, the changes fall on stages n + 1, 2n + 1 and
      // so on.
      EXPECT_EQ(d.setting == SettingOf(d.stageId - 1), (d.stageId - 1) % STAGES_PER_SETTING != 0);
    }
    for (const SectionDesign& s : d.sections) {
      if (s.boss != BossKind::None) bosses.push_back(s.boss);
      // try_emplace leaves an existing entry alone, so the first stage visited wins. This gives
      // the earliest stage as long as the designs come in stage order.
      for (const GroupDesign& g : s.groups)
        for (int w : g.weaponIds) firstSeen.try_emplace(w, d.stageId);
    }
  }
  // Must run before the lookups below: firstSeen[...] inserts a 0 for a weapon never thrown, which
  // would change the size.
  ASSERT_EQ(firstSeen.size(), WeaponArrivals().size()) << "every weapon is thrown, and no other";
  for (const WeaponArrival& a : WeaponArrivals()) EXPECT_EQ(firstSeen[a.weaponId], a.stageId) << a.name;
  ASSERT_EQ(bosses.size(), 14u) << "every fifth stage and the last";
  for (size_t i = 0; i < bosses.size(); ++i)
    EXPECT_EQ(bosses[i], i % 2 == 0 ? BossKind::RapidFire : BossKind::CatchAndRapidFire) << "boss " << i + 1;
  EXPECT_EQ(settings.size(), 6u);
}

}  // namespace
