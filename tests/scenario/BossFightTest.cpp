// The autoplay bot against the bosses, through touches alone: the good bot beats both kinds of boss
// (rapid fire on stages 5, 15 and 35; catch and throw back on 10, 30 and 66) from a developer start
// on the boss section, on two seeds each; the clumsy bot loses to a rapid-fire boss; and a run from
// stage 5's boss goes on, stage after stage, to stage 10's boss and clears it (the analytics log
// says so).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
using Autoplay::StageReport;

class BossFightTest : public TestSupport::GameFixture {
 protected:
  // Boots straight into the section with the bot as the only finger; the reports until done says so.
  template <class Done>
  void Play(const BotSkill& skill, uint32_t seed, int stage, int section, int maxFrames, Done done) {
    AutoplayBot bot(skill, seed);
    bot.SetReportSink([&](const SectionReport& r) { _sections.push_back(r); });
    bot.SetStageReportSink([&](const StageReport& r) { _stages.push_back(r); });
    _engine.SetInputSource(&bot);
    Project::IngameScene::SetDeveloperStart(stage, section);
    Platform::SceneLoader::LoadSceneNow("Boot");
    RunUntil(done, maxFrames);
    _engine.SetInputSource(nullptr);
  }
  std::optional<SectionReport> PlayBossSection(const BotSkill& skill, uint32_t seed, int stage, int section) {
    // The intro, a fight of up to a minute, and room to spare.
    Play(skill, seed, stage, section, 6000, [&] { return !_sections.empty(); });
    if (_sections.empty()) return std::nullopt;
    return _sections.front();
  }
  // Stage ids of the stage_clear events that report a won section, in order.
  std::vector<std::pair<int, int>> WonSectionsLogged() const {
    std::vector<std::pair<int, int>> won;
    std::ifstream in(_dataDir.Dir() / "analytics_events.jsonl");
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
      if (event.is_discarded() || event.value("event", "") != "stage_clear") continue;
      const nlohmann::json& p = event["parameters"];
      if (p.value("result", 0) == 1) won.emplace_back(p.value("stage_id", 0), p.value("section_id", 0));
    }
    return won;
  }

  std::vector<SectionReport> _sections;
  std::vector<StageReport> _stages;
};

struct BossCase {
  int stage;
  int section;
  uint32_t seed;
  friend void PrintTo(const BossCase& c, std::ostream* os) {
    *os << "stage " << c.stage << " section " << c.section << " seed " << c.seed;
  }
};

class GoodBotBeatsTheBossTest : public BossFightTest, public ::testing::WithParamInterface<BossCase> {};

TEST_P(GoodBotBeatsTheBossTest, FromTheBossSection) {
  const BossCase& c = GetParam();
  const auto report = PlayBossSection(BotSkill::Good(), c.seed, c.stage, c.section);
  ASSERT_TRUE(report) << "the boss section was never decided";
  EXPECT_EQ(report->stage, c.stage);
  EXPECT_EQ(report->section, c.section);
  EXPECT_EQ(report->outcome, SectionOutcome::Won) << report->Line();
  EXPECT_GE(report->counterHits, 30) << "every boss has 32 hit points or more: " << report->Line();
}

std::vector<BossCase> BossSections() {
  std::vector<BossCase> cases;
  for (uint32_t seed : {3u, 8u})
    for (const auto& [stage, section] : {std::pair{5, 4}, {10, 4}, {15, 4}, {30, 5}, {35, 5}, {66, 5}})
      cases.push_back({stage, section, seed});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Bosses, GoodBotBeatsTheBossTest, ::testing::ValuesIn(BossSections()), TestSupport::CaseName());

TEST_F(BossFightTest, TheClumsyBotLosesToARapidFireBoss) {
  const auto report = PlayBossSection(BotSkill::Clumsy(), 3, 5, 4);
  ASSERT_TRUE(report) << "the boss section was never decided";
  EXPECT_EQ(report->outcome, SectionOutcome::LostToDamage) << report->Line();
  EXPECT_EQ(report->hp, 0);
}

struct StageEndCase {
  int stage;
  int bossSection;
  friend void PrintTo(const StageEndCase& c, std::ostream* os) {
    *os << "stage " << c.stage << " boss in section " << c.bossSection;
  }
};
class BossEndsTheStageTest : public BossFightTest, public ::testing::WithParamInterface<StageEndCase> {};

TEST_P(BossEndsTheStageTest, TheWonBossClearsTheStageAndTheLogSaysSo) {
  // The stage that used to stop every player at its boss: the fight ends, the stage is cleared, the
  // results run and the next stage loads.
  const StageEndCase& c = GetParam();
  Play(BotSkill::Good(), 3, c.stage, c.bossSection, 9000, [&] { return !_stages.empty(); });
  ASSERT_FALSE(_stages.empty()) << "the stage was never finished";
  EXPECT_EQ(_stages.front().stage, c.stage);
  EXPECT_TRUE(_stages.front().cleared) << _stages.front().Line();
  const auto won = WonSectionsLogged();
  EXPECT_NE(std::find(won.begin(), won.end(), std::pair{c.stage, c.bossSection}), won.end());
}

INSTANTIATE_TEST_SUITE_P(Stages, BossEndsTheStageTest, ::testing::Values(StageEndCase{5, 4}, StageEndCase{10, 4}),
                         TestSupport::CaseName());

}  // namespace
