// What a stage must be to be fought: group ids within their bound, a rotation that costs one look
// at the section whatever the ids, and no more enemies in a section than a frame can fight.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/device/Log.h"
#include "platform/templates/Templates.h"
#include "stage/StageMeshFixture.h"

namespace {

using StageMeshSupport::EnemySpec;

class StageMeshChecksTest : public StageMeshSupport::StageMeshFixture {};

TEST_F(StageMeshChecksTest, GroupIdsOutsideTheirBoundAreRefusedNamingTheField) {
  for (const long long id : {-1LL, static_cast<long long>(Project::Enemy::MAX_GROUP_ID) + 1, 100000000LL,
                             static_cast<long long>(INT_MAX), 1LL << 40}) {
    SCOPED_TRACE(id);
    Platform::Log::Capture log;
    nlohmann::json enemy = StageMeshSupport::EnemyJson({1, 1, 0.0f}, "Enemy0");
    enemy["components"][0]["_groupId"] = id;
    const nlohmann::json stage = {
        {"name", "Stage"}, {"components", {{{"type", "StageMesh"}}}}, {"children", nlohmann::json::array({enemy})}};
    EXPECT_EQ(Platform::Templates::InstantiateJson(stage, "Test/BadGroup"), nullptr);
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Error, "Enemy._groupId")) << id;
  }
}

TEST_F(StageMeshChecksTest, RotationAtTheLargestAcceptedIdIsOneLookAndFindsEveryLivingGroup) {
  constexpr int TOP = Project::Enemy::MAX_GROUP_ID;
  Project::StageMesh* mesh = Build({{1, 1, 0.0f}, {1, TOP, 2.0f}, {1, TOP / 2, 4.0f}});
  ASSERT_NE(mesh, nullptr);
  struct Case {
    int prev;
    int expected;
  };
  for (const Case& c : {Case{1, TOP / 2}, Case{TOP / 2, TOP}, Case{TOP, 1}, Case{0, 1}, Case{TOP - 1, TOP}}) {
    SCOPED_TRACE(testing::Message() << "from " << c.prev);
    EXPECT_EQ(mesh->RotateGroupId(1, c.prev), c.expected);
  }
  // A previous id no stage has still lands on a living group, without overflowing on the way.
  for (const int prev : {INT_MAX, INT_MIN, -5}) {
    const int g = mesh->RotateGroupId(1, prev);
    EXPECT_TRUE(g == 1 || g == TOP / 2 || g == TOP) << prev << " gave " << g;
  }
  // Beating groups one by one never skips a living one, and the last beaten leaves none.
  Beat(EnemyAt(0));
  EXPECT_EQ(mesh->RotateGroupId(1, 1), TOP / 2);
  Beat(EnemyAt(2));
  EXPECT_EQ(mesh->RotateGroupId(1, TOP / 2), TOP);
  EXPECT_EQ(mesh->RotateGroupId(1, TOP), TOP);
  Beat(EnemyAt(1));
  EXPECT_EQ(mesh->RotateGroupId(1, TOP), 0);

  // The cost does not depend on how large the ids are.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 10000; ++i) (void)mesh->RotateGroupId(1, i);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
}

TEST_F(StageMeshChecksTest, ASectionWithMoreEnemiesThanAFrameCanFightIsNamedWithItsFile) {
  Project::StageMesh* mesh = Build({{1, 1, 0.0f}, {2, 1, 2.0f}, {3, 1, 4.0f}});
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->FindContentProblem("assets/Test.json"), "");

  // Copies of one enemy, all in section 2, up to one past the limit.
  for (int i = 1; i < Project::StageMesh::MAX_ENEMIES_PER_SECTION; ++i) {
    const nlohmann::json copy = StageMeshSupport::EnemyJson({2, 1, 0.0f}, "Copy" + std::to_string(i));
    ASSERT_NE(Platform::Templates::InstantiateJson(copy, "Test/Copy", _stage), nullptr);
  }
  EXPECT_EQ(mesh->FindContentProblem("assets/Test.json"), "") << "at the limit";
  ASSERT_NE(Platform::Templates::InstantiateJson(StageMeshSupport::EnemyJson({2, 1, 0.0f}, "OneTooMany"), "Test/Copy",
                                                 _stage),
            nullptr);
  const std::string problem = mesh->FindContentProblem("assets/Test.json");
  EXPECT_NE(problem.find("assets/Test.json: section 2 holds " +
                         std::to_string(Project::StageMesh::MAX_ENEMIES_PER_SECTION + 1) + " enemies"),
            std::string::npos)
      << problem;
}

}  // namespace
