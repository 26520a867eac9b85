// A stage whose content cannot be fought is refused as a whole: the home screen names it in place of
// "Tap to start", the start does nothing (for a finger, the bot or a direct call), and nothing is
// paid, counted or advanced: the save stays where it was.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

#include "battle/IngameScene.h"
#include "data/CommonData.h"
#include "frame/SceneManager.h"
#include "meta/HomeView.h"
#include "meta/IngameView.h"
#include "platform/device/Log.h"
#include "platform/resources/Gzip.h"
#include "platform/templates/SceneLoader.h"
#include "platform/ui/Text.h"
#include "stage/StageMesh.h"
#include "support/GameFixture.h"
#include "support/TempAssets.h"
#include "tools/autoplay/AutoplayBot.h"
#include "tools/autoplay/BotSkill.h"
#include "vorn/scene/SceneManager.h"

namespace {

using Project::IngameScene;

// Boots the game on a stage 1 template that has been spoiled in one way per case, and checks that
// the home screen stays put for direct starts and for the bot. A case either brings its own
// template text or edits the shipped stage, which is unpacked and parsed afresh each time so that
// no edit leaks into the next case. The result is written through TempAssets before the boot scene
// loads, and the log is searched for the expected fragment. A second test boots the untouched
// stage as the counterpart, showing that the same bot does start a good one.
nlohmann::json ShippedStageOne() {
  std::ifstream in(std::string(CT_TEST_SOURCE_DIR) + "/assets/Ingame/StageMesh/StageMesh_001.json.gz",
                   std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  const auto text = Platform::Gzip::Unpack(bytes, error);
  if (!text) throw std::runtime_error("shipped stage 1: " + error);
  return nlohmann::json::parse(*text);
}

// The first enemy of section 1 in the shipped stage 1, to be changed by a case.
nlohmann::json& FirstEnemy(nlohmann::json& stage) {
  // Takes the first actor in file order whose first component override is an Enemy, which is why
  // the cases may edit components[0] directly. The reference points into the caller's document, so
  // edits land there. The contains check comes first because operator[] on a mutable json would
  // add the missing key to the actor.
  for (auto& part : stage["children"])
    if (part["name"] == "Actors")
      for (auto& actor : part["children"])
        if (actor.contains("components") && actor["components"][0]["type"] == "Enemy") return actor;
  throw std::runtime_error("stage 1 has no enemy");
}

struct Case {
  const char* what;
  std::string text;  // the stage template, or empty to write the changed shipped one
  // When set, its edited stage replaces text altogether; when null, text is written as it stands,
  // even if it is not JSON. A plain function pointer accepts lambdas without captures.
  void (*change)(nlohmann::json&);
  const char* logged;  // a fragment of the error
};

// The numbers are picked to lie beyond a limit: 1e400 is past the largest double, about 1.8e308,
// and 2^40 does not fit in 32 bits.
const Case CASES[] = {
    {"not JSON", "{\"name\": ", nullptr, "is not valid JSON"},
    {"a number no double holds", R"({"name": "S", "components": [{"type": "StageMesh"}], "x": 1e400})", nullptr,
     "number overflow"},
    {"a huge group id", "", [](nlohmann::json& s) { FirstEnemy(s)["components"][0]["_groupId"] = 2147483647; },
     "_groupId"},
    {"section -1", "", [](nlohmann::json& s) { FirstEnemy(s)["components"][0]["_sectionId"] = -1; }, "_sectionId"},
    {"section 2^40", "", [](nlohmann::json& s) { FirstEnemy(s)["components"][0]["_sectionId"] = 1LL << 40; },
     "_sectionId"},
    {"a missing template", "", [](nlohmann::json& s) { FirstEnemy(s)["template"] = "Ingame/Characters/Nobody"; },
     "Ingame/Characters/Nobody"},
    {"an enemy of scale 0", "", [](nlohmann::json& s) { FirstEnemy(s)["scale"] = 0; }, "scale"},
    {"two overrides of one component", "",
     [](nlohmann::json& s) {
       auto& e = FirstEnemy(s);
       // Appended after the existing override, so components[0] is still the original Enemy and
       // the clash comes from the pair.
       e["components"].push_back({{"type", "Enemy"}, {"_sectionId", 2}});
     },
     "a second override of 'Enemy'"},
    {"an enemy in a section the stage has not", "",
     [](nlohmann::json& s) { FirstEnemy(s)["components"][0]["_sectionId"] = 99; }, "the stage has 3 section(s)"},
    {"a section left with nobody", "",
     [](nlohmann::json& s) {
       // Every enemy of section 1 has to move, not just the first, or the section would still have
       // somebody to fight.
       for (auto& part : s["children"])
         if (part["name"] == "Actors")
           for (auto& actor : part["children"])
             if (actor.contains("components") && actor["components"][0]["type"] == "Enemy" &&
                 actor["components"][0]["_sectionId"] == 1)
               actor["components"][0]["_sectionId"] = 2;
     },
     "section 1 has no enemy"},
    {"no section records", "",
     [](nlohmann::json& s) { s["components"][0]["_stageSectionDataArray"] = nlohmann::json::array(); },
     "no section records"},
    {"hit points no throw could take", "",
     [](nlohmann::json& s) { FirstEnemy(s)["components"][0]["_maxHp"] = 2147483647; }, "2147483647 hit points"},
    {"a giant", "", [](nlohmann::json& s) { FirstEnemy(s)["scale"] = 1000; }, "is scaled past 20"},
    {"an enemy out of reach", "",
     [](nlohmann::json& s) {
       FirstEnemy(s)["position"] = {0, 0, 100000};
     },
     "more than 200 units"},
    {"a crowd", "",
     [](nlohmann::json& s) {
       // Copied by value before the loop: push_back may reallocate the children array, which would
       // leave a reference from FirstEnemy dangling.
       nlohmann::json copy = FirstEnemy(s);
       for (auto& part : s["children"])
         if (part["name"] == "Actors")
           for (int i = 0; i < Project::StageMesh::MAX_ENEMIES_PER_SECTION; ++i) {
             copy["name"] = "Crowd" + std::to_string(i);
             part["children"].push_back(copy);
           }
     },
     "more than the 200 a section may have"},
};

IngameScene* Ingame() {
  auto* m = Vorn::SceneManagement::SceneManager::Instance();
  return m ? dynamic_cast<IngameScene*>(m->CurrentPrimaryScene()) : nullptr;
}

// The parameter is an index into CASES rather than the case itself, so the test adds the readable
// name with SCOPED_TRACE.
class StageRefusedTest : public TestSupport::GameFixture, public testing::WithParamInterface<size_t> {};
using StageOfferedTest = TestSupport::GameFixture;

TEST_P(StageRefusedTest, AStageThatCannotBeFoughtIsNeverStartedPaidOrCounted) {
  {
    const Case& c = CASES[GetParam()];
    SCOPED_TRACE(c.what);
    TestSupport::TempAssets assets;
    std::string text = c.text;
    if (c.change) {
      nlohmann::json stage = ShippedStageOne();
      c.change(stage);
      text = stage.dump();
    }
    // Has to be written before the boot scene loads, and assets must outlive the boot, so both sit
    // in this block.
    assets.Write("Ingame/StageMesh/StageMesh_001", text);
    Platform::Log::Capture log;
    IngameScene::SetDeveloperStart(1, 0);
    Platform::SceneLoader::LoadSceneNow("Boot");
    ASSERT_TRUE(RunUntil([&] { return Ingame() && Ingame()->GetState() == IngameScene::State::Home; }, 400));
    // Either level counts, as the table fixes the wording of a refusal but not its severity.
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Error, c.logged) ||
                log.Contains(Platform::Log::Level::Warning, c.logged));
    Project::CommonData* data = Project::SceneManager::Instance()->CommonData.get();
    // Copied out before the first tap, because data points at the live save data and would show
    // any change on both sides of the comparisons below.
    const int stage = data->StageId, section = data->SectionId, total = data->TotalSectionNumber;
    const auto coins = data->CoinNumber;

    // The start is tapped again and again, as a player (or the bot) would.
    for (int i = 0; i < 5; ++i) {
      // Calls the start directly, past whatever the screen offers, and gives each call 60 frames,
      // so a start that takes effect late is caught too.
      Ingame()->OnStartAction();
      RunFrames(60);
    }
    EXPECT_EQ(Ingame()->GetState(), IngameScene::State::Home);
    EXPECT_EQ(data->StageId, stage);
    EXPECT_EQ(data->SectionId, section);
    EXPECT_EQ(data->TotalSectionNumber, total);
    EXPECT_EQ(data->CoinNumber, coins);
    const Project::HomeView* home = Ingame()->GetIngameView()->GetHomeView();
    const Platform::UI::Text* line = home->ErrorLine();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->GetNode()->ActiveInHierarchy());
    EXPECT_NE(line->GetText().find("Stage 1 could not be loaded"), std::string::npos) << line->GetText();
    // Not invited to start what will not start.
    EXPECT_FALSE(home->GetNode()->Find("TapToStart")->ActiveSelf());
    EXPECT_FALSE(home->OffersStart());

    // The bot reads the same screen: it stops tapping at the start and the stage stays unplayed.
    Autoplay::AutoplayBot bot(Autoplay::BotSkill::Good(), 3);
    _engine.SetInputSource(&bot);
    int framesSeenAsStart = 0;
    // Stepped one frame at a time so that the bot's view is sampled after each one; a single frame
    // read as a startable home screen fails the case. The scene's own state is still Home
    // throughout, so the bot must be telling the two screens apart.
    for (int i = 0; i < 600; ++i) {
      RunFrames(1);
      if (bot.LastObservation().view == Autoplay::BotView::Home) ++framesSeenAsStart;
    }
    // The bot is local to this block, so the engine has to let go of it before it is destroyed.
    _engine.SetInputSource(nullptr);
    EXPECT_EQ(framesSeenAsStart, 0);
    EXPECT_EQ(Ingame()->GetState(), IngameScene::State::Home);
    EXPECT_EQ(data->StageId, stage);
    EXPECT_EQ(data->SectionId, section);
    EXPECT_EQ(data->TotalSectionNumber, total);
  }
}

// The same home screen of a stage that loads offers the start, and the bot takes it.
TEST_F(StageOfferedTest, AStageThatLoadsIsOfferedAndStarted) {
  IngameScene::SetDeveloperStart(1, 0);
  Platform::SceneLoader::LoadSceneNow("Boot");
  // Waits for the load to finish rather than for the Home state, since a refused stage reaches
  // Home as well.
  ASSERT_TRUE(RunUntil([&] { return Ingame() && Ingame()->IsLoadFinished(); }, 400));
  const Project::HomeView* home = Ingame()->GetIngameView()->GetHomeView();
  EXPECT_TRUE(home->GetNode()->Find("TapToStart")->ActiveSelf());
  EXPECT_TRUE(home->OffersStart());
  Autoplay::AutoplayBot bot(Autoplay::BotSkill::Good(), 3);
  _engine.SetInputSource(&bot);
  // Same skill, second argument and 600 frames as in the refusal test, which shows that the bot
  // there had time enough to start a stage.
  EXPECT_TRUE(RunUntil([&] { return Ingame()->GetState() == IngameScene::State::Playing; }, 600));
  _engine.SetInputSource(nullptr);
}

// Range leaves out its end, so the 15 rows run as indices 0 to 14, and a new row in CASES is
// picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, StageRefusedTest, testing::Range<size_t>(0, std::size(CASES)));

}  // namespace
