/*
 * Runs a boss on a built stage and checks its hit points and gauge, the aim of its throws, its
 * list of shot weapons and the bow it lets go of. BuildBoss joins an Enemy, its Boss and a fake
 * gauge, and the tests then drive either the Boss or the Enemy behind it. The fakes record what
 * they are told, so gauge updates and throw arguments can be read back without simulation, while
 * the bow and burst tests use the real weapons. The two tests that compare random aims seed the
 * generator first.
 */
#include "stage/Boss.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "StageActorFixture.h"
#include "platform/core/Node.h"
#include "platform/random/Random.h"
#include "stage/BossHpView.h"
#include "stage/Enemy.h"
#include "weapons/WeaponBase.h"

namespace {

using Project::Boss;
using Project::Enemy;

// Keeps the hit points in order of arrival, so a test sees the number of updates as well as their
// values.
class FakeGauge final : public Project::BossHpView {
 public:
  void SetBossData(Boss* boss) override { shown = boss; }
  void SetCurrentHp(int hp) override { hps.push_back(hp); }
  Boss* shown = nullptr;
  std::vector<int> hps;
};

// Records how it was thrown.
class FakeWeapon final : public Project::WeaponBase {
 public:
  // Stores the arguments and applies none of them, so the node stays at its start and the aim can
  // be worked out from there.
  void Shoot(Project::WeaponUsage u, const glm::vec3& v, float life, float duration, float distance,
             Project::StageMeshEventCallback) override {
    usage = u;
    velocity = v;
    lifeTime = life;
    durationToPlayer = duration;
    distanceToPlayer = distance;
  }
  void CancelShoot(bool, bool, bool) override {}
  void BlowOff(const glm::vec3&) override {}
  void SetTimeScale(float s) override { timeScale = s; }
  void ShowMesh() override {}
  void HideMesh() override {}
  Project::WeaponUsage usage = Project::WeaponUsage::PlayerAttack;
  glm::vec3 velocity{0.0f};
  // -1 means never set, which tells an untouched lifeTime from the 0 that a throw really passes.
  float lifeTime = -1, durationToPlayer = -1, distanceToPlayer = -1, timeScale = -1;
};

class BossTest : public StageActorTest::StageActorFixture {
 protected:
  // Returns null before any gauge is made if the enemy can't be built, so callers assert on the
  // result first. The Enemy's _maxHp of 10 differs from the boss's maxHp in each test, which keeps
  // the two pools apart, and the burst number of 3 is what the burst test counts.
  Boss* BuildBoss(int maxHp) {
    Enemy* enemy = BuildEnemy({{"_maxHp", 10}, {"_shootBurstNumber", 3}}, {},
                              {{{"type", "Boss"}, {"_maxHp", maxHp}, {"_bossBattleType", "CatchAndRapidFire"}}});
    if (!enemy) return nullptr;
    auto* boss = enemy->GetNode()->GetComponent<Boss>();
    _gauge = Platform::Node::Create("Gauge", _stage)->AddComponent<FakeGauge>();
    // Starts inactive, so that it is ShowHpGauge that has to switch it on.
    _gauge->GetNode()->SetActive(false);
    boss->Initialize(_camera, _gauge);
    return boss;
  }
  FakeGauge* _gauge = nullptr;
};

TEST_F(BossTest, TheBossKeepsItsOwnHitPointsOnTheGauge) {
  Boss* boss = BuildBoss(30);
  ASSERT_NE(boss, nullptr);
  Enemy* enemy = boss->GetEnemy();
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->GetBoss(), boss);
  EXPECT_TRUE(enemy->IsBoss());
  EXPECT_EQ(boss->Hp(), 30);
  EXPECT_EQ(boss->BossBattleType(), Project::BossBattleType::CatchAndRapidFire);
  EXPECT_EQ(boss->ModeChangeHp(), 0);

  boss->ShowHpGauge();
  EXPECT_TRUE(_gauge->GetNode()->ActiveSelf());
  EXPECT_EQ(_gauge->shown, boss);
  // Blows of 12 take 30 to 18, then 6, then 0 instead of -6. The second argument decides whether
  // the Enemy also enters its damaged state.
  boss->Damage(12, false);
  EXPECT_FALSE(enemy->IsDamaged());
  boss->Damage(12, true);
  EXPECT_TRUE(enemy->IsDamaged());
  boss->Damage(12, false);
  EXPECT_EQ(boss->Hp(), 0);
  EXPECT_EQ(_gauge->hps, (std::vector<int>{18, 6, 0}));
  boss->HideHpGauge();
  EXPECT_FALSE(_gauge->GetNode()->ActiveSelf());
  // Its Enemy's own hit points are a separate pool, untouched by the gauge's.
  EXPECT_EQ(enemy->Hp(), 9);
}

TEST_F(BossTest, AThrowAimsAtThePlayersViewWithinTheSpread) {
  Boss* boss = BuildBoss(5);
  ASSERT_NE(boss, nullptr);
  Platform::Random::InitState(7);
  const glm::vec3 cameraPos = _camera->GetNode()->Position();
  const glm::vec3 start{0, 1, 3};
  std::vector<glm::vec3> aims;
  for (int i = 0; i < 3; ++i) {
    Platform::Node* n = Platform::Node::Create("Weapon", _stage);
    n->SetPosition(start);
    auto* w = n->AddComponent<FakeWeapon>();
    Enemy::ShootWeaponCommon(w, _camera, Project::WeaponUsage::BossAttack, 5.0f, 0.4f);
    EXPECT_EQ(w->usage, Project::WeaponUsage::BossAttack);
    EXPECT_NEAR(glm::length(w->velocity), 5.0f, 1e-4f);
    // Distance is speed times duration, here with a speed of 5.
    EXPECT_NEAR(w->durationToPlayer * 5.0f, w->distanceToPlayer, 1e-4f);
    EXPECT_EQ(w->lifeTime, 0.0f);
    EXPECT_EQ(w->timeScale, 0.4f);
    // Rebuilds the point aimed at from the recorded direction and distance.
    const glm::vec3 aim = start + glm::normalize(w->velocity) * w->distanceToPlayer;
    // One unit in front of the camera (which looks down -z), at most 0.3 off in x and y.
    EXPECT_NEAR(aim.z, cameraPos.z - 1.0f, 1e-3f);
    EXPECT_LE(std::abs(aim.x - cameraPos.x), 0.3f + 1e-4f);
    EXPECT_LE(std::abs(aim.y - cameraPos.y), 0.3f + 1e-4f);
    // The weapon is turned along its flight: a dot product above 0.999 means less than about 2.6
    // degrees between the two.
    EXPECT_GT(glm::dot(n->Forward(), glm::normalize(w->velocity)), 0.999f);
    aims.push_back(aim);
  }
  EXPECT_GT(glm::distance(aims[0], aims[1]), 1e-4f) << "every throw has its own spread";
  EXPECT_GT(glm::distance(aims[1], aims[2]), 1e-4f);
}

TEST_F(BossTest, TheShotListForgetsWithoutDestroyingAndDestroysOnRequest) {
  Boss* boss = BuildBoss(5);
  ASSERT_NE(boss, nullptr);
  Enemy* enemy = boss->GetEnemy();
  auto* kept = Platform::Node::Create("Kept", _stage)->AddComponent<FakeWeapon>();
  auto* caught = Platform::Node::Create("Caught", _stage)->AddComponent<FakeWeapon>();
  auto* gone = Platform::Node::Create("Gone", _stage)->AddComponent<FakeWeapon>();
  for (auto* w : {kept, caught, gone}) enemy->AddShotWeapon(w);
  // The enemy hands its time scale on to the weapons in its list, so this has to come before the
  // list is thinned out.
  enemy->SetTimeScale(0.25f);
  EXPECT_EQ(kept->timeScale, 0.25f);
  // Detaching and destroying both take the weapon off the list, leaving one of three. The node of
  // gone is not read again, since it need not outlive the next frame.
  enemy->DetachShootWeapon(caught);
  enemy->DestroyShootWeapon(gone);
  EXPECT_EQ(enemy->ShotWeapons().size(), 1u);
  boss->RemoveBow();
  EXPECT_TRUE(enemy->ShotWeapons().empty());
  // A frame passes before the check, so a destruction put off until then would not be missed.
  RunFrames(1);
  EXPECT_FALSE(kept->GetNode()->IsDestroyRequested());
  EXPECT_FALSE(caught->GetNode()->IsDestroyRequested());
}

TEST_F(BossTest, TheBeatenBossThrowsItsBowSlowlyAndLetsGoOfTheOneItHeld) {
  Boss* boss = BuildBoss(5);
  ASSERT_NE(boss, nullptr);
  Enemy* enemy = boss->GetEnemy();
  enemy->GetCharacter()->EquipWeapon(1, 1);
  ASSERT_NE(enemy->GetCharacter()->EquippedLeftWeapon(), nullptr);
  boss->ThrowBow();
  ASSERT_EQ(enemy->ShotWeapons().size(), 1u);
  // Taken now because RemoveBow empties the list this pointer is read from.
  Project::WeaponBase* bow = enemy->ShotWeapons()[0].Get();
  EXPECT_EQ(bow->TypeName(), "Bow");
  // The bow hangs beside the enemy and not below it, so it doesn't follow the enemy's node.
  EXPECT_EQ(bow->GetNode()->Parent(), enemy->GetNode()->Parent());
  EXPECT_EQ(enemy->GetCharacter()->EquippedLeftWeapon(), nullptr);
  boss->RemoveBow();
  EXPECT_TRUE(enemy->ShotWeapons().empty());
  RunFrames(1);
  EXPECT_FALSE(bow->IsDestroyRequested()) << "the bow is the player's to catch now";
}

TEST_F(BossTest, ABurstBossReleasesEveryWeaponInOneFrameEachWithItsOwnAim) {
  Boss* boss = BuildBoss(5);
  ASSERT_NE(boss, nullptr);
  Enemy* enemy = boss->GetEnemy();
  // The spread is random; a fixed seed keeps the test from ever drawing two aims a hair apart.
  Platform::Random::InitState(20261225);
  int shots = 0;
  enemy->PlayWeaponShootMotion(true, nullptr, nullptr, [&](Enemy*) { ++shots; });
  // Stops at the first frame that shows a weapon, so finding all three below proves they left
  // together.
  for (int i = 0; i < 60 && enemy->ShotWeapons().empty(); ++i) RunFrames(1);
  ASSERT_EQ(enemy->ShotWeapons().size(), 3u);
  // The callback reports the burst once, not each weapon in it.
  EXPECT_EQ(shots, 1);
  std::vector<glm::vec3> directions;
  for (const auto& w : enemy->ShotWeapons()) {
    EXPECT_EQ(w->ShootState(), Project::WeaponBase::ShootStateType::ShotFromEnemy);
    directions.push_back(glm::normalize(w->Velocity()));
  }
  // Aims a few centimetres apart at the camera differ by a few thousandths in direction.
  EXPECT_GT(glm::length(directions[0] - directions[1]), 1e-3f);
  EXPECT_GT(glm::length(directions[1] - directions[2]), 1e-3f);
}

}  // namespace
