// The counter outline: which enemy a throw along the finger's ray would hit, lit; what stands in
// the way or lies beaten does not count; a wide penetrating weapon looks along its corners too.
#include <gtest/gtest.h>

#include "StageMeshFixture.h"
#include "data/IngameRule.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "stage/Character.h"
#include "support/AllocationCount.h"
#include "util/LayerId.h"

namespace {

using StageMeshSupport::EnemySpec;

// A penetrating weapon of the given width and height, as its shoot collider measured it.
class WideWeapon final : public Project::WeaponBase {
 public:
  WideWeapon(float w, float h) {
    _isPenetration = true;
    _shootColliderBounds = Platform::Bounds(glm::vec3(0.0f), glm::vec3(w, h, 0.2f));
  }
  void Shoot(Project::WeaponUsage, const glm::vec3&, float, float, float, Project::StageMeshEventCallback) override {}
  void CancelShoot(bool, bool, bool) override {}
  void BlowOff(const glm::vec3&) override {}
  void SetTimeScale(float) override {}
  void ShowMesh() override {}
  void HideMesh() override {}
};

class StageMeshOutlineTest : public StageMeshSupport::StageMeshFixture {
 protected:
  static bool Lit(Project::Enemy* e) {
    for (const auto& r : e->GetCharacter()->BodyRenderers())
      if (r && r->GetMaterial()->GetFloat("_OutlineWidth") > 0.0f) return true;
    return false;
  }
  // From the player's eye height, straight ahead at the enemies' line.
  static Platform::Ray RayAt(float x) { return Platform::Ray({x, 1.3f, 10}, {0, 0, -1}); }
};

TEST_F(StageMeshOutlineTest, TheNearestLivingEnemyOnTheRayIsLitAndAMissLeavesTheResultAlone) {
  // Enemy0 alone at x 0; Enemy1 in front of Enemy2 at x 4; a hostage in front of Enemy3 at x 8.
  nlohmann::json hostage = {{"template", "Ingame/Actors/Hostage_001"},
                            {"name", "Hostage"},
                            {"position", {8, 0, 5}},
                            {"components", {{{"type", "Hostage"}, {"_sectionId", 1}}}}};
  Project::StageMesh* mesh =
      Build({{1, 1, 0.0f}, {1, 1, 4.0f}, {1, 1, 4.0f}, {1, 1, 8.0f}}, nlohmann::json::array({hostage}));
  ASSERT_NE(mesh, nullptr);
  EnemyAt(1)->GetNode()->SetPosition({4, 0, 3});
  mesh->AppearSectionObjects(1, false);
  RunFrames(2);

  Platform::RaycastHit hit;
  ASSERT_TRUE(mesh->CheckEnemyOutline(nullptr, RayAt(0.0f), hit));
  EXPECT_TRUE(Lit(EnemyAt(0)));
  ASSERT_NE(hit.GetNode(), nullptr);
  EXPECT_EQ(Project::IngameRule::TryGetComponentFromChildren<Project::Enemy>(hit.GetNode(), Project::LayerId::ENEMY),
            EnemyAt(0));

  const Platform::RaycastHit before = hit;
  EXPECT_FALSE(mesh->CheckEnemyOutline(nullptr, Platform::Ray({0, 1.3f, 10}, {0, 1, 0}), hit));
  EXPECT_EQ(hit.collider, before.collider) << "a miss leaves the result as it was";
  EXPECT_TRUE(Lit(EnemyAt(0))) << "the probe never turns an outline off";

  ASSERT_TRUE(mesh->CheckEnemyOutline(nullptr, RayAt(4.0f), hit));
  EXPECT_TRUE(Lit(EnemyAt(1)));
  EXPECT_FALSE(Lit(EnemyAt(2))) << "only the nearest";

  // Only enemies count: the hostage in front does not stop the outline.
  Platform::RaycastHit first;
  ASSERT_TRUE(Platform::Physics::SphereCast(RayAt(8.0f).origin, 0.1f, RayAt(8.0f).direction, first, 50.0f));
  ASSERT_EQ(first.GetNode()->Layer(), Project::LayerId::HOSTAGE) << "the hostage is in the way";
  ASSERT_TRUE(mesh->CheckEnemyOutline(nullptr, RayAt(8.0f), hit));
  EXPECT_TRUE(Lit(EnemyAt(3)));

  // It runs every frame of a drag.
  const long long allocations = TestSupport::AllocationCount();
  mesh->CheckEnemyOutline(nullptr, RayAt(4.0f), hit);
  EXPECT_EQ(TestSupport::AllocationCount() - allocations, 0);

  mesh->DisableEnemyOutlines(1);
  for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(Lit(EnemyAt(i)));
  Beat(EnemyAt(0));
  EXPECT_FALSE(mesh->CheckEnemyOutline(nullptr, RayAt(0.0f), hit)) << "a beaten enemy is no target";
  EXPECT_FALSE(Lit(EnemyAt(0)));
}

TEST_F(StageMeshOutlineTest, APenetratingWeaponAlsoProbesItsCornersAndEdges) {
  // Enemies at x -1, 0 and 1: a ray at x 0 meets only the middle one; a weapon 2 wide reaches all.
  Project::StageMesh* mesh = Build({{1, 1, -1.0f}, {1, 1, 0.0f}, {1, 1, 1.0f}});
  ASSERT_NE(mesh, nullptr);
  mesh->AppearSectionObjects(1, false);
  RunFrames(2);
  Platform::Node* n = Platform::Node::Create("Wide");
  auto* wide = n->AddComponent<WideWeapon>(2.0f, 0.2f);
  TestSupport::StubWeapon* narrow = MakeWeapon(Project::WeaponBase::ShootStateType::Stopped, {0, -50, 0});

  Platform::RaycastHit hit;
  ASSERT_TRUE(mesh->CheckEnemyOutline(narrow, RayAt(0.0f), hit));
  EXPECT_FALSE(Lit(EnemyAt(0)));
  EXPECT_TRUE(Lit(EnemyAt(1)));
  EXPECT_FALSE(Lit(EnemyAt(2))) << "a weapon that does not cut through probes one ray";

  mesh->DisableEnemyOutlines(1);
  ASSERT_TRUE(mesh->CheckEnemyOutline(wide, RayAt(0.0f), hit));
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Lit(EnemyAt(i))) << i;
  EXPECT_EQ(Project::IngameRule::TryGetComponentFromChildren<Project::Enemy>(hit.GetNode(), Project::LayerId::ENEMY),
            EnemyAt(1))
      << "the answer is the centre ray's";
}

}  // namespace
