// A boss must look like a boss: in the fight, through the game's own camera on a 540 x 960 screen, he
// stands clearly taller than the ordinary enemies of his stage do at the start of their section's
// fight. Heights are measured from the feet to the top of the head, in pixels, as the bot plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/IngameScene.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "stage/Enemy.h"
#include "stage/StageMesh.h"
#include "support/CaseNames.h"
#include "support/IngameFlowFixture.h"
#include "tools/autoplay/AutoplayBot.h"

namespace {

using Autoplay::AutoplayBot;
using Autoplay::BotSkill;
using Phase = Project::IngameScene::PlayingPhase;

// A boss this many times an enemy's height on screen reads as the one to beat.
constexpr float MIN_BOSS_TO_ENEMY = 1.65f;
constexpr float HEAD_TOP = 0.3f;  // above the head's joint, at scale 1

// Feet to the top of the head, in screen pixels.
float ScreenHeight(const Platform::Camera& camera, const Project::Enemy& e) {
  const Platform::Node* node = e.GetNode();
  const Platform::Node* head = node->Find("Hips/Spine/Head");
  if (!head) head = node;
  const glm::vec3 top = head->Position() + glm::vec3(0, HEAD_TOP * node->LossyScale().y, 0);
  return camera.WorldToScreenPoint(top).y - camera.WorldToScreenPoint(node->Position()).y;
}

struct StatureCase {
  int stage;
  int bossSection;
  friend void PrintTo(const StatureCase& c, std::ostream* os) { *os << "stage " << c.stage; }
};

class BossStatureTest : public TestSupport::IngameFlowFixture, public ::testing::WithParamInterface<StatureCase> {
 protected:
  // Runs until the phase comes on the section, then measures the median height of its enemies (or
  // of its boss).
  float MeasureWhen(int section, Phase phase, bool boss) {
    const bool reached = RunUntil(
        [&] {
          Project::IngameScene* s = Ingame();
          return s && s->GetState() == Project::IngameScene::State::Playing && s->GetPlayingPhase() == phase &&
                 s->CurrentSectionId() == section;
        },
        60 * 300);
    const Platform::Camera* camera = Platform::Camera::Main();
    if (!reached || !camera) return 0.0f;
    std::vector<float> heights;
    for (const auto& ref : Ingame()->BattleStage()->AllEnemies()) {
      const Project::Enemy* e = ref.Get();
      if (!e || e->SectionId() != section || e->IsBoss() != boss || e->HasParentComponent()) continue;
      heights.push_back(ScreenHeight(*camera, *e));
    }
    if (heights.empty()) return 0.0f;
    std::sort(heights.begin(), heights.end());
    return heights[heights.size() / 2];
  }
};

TEST_P(BossStatureTest, TheBossStandsFarTallerOnScreenThanHisStagesEnemies) {
  const StatureCase& c = GetParam();
  // The whole stage as a player meets it: the first section's enemies, then on to the boss.
  AutoplayBot bot(BotSkill::Good(), 3);
  ASSERT_NE(BootTo(c.stage, 1), nullptr);
  _engine.SetInputSource(&bot);
  const float enemy = MeasureWhen(1, Phase::CatchControl, false);
  const float boss = MeasureWhen(c.bossSection, Phase::BossControl, true);
  _engine.SetInputSource(nullptr);
  ASSERT_GT(enemy, 0.0f) << "the first section's fight never came";
  ASSERT_GT(boss, 0.0f) << "the boss fight never came";
  std::printf("stage %d: an enemy %.0f px tall, the boss %.0f px (%.2f times)\n", c.stage, enemy, boss, boss / enemy);
  RecordProperty("enemy_px", std::to_string(enemy));
  RecordProperty("boss_px", std::to_string(boss));
  EXPECT_GE(boss, enemy * MIN_BOSS_TO_ENEMY) << "the boss is barely bigger than the enemies";
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossStatureTest, ::testing::Values(StatureCase{5, 4}, StatureCase{10, 4}),
                         TestSupport::CaseName());

}  // namespace
