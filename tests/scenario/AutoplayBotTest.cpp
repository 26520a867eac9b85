// The autoplay bot plays stage 1's first section headless through touches alone, from the home
// screen's tap to the section's end: the good bot wins it, the clumsy one loses it to the axes.
#include <gtest/gtest.h>

#include <optional>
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

class AutoplayBotTest : public TestSupport::GameFixture {
 protected:
  // Boots on stage 1, section 1 with the bot as the only finger; the first section's report.
  std::optional<SectionReport> PlayFirstSection(const BotSkill& skill, uint32_t seed) {
    AutoplayBot bot(skill, seed);
    std::vector<SectionReport> reports;
    bot.SetReportSink([&](const SectionReport& r) { reports.push_back(r); });
    _engine.SetInputSource(&bot);
    Project::IngameScene::SetDeveloperStart(1, 1);
    Platform::SceneLoader::LoadSceneNow("Boot");
    RunUntil([&] { return !reports.empty(); }, 3000);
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

}  // namespace
