// The catch and counter markers belong to the fight: from a won stage's clear screen through the present
// box and the coin roulette, and on the lose screen, not one marker may show over a result, on any
// frame. The autoplay bot plays through touches alone, as a player would.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "battle/IngameScene.h"
#include "meta/IngameView.h"
#include "support/CaseNames.h"
#include "support/IngameFlowFixture.h"
#include "tools/autoplay/AutoplayBot.h"

namespace {

using Autoplay::AutoplayBot;
using Autoplay::BotSkill;
using Project::IngameScene;

struct ResultCase {
  std::string name;
  int stage;
  int section;
  bool clumsy;
  uint32_t seed;
  friend void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }
};

class MarkersOffResultsTest : public TestSupport::IngameFlowFixture,
                              public ::testing::WithParamInterface<ResultCase> {};

TEST_P(MarkersOffResultsTest, NoMarkerShowsOverAResultOnAnyFrame) {
  const ResultCase& c = GetParam();
  AutoplayBot bot(c.clumsy ? BotSkill::Clumsy() : BotSkill::Good(), c.seed);
  IngameScene* first = BootTo(c.stage, c.section);
  ASSERT_NE(first, nullptr);
  _engine.SetInputSource(&bot);
  int resultFrames = 0;
  std::optional<std::string> firstFault;
  const bool reached = RunUntil(
      [&] {
        IngameScene* scene = Ingame();
        if (!scene) return false;
        if (scene != first) return true;  // the next stage or the retried section has loaded
        const Project::IngameView* view = scene->GetIngameView();
        if (view && view->IsResultShown()) {
          ++resultFrames;
          if (view->Markers().AnyMarkerSeen() && !firstFault)
            firstFault = std::string("a marker over the result in state ") + IngameScene::StateName(scene->GetState());
        }
        return false;
      },
      60 * 150);
  _engine.SetInputSource(nullptr);
  ASSERT_TRUE(reached) << "the run never left the first scene";
  EXPECT_GT(resultFrames, 30) << "no result was ever shown: the case proves nothing";
  EXPECT_FALSE(firstFault) << *firstFault;
}

// Stage 1's last section won (clear screen, present box, roulette or plain coins, each seeded), and
// stage 1's first section lost to the axes.
INSTANTIATE_TEST_SUITE_P(Results, MarkersOffResultsTest,
                         ::testing::Values(ResultCase{"won_seed_3", 1, 3, false, 3},
                                           ResultCase{"won_seed_8", 1, 3, false, 8}, ResultCase{"lost", 1, 1, true, 1}),
                         TestSupport::CaseName());

}  // namespace
