// The autoplay bot in real-time sections, headless from each section's developer start: the good
// bot wins, catching while the groups keep attacking and throwing while it holds weapons; the clumsy
// one loses stage 12's to damage. scripts/realtime-sweep plays every real-time section this way.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/IngameScene.h"
#include "platform/templates/SceneLoader.h"
#include "support/GameFixture.h"
#include "tools/autoplay/AutoplayBot.h"

namespace {

using Autoplay::AutoplayBot;
using Autoplay::BotSkill;
using Autoplay::SectionOutcome;
using Autoplay::SectionReport;

// Two and a half minutes of play: past the section watchdog's two, so a section nobody decides
// shows as no report.
constexpr int MAX_FRAMES = 9000;

class RealtimeBattleBotTest : public TestSupport::GameFixture {
 protected:
  std::optional<SectionReport> PlaySection(const BotSkill& skill, uint32_t seed, int stage, int section) {
    AutoplayBot bot(skill, seed);
    std::optional<SectionReport> report;
    bot.SetReportSink([&](const SectionReport& r) {
      if (!report) report = r;
    });
    _engine.SetInputSource(&bot);
    Project::IngameScene::SetDeveloperStart(stage, section);
    Platform::SceneLoader::LoadSceneNow("Boot");
    RunUntil([&] { return report.has_value(); }, MAX_FRAMES);
    _engine.SetInputSource(nullptr);
    return report;
  }
};

TEST_F(RealtimeBattleBotTest, TheClumsyBotLosesStageTwelvesRealtimeSectionToDamage) {
  const auto report = PlaySection(BotSkill::Clumsy(), 1, 12, 2);
  ASSERT_TRUE(report) << "the section was never decided";
  EXPECT_EQ(report->outcome, SectionOutcome::LostToDamage) << report->Line();
  EXPECT_EQ(report->hp, 0) << report->Line();
}

struct RealtimeCase {
  int stage;
  uint32_t seed;
};

// The real-time sections of stages 12 to 20 on two seeds.
std::vector<RealtimeCase> EarlyRealtimeStages() {
  std::vector<RealtimeCase> cases;
  for (uint32_t seed : {1u, 2u})
    for (int stage = 12; stage <= 20; ++stage) cases.push_back({stage, seed});
  return cases;
}

class RealtimeSectionBotTest : public RealtimeBattleBotTest, public ::testing::WithParamInterface<RealtimeCase> {};

TEST_P(RealtimeSectionBotTest, TheGoodBotWinsTheSection) {
  const RealtimeCase c = GetParam();
  const auto report = PlaySection(BotSkill::Good(), c.seed, c.stage, 2);
  ASSERT_TRUE(report) << "stage " << c.stage << " section 2 was never decided";
  EXPECT_EQ(report->stage, c.stage);
  EXPECT_EQ(report->section, 2);
  EXPECT_EQ(report->outcome, SectionOutcome::Won) << report->Line();
  EXPECT_GE(report->catches, 1) << report->Line();
  EXPECT_GE(report->counterHits, 1) << report->Line();
}

INSTANTIATE_TEST_SUITE_P(Stages12To20, RealtimeSectionBotTest, ::testing::ValuesIn(EarlyRealtimeStages()),
                         [](const ::testing::TestParamInfo<RealtimeCase>& param) {
                           return "Stage" + std::to_string(param.param.stage) + "Seed" +
                                  std::to_string(param.param.seed);
                         });

}  // namespace
