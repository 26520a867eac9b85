// The throw pictured in the world: it leaves the chest straight at what the marker points at, stops
// in the first body unless it goes through, and a hostage near its way is in danger even when no
// marker is on him; close to him is not yet on him.
#include "tools/autoplay/WorldThrowPreview.h"

#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "stage/Enemy.h"
#include "stage/HardPillar.h"
#include "support/GameFixture.h"
#include "util/LayerId.h"

namespace {

using Autoplay::WorldThrowPreview;
using Platform::Bounds;

// A standing body with its feet at x, z.
Bounds Body(float x, float z) { return Bounds::FromMinMax({x - 0.35f, 0.0f, z - 0.35f}, {x + 0.35f, 1.8f, z + 0.35f}); }

class WorldThrowPreviewTest : public TestSupport::GameFixture {
 protected:
  WorldThrowPreviewTest() {
    Platform::Node* eye = Platform::Node::Create("GameCamera");
    eye->SetPosition({0.0f, 1.6f, 0.0f});
    _camera = eye->AddComponent<Platform::Camera>();
  }
  // The screen point of a world point.
  glm::vec2 Screen(const glm::vec3& p) const { return glm::vec2(_camera->WorldToScreenPoint(p)); }
  // A throw with the catch marker low on the screen (the hand below the eye) and its counter marker
  // on p.
  WorldThrowPreview::Outcome Throw(const WorldThrowPreview& preview, const glm::vec3& p, int marker = 0) const {
    return preview.Preview(Screen(p) + glm::vec2(50.0f, -90.0f), Screen(p), marker);
  }
  Platform::Camera* _camera = nullptr;
};

TEST_F(WorldThrowPreviewTest, AThrowReachesTheEnemyItsMarkerIsOnAndSparesAHostageBehindHim) {
  WorldThrowPreview preview;
  preview.BeginFrame(_camera, {0.0f, 1.2f, 0.0f});
  preview.AddEnemy(Body(0.0f, 10.0f));
  preview.AddHostage(Body(0.0f, 14.0f));
  auto out = Throw(preview, {0.0f, 1.4f, 10.0f});
  EXPECT_TRUE(out.reachesEnemy);
  EXPECT_FALSE(out.endangersHostage);
  // A weapon that goes through bodies flies on into him.
  preview.SetPenetrating(0, true);
  out = Throw(preview, {0.0f, 1.4f, 10.0f});
  EXPECT_TRUE(out.endangersHostage);
  // Another held weapon does not.
  EXPECT_FALSE(Throw(preview, {0.0f, 1.4f, 10.0f}, 1).endangersHostage);
}

TEST_F(WorldThrowPreviewTest, AHostageInFrontOnTheWayIsInDangerThoughNoMarkerIsOnHim) {
  WorldThrowPreview preview;
  preview.BeginFrame(_camera, {0.0f, 1.2f, 0.0f});
  preview.AddEnemy(Body(0.0f, 12.0f));
  // Beside the line of sight, but the weapon's width reaches him.
  preview.AddHostage(Body(0.9f, 6.0f));
  const auto out = Throw(preview, {0.0f, 1.4f, 12.0f});
  EXPECT_TRUE(out.reachesEnemy);
  EXPECT_TRUE(out.endangersHostage);

  WorldThrowPreview clear;
  clear.BeginFrame(_camera, {0.0f, 1.2f, 0.0f});
  clear.AddEnemy(Body(0.0f, 12.0f));
  clear.AddHostage(Body(2.5f, 6.0f));
  EXPECT_FALSE(Throw(clear, {0.0f, 1.4f, 12.0f}).endangersHostage);
}

TEST_F(WorldThrowPreviewTest, AMarkerOnNoEnemySendsTheWeaponIntoTheSky) {
  WorldThrowPreview preview;
  preview.BeginFrame(_camera, {0.0f, 1.2f, 0.0f});
  preview.AddEnemy(Body(4.0f, 10.0f));
  const auto out = Throw(preview, {-3.0f, 6.0f, 10.0f});
  EXPECT_FALSE(out.reachesEnemy);
  EXPECT_FALSE(out.endangersHostage);
  // With no camera there is nothing to picture.
  WorldThrowPreview blind;
  EXPECT_FALSE(blind.Preview({270.0f, 480.0f}, {270.0f, 560.0f}, 0).reachesEnemy);
}

TEST_F(WorldThrowPreviewTest, TheWeaponFliesFromTheChestWhereverTheHandIs) {
  WorldThrowPreview preview;
  preview.BeginFrame(_camera, {0.0f, 1.2f, 0.0f});
  // A thin one, seen edge on.
  preview.AddEnemy(Bounds::FromMinMax({1.45f, 0.0f, 9.9f}, {1.55f, 1.8f, 10.1f}));
  // The catch marker, and the hand under it, far to one side: a throw the way from the hand to the
  // enemy would pass him by the hand's distance from the chest; the throw from the chest does not.
  const glm::vec2 marker = Screen({1.5f, 1.4f, 10.0f});
  EXPECT_TRUE(preview.Preview(marker - glm::vec2(400.0f, 90.0f), marker, 0).reachesEnemy);
  EXPECT_TRUE(preview.Preview(marker + glm::vec2(400.0f, -90.0f), marker, 0).reachesEnemy);
}

TEST_F(WorldThrowPreviewTest, AHostageColliderBesideTheWayIsPassedCloselyButNotMet) {
  // A hostage's collider: 0.6 wide, its middle 0.75 right of the way of a throw straight ahead.
  Platform::Node* hostage = Platform::Node::Create("Hostage");
  hostage->SetLayer(Project::LayerId::HOSTAGE);
  hostage->SetPosition({0.75f, 0.9f, 6.0f});
  hostage->AddComponent<Platform::BoxCollider>()->SetSize({0.6f, 1.8f, 0.6f});
  RunFrames(1);
  struct Case {
    float weaponRadius;
    bool touches;
  };
  for (const Case c : {Case{0.1f, false}, Case{0.4f, true}}) {
    WorldThrowPreview preview;
    preview.BeginFrame(_camera, {0.0f, 1.2f, 0.0f});
    preview.SetSightThroughColliders(true);
    preview.SetWeaponRadius(0, c.weaponRadius);
    // Nothing to point at: the weapon goes ten units along the marker's sight.
    const auto out = Throw(preview, {0.0f, 1.2f, 12.0f});
    EXPECT_FALSE(out.reachesEnemy);
    EXPECT_EQ(out.touchesHostage, c.touches) << c.weaponRadius;
    // Close either way: the wide aim keeps off him.
    EXPECT_TRUE(out.endangersHostage) << c.weaponRadius;
  }
}

// Colliders as the game's are: an enemy to throw at, a hostage beside him and, if asked, a stack of
// crates on the way.
class WorldThrowPreviewCollidersTest : public WorldThrowPreviewTest {
 protected:
  Platform::Node* Solid(const char* name, int layer, const glm::vec3& at, const glm::vec3& size) {
    Platform::Node* n = Platform::Node::Create(name);
    n->SetLayer(layer);
    n->SetPosition(at);
    n->AddComponent<Platform::BoxCollider>()->SetSize(size);
    return n;
  }
  void Stand(bool crates) {
    Solid("Enemy", Project::LayerId::ENEMY, {0.0f, 0.9f, 10.0f}, {0.6f, 1.8f, 0.6f})->AddComponent<Project::Enemy>();
    Solid("Hostage", Project::LayerId::HOSTAGE, {1.6f, 0.9f, 10.0f}, {0.6f, 1.8f, 0.6f});
    if (crates)
      Solid("Crates", Project::LayerId::OBSTACLE, {0.0f, 1.0f, 5.0f}, {1.6f, 2.0f, 0.8f})
          ->AddComponent<Project::HardPillar>();
    RunFrames(1);
  }
  WorldThrowPreview::Outcome ThrowAtEnemy(float blastRadius) {
    WorldThrowPreview preview;
    preview.BeginFrame(_camera, {0.0f, 1.2f, 0.0f});
    preview.SetSightThroughColliders(true);
    preview.SetWeaponRadius(0, 0.2f);
    preview.SetBlastRadius(0, blastRadius);
    preview.AddEnemy(Body(0.0f, 10.0f));
    preview.AddHostage(Body(1.6f, 10.0f));
    return Throw(preview, {0.0f, 1.2f, 10.0f});
  }
};

TEST_F(WorldThrowPreviewCollidersTest, AWeaponThatGoesOffWhereItLandsEndangersAHostageWithinItsBlast) {
  Stand(false);
  struct Case {
    float blast;
    bool endangers;
  };
  for (const Case c : {Case{0.0f, false}, Case{0.5f, false}, Case{2.5f, true}}) {
    const auto out = ThrowAtEnemy(c.blast);
    EXPECT_TRUE(out.reachesEnemy) << c.blast;
    EXPECT_EQ(out.endangersHostage, c.endangers) << c.blast;
    EXPECT_EQ(out.touchesHostage, c.endangers) << c.blast;
  }
}

TEST_F(WorldThrowPreviewCollidersTest, CratesOnTheWayStopTheThrowShortOfTheEnemy) {
  Stand(true);
  EXPECT_FALSE(ThrowAtEnemy(0.0f).reachesEnemy);
}

TEST_F(WorldThrowPreviewCollidersTest, AWeaponThatGoesOffDoesSoAtTheFirstThingOnItsWay) {
  // A slab fallen off its poles lies across the way: a plain weapon flies over what gives way, an
  // explosive one goes off on it, and beats the enemy only when he stands within the blast.
  Stand(false);
  struct Case {
    float slabZ;
    float blast;
    bool reaches;
  };
  for (const Case c : {Case{5.0f, 0.0f, true}, Case{5.0f, 2.0f, false}, Case{9.0f, 2.0f, true}}) {
    Platform::Node* slab = Solid("Slab", Project::LayerId::OBSTACLE, {0.0f, 1.2f, c.slabZ}, {1.6f, 0.6f, 0.6f});
    RunFrames(1);
    EXPECT_EQ(ThrowAtEnemy(c.blast).reachesEnemy, c.reaches) << c.slabZ << " " << c.blast;
    Platform::World::Instance().DestroyImmediate(slab);
    RunFrames(1);
  }
}

TEST_F(WorldThrowPreviewCollidersTest, AWeaponThatGoesOffMayBrushANeighbourBesideAHostageOnItsWay) {
  // The thin line at the enemy passes the arm of a man in the row in front; the whole weapon brushes
  // it and goes off there, beside the hostage next to him.
  Stand(false);
  Solid("Neighbour", Project::LayerId::ENEMY, {0.45f, 0.9f, 6.0f}, {0.6f, 1.8f, 0.6f})->AddComponent<Project::Enemy>();
  RunFrames(1);
  struct Case {
    float weaponRadius;
    bool touches;
  };
  for (const Case c : {Case{0.05f, false}, Case{0.3f, true}}) {
    WorldThrowPreview preview;
    preview.BeginFrame(_camera, {0.0f, 1.2f, 0.0f});
    preview.SetSightThroughColliders(true);
    preview.SetWeaponRadius(0, c.weaponRadius);
    preview.SetBlastRadius(0, 2.0f);
    preview.AddEnemy(Body(0.0f, 10.0f));
    preview.AddHostage(Body(1.6f, 6.0f));
    const auto out = Throw(preview, {0.0f, 1.2f, 10.0f});
    EXPECT_TRUE(out.reachesEnemy) << c.weaponRadius;
    EXPECT_EQ(out.touchesHostage, c.touches) << c.weaponRadius;
  }
}

}  // namespace
