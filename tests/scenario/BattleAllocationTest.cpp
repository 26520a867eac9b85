// A real stage played by the bot, counted after its first section: the simulation takes nothing new
// from the heap, and a battle frame that builds nothing allocates nothing but in the rare moments
// that still do (a catch's callbacks, the material copy of an enemy turned grey, the section's
// analytics). Weapons made from templates at a throw or a re-arm are counted apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/IngameScene.h"
#include "platform/core/Object.h"
#include "platform/physics/BulletMemory.h"
#include "platform/templates/SceneLoader.h"
#include "support/CountingAllocator.h"
#include "support/GameFixture.h"
#include "tools/autoplay/AutoplayBot.h"

namespace {

using Autoplay::AutoplayBot;
using Autoplay::SectionReport;

// Instance ids only ever grow: the id of an object made now tells whether anything was made since.
class IdProbe final : public Platform::Object {};

int NextInstanceId() {
  IdProbe probe;
  return probe.GetInstanceID();
}

class BattleAllocationTest : public TestSupport::GameFixture {};

TEST_F(BattleAllocationTest, FramesThatBuildNothingAllocateNothingThroughTwoSections) {
  // One frame in this many that built nothing may still allocate (the moments named above).
  constexpr int QUIET_FRAMES_PER_ALLOCATING_ONE = 40;
  AutoplayBot bot(Autoplay::BotSkill::Good(), 1);
  std::vector<SectionReport> reports;
  bot.SetReportSink([&](const SectionReport& r) { reports.push_back(r); });
  _engine.SetInputSource(&bot);
  Project::IngameScene::SetDeveloperStart(1, 1);
  Platform::SceneLoader::LoadSceneNow("Boot");
  // Warm-up: the whole first section, and the second one's first throw.
  ASSERT_TRUE(RunUntil([&] { return !reports.empty(); }, 3000));
  reports.clear();
  ASSERT_TRUE(RunUntil([&] { return bot.LastObservation().view == Autoplay::BotView::Catch; }, 1500));

  const long long bulletBlocks = Platform::BulletMemory::HeapBlocks();
  int quietFrames = 0, buildingFrames = 0;
  long long buildingAllocations = 0;
  std::vector<std::string> noisy;  // quiet frames that allocated: "frame (allocations)"
  int id = NextInstanceId();
  for (int frame = 0; frame < 5000 && reports.size() < 2; ++frame) {
    const long long before = TestSupport::AllocationCount();
    _engine.RunFrame();
    const long long made = TestSupport::AllocationCount() - before;
    const int next = NextInstanceId();
    if (next == id + 1) {
      ++quietFrames;
      if (made > 0) noisy.push_back(std::to_string(frame) + " (" + std::to_string(made) + ")");
    } else {
      ++buildingFrames;
      buildingAllocations += made;
    }
    id = next;
  }
  ASSERT_EQ(reports.size(), 2u) << "sections 2 and 3 did not end";
  EXPECT_GT(quietFrames, 600);
  std::string list;
  for (const std::string& n : noisy) list += " " + n;
  EXPECT_LE(static_cast<int>(noisy.size()) * QUIET_FRAMES_PER_ALLOCATING_ONE, quietFrames)
      << noisy.size() << " of " << quietFrames << " frames that built nothing allocated:" << list;
  EXPECT_EQ(Platform::BulletMemory::HeapBlocks(), bulletBlocks) << "the simulation's pools had to grow";
  RecordProperty("quiet_frames", quietFrames);
  RecordProperty("allocating_quiet_frames", static_cast<int>(noisy.size()));
  RecordProperty("building_frames", buildingFrames);
  RecordProperty("allocations_per_building_frame", static_cast<int>(buildingAllocations / std::max(1, buildingFrames)));
}

}  // namespace
