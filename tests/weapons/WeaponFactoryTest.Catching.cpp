// A caught weapon going into the hand's mount: the arrow keeps its world pose, pulled back along its
// shaft; the shuriken sits up on the fist; every other weapon takes the mount's place with its own
// local turn; the catch scale, when there is one, replaces the weapon's scale.
#include <gtest/gtest.h>

#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "support/GameFixture.h"
#include "weapons/WeaponBase.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponId.h"

namespace {

using Platform::Node;
using Project::WeaponFactory;
using Project::WeaponId;

class CaughtWeapon : public Project::WeaponBase {
 public:
  // Both fields are set directly, so a test can pair any id with any catch scale, including zero
  // and negative ones.
  CaughtWeapon(int weaponId, float catchScale) {
    _weaponId = weaponId;
    _catchScale = catchScale;
  }
  void Shoot(Project::WeaponUsage, const glm::vec3&, float, float, float, Project::StageMeshEventCallback) override {}
  void CancelShoot(bool, bool, bool) override {}
  void BlowOff(const glm::vec3&) override {}
  void SetTimeScale(float) override {}
  void ShowMesh() override {}
  void HideMesh() override {}
};

// The tolerance applies to the length of the difference, not to each axis. The printed vector is
// the actual value, so it goes in first.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
  EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

// Mount and weapon start under different parents with unlike turns and scales, so mixing up local
// and world values gives a visibly wrong result.
class CatchingTest : public TestSupport::GameFixture {
 protected:
  CatchingTest() {
    // A mount somewhere in the world, turned and scaled as a hand's palm would be.
    Node* hand = Node::Create("Hand");
    // The scale of 1.8 below also stretches the mount's offset: -0.03 along the hand's x axis
    // becomes -0.054 in the world.
    hand->SetPosition({0.4f, 1.2f, 2.0f});
    hand->SetEulerAngles({-30, -20, 60});
    hand->SetLocalScale(glm::vec3(1.8f));
    _mount = Node::Create("weapon_001", hand);
    _mount->SetLocalPosition({-0.03f, 0, 0.05f});
  }
  // A weapon in flight under an enemy's node, turned towards the player.
  CaughtWeapon* Flying(int weaponId, float catchScale) {
    // The weapon hangs under a turned parent, so its local and world rotations differ and a test
    // can tell which one was kept.
    Node* enemy = Node::Create("Enemy");
    enemy->SetPosition({1, 0, 9});
    enemy->SetEulerAngles({0, 160, 0});
    Node* n = Node::Create("Weapon", enemy);
    n->SetLocalPosition({0.2f, 1.5f, -3.0f});
    n->SetLocalEulerAngles({10, 25, 5});
    n->SetLocalScale(glm::vec3(0.8f));
    return n->AddComponent<CaughtWeapon>(weaponId, catchScale);
  }
  Node* _mount = nullptr;
};

TEST_F(CatchingTest, TheArrowKeepsItsWorldPoseAndIsPulledBackAlongItsShaft) {
  CaughtWeapon* arrow = Flying(WeaponId::ARROW_AND_BOW, 0.5f);
  Node* n = arrow->GetNode();
  // World rotation and forward are copied before the catch, because the call changes the node's
  // parent.
  const glm::quat rotation = n->Rotation();
  const glm::vec3 forward = n->Forward();
  WeaponFactory::ExecutePositionAdjustOnCatching(arrow, _mount);
  EXPECT_EQ(n->Parent(), _mount);
  // The 0.75 is in world units. Applied in the mount's space, the hand's scale would stretch it to
  // 1.35.
  ExpectNear(n->Position(), _mount->Position() - 0.75f * forward, "world position");
  EXPECT_NEAR(Platform::Math::Angle(n->Rotation(), rotation), 0.0f, 0.05f) << "the arrow still points where it flew";
  // The catch scale is local, so under the hand's 1.8 the arrow appears at 0.9 in the world.
  ExpectNear(n->LocalScale(), glm::vec3(0.5f), "the catch scale, on every axis");
}

TEST_F(CatchingTest, OtherWeaponsTakeTheMountsPlaceWithTheirOwnLocalTurn) {
  const struct {
    int weaponId;
    float catchScale;
    glm::vec3 localScale;  // after the catch
  } cases[] = {
      {WeaponId::AXE, 0.6f, glm::vec3(0.6f)},
      {WeaponId::SHIELD, 0.0f, glm::vec3(0.8f)},  // 0: no rescaling
      {WeaponId::BOMB, -1.0f, glm::vec3(0.8f)},   // below 0: no rescaling either
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weaponId);
    CaughtWeapon* weapon = Flying(c.weaponId, c.catchScale);
    Node* n = weapon->GetNode();
    // The local turn relative to the enemy is reused as the turn relative to the mount, so the
    // weapon's facing in the world changes with the hand.
    const glm::quat localRotation = n->LocalRotation();
    WeaponFactory::ExecutePositionAdjustOnCatching(weapon, _mount);
    EXPECT_EQ(n->Parent(), _mount);
    ExpectNear(n->LocalPosition(), glm::vec3(0.0f), "local position");
    ExpectNear(n->Position(), _mount->Position(), "world position");
    EXPECT_NEAR(Platform::Math::Angle(n->LocalRotation(), localRotation), 0.0f, 0.01f);
    // Without a catch scale the local 0.8 stays as it is and is not corrected for the new parent,
    // so the weapon appears at 0.8 x 1.8 = 1.44 in the world.
    ExpectNear(n->LocalScale(), c.localScale, "local scale");
  }
}

// Smaller than the fist closing on it, a shuriken at the mount itself was hidden by the knuckles.
TEST_F(CatchingTest, TheShurikenSitsUpOnTheFistNotInsideIt) {
  CaughtWeapon* shuriken = Flying(WeaponId::SHURIKEN, 0.7f);
  WeaponFactory::ExecutePositionAdjustOnCatching(shuriken, _mount);
  EXPECT_EQ(shuriken->GetNode()->Parent(), _mount);
  EXPECT_GT(glm::length(shuriken->GetNode()->LocalPosition()), 0.05f);
  ExpectNear(shuriken->GetNode()->LocalScale(), glm::vec3(0.7f), "local scale");
}

// Each pass leaves out one argument, and the weapon must keep its parent, place and scale.
TEST_F(CatchingTest, NoWeaponOrNoMountIsOneWarningAndChangesNothing) {
  CaughtWeapon* weapon = Flying(WeaponId::SWORD, 0.5f);
  Node* n = weapon->GetNode();
  Node* enemy = n->Parent();
  const glm::vec3 position = n->Position();
  // The unary plus turns each lambda into a plain function pointer. Two lambdas have different
  // types, and the braced list needs a single one.
  for (auto call :
       {+[](CaughtWeapon*w, Node*) { WeaponFactory::ExecutePositionAdjustOnCatching(w, nullptr); },
        +[](CaughtWeapon*, Node*mount) { WeaponFactory::ExecutePositionAdjustOnCatching(nullptr, mount); }}) {
    Platform::Log::Capture capture;
    call(weapon, _mount);
    EXPECT_EQ(capture.Count(Platform::Log::Level::Warning), 1u);
    // An unchanged parent shows that both arguments are checked before the weapon is moved to the
    // mount.
    EXPECT_EQ(n->Parent(), enemy);
    ExpectNear(n->Position(), position, "world position");
    ExpectNear(n->LocalScale(), glm::vec3(0.8f), "local scale");
  }
}

}  // namespace
