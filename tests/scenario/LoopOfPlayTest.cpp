// The whole loop of play, headless, from a fresh save with the bot as the only finger: the fights,
// every section result, the present box (claimed on one run, given up on the other), the stage's
// coin roulette, the clear screen, the review prompt, the ads between, and the next stage. The save
// it leaves is read back as the game reads it and by the save-file tool, and the analytics log holds
// each section's start and clear in order. A loss is retried on the same section.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "data/CommonData.h"
#include "persistence/PlayerPrefs.h"
#include "platform/templates/SceneLoader.h"
#include "support/IngameFlowFixture.h"
#include "tools/autoplay/AutoplayBot.h"

namespace {

using Autoplay::AutoplayBot;
using Autoplay::BotSkill;
using Autoplay::ScreenPolicy;
using Autoplay::SectionOutcome;
using Autoplay::SectionReport;
using Autoplay::StageReport;

// The turn-battle stages; a stage takes the bot up to about two minutes of game time.
constexpr int STAGES = 4;
constexpr int SECTIONS_OF_STAGE[STAGES] = {3, 3, 3, 4};
constexpr int FRAMES_PER_STAGE = 60 * 200;

// Every (stage, section) played, in order.
std::vector<std::pair<int, int>> PlayedSections() {
  std::vector<std::pair<int, int>> played;
  for (int stage = 1; stage <= STAGES; ++stage)
    for (int section = 1; section <= SECTIONS_OF_STAGE[stage - 1]; ++section) played.emplace_back(stage, section);
  return played;
}

class LoopOfPlayTest : public TestSupport::IngameFlowFixture {
 protected:
  // The store keeps the file it read last: each run starts on its own folder's save.
  LoopOfPlayTest() { PlayerPrefs::Reset(); }
  ~LoopOfPlayTest() override { PlayerPrefs::Reset(); }
  // Boots the game on the data folder's save with the bot playing until pred holds.
  template <class Pred>
  bool Play(AutoplayBot& bot, Pred pred, int maxFrames) {
    bot.SetReportSink([this](const SectionReport& r) { _sections.push_back(r); });
    bot.SetStageReportSink([this](const StageReport& r) { _stages.push_back(r); });
    // Ads short enough for a test, long enough that the bot has to wait for their close buttons.
    std::ofstream(_dataDir.Dir() / "ad_simulator.json") << R"({"initializeDelay": 0.05, "loadLatency": 0.05,
      "interstitialSeconds": 1, "rewardedSeconds": 1.5})";
    _engine.SetInputSource(&bot);
    Platform::SceneLoader::LoadSceneNow("Boot");
    const bool reached = RunUntil(pred, maxFrames);
    _engine.SetInputSource(nullptr);
    return reached;
  }
  // The save as the next start of the game reads it.
  static void LoadSave(Project::CommonData& data) {
    PlayerPrefs::Reset();
    data.LoadPlayData();
  }
  std::vector<nlohmann::json> AnalyticsEvents(const std::vector<std::string>& names) const {
    std::vector<nlohmann::json> events;
    std::ifstream in(_dataDir.Dir() / "analytics_events.jsonl");
    for (std::string line; std::getline(in, line);) {
      const auto event = nlohmann::json::parse(line, nullptr, false);
      if (event.is_discarded()) {
        ADD_FAILURE() << "a damaged analytics line: " << line;
        continue;
      }
      for (const auto& name : names)
        if (event.value("event", "") == name) events.push_back(event);
    }
    return events;
  }
  // The save-file tool's dump of the save, or null when the tool is not built.
  nlohmann::json DumpWithPrefsTool() const {
    const std::string tool = std::string(CT_TEST_BINARY_DIR) + "/prefs-tool";
    if (!std::ifstream(tool)) return nullptr;
    const std::string file = (_dataDir.Dir() / "BaseSystemPlayerPrefs.dat").string();
    FILE* pipe = ::popen(("'" + tool + "' dump '" + file + "' 2>/dev/null").c_str(), "r");
    std::string out;
    char buffer[4096];
    for (size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pipe ? ::pclose(pipe) : -1;
    EXPECT_EQ(status, 0) << "prefs-tool could not read " << file;
    return nlohmann::json::parse(out, nullptr, false);
  }

  std::vector<SectionReport> _sections;
  std::vector<StageReport> _stages;
};

struct LoopCase {
  const char* name;
  uint32_t seed;
  ScreenPolicy policy;
  bool claims;
  bool spins;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name << " (seed " << c.seed << ")"; }

ScreenPolicy Choosing(float claim, float bonus) {
  ScreenPolicy p;
  p.claimChance = claim;
  p.bonusChance = bonus;
  p.skipVideoChance = 0.0f;  // a skipped video only asks again: the choices are what is checked here
  p.shops = false;           // the coins and items are counted here; ShopScenarioTest spends them
  return p;
}

class LoopOfPlayRuns : public LoopOfPlayTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopOfPlayRuns, TheGoodBotPlaysStagesThroughEveryScreenAndTheSaveHoldsWhatItWon) {
  const LoopCase& c = GetParam();
  AutoplayBot bot(BotSkill::Good(), c.seed, c.policy);
  ASSERT_TRUE(Play(
      bot, [&] { return _stages.size() >= STAGES; }, STAGES * FRAMES_PER_STAGE))
      << "stopped after " << _sections.size() << " sections"
      << (_sections.empty() ? "" : ", the last: " + _sections.back().Line());

  const auto played = PlayedSections();
  ASSERT_EQ(_sections.size(), played.size());
  for (size_t i = 0; i < _sections.size(); ++i) {
    EXPECT_EQ(_sections[i].outcome, SectionOutcome::Won) << _sections[i].Line();
    EXPECT_EQ(_sections[i].stage, played[i].first) << _sections[i].Line();
    EXPECT_EQ(_sections[i].section, played[i].second) << _sections[i].Line();
  }
  for (int i = 0; i < STAGES; ++i) {
    EXPECT_EQ(_stages[i].stage, i + 1);
    EXPECT_TRUE(_stages[i].cleared) << _stages[i].Line();
    EXPECT_EQ(_stages[i].boxLevel, i + 1) << "one box filled per stage: " << _stages[i].Line();
  }

  // The save as the game reads it at its next start.
  Project::CommonData fresh;
  const Project::CommonData& defaults = fresh;
  const size_t defaultItems = defaults.HandIds.size() + defaults.BraceletIds.size() + defaults.ArrowIds.size();
  Project::CommonData saved;
  LoadSave(saved);
  EXPECT_EQ(saved.StageId, STAGES + 1);
  EXPECT_EQ(saved.SectionId, 1);
  EXPECT_EQ(saved.TotalSectionNumber, static_cast<int>(played.size()) + 1);
  EXPECT_EQ(saved.PresentBoxLevel, STAGES);
  EXPECT_EQ(saved.PresentBoxPoint, 0);
  EXPECT_EQ(saved.CoinNumber, _stages.back().coins);
  int plainCoins = 0;
  for (int stage = 1; stage <= STAGES; ++stage) plainCoins += saved.StageDataLoader.GetStageTotalCoin(stage);
  if (c.spins)
    EXPECT_GT(saved.CoinNumber, plainCoins) << "the roulette's bonus pays more than the plain coins";
  else
    EXPECT_EQ(saved.CoinNumber, plainCoins) << "the plain coins are each section's coins, once";
  const size_t owned = saved.HandIds.size() + saved.BraceletIds.size() + saved.ArrowIds.size();
  if (c.claims) {
    EXPECT_EQ(owned, defaultItems + STAGES) << "each full box's item is the player's";
  } else {
    EXPECT_EQ(owned, defaultItems) << "a box given up gives nothing";
    EXPECT_GT(saved.LostPresentHandId + saved.LostPresentBraceletId + saved.LostPresentArrowId, 0);
  }

  // The save-file tool reads the same file.
  const nlohmann::json dump = DumpWithPrefsTool();
  if (!dump.is_null()) {
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump.value("stageId", ""), std::to_string(STAGES + 1));
    EXPECT_EQ(dump.value("coinNumber", ""), std::to_string(saved.CoinNumber));
  }

  // Each section's start and clear, in the order played, with the running section count.
  const auto events = AnalyticsEvents({"stage_start", "stage_clear"});
  ASSERT_EQ(events.size(), 2 * played.size());
  for (size_t i = 0; i < events.size(); ++i) {
    const size_t n = i / 2;
    const auto& p = events[i]["parameters"];
    EXPECT_EQ(events[i]["event"], i % 2 == 0 ? "stage_start" : "stage_clear") << i;
    EXPECT_EQ(p.value("stage_id", 0), played[n].first) << events[i].dump();
    EXPECT_EQ(p.value("section_id", 0), played[n].second) << events[i].dump();
    EXPECT_EQ(p.value("current_stage", 0), static_cast<int>(n) + 1) << events[i].dump();
    if (i % 2 == 1) {
      EXPECT_EQ(p.value("result", 0), 1) << events[i].dump();
    }
  }
  EXPECT_EQ(AnalyticsEvents({"reward_ad"}).size(),
            static_cast<size_t>((c.claims ? STAGES : 0) + (c.spins ? STAGES : 0)))
      << "one paid video for each claim and each spin";
  // The review prompt came once and was answered.
  std::ifstream answers(_dataDir.Dir() / "review_answers.jsonl");
  std::string answer;
  EXPECT_TRUE(std::getline(answers, answer)) << "the review dialog was never answered";
}

INSTANTIATE_TEST_SUITE_P(
    Choices, LoopOfPlayRuns,
    ::testing::Values(LoopCase{"ClaimsTheBoxTakesThePlainCoins", 3, Choosing(1.0f, 0.0f), true, false},
                      LoopCase{"GivesTheBoxUpSpinsForTheBonus", 4, Choosing(0.0f, 1.0f), false, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LoopOfPlayTest, ALostSectionIsRetriedFromItsStartWithNothingOfItCredited) {
  AutoplayBot bot(BotSkill::Clumsy(), 1);
  ASSERT_TRUE(Play(
      bot, [&] { return _sections.size() >= 2; }, 2 * FRAMES_PER_STAGE));
  EXPECT_NE(_sections[0].outcome, SectionOutcome::Won) << _sections[0].Line();
  // The lose screen's tap and the retry's ad led back to the same section.
  EXPECT_EQ(_sections[1].stage, 1);
  EXPECT_EQ(_sections[1].section, 1);
  EXPECT_TRUE(_stages.empty());
  Project::CommonData saved;
  LoadSave(saved);
  EXPECT_EQ(saved.StageId, 1);
  EXPECT_EQ(saved.SectionId, 1);
  EXPECT_EQ(saved.CoinNumber, 0);
  EXPECT_GE(saved.RetryInterstitialCandidateCount, 1);
  const auto events = AnalyticsEvents({"stage_clear"});
  ASSERT_GE(events.size(), 1u);
  EXPECT_NE(events[0]["parameters"].value("result", 1), 1) << "the loss is logged as one";
}

}  // namespace
