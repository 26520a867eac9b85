// A frame of the bot in battle, from looking at the screen to feeding the finger, allocates nothing.
#include "tools/autoplay/AutoplayBot.h"

#include <gtest/gtest.h>

#include "battle/IngameScene.h"
#include "platform/templates/SceneLoader.h"
#include "support/CountingAllocator.h"
#include "support/GameFixture.h"

namespace {

using Autoplay::AutoplayBot;
using Autoplay::BotView;

// Stands between the engine and the bot and counts what the bot's frames allocate.
class CountingSource : public Platform::InputSource {
 public:
  explicit CountingSource(AutoplayBot& bot) : _bot(bot) {}
  void Poll(long long frame, double time) override {
    const long long before = TestSupport::AllocationCount();
    _bot.Poll(frame, time);
    if (_counting) allocations += TestSupport::AllocationCount() - before;
  }
  void StartCounting() { _counting = true; }
  long long allocations = 0;

 private:
  AutoplayBot& _bot;
  bool _counting = false;
};

class AutoplayBotFrameTest : public TestSupport::GameFixture {};

TEST_F(AutoplayBotFrameTest, ABattleFrameOfTheBotAllocatesNothing) {
  Autoplay::ScreenPolicy straightToTheFight;
  straightToTheFight.shops = false;  // a video errand in the shop would keep it from the fight here
  AutoplayBot bot(Autoplay::BotSkill::Good(), 1, straightToTheFight);
  CountingSource source(bot);
  _engine.SetInputSource(&source);
  Project::IngameScene::SetDeveloperStart(1, 1);
  Platform::SceneLoader::LoadSceneNow("Boot");
  // A weapon is seen and chased once: whatever is made once per scene (the enemy tallies, a body's
  // renderer list) is made by then.
  ASSERT_TRUE(RunUntil([&] { return bot.LastObservation().view == BotView::Catch; }, 1200));
  RunFrames(2);
  source.StartCounting();
  int catchFrames = 0, aimFrames = 0;
  RunUntil(
      [&] {
        catchFrames += bot.LastObservation().view == BotView::Catch;
        aimFrames += bot.LastObservation().view == BotView::Aim;
        return bot.LastObservation().view == BotView::Waiting && aimFrames > 0;
      },
      1200);
  EXPECT_GT(catchFrames, 10);
  EXPECT_GT(aimFrames, 10);
  EXPECT_EQ(source.allocations, 0);
  _engine.SetInputSource(nullptr);
}

}  // namespace
