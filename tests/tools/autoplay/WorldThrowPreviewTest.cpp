// The throw pictured in the world: it leaves the chest the way from the hand to what the marker
// points at, stops in the first body unless it goes through, and a hostage near its way is in
// danger even when no marker is on him.
#include "tools/autoplay/WorldThrowPreview.h"

#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "support/GameFixture.h"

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

}  // namespace
