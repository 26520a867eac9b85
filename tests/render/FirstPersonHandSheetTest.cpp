// The shop's hands as the player sees them: each hand template built by the hand component, wearing a
// bracelet template, shot from the game camera's place as one phone screen, and the twelve screens
// tiled into one labelled contact sheet. A second sheet follows one hand through its throw and shows
// a grip closing round a held stick. Both are kept as artefacts for a person to judge the looks; the
// test checks that the palm and the bracelet draw, that the forearm reaches in from beyond the lower
// right edge, and that the hand stays on the screen.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/app/ScreenshotFile.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Models.h"
#include "platform/render/Primitives.h"
#include "platform/render/animation/Animator.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/RenderScene.h"
#include "support/Screenshot.h"
#include "support/WindowFixture.h"
#include "weapons/FirstPersonHand.h"
#include "weapons/WeaponBase.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponId.h"

namespace {

using Platform::Node;
using Project::FirstPersonHand;
using TestSupport::Picture;

// One phone screen, 9:16.
constexpr int WIDTH = 324, HEIGHT = 576, COLUMNS = 4;
const Platform::Color SKY{0.47f, 0.76f, 0.98f, 1.0f};
const Platform::Color GROUND{0.55f, 0.82f, 0.42f, 1.0f};
// Where the hand rests on the screen (a fraction of it) and how far ahead: the catch drag keeps the
// hand one unit in front of the camera under the marker.
const glm::vec2 REST_ON_SCREEN{0.6f, 0.32f};
constexpr float HAND_DEPTH = 1.0f;

bool IsBackground(const glm::vec3& c) {
  return glm::length(c - glm::vec3(SKY)) < 0.06f || glm::length(c - glm::vec3(GROUND)) < 0.1f;
}

// The names of a shipped table, by id (its "name" column is the last).
std::vector<std::string> TableNames(const std::string& table) {
  std::ifstream in(std::filesystem::path(CT_TEST_SOURCE_DIR) / "assets/Common/Data" / table / (table + ".csv"));
  std::vector<std::string> names;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line))
    if (!line.empty()) names.push_back(line.substr(line.rfind(',') + 1));
  return names;
}

// Frames of one size tiled left to right, top to bottom.
class Sheet {
 public:
  explicit Sheet(int columns, int count)
      : _columns(columns),
        _w(columns * WIDTH),
        _h((count + columns - 1) / columns * HEIGHT),
        _rgba(static_cast<size_t>(_w) * _h * 4, 0) {}
  void Put(const Picture& frame, int index) {
    const int x0 = index % _columns * WIDTH, y0 = index / _columns * HEIGHT;
    for (int y = 0; y < HEIGHT; ++y)  // both top row first
      std::memcpy(&_rgba[(static_cast<size_t>(y0 + y) * _w + x0) * 4],
                  frame.pixels.get() + static_cast<size_t>(y) * WIDTH * 4, WIDTH * 4);
  }
  bool Write(const std::string& path) const { return Platform::ScreenshotFile::WritePng(path, _w, _h, _rgba.data()); }

 private:
  int _columns, _w, _h;
  std::vector<unsigned char> _rgba;
};

class FirstPersonHandSheet : public TestSupport::WindowFixture {
 protected:
  FirstPersonHandSheet() : WindowFixture(WIDTH, HEIGHT) {}
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped()) return;

    // The game camera's height and tilt, the ground below, and the hands node under the camera.
    _camera = TestSupport::AddMainCamera({0, 1.6f, 0}, {8, 0, 0}, SKY);
    _camera->SetFieldOfView(60);
    _camera->SetClipPlanes(0.05f, 200.0f);
    TestSupport::AddSun({50, -30, 0});
    Node* ground = Node::Create("Ground");
    ground->SetLocalScale({40, 1, 40});
    auto* groundRenderer = ground->AddComponent<Platform::MeshRenderer>();
    groundRenderer->SetMesh(Platform::Primitives::Get(Platform::PrimitiveType::Plane));
    groundRenderer->GetMaterial()->SetColor(Platform::Material::COLOR, GROUND);

    Node* handNode = Node::Create("RightHand", Node::Create("Hands", _camera->GetNode()));
    handNode->SetLocalPosition(_camera->GetNode()->InverseTransformPoint(
        _camera->ScreenToWorldPoint({REST_ON_SCREEN.x * WIDTH, REST_ON_SCREEN.y * HEIGHT, HAND_DEPTH})));
    Node* meshParent = Node::Create("HandMesh", handNode);
    _hand = handNode->AddComponent<FirstPersonHand>();
    _hand->SetHandMeshParent(meshParent);

    _canvas = Node::Create("Canvas");
    _canvas->AddComponent<Platform::UI::Canvas>();
    Node* n = Node::Create("Label", _canvas);
    auto* rect = n->AddComponent<Platform::UI::RectTransform>();
    rect->SetAnchors({0, 0.8f}, {1, 1});
    rect->SetSizeDelta({-40, -30});
    _label = n->AddComponent<Platform::UI::Text>();
    _label->SetFontSize(64);
    _label->SetAlignment(Platform::UI::TextAnchor::UpperCenter);
    _label->SetOutline(true, {0, 0, 0, 1}, 5);

    _artefacts = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
    std::filesystem::create_directories(_artefacts);
    // One scratch file per test: ctest runs the tests of this sheet side by side.
    _scratch =
        _artefacts / fmt::format("hand_frame_{}.png", ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    WindowFixture::TearDown();
    // Only the sheets are kept; the single screens they were tiled from are scratch.
    std::error_code ec;
    if (!_scratch.empty()) std::filesystem::remove(_scratch, ec);
  }

  Picture Shoot(const std::string& label) {
    _label->SetText(label);
    _engine->RunFrame();
    return TestSupport::Shoot(*_engine, _scratch.string());
  }
  glm::vec3 OnScreen(const Node* node, const glm::vec3& local = {0, 0, 0}) const {
    return _camera->WorldToScreenPoint(node->TransformPoint(local));
  }
  // The animator stepped by hand, so each frame shows the pose of an exact moment.
  Platform::Animator* HeldAnimator() const {
    Platform::Animator* animator = _hand->GetAnimator();
    animator->SetEnabled(false);
    return animator;
  }

  Platform::Camera* _camera = nullptr;
  FirstPersonHand* _hand = nullptr;
  Node* _canvas = nullptr;
  Platform::UI::Text* _label = nullptr;
  std::filesystem::path _artefacts;
  std::filesystem::path _scratch;
};

TEST_F(FirstPersonHandSheet, EveryHandWearsABraceletAndReachesInFromTheLowerRight) {
  const std::vector<std::string> hands = TableNames("HandData"), bracelets = TableNames("BraceletData");
  ASSERT_EQ(hands.size(), 12u);
  ASSERT_EQ(bracelets.size(), 10u);
  Sheet sheet(COLUMNS, static_cast<int>(hands.size()));
  for (size_t i = 0; i < hands.size(); ++i) {
    const int handId = static_cast<int>(i) + 1, braceletId = static_cast<int>(i % bracelets.size()) + 1;
    SCOPED_TRACE(hands[i]);
    _hand->Initialize(handId, braceletId);
    ASSERT_NE(_hand->HandObj(), nullptr);
    ASSERT_NE(_hand->BraceletObj(), nullptr);
    HeldAnimator()->Tick(0.0f);
    const Picture pic = Shoot(fmt::format("{}. {}\n{}", handId, hands[i], bracelets[braceletId - 1]));
    ASSERT_TRUE(pic);
    sheet.Put(pic, static_cast<int>(i));

    const Node* arm = FirstPersonHand::FindChildRecursively(_hand->HandObj(), "RightForeArm");
    const glm::vec3 palm = OnScreen(_hand->WeaponTrans());
    const glm::vec3 band = OnScreen(_hand->BraceletObj()->Find("Unturn/Band"), {0, 0.05f, 0});
    for (const glm::vec3& s : {palm, band}) {
      ASSERT_TRUE(s.x >= 0 && s.x < WIDTH && s.y >= 0 && s.y < HEIGHT) << s.x << ", " << s.y;
      EXPECT_FALSE(IsBackground(pic.At(s))) << "nothing drawn at " << s.x << ", " << s.y;
    }
    const glm::vec3 elbow = OnScreen(arm);
    EXPECT_TRUE(elbow.x > WIDTH || elbow.y < 0) << "the elbow shows at " << elbow.x << ", " << elbow.y;
    const glm::vec3 fingertip = OnScreen(_hand->HandObj()->Find("HandModel/RightForeArm/RightHand/Middle1/Middle2"));
    EXPECT_TRUE(fingertip.x > 0 && fingertip.x < WIDTH && fingertip.y > 0 && fingertip.y < HEIGHT * 0.8f)
        << "the fingers leave the screen or run into the label: " << fingertip.x << ", " << fingertip.y;
  }
  EXPECT_TRUE(sheet.Write((_artefacts / "hands_sheet.png").string()));
}

TEST_F(FirstPersonHandSheet, ThrowAndGripFrames) {
  _hand->Initialize(4, 4);
  ASSERT_NE(_hand->WeaponTrans(), nullptr);
  // A stick in the palm stands for a caught weapon, so the sheet shows the fist closing round it.
  Node* stick = Node::Create("Stick", _hand->WeaponTrans());
  stick->SetLocalEulerAngles({0, 0, 90});
  stick->SetLocalScale({0.025f, 0.16f, 0.025f});
  auto* stickRenderer = stick->AddComponent<Platform::MeshRenderer>();
  stickRenderer->SetMesh(Platform::Primitives::Get(Platform::PrimitiveType::Cylinder));
  stickRenderer->GetMaterial()->SetColor(Platform::Material::COLOR, {0.55f, 0.32f, 0.15f, 1});

  struct Moment {
    const char* state;
    float time;
    const char* label;
  };
  const std::vector<Moment> moments = {
      {"Idle", 0.0f, "idle"},
      {"Grip", 0.14f, "gripped"},
      {"Throw", 0.12f, "throw 0.12 s"},
      {"Throw", 0.24f, "wind 0.24 s"},
      {"Throw", 0.38f, "snap 0.38 s"},
      {"Throw", 0.45f, "release 0.45 s"},
      {"Throw", 0.58f, "follow 0.58 s"},
      {"Throw", 0.9f, "back 0.9 s"},
  };
  Sheet sheet(COLUMNS, static_cast<int>(moments.size()));
  Platform::Animator* animator = HeldAnimator();
  for (size_t i = 0; i < moments.size(); ++i) {
    // The throw starts from the closed fist of a hand holding its catch.
    animator->Play(std::string(moments[i].state) == "Throw" ? "Hold" : "Idle");
    animator->Tick(0.0f);
    animator->Play(moments[i].state);
    animator->Tick(moments[i].time);
    stick->SetActive(std::string(moments[i].state) != "Idle" && moments[i].time < 0.45f);
    const Picture pic = Shoot(moments[i].label);
    ASSERT_TRUE(pic);
    sheet.Put(pic, static_cast<int>(i));
    const glm::vec3 palm = OnScreen(_hand->WeaponTrans());
    EXPECT_TRUE(palm.x > 0 && palm.x < WIDTH && palm.y > 0 && palm.y < HEIGHT) << moments[i].label;
  }
  EXPECT_TRUE(sheet.Write((_artefacts / "hands_throw.png").string()));
}

// Every weapon as the player holds it after a catch: put into the fist by the catch rule, at its
// catch scale, with the hand closed round it.
TEST_F(FirstPersonHandSheet, EveryCaughtWeaponSitsInTheFist) {
  using Project::WeaponId;
  struct Held {
    int id;
    const char* label;
  };
  const std::vector<Held> weapons = {{WeaponId::ARROW_AND_BOW, "arrow"},
                                     {WeaponId::AXE, "axe"},
                                     {WeaponId::DYNAMITE, "dynamite"},
                                     {WeaponId::DYNAMITES, "dynamites"},
                                     {WeaponId::BOMB, "bomb"},
                                     {WeaponId::SWORD, "sword"},
                                     {WeaponId::BOOMERANG, "boomerang"},
                                     {WeaponId::SHIELD, "shield"},
                                     {WeaponId::SHURIKEN, "shuriken"},
                                     {WeaponId::SPEAR, "spear"},
                                     {WeaponId::PIRATES_SWORD, "cutlass"}};
  _hand->Initialize(1, 1);
  ASSERT_NE(_hand->WeaponTrans(), nullptr);
  Sheet sheet(COLUMNS, static_cast<int>(weapons.size()));
  Platform::Animator* animator = HeldAnimator();
  for (size_t i = 0; i < weapons.size(); ++i) {
    SCOPED_TRACE(weapons[i].label);
    Project::WeaponBase* weapon = Project::WeaponFactory::CreateWeapon(weapons[i].id, 1, nullptr, nullptr);
    ASSERT_NE(weapon, nullptr);
    // Caught in flight: it was coming at the camera, from a little in front of the hand.
    Node* node = weapon->GetNode();
    node->SetPosition(_hand->WeaponTrans()->Position() + glm::vec3(0, 0, 1));
    node->LookAt(_camera->GetNode()->Position());
    _hand->PlayGripAnimation(weapon);
    animator->Play("Hold");
    animator->Tick(0.5f);
    const Picture pic = Shoot(weapons[i].label);
    ASSERT_TRUE(pic);
    sheet.Put(pic, static_cast<int>(i));
    const glm::vec3 at = OnScreen(node);
    EXPECT_TRUE(at.x > 0 && at.x < WIDTH && at.y > 0 && at.y < HEIGHT) << at.x << ", " << at.y;
    _hand->RemoveWeapons();
  }
  EXPECT_TRUE(sheet.Write((_artefacts / "hands_holding.png").string()));
}

}  // namespace
