// The stage mesh's sections and groups: the authored records and their node references, which actors
// each section shows, the rotation through a section's groups, and landed riders joining the fight.
#include <gtest/gtest.h>

#include "StageMeshFixture.h"
#include "platform/device/Log.h"
#include "platform/render/Camera.h"
#include "stage/Boss.h"
#include "stage/Hostage.h"
#include "stage/ItemArrow.h"
#include "stage/Parachute.h"
#include "stage/SoftPillar.h"

namespace {

using StageMeshSupport::EnemySpec;

// Each test builds a stage from authored JSON and then questions the StageMesh that comes out.
// Enemy specs open with section and group, and EnemyAt counts them from zero in the order written.
// Showing a section, beating an enemy or landing a rider changes what later calls in the same test
// return, so the order of steps inside a test matters.
class StageMeshTest : public StageMeshSupport::StageMeshFixture {};

// Makes one child record for the stage. The braces after "components" yield a list holding one
// object, so the section id travels with the component type. Section 0 puts the actor in every
// section.
nlohmann::json ActorJson(const char* path, const char* name, int section, float x, const char* type) {
  return {{"template", path},
          {"name", name},
          {"position", {x, 0, 0}},
          {"components", {{{"type", type}, {"_sectionId", section}}}}};
}

TEST_F(StageMeshTest, RecordsResolveTheirPlacesAndSectionsPastTheLastHaveNone) {
  Project::StageMesh* mesh = Build({{1, 1}});
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->GetSectionNumber(), 3);
  // Section ids run from 1 to GetSectionNumber, here 3. Both 4, just past the end, and 0 give
  // null; neither is clamped to a neighbouring record.
  EXPECT_EQ(mesh->GetSectionData(4), nullptr);
  EXPECT_EQ(mesh->GetSectionData(0), nullptr);

  const Project::StageSectionData* first = mesh->GetSectionData(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->BattleVersion(), 1);
  EXPECT_EQ(first->EnemyWaitAfterCounterThrow(), 30.0f);
  EXPECT_EQ(first->JumpEvent(), nullptr);
  // Checked before the comparison below, because a lost reference and a missing node would both be
  // null and compare equal.
  ASSERT_NE(first->PlayerTrans(), nullptr);
  EXPECT_EQ(first->PlayerTrans(), _stage->Find("Places/Section1"));

  const Project::StageSectionData* second = mesh->GetSectionData(2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->BattleVersion(), 2);
  // 12.5 has an exact float form, so plain equality holds without a tolerance.
  EXPECT_EQ(second->EnemyWaitAfterCounterThrow(), 12.5f);
  EXPECT_EQ(second->PlayerTrans(), _stage->Find("Places/Section2"));
  ASSERT_NE(second->JumpEvent(), nullptr);
  EXPECT_EQ(second->JumpEvent()->JumpStartTrans(), _stage->Find("Places/JumpStart"))
      << "a reference inside a record inside a list resolves";
  EXPECT_EQ(second->JumpEvent()->JumpEndTrans(), _stage->Find("Places/JumpEnd"));
  EXPECT_TRUE(second->JumpEvent()->IsComplete());

  EXPECT_EQ(_camera->BackgroundColor(), Platform::Color(0.2f, 0.3f, 0.4f, 1.0f));
  EXPECT_FALSE(_stage->Find("EditorCamera")->ActiveSelf()) << "only the game camera renders the stage";
}

TEST_F(StageMeshTest, ANegativeWaitInARecordIsRefusedNamingTheField) {
  // The capture must exist before the stage is instantiated, or the refusal would be logged
  // unseen.
  Platform::Log::Capture log;
  nlohmann::json records = nlohmann::json::array({{{"_enemyWaitAfterCounterThrow", -1.0}}});
  nlohmann::json stage = {{"name", "Stage"},
                          {"components", {{{"type", "StageMesh"}, {"_stageSectionDataArray", records}}}}};
  // One bad record refuses the whole stage: the result is null, not a stage with the value
  // corrected.
  EXPECT_EQ(Platform::Templates::InstantiateJson(stage, "Test/BadStage"), nullptr);
  bool named = false;
  for (const auto& e : log.Entries()) named |= e.text.find("_enemyWaitAfterCounterThrow") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(StageMeshTest, EachSectionShowsItsOwnActorsAndTheLastBossOfItWins) {
  // Enemy 0 is plain and in section 1; enemies 1 and 2 are both bosses of section 3, so a
  // first-boss answer and a last-boss answer can be told apart. The extra actors cover sections 1,
  // 0, 2 and 3.
  Project::StageMesh* mesh =
      Build({{1, 1, 0.0f},
             {3, 1, 4.0f, 0.0f, "Ingame/Characters/Boss_001"},
             {3, 1, 8.0f, 0.0f, "Ingame/Characters/Boss_001"}},
            {ActorJson("Ingame/Actors/Hostage_001", "Hostage", 1, -4.0f, "Hostage"),
             ActorJson("Ingame/Obstacles/SoftPillar_StrawScreen", "Everywhere", 0, -8.0f, "SoftPillar"),
             ActorJson("Ingame/Obstacles/SoftPillar_StrawScreen", "Second", 2, -12.0f, "SoftPillar"),
             ActorJson("Ingame/Actors/ItemArrow", "Arrows", 3, -16.0f, "ItemArrow")});
  ASSERT_NE(mesh, nullptr);
  Platform::Node* plain = EnemyAt(0)->GetNode();
  Project::Boss* firstBoss = EnemyAt(1)->GetNode()->GetComponent<Project::Boss>();
  Project::Boss* lastBoss = EnemyAt(2)->GetNode()->GetComponent<Project::Boss>();
  Platform::Node* hostage = _stage->Find("Hostage");
  Platform::Node* everywhere = _stage->Find("Everywhere");
  Platform::Node* second = _stage->Find("Second");
  Platform::Node* arrows = _stage->Find("Arrows");
  EXPECT_EQ(mesh->HostageCount(), 1);
  // Without an argument the question is about the whole stage, with one about that section alone.
  EXPECT_TRUE(mesh->ContainsBoss());
  EXPECT_FALSE(mesh->ContainsBoss(1));
  EXPECT_TRUE(mesh->ContainsBoss(3));
  EXPECT_EQ(mesh->GetBoss(), firstBoss) << "the first in stage order";

  // One call to AppearSectionObjects and the active state expected after it. The two bosses share
  // a flag because they share section 3.
  struct Case {
    int section;
    bool byTravel;
    bool plain, bosses, hostage, second, arrows;
    Project::Boss* boss;
  };
  // The rows run in order on one mesh, so each starts from what the last left behind. Section 3
  // comes twice: at load the arrows stay hidden, by travel they show. Section 2 between them must
  // hide the bosses again and set the current boss back to null.
  for (const Case& c : {Case{1, false, true, false, true, false, false, nullptr},
                        Case{3, false, false, true, false, false, false, lastBoss},
                        Case{2, true, false, false, false, true, false, nullptr},
                        Case{3, true, false, true, false, false, true, lastBoss}}) {
    SCOPED_TRACE(testing::Message() << "section " << c.section << (c.byTravel ? " by travel" : " at load"));
    mesh->AppearSectionObjects(c.section, c.byTravel);
    EXPECT_EQ(plain->ActiveSelf(), c.plain);
    EXPECT_EQ(firstBoss->GetNode()->ActiveSelf(), c.bosses);
    EXPECT_EQ(lastBoss->GetNode()->ActiveSelf(), c.bosses);
    EXPECT_EQ(hostage->ActiveSelf(), c.hostage);
    EXPECT_TRUE(everywhere->ActiveSelf()) << "section 0 is every section";
    EXPECT_EQ(second->ActiveSelf(), c.second);
    EXPECT_EQ(arrows->ActiveSelf(), c.arrows) << "pick-ups only on the way into a section";
    EXPECT_EQ(mesh->CurrentSectionBoss(), c.boss);
  }
}

TEST_F(StageMeshTest, RotationStartsAfterThePreviousGroupWrapsAndTriesItLast) {
  // Section 1: groups 1, 2 and 3, one enemy each; section 2 has no enemy at all.
  Project::StageMesh* mesh = Build({{1, 1, 0.0f}, {1, 2, 2.0f}, {1, 3, 4.0f}});
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->GetMaxGroupId(1), 3);
  EXPECT_EQ(mesh->GetMaxGroupId(2), 0);
  // A section with no groups answers 0 at once, whatever the previous group was.
  EXPECT_EQ(mesh->RotateGroupId(2, 1), 0);

  struct Case {
    int beatGroup;  // 0: beat nobody first
    int prev;
    int expected;
  };
  // The search starts at prev + 1, wraps after group 3 and skips groups with nobody living. With
  // group 1 beaten, from 3 it passes 1 and gives 2; with 1 and 2 beaten, from 3 it passes both and
  // comes back to 3 itself. With all beaten it gives 0.
  for (const Case& c :
       {Case{0, 3, 1}, Case{0, 1, 2}, Case{0, 2, 3}, Case{1, 3, 2}, Case{2, 3, 3}, Case{2, 1, 3}, Case{3, 3, 0}}) {
    SCOPED_TRACE(testing::Message() << "after beating group " << c.beatGroup << ", from " << c.prev);
    // Group ids start at 1 and the specs list them in order, so group n is enemy n - 1. Beaten
    // enemies stay beaten in the later rows.
    if (c.beatGroup > 0) Beat(EnemyAt(static_cast<size_t>(c.beatGroup - 1)));
    EXPECT_EQ(mesh->RotateGroupId(1, c.prev), c.expected);
  }
  EXPECT_EQ(mesh->CountLivingEnemies(1), 0);
}

TEST_F(StageMeshTest, RidersThatLandTogetherJoinOneNewGroupOfTheirSection) {
  // Both riders are authored in group 1, yet under the parachute they must report group 0 until
  // they join.
  nlohmann::json riders = {StageMeshSupport::EnemyJson({2, 1, 0.0f}, "RiderA"),
                           StageMeshSupport::EnemyJson({2, 1, 1.0f}, "RiderB")};
  nlohmann::json parachute = {{"template", "Ingame/Actors/Parachute_Enemy"},
                              {"name", "Parachute"},
                              {"position", {6, 2, 0}},
                              {"components", {{{"type", "Parachute"}, {"_sectionId", 2}}}},
                              {"children", {{{"part", "EnemyParent"}, {"children", riders}}}}};
  // Section 2 already has groups 1 and 2, while section 1 has only group 1, which shows whether
  // the new number is taken per section.
  Project::StageMesh* mesh = Build({{2, 1, 0.0f}, {2, 2, 2.0f}, {1, 1, 4.0f}}, nlohmann::json::array({parachute}));
  ASSERT_NE(mesh, nullptr);
  auto* riderA = _stage->Find("Parachute/EnemyParent/RiderA")->GetComponent<Project::Enemy>();
  auto* riderB = _stage->Find("Parachute/EnemyParent/RiderB")->GetComponent<Project::Enemy>();
  EXPECT_EQ(riderA->GroupId(), 0) << "a rider is in no group";
  EXPECT_EQ(mesh->GetMaxGroupId(2), 2);
  EXPECT_FALSE(mesh->CheckAndJoinNewEnemies()) << "riders still in the air wait";

  mesh->AppearSectionObjects(2, false);
  mesh->StartMoveFloatingObjects();
  auto* chute = _stage->Find("Parachute")->GetComponent<Project::Parachute>();
  // An assertion, since the joining checks below mean nothing unless the parachute has landed.
  ASSERT_TRUE(RunUntil([&] { return chute->GetState() == Project::Parachute::State::Ground; }, 900));
  EXPECT_TRUE(mesh->CheckAndJoinNewEnemies());
  // The section's highest group was 2, so the new one is 3. Were the map updated between the
  // riders, RiderB would land in 4.
  EXPECT_EQ(riderA->GroupId(), 3);
  EXPECT_EQ(riderB->GroupId(), 3) << "both read the map as it stood before the call";
  EXPECT_EQ(mesh->GetMaxGroupId(2), 3);
  EXPECT_EQ(mesh->GetMaxGroupId(1), 1);
  // Joining happens once: riders already in a group don't count as new on the next call.
  EXPECT_FALSE(mesh->CheckAndJoinNewEnemies());
  EXPECT_EQ(mesh->CountLivingEnemies(2, 3), 2);
}

TEST_F(StageMeshTest, AnEnemyAuthoredInNoGroupWithoutAParachuteIsPutInOneWithAWarning) {
  Platform::Log::Capture log;
  Project::StageMesh* mesh = Build({{1, 1, 0.0f}, {1, 0, 2.0f}});
  ASSERT_NE(mesh, nullptr);
  // Exactly one, so the properly grouped enemy raises none.
  EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 1u);
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "Stage"));
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "Enemy1"));
  // Group 1 is the highest authored in the section, so the stray enemy gets 1 + 1 = 2.
  EXPECT_EQ(EnemyAt(1)->GroupId(), 2) << "fought after the authored groups";
  Beat(EnemyAt(0));
  // Left in group 0 it could not be picked, as 0 is also the answer for no group left.
  EXPECT_EQ(mesh->RotateGroupId(1, 1), 2) << "so the section can still be won";
}

}  // namespace
