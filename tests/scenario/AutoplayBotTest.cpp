// The autoplay bot plays headless through touches alone, from the home screen's tap to the section's
// end: the good bot wins every turn-battle section of the first four stages, the clumsy one loses
// stage 1's first section to the axes, and a seed plays the same way every time.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/IngameScene.h"
#include "platform/templates/SceneLoader.h"
#include "support/CaseNames.h"
#include "support/GameFixture.h"
#include "tools/autoplay/AutoplayBot.h"

namespace {

using Autoplay::AutoplayBot;
using Autoplay::BotSkill;
using Autoplay::SectionOutcome;
using Autoplay::SectionReport;

class AutoplayBotTest : public TestSupport::GameFixture {
 protected:
  // Boots on stage 1, section 1 with the bot as the only finger; the first section's report.
  std::optional<SectionReport> PlayFirstSection(const BotSkill& skill, uint32_t seed) {
    return PlaySection(skill, seed, 1, 1, 3000);
  }
  // Boots straight into one section of a stage from a fresh save; that section's report.
  std::optional<SectionReport> PlaySection(const BotSkill& skill, uint32_t seed, int stage, int section,
                                           int maxFrames) {
    AutoplayBot bot(skill, seed);
    std::vector<SectionReport> reports;
    bot.SetReportSink([&](const SectionReport& r) { reports.push_back(r); });
    _engine.SetInputSource(&bot);
    Project::IngameScene::SetDeveloperStart(stage, section);
    Platform::SceneLoader::LoadSceneNow("Boot");
    RunUntil([&] { return !reports.empty(); }, maxFrames);
    _engine.SetInputSource(nullptr);
    if (reports.empty()) return std::nullopt;
    return reports.front();
  }
};

TEST_F(AutoplayBotTest, TheGoodBotBeatsStageOneSectionOne) {
  const auto report = PlayFirstSection(BotSkill::Good(), 1);
  ASSERT_TRUE(report) << "no section was fought to its end";
  EXPECT_EQ(report->stage, 1);
  EXPECT_EQ(report->section, 1);
  EXPECT_EQ(report->outcome, SectionOutcome::Won) << report->Line();
  EXPECT_EQ(report->hp, report->maxHp) << report->Line();
  EXPECT_GE(report->catches, 1);
  EXPECT_GE(report->counterHits, 1);
}

TEST_F(AutoplayBotTest, TheClumsyBotLosesStageOneSectionOneToDamage) {
  const auto report = PlayFirstSection(BotSkill::Clumsy(), 1);
  ASSERT_TRUE(report) << "no section was fought to its end";
  EXPECT_EQ(report->outcome, SectionOutcome::LostToDamage) << report->Line();
  EXPECT_EQ(report->hp, 0);
  EXPECT_EQ(report->counterHits, 0);
}

struct SectionCase {
  int stage;
  int section;
  uint32_t seed;
  friend void PrintTo(const SectionCase& c, std::ostream* os) {
    *os << "stage " << c.stage << " section " << c.section << " seed " << c.seed;
  }
};

// Every section of stages 1 to 4 (3, 3, 3 and 4 of them), each with two seeds.
std::vector<SectionCase> EarlySections() {
  constexpr int SECTIONS[] = {3, 3, 3, 4};
  std::vector<SectionCase> cases;
  for (uint32_t seed : {3u, 8u})
    for (int stage = 1; stage <= 4; ++stage)
      for (int section = 1; section <= SECTIONS[stage - 1]; ++section) cases.push_back({stage, section, seed});
  return cases;
}

class AutoplayBotSectionTest : public AutoplayBotTest, public ::testing::WithParamInterface<SectionCase> {};

// A section nobody can win (a throw that never lands, an enemy out of every safe aim) shows here
// as a loss, or as no report at all when the turn goes round for good.
TEST_P(AutoplayBotSectionTest, TheGoodBotWinsTheSection) {
  const SectionCase c = GetParam();
  const auto report = PlaySection(BotSkill::Good(), c.seed, c.stage, c.section, 8000);
  ASSERT_TRUE(report) << "stage " << c.stage << " section " << c.section << " was never decided";
  EXPECT_EQ(report->stage, c.stage);
  EXPECT_EQ(report->section, c.section);
  EXPECT_EQ(report->outcome, SectionOutcome::Won) << report->Line();
  EXPECT_GE(report->counterHits, 1) << report->Line();
}

INSTANTIATE_TEST_SUITE_P(EarlyStages, AutoplayBotSectionTest, ::testing::ValuesIn(EarlySections()),
                         TestSupport::CaseName());

// One headless game of its own, start to end, so that two plays share nothing but the seed.
class SeparateGame : public AutoplayBotTest {
 public:
  void TestBody() override {}
  using AutoplayBotTest::PlaySection;
};

std::optional<SectionReport> PlayInSeparateGame(uint32_t seed, int stage, int section) {
  SeparateGame game;
  return game.PlaySection(BotSkill::Good(), seed, stage, section, 8000);
}

TEST(AutoplayBotRepeatTest, TheSameSeedPlaysTheSameSectionsTheSameWay) {
  // The sections with the most to decide: a hostage among the enemies, two groups, one of them
  // standing behind the hostage's shoulder.
  for (const auto& [stage, section] : {std::pair{3, 2}, std::pair{4, 3}}) {
    const auto first = PlayInSeparateGame(5, stage, section);
    const auto second = PlayInSeparateGame(5, stage, section);
    ASSERT_TRUE(first && second) << "stage " << stage << " section " << section;
    EXPECT_EQ(first->Line(), second->Line());
  }
}

}  // namespace
