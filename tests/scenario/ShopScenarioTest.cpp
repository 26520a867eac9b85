// The shop in the whole loop of play, headless, from a fresh save with the good bot as the only
// finger: it plays stages 1 to 4, goes to the shop from the home screen when its coins pay for a
// random unlock, buys, and fights on with what it bought. The save read back by the game and by the
// save-file tool holds the unlock level, the owned and worn item and the coins spent, and the next
// battle's first-person hand is the one bought.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <algorithm>

#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "persistence/PlayerPrefs.h"
#include "platform/templates/SceneLoader.h"
#include "support/IngameFlowFixture.h"
#include "tools/autoplay/AutoplayBot.h"
#include "weapons/FirstPersonHand.h"

namespace {

using Autoplay::AutoplayBot;
using Autoplay::BotSkill;
using Autoplay::ScreenPolicy;
using Autoplay::StageReport;

constexpr int STAGES = 4;
constexpr int FRAMES_PER_STAGE = 60 * 200;

class ShopScenarioTest : public TestSupport::IngameFlowFixture {
 protected:
  ShopScenarioTest() { PlayerPrefs::Reset(); }
  ~ShopScenarioTest() override { PlayerPrefs::Reset(); }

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
};

TEST_F(ShopScenarioTest, TheGoodBotBuysWithItsCoinsAndFightsWithWhatItBought) {
  ScreenPolicy policy;
  policy.skipVideoChance = 0.0f;
  policy.shopVideoChance = 0.0f;  // coins only: what is spent is counted below
  policy.bonusChance = 0.0f;      // the plain coins of each stage, so what was earned is known
  AutoplayBot bot(BotSkill::Good(), 3, policy);
  std::vector<StageReport> stages;
  std::vector<std::string> purchases;
  bot.SetStageReportSink([&](const StageReport& r) { stages.push_back(r); });
  bot.SetShopReportSink([&](const std::string& line) { purchases.push_back(line); });
  std::ofstream(_dataDir.Dir() / "ad_simulator.json") << SHORT_ADS;
  _engine.SetInputSource(&bot);
  Platform::SceneLoader::LoadSceneNow("Boot");

  // The first hand bought, and whether a fight after it showed that hand.
  int boughtHand = 0;
  bool foughtWithIt = false;
  const bool reached = RunUntil(
      [&] {
        const Project::IngameScene* scene = Ingame();
        if (scene && !boughtHand && scene->GetShop() &&
            scene->GetShop()->LastPurchase().itemType == Project::ItemType::Hand)
          boughtHand = scene->GetShop()->LastPurchase().itemId;
        if (scene && boughtHand && scene->GetState() == Project::IngameScene::State::Playing &&
            Project::FirstPersonHand::FindChildRecursively(scene->RightFPHand()->GetNode(),
                                                           fmt::format("hand_{:03d}", boughtHand)))
          foughtWithIt = true;
        return stages.size() >= STAGES && foughtWithIt;
      },
      (STAGES + 1) * FRAMES_PER_STAGE);
  _engine.SetInputSource(nullptr);
  ASSERT_TRUE(reached) << stages.size() << " stages, " << purchases.size() << " purchases";
  ASSERT_FALSE(purchases.empty());
  for (const std::string& line : purchases) EXPECT_NE(line.find("shop: "), std::string::npos) << line;
  EXPECT_NE(boughtHand, 0) << "the first unlock the coins pay for is a hand (100 coins)";

  PlayerPrefs::Reset();
  Project::CommonData saved;
  saved.LoadPlayData();
  EXPECT_GT(saved.ShopUnlockRandomLevelHand, 1);
  EXPECT_NE(std::find(saved.HandIds.begin(), saved.HandIds.end(), boughtHand), saved.HandIds.end());
  // Coins spent: what the stages paid less what is left is what the unlocks cost, level by level.
  int earned = 0;
  for (int stage = 1; stage <= STAGES; ++stage) earned += saved.StageDataLoader.GetStageTotalCoin(stage);
  int spent = 0;
  const int levels[] = {saved.ShopUnlockRandomLevelHand, saved.ShopUnlockRandomLevelBracelet,
                        saved.ShopUnlockRandomLevelArrow};
  const Project::ItemType kinds[] = {Project::ItemType::Hand, Project::ItemType::Bracelet, Project::ItemType::Arrow};
  for (int k = 0; k < 3; ++k)
    for (int level = 1; level < levels[k]; ++level)
      spent += Project::IngameRule::CalcShopUnlockRandomPrice(kinds[k], level);
  EXPECT_GT(spent, 0);
  EXPECT_EQ(saved.CoinNumber, earned - spent);
  EXPECT_EQ(static_cast<int>(purchases.size()), saved.ShopUnlockRandomLevelHand + saved.ShopUnlockRandomLevelBracelet +
                                                    saved.ShopUnlockRandomLevelArrow - 3);

  const nlohmann::json dump = DumpWithPrefsTool();
  if (!dump.is_null()) {
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump.value("shopUnlockRandomLevelHand", ""), std::to_string(saved.ShopUnlockRandomLevelHand));
    EXPECT_EQ(dump.value("selectedHandId", ""), std::to_string(saved.SelectedHandId));
    EXPECT_NE(dump.value("handIds", "").find(std::to_string(boughtHand)), std::string::npos) << dump.dump();
    EXPECT_EQ(dump.value("coinNumber", ""), std::to_string(earned - spent));
  }
}

}  // namespace
