// The character templates the game ships: each builds without a complaint, has its mounts and a head
// collider named "Head", its animator knows every motion the game asks for, and as a ragdoll it lands
// on the ground in one piece and comes to rest.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "data/remote/FirebaseController.h"
#include "data/remote/RemoteConfigSetting.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/animation/Animator.h"
#include "platform/templates/Templates.h"
#include "stage/Boss.h"
#include "stage/Character.h"
#include "stage/Enemy.h"
#include "stage/Player.h"
#include "support/GameFixture.h"

namespace {

// The list is read from the source tree when the test runs, so a template added to the directory
// is tested without a change here. The file's stem is the template's name: "Enemy_002.json" gives
// "Enemy_002", which the tests append to "Ingame/Characters/".
std::vector<std::string> CharacterTemplates() {
  std::vector<std::string> names;
  const auto dir = std::filesystem::path(CT_TEST_SOURCE_DIR) / "assets/Ingame/Characters";
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  // A directory iterator promises no order; sorting makes the runs and their traces the same on
  // every machine.
  std::sort(names.begin(), names.end());
  return names;
}

// Asked of each template alike, boss, enemy or neither, so a trigger added here must exist in all
// their animators.
constexpr const char* EVERY_TRIGGER[] = {
    "Walk",  "Damage",    "Provocation", "ParachuteIdle", "BossFall",   "BossGetup", "BossAngry", "BowIdle", "AxeIdle",
    "Throw", "AxeAttack", "FrontFlip",   "BossIdle",      "BossAttack", "Dance18",   "Lose",      "Help",    "Happy"};

class ShippedCharactersTest : public TestSupport::GameFixture {
 protected:
  void SetUp() override { _engine.GetWorld().CreateScene("Stage"); }
};

TEST_F(ShippedCharactersTest, EveryCharacterBuildsWithItsMountsHeadAndMotions) {
  const auto names = CharacterTemplates();
  // Without a lower bound, an empty directory would let the loop below pass with nothing checked.
  ASSERT_GE(names.size(), 16u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // The capture has to exist before the template is built, and a new one per turn keeps one
    // template's warnings from counting against the next.
    Platform::Log::Capture log;
    Platform::Node* n = Platform::Templates::Instantiate("Ingame/Characters/" + name);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(log.Count(Platform::Log::Level::Warning) + log.Count(Platform::Log::Level::Error), 0u);
    auto* c = n->GetComponent<Project::Character>();
    ASSERT_NE(c, nullptr);
    for (Platform::Node* mount : {c->LeftWeaponTrans(), c->RightWeaponTrans(), c->BackWeaponTrans(),
                                  c->RightCatchTrans(), c->RightCatchMarkerTrans(), c->ArrowHitTrans()})
      EXPECT_NE(mount, nullptr);
    // The path is exact, and the ragdoll test looks the head up the same way: a renamed or
    // re-parented bone fails both.
    Platform::Node* head = n->Find("Hips/Spine/Head");
    ASSERT_NE(head, nullptr);
    EXPECT_NE(head->GetComponent<Platform::Collider>(), nullptr);
    ASSERT_NE(c->GetAnimator(), nullptr);
    for (const char* trigger : EVERY_TRIGGER) EXPECT_TRUE(c->GetAnimator()->HasTrigger(trigger)) << trigger;
    EXPECT_GE(c->BodyRenderers().size(), 10u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test. A
    // "Boss_" template must answer to Enemy as well as to Boss.
    const bool isEnemy = name.rfind("Enemy_", 0) == 0 || name.rfind("Boss_", 0) == 0;
    EXPECT_EQ(n->GetComponent<Project::Enemy>() != nullptr, isEnemy);
    EXPECT_EQ(n->GetComponent<Project::Boss>() != nullptr, name.rfind("Boss_", 0) == 0);
    // Bosses are enemies too but are left out of the naming rule. For the others the weapon id is
    // padded to three digits: weapon 2 belongs to "Enemy_002".
    if (auto* e = n->GetComponent<Project::Enemy>(); e && name.rfind("Enemy_", 0) == 0) {
      EXPECT_EQ(name, fmt::format("Enemy_{:03}", e->WeaponId())) << "an enemy template is named by its weapon";
    }
    Platform::DestroyImmediate(n);
  }
}

TEST_F(ShippedCharactersTest, AnimatedLimbsCarryTheirBodiesWithThem) {
  // A hit is a contact with a limb's body: the bodies must be where the animation puts the limbs.
  Platform::Node* n = Platform::Templates::Instantiate("Ingame/Characters/Enemy_002");
  ASSERT_NE(n, nullptr);
  auto* c = n->GetComponent<Project::Character>();
  c->Initialize();
  // Kinematic bodies are not moved by gravity or contacts, so whatever moves them here has to come
  // from the animated limbs.
  c->SetKinematic(true);
  c->PlayWalkingMotion();
  RunFrames(20);
  for (const auto& body : c->Rigidbodies())
    EXPECT_LT(glm::distance(body->Position(), body->GetNode()->Position()), 1e-3f) << body->GetNode()->Name();
  // Half a stride later the knee has swung, and its body with it.
  Platform::Node* knee = n->Find("Hips/RightUpLeg/RightLeg");
  // A copy of the position, not a view of it, so it still holds the old place after the next 30
  // frames.
  const glm::vec3 before = knee->GetComponent<Platform::Rigidbody>()->Position();
  RunFrames(30);
  // Needed beside the loop above, which a character standing motionless would pass as well.
  EXPECT_GT(glm::distance(knee->GetComponent<Platform::Rigidbody>()->Position(), before), 0.1f);
}

TEST_F(ShippedCharactersTest, AnArchersBowLetsGoOnItsAnimationsShootEvent) {
  Project::FirebaseController::SetRemoteConfigDefaultValues(Project::RemoteConfigSetting::DEFAULT_KEY_VALUES);
  Platform::Node* stage = Platform::Node::Create("Stage");
  Platform::Node* cameraNode = Platform::Node::Create("Camera", stage);
  // Ten units out along z and turned half round, the camera looks back towards the origin.
  cameraNode->SetPosition({0, 1.5f, 10});
  cameraNode->SetEulerAngles({0, 180, 0});
  auto* camera = cameraNode->AddComponent<Platform::Camera>();
  auto* player = Platform::Node::Create("Player", stage)->AddComponent<Project::Player>();
  Platform::Node* n = Platform::Templates::Instantiate("Ingame/Characters/Enemy_001", stage);
  ASSERT_NE(n, nullptr);
  auto* enemy = n->GetComponent<Project::Enemy>();
  Project::CommonData commonData;
  enemy->Initialize(camera, player, &commonData);
  RunFrames(5);
  int shots = 0;
  int frames = 0;
  enemy->PlayWeaponShootMotion(true, nullptr, nullptr, [&](Project::Enemy*) { ++shots; });
  // Stops at the first shot, or after 120 frames (two seconds), so a missing event fails the count
  // below instead of hanging the test.
  while (shots == 0 && frames < 120) {
    RunFrames(1);
    ++frames;
  }
  // At 60 frames a second 0.6 s is 36 frames; the tolerance of 0.1 s accepts about 30 to 42.
  EXPECT_EQ(shots, 1);
  // The event sits at 0.6 s of the draw.
  EXPECT_NEAR(static_cast<float>(frames) / 60.0f, 0.6f, 0.1f);
  ASSERT_EQ(enemy->ShotWeapons().size(), 1u);
  EXPECT_EQ(enemy->GetCharacter()->EquippedRightWeapon(), nullptr) << "the arrow left the hand";
  // 40 frames are about 0.67 s, enough to be past the half second the new arrow takes.
  RunFrames(40);
  EXPECT_NE(enemy->GetCharacter()->EquippedRightWeapon(), nullptr) << "a new arrow 0.5 s later";
}

TEST_F(ShippedCharactersTest, EveryRagdollLandsOnTheGroundInOnePiece) {
  // The box is one unit high and centred at -0.5, which puts its top at y = 0. The height limits
  // below are measured from there.
  Platform::Node* ground = Platform::Node::Create("Ground");
  ground->AddComponent<Platform::BoxCollider>()->SetSize({40, 1, 40});
  ground->SetPosition({0, -0.5f, 0});
  for (const std::string& name : CharacterTemplates()) {
    SCOPED_TRACE(name);
    Platform::Node* n = Platform::Templates::Instantiate("Ingame/Characters/" + name);
    ASSERT_NE(n, nullptr);
    auto* c = n->GetComponent<Project::Character>();
    c->Initialize();
    c->SetKinematic(true);
    RunFrames(3);
    // Templates may differ in size, so the limits on lying height, neck stretch and distance
    // travelled grow with the scale: at 1.5 the head may lie up to 0.9 high.
    const float scale = n->LocalScale().y;
    // Both rest positions must be taken before the change to a ragdoll, while the pose is still
    // the animated one; they are the measure for the stretch and the knock-back.
    const glm::vec3 restHead = n->Find("Hips/Spine/Head")->Position();
    const glm::vec3 restHips = n->Find("Hips")->Position();
    c->ChangeToRagdoll();
    // Beaten by a lethal hit with no limb struck: the impulse the game gives every limb.
    c->AddForce(Project::IngameRule::COUNTER_BEAT_IMPULSE_FORCE, Platform::ForceMode::Impulse, true);
    // Three seconds to fall and settle before the pose is judged.
    RunFrames(180);
    EXPECT_EQ(c->Rigidbodies().size(), 11u);
    const glm::vec3 head = n->Find("Hips/Spine/Head")->Position();
    const glm::vec3 hips = n->Find("Hips")->Position();
    EXPECT_GT(head.y, -0.05f) << "the head went through the ground";
    EXPECT_GT(hips.y, -0.05f);
    EXPECT_LT(head.y, 0.6f * scale) << "the body should lie down";
    EXPECT_NEAR(glm::distance(head, hips), glm::distance(restHead, restHips), 0.15f * scale)
        << "the head came away from the hips";
    // Knocked back, not out of the stage.
    EXPECT_LT(glm::distance(hips * glm::vec3(1, 0, 1), restHips * glm::vec3(1, 0, 1)), 3.0f * scale);
    // Head and hips alone could pass with an arm or a leg sunk into the ground.
    for (const auto& body : c->Rigidbodies())
      EXPECT_GT(body->GetNode()->Position().y, -0.1f) << body->GetNode()->Name();
    // Lying there, every limb comes to rest and sleeps: a beaten enemy costs nothing for the rest of
    // the section.
    RunFrames(240);
    for (const auto& body : c->Rigidbodies()) EXPECT_TRUE(body->IsSleeping()) << body->GetNode()->Name();
    // Removed at once, so the next character falls on bare ground and not on this one.
    Platform::DestroyImmediate(n);
  }
}

}  // namespace
