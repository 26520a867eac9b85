// Who is about to throw reads at a glance: as the bot plays a crowded late section through the finger,
// every enemy's throw is preceded by his tell over his head for at least half a second, right up to
// the weapon leaving his hand, and no tell shows over an enemy who is not armed to throw.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "battle/IngameScene.h"
#include "stage/Enemy.h"
#include "stage/StageMesh.h"
#include "stage/ThrowTell.h"
#include "support/IngameFlowFixture.h"
#include "tools/autoplay/AutoplayBot.h"

namespace {

using Autoplay::AutoplayBot;
using Autoplay::BotSkill;

constexpr int MIN_TELL_FRAMES = 30;  // half a second at 60 frames a second
constexpr int THROWS_TO_WATCH = 12;

class ThrowTellScenarioTest : public TestSupport::IngameFlowFixture {};

TEST_F(ThrowTellScenarioTest, EveryThrowIsToldBeforeTheWeaponLeaves) {
  AutoplayBot bot(BotSkill::Good(), 5);
  ASSERT_NE(BootTo(60, 1), nullptr);
  _engine.SetInputSource(&bot);
  struct Watch {
    int shownRun = 0;  // frames in a row the tell has shown, to the end of the last frame
    size_t thrown = 0;
  };
  std::map<const Project::Enemy*, Watch> watches;
  int throws = 0;
  std::string fault;
  RunUntil(
      [&] {
        Project::IngameScene* scene = Ingame();
        if (!scene || !scene->BattleStage() || throws >= THROWS_TO_WATCH || !fault.empty()) return true;
        for (const auto& ref : scene->BattleStage()->AllEnemies()) {
          const Project::Enemy* e = ref.Get();
          if (!e || e->SectionId() != scene->CurrentSectionId()) continue;
          const auto* tell = e->GetNode()->GetComponentInChildren<Project::ThrowTell>();
          if (!tell) {
            fault = std::string(e->GetNode()->Name()) + " has no tell";
            return true;
          }
          Watch& w = watches[e];
          if (e->ShotWeapons().size() > w.thrown) {
            ++throws;
            if (w.shownRun < MIN_TELL_FRAMES)
              fault = std::string(e->GetNode()->Name()) + " threw after only " + std::to_string(w.shownRun) +
                      " frames of his tell";
          }
          w.thrown = e->ShotWeapons().size();
          if (tell->IsShown() && !e->IsShotStandby())
            fault = std::string(e->GetNode()->Name()) + " is told but not armed";
          w.shownRun = tell->IsShown() ? w.shownRun + 1 : 0;
        }
        return false;
      },
      60 * 90);
  _engine.SetInputSource(nullptr);
  EXPECT_TRUE(fault.empty()) << fault;
  EXPECT_GE(throws, THROWS_TO_WATCH) << "the section's enemies hardly threw: the case proves little";
}

}  // namespace
