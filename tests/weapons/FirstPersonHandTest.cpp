// The first-person hand: which templates it builds and where it puts them, the order of its child
// search, the weapons it holds, the grip and throw routines and their callbacks, the trigger it hands
// its animator, and what it does with ids and models it cannot use.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/animation/Animator.h"
#include "platform/templates/Templates.h"
#include "support/GameFixture.h"
#include "support/TempAssets.h"
#include "weapons/FirstPersonHand.h"
#include "weapons/WeaponBase.h"
#include "weapons/WeaponId.h"

namespace {

using Platform::Node;
using Project::FirstPersonHand;
using Project::WeaponId;

// A weapon whose every action is empty, so a test can hand it to the hand and look only at its id,
// its node and where that node hangs.
class HeldWeapon : public Project::WeaponBase {
 public:
  // The id is written straight into the base's field, because no factory takes part here;
  // GetWeaponIds is later compared with these numbers.
  explicit HeldWeapon(int weaponId) { _weaponId = weaponId; }
  void Shoot(Project::WeaponUsage, const glm::vec3&, float, float, float, Project::StageMeshEventCallback) override {}
  void CancelShoot(bool, bool, bool) override {}
  void BlowOff(const glm::vec3&) override {}
  void SetTimeScale(float) override {}
  void ShowMesh() override {}
  void HideMesh() override {}
};

// A hand template with a mount and a forearm where the game expects them; missing names the one part
// left out.
std::string HandJson(const std::string& name, const std::string& missing = "") {
  // An empty mount leaves "children": [] under RightHand, which is still valid JSON.
  const std::string mount = missing == "weapon_001" ? "" : R"({"name": "weapon_001"})";
  // The forearm is renamed rather than dropped, so RightHand and the mount below it still exist
  // and a test sees one fault at a time.
  const std::string arm = missing == "RightForeArm" ? "Arm" : "RightForeArm";
  // Throw is longer than the wait before its release: the callback comes before 0.467 s of a 0.6 s
  // clip, so the clip is still running when the weapon leaves the hand.
  return R"({"name": ")" + name + R"(", "components": [{"type": "Animator", "clips": [
             {"name": "Idle", "loop": true, "length": 1}, {"name": "Grip", "length": 0.1},
             {"name": "Throw", "length": 0.6}]}],
           "children": [{"name": ")" +
         arm + R"(", "children": [{"name": "RightHand", "children": [)" + mount + "]}]}]}";
}

class FirstPersonHandTest : public TestSupport::GameFixture {
 protected:
  // Builds Hands > RightFPHand > HandMesh and writes the templates first, so that they are there
  // when a test calls Initialize.
  FirstPersonHandTest() {
    // The root's name differs from its path on purpose: finding "Twelve" proves that this very
    // template was built for id 12, padded to three digits.
    _assets.Write("Ingame/Hands/hand_012", HandJson("Twelve"));
    _assets.Write("Ingame/Bracelet/bracelet_003", R"({"name": "Three"})");
    _assets.Write("Ingame/Hands/hand_901", HandJson("NoMount", "weapon_001"));
    _assets.Write("Ingame/Hands/hand_902", HandJson("NoForeArm", "RightForeArm"));
    // The extra node above the hand lets a test hide the hand through its parent.
    Node* hands = Node::Create("Hands");
    Node* node = Node::Create("RightFPHand", hands);
    // Neither position nor rotation is zero, so a ResetTransform that merely cleared them would
    // fail its test.
    node->SetLocalPosition({0.3f, -0.2f, 1.0f});
    node->SetLocalEulerAngles({0, 10, 0});
    _meshParent = Node::Create("HandMesh", node);
    _hand = node->AddComponent<FirstPersonHand>();
    // The component is added in code, so the mesh parent has to be given by hand; the scene test
    // covers the route through JSON.
    _hand->SetHandMeshParent(_meshParent);
  }
  // The weapon starts on a node of its own outside the hand, so any later parent inside the hand
  // is the work of the grip.
  HeldWeapon* NewWeapon(int weaponId) {
    return Node::Create("Weapon_" + std::to_string(weaponId))->AddComponent<HeldWeapon>(weaponId);
  }

  TestSupport::TempAssets _assets;
  Node* _meshParent = nullptr;
  FirstPersonHand* _hand = nullptr;
};

TEST(FirstPersonHandSearch, EachLevelIsSearchedWholeBeforeGoingDownIntoItsFirstChild) {
  // The search is static and needs no hand, so this test runs on a bare engine instead of the
  // fixture; the engine must outlive the nodes made below.
  Platform::Engine engine{Platform::EngineConfig{}};
  struct Case {
    const char* what;
    // A null result means that the search must find nothing.
    std::function<Node*(Node* root)> build;  // returns the node the search must find
    const char* name;
  };
  const Case cases[] = {
      {"a later direct child beats a grandchild under the first child",
       [](Node* root) {
         // Children are searched in the order they are made. Here A, B and weapon_001 are compared
         // first and the third matches, so the node of the same name under A is not reached.
         Node::Create("weapon_001", Node::Create("A", root));
         Node::Create("B", root);
         return Node::Create("weapon_001", root);
       },
       "weapon_001"},
      {"not breadth first: the first child's whole subtree comes before the second child's children",
       [](Node* root) {
         // Root's children A and B do not match, so the search goes down into A, then into A1, and
         // finds the Target three levels down. A breadth-first search would have returned the
         // shallower one under B.
         Node* deep = Node::Create("Target", Node::Create("A1", Node::Create("A", root)));
         Node::Create("Target", Node::Create("B", root));
         return deep;
       },
       "Target"},
      {"the node searched from never matches itself", [](Node* root) { return root->SetName("Root"), nullptr; },
       "Root"},
      {"names match exactly and with case", [](Node* root) { return Node::Create("weapon_001", root), nullptr; },
       "Weapon_001"},
  };
  for (const Case& c : cases) {
    Node* root = Node::Create("Root");
    // The tree must be built before the search runs, and a new root for each case keeps earlier
    // trees out of the result.
    const Node* expected = c.build(root);
    // Compares pointers, not names, since two nodes in one tree can share the name.
    EXPECT_EQ(FirstPersonHand::FindChildRecursively(root, c.name), expected) << c.what;
  }
  // A null root is accepted and finds nothing.
  EXPECT_EQ(FirstPersonHand::FindChildRecursively(nullptr, "weapon_001"), nullptr);
}

TEST_F(FirstPersonHandTest, BuildsTheChosenHandAndBraceletAtTheirPlaces) {
  _hand->Initialize(12, 3);
  Node* hand = _hand->HandObj();
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->Name(), "Twelve") << "hand 12 is the template hand_012";
  EXPECT_EQ(hand->Parent(), _meshParent);
  EXPECT_EQ(hand->LocalPosition(), glm::vec3(0.0f));
  // The identity rotation, with w first.
  EXPECT_EQ(hand->LocalRotation(), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(_hand->GetAnimator(), hand->GetComponent<Platform::Animator>());
  // The mount is checked by its full path, so a node of that name elsewhere in the model would not
  // pass.
  EXPECT_EQ(_hand->WeaponTrans(), hand->Find("RightForeArm/RightHand/weapon_001"));

  Node* bracelet = _hand->BraceletObj();
  ASSERT_NE(bracelet, nullptr);
  EXPECT_EQ(bracelet->Name(), "Three") << "bracelet 3 is the template bracelet_003";
  EXPECT_EQ(bracelet->Parent(), hand->Find("RightForeArm"));
  EXPECT_EQ(bracelet->LocalPosition(), glm::vec3(0.0f));
  // Measures the angle between the two rotations instead of comparing components, because q and -q
  // are the same rotation and rounding differs.
  EXPECT_NEAR(Platform::Math::Angle(bracelet->LocalRotation(), Platform::Math::Euler(0, 0.8f, -83.5f)), 0.0f, 0.01f);

  // Another choice replaces both; the old ones leave the screen at once and the world at the frame's end.
  _hand->ChangeHand(1, 1);
  EXPECT_FALSE(hand->ActiveSelf());
  EXPECT_FALSE(bracelet->ActiveSelf());
  // The references are taken while the nodes still exist; after the frame the raw pointers would
  // dangle, whereas these turn false.
  Platform::Ref<Node> oldHand(hand), oldBracelet(bracelet);
  RunFrames(1);
  EXPECT_FALSE(oldHand);
  EXPECT_FALSE(oldBracelet);
  // Exactly one child shows that the old model was taken away and not just hidden beside the new
  // one.
  ASSERT_EQ(_meshParent->ChildCount(), 1u);
  EXPECT_EQ(_meshParent->GetChild(0)->Name(), "hand_001");
  EXPECT_EQ(_hand->BraceletObj()->Name(), "bracelet_001");
}

TEST_F(FirstPersonHandTest, ThreeCatchesAreHeldInCatchOrderUntilRemoved) {
  _hand->Initialize(12, 3);
  const int ids[] = {WeaponId::AXE, WeaponId::ARROW_AND_BOW, WeaponId::SHIELD};
  std::vector<HeldWeapon*> weapons;
  int gripped = 0;
  for (int id : ids) {
    weapons.push_back(NewWeapon(id));
    _hand->PlayGripAnimation(weapons.back(), [&] { ++gripped; });
    EXPECT_EQ(weapons.back()->GetNode()->Parent(), _hand->WeaponTrans()) << "in the hand at once";
    // One frame is 1/60 s, shorter than the 0.05 s a grip waits before calling back, so the next
    // catch always arrives during the wait.
    RunFrames(1);
  }
  EXPECT_EQ(_hand->GetWeaponIds(), (std::vector<int>{WeaponId::AXE, WeaponId::ARROW_AND_BOW, WeaponId::SHIELD}));
  EXPECT_EQ(_hand->CountWeapons(), 3);
  ASSERT_EQ(_hand->Weapons().size(), 3u);
  EXPECT_EQ(_hand->Weapons()[1].Get(), weapons[1]);
  EXPECT_EQ(gripped, 0) << "each new grip cuts off the wait of the one before";
  // With the frame run in the loop this makes five frames, 0.083 s after the last grip and past
  // its 0.05 s.
  RunFrames(4);
  EXPECT_EQ(gripped, 1) << "the last grip calls back 0.05 s on";

  // A held weapon destroyed by something else is no longer counted.
  Platform::Destroy(weapons[0]->GetNode());
  // Destroy takes effect at the end of the frame, so the count is read only after one has run.
  RunFrames(1);
  EXPECT_EQ(_hand->GetWeaponIds(), (std::vector<int>{WeaponId::ARROW_AND_BOW, WeaponId::SHIELD}));

  _hand->RemoveWeapons();
  EXPECT_EQ(_hand->CountWeapons(), 0);
  EXPECT_TRUE(_hand->GetWeaponIds().empty());
  // The weapon still exists at this point, although the hand has already let go of it; the frame
  // below is what destroys it.
  Platform::Ref<HeldWeapon> last(weapons[2]);
  RunFrames(1);
  EXPECT_FALSE(last) << "removed weapons are destroyed";
  _hand->RemoveWeapons();  // nothing held: nothing happens
}

// Held a hand's breadth from the eye, a weapon authored for the distance drew as a black blot: a
// caught weapon takes the hand's thin outline and half its own colour, and one already finer keeps it.
TEST_F(FirstPersonHandTest, ACaughtWeaponIsOutlinedAndLitForTheHandNotTheDistance) {
  _hand->Initialize(12, 3);
  HeldWeapon* weapon = NewWeapon(WeaponId::AXE);
  // Each part is a child of the weapon's node, so the grip has to reach renderers below the root.
  // The values must be set before the grip, which is what changes them.
  auto addPart = [&](const char* name, float outline, float emission) {
    auto* renderer = Node::Create(name, weapon->GetNode())->AddComponent<Platform::MeshRenderer>();
    renderer->GetMaterial()->SetFloat(Platform::Material::OUTLINE_WIDTH, outline);
    renderer->GetMaterial()->SetFloat(Platform::Material::EMISSION, emission);
    return renderer;
  };
  // Thicker and darker than the hand's limits, so both values must change.
  Platform::MeshRenderer* blade = addPart("Blade", 0.02f, 0.0f);
  // Already thinner and brighter than the limits, so both must stay. Together the two parts show
  // that the outline is only ever lowered and the emission only ever raised.
  Platform::MeshRenderer* fine = addPart("Fine", 0.001f, 0.9f);
  // No frame runs before the checks: the materials are changed within this call. The callback may
  // be left out.
  _hand->PlayGripAnimation(weapon);
  EXPECT_FLOAT_EQ(blade->GetMaterial()->GetFloat(Platform::Material::OUTLINE_WIDTH),
                  FirstPersonHand::HELD_WEAPON_OUTLINE_WIDTH);
  EXPECT_FLOAT_EQ(blade->GetMaterial()->GetFloat(Platform::Material::EMISSION), FirstPersonHand::HELD_WEAPON_EMISSION);
  EXPECT_FLOAT_EQ(fine->GetMaterial()->GetFloat(Platform::Material::OUTLINE_WIDTH), 0.001f);
  EXPECT_FLOAT_EQ(fine->GetMaterial()->GetFloat(Platform::Material::EMISSION), 0.9f);
}

TEST_F(FirstPersonHandTest, TheThrowReleasesAtItsTimeUnlessAGripCutsItOff) {
  _hand->Initialize(12, 3);
  int thrown = 0;
  _hand->PlayThrowAnimation([&] { ++thrown; });
  EXPECT_TRUE(_hand->IsThrowing());
  // At 60 frames a second, 26 frames fall short of the release and 28 are past it, which pins it
  // between 0.433 and 0.467 s.
  RunFrames(26);  // 0.433 s
  EXPECT_EQ(thrown, 0);
  EXPECT_TRUE(_hand->IsThrowing());
  RunFrames(2);  // 0.467 s
  EXPECT_EQ(thrown, 1);
  EXPECT_FALSE(_hand->IsThrowing());

  // A grip during the throw ends it: no release, and the hand is free to follow the finger again.
  _hand->PlayThrowAnimation([&] { ++thrown; });
  // Ten frames are 0.167 s, well before the release, so the grip meets a throw still waiting.
  RunFrames(10);
  int gripped = 0;
  _hand->PlayGripAnimation(NewWeapon(WeaponId::SWORD), [&] { ++gripped; });
  EXPECT_FALSE(_hand->IsThrowing());
  // A full second, long enough for the cancelled throw to have called back if its routine were
  // still alive.
  RunFrames(60);
  EXPECT_EQ(thrown, 1) << "the cut-off throw never calls back";
  EXPECT_EQ(gripped, 1);
}

TEST_F(FirstPersonHandTest, TriggersOfOneFrameReachTheAnimatorAsTheLastOne) {
  _hand->Initialize(12, 3);
  Platform::Animator* animator = _hand->GetAnimator();
  // Lets the animator run once before the triggers, so that the state read later comes from them.
  RunFrames(1);
  _hand->PlayGripAnimation(NewWeapon(WeaponId::AXE));
  _hand->PlayThrowAnimation();
  // The hand keeps a single pending trigger: the throw has overwritten the grip before the
  // animator saw either.
  EXPECT_EQ(_hand->NextAnimatorTrigger(), "Throw");
  RunFrames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Throw");
  // The trigger is cleared once handed over, so it cannot fire again on the next frame.
  EXPECT_EQ(_hand->NextAnimatorTrigger(), "");

  // The same pair in reverse order, to show that the later call wins and not that Throw outranks
  // Grip.
  _hand->PlayThrowAnimation();
  _hand->PlayGripAnimation(NewWeapon(WeaponId::AXE));
  RunFrames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Grip");
}

TEST_F(FirstPersonHandTest, TheInGameSceneAuthorsWhereTheModelGoes) {
  // The field holds a path that starts at the component's own node; HandMesh sits two levels down
  // so that the whole path has to be followed.
  Node* node = Platform::Templates::InstantiateJson(nlohmann::json::parse(R"({"name": "RightFPHand",
      "components": [{"type": "FirstPersonHand", "_handMeshParent": "Offset/HandMesh"}],
      "children": [{"name": "Offset", "children": [{"name": "HandMesh"}]}]})"),
                                                    "Test/Hands");
  ASSERT_NE(node, nullptr);
  auto* hand = node->GetComponent<FirstPersonHand>();
  ASSERT_NE(hand, nullptr);
  hand->Initialize(1, 1);
  ASSERT_NE(hand->HandObj(), nullptr);
  EXPECT_EQ(hand->HandObj()->Parent(), node->Find("Offset/HandMesh"));
}

TEST_F(FirstPersonHandTest, ResetTransformReturnsToWhereInitializeFoundTheHand) {
  Node* node = _hand->GetNode();
  // Read before Initialize, which is the moment the hand remembers its place.
  const glm::vec3 position = node->LocalPosition();
  const glm::quat rotation = node->LocalRotation();
  _hand->Initialize(1, 1);
  node->SetLocalPosition({-1, 2, 3});
  node->SetLocalEulerAngles({40, 0, 0});
  _hand->ResetTransform();
  // The stored position comes back unchanged, so it is compared exactly; the rotation is compared
  // by angle with a small tolerance.
  EXPECT_EQ(node->LocalPosition(), position);
  EXPECT_NEAR(Platform::Math::Angle(node->LocalRotation(), rotation), 0.0f, 0.01f);
}

TEST_F(FirstPersonHandTest, AnIdWithoutATemplateIsOneWarningAndTheHandGoesOnWithout) {
  const struct {
    // The ids lie on both sides of the valid range. The sign counts towards the three digits, so
    // -4 becomes "-04".
    int handId, braceletId;
    const char* path;  // named by the warning
    bool handBuilt;
  } cases[] = {
      {0, 1, "Ingame/Hands/hand_000", false},       {13, 1, "Ingame/Hands/hand_013", false},
      {-4, 1, "Ingame/Hands/hand_-04", false},      {1, 11, "Ingame/Bracelet/bracelet_011", true},
      {1, 0, "Ingame/Bracelet/bracelet_000", true},
  };
  // The same hand component goes through every case, so each Initialize must also cope with what
  // the one before left behind.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Platform::Log::Capture capture;
    _hand->Initialize(c.handId, c.braceletId);
    // One warning in total: a hand that was not built must not add complaints about its mount, its
    // forearm or the bracelet.
    EXPECT_EQ(capture.Count(Platform::Log::Level::Warning), 1u);
    EXPECT_EQ(capture.Count(Platform::Log::Level::Error), 0u);
    EXPECT_TRUE(capture.Contains(Platform::Log::Level::Warning, c.path));
    EXPECT_EQ(_hand->HandObj() != nullptr, c.handBuilt);
    // With no hand there is no bracelet either, even where the bracelet's id, 1, is a usable one.
    EXPECT_EQ(_hand->BraceletObj(), nullptr);
    // Everything goes on working without the missing part.
    HeldWeapon* weapon = NewWeapon(WeaponId::AXE);
    _hand->PlayGripAnimation(weapon);
    // Asks only that the weapon is somewhere below the hand, because the exact parent depends on
    // whether a model with a mount was built.
    EXPECT_TRUE(weapon->GetNode()->IsChildOf(_hand->GetNode()));
    int thrown = 0;
    _hand->PlayThrowAnimation([&] { ++thrown; });
    // Half a second, past the release time, even when there is no model to animate.
    RunFrames(30);
    EXPECT_EQ(thrown, 1);
    EXPECT_EQ(_hand->GetWeaponIds(), std::vector<int>{WeaponId::AXE});
    _hand->RemoveWeapons();
    _hand->ResetTransform();
    // Lets the removed weapon be destroyed before the next case begins.
    RunFrames(1);
  }
}

TEST_F(FirstPersonHandTest, AModelWithoutItsMountOrForearmIsOneWarningEach) {
  {
    Platform::Log::Capture capture;
    // This model has its forearm, so the bracelet is still built and the mount is the one thing to
    // warn about.
    _hand->Initialize(901, 1);
    EXPECT_EQ(capture.Count(Platform::Log::Level::Warning), 1u);
    EXPECT_TRUE(capture.Contains(Platform::Log::Level::Warning, "weapon_001"));
    EXPECT_EQ(_hand->WeaponTrans(), nullptr);
    ASSERT_NE(_hand->BraceletObj(), nullptr);
    HeldWeapon* weapon = NewWeapon(WeaponId::SPEAR);
    _hand->PlayGripAnimation(weapon);
    EXPECT_EQ(weapon->GetNode()->Parent(), _hand->GetNode()) << "held at the hand's own origin";
    EXPECT_EQ(weapon->GetNode()->LocalPosition(), glm::vec3(0.0f));
  }
  {
    Platform::Log::Capture capture;
    // The capture above has ended with its block, so this count starts from zero.
    _hand->ChangeHand(902, 1);
    EXPECT_EQ(capture.Count(Platform::Log::Level::Warning), 1u);
    EXPECT_TRUE(capture.Contains(Platform::Log::Level::Warning, "RightForeArm"));
    ASSERT_NE(_hand->BraceletObj(), nullptr);
    EXPECT_EQ(_hand->BraceletObj()->Parent(), nullptr) << "the bracelet goes to the scene root";
    // The mount is found although the node above it has another name, so finding it does not
    // depend on the forearm.
    EXPECT_NE(_hand->WeaponTrans(), nullptr);
  }
}

TEST_F(FirstPersonHandTest, AHiddenHandCannotPlayAThrowSoItReleasesAtOnce) {
  _hand->Initialize(12, 3);
  int thrown = 0;
  _hand->PlayThrowAnimation([&] { ++thrown; });
  RunFrames(5);
  // Hiding the hands ends the throw routine; the hand must not stay "throwing" for ever.
  _hand->GetNode()->Parent()->SetActive(false);
  EXPECT_FALSE(_hand->IsThrowing());
  {
    Platform::Log::Capture capture;
    // The callback runs inside this call: no frame passes before the count is checked. Without it,
    // a caller waiting for the release would wait for ever.
    _hand->PlayThrowAnimation([&] { ++thrown; });
    EXPECT_EQ(capture.Count(Platform::Log::Level::Warning), 1u);
  }
  EXPECT_EQ(thrown, 1) << "the throw asked of the hidden hand, not the one cut off by hiding";
  EXPECT_FALSE(_hand->IsThrowing());
}

}  // namespace
