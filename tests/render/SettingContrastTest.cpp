// Every setting keeps its mood but not at the fight's expense: in the first section of a stage of each
// setting (and the late night and the finale), seen through the camera rig behind the player on a
// 540 x 960 screen, each enemy stands out from what lies behind him. The frame is drawn twice, with the
// enemies and without them, and the same pixels of each enemy (his chest and his thigh) are compared:
// their colour difference (CIE 1976 delta E in L*a*b*, which weighs lightness and hue as the eye does)
// and, for the record, the luminance contrast ratio. The median over a section's enemies is printed
// per stage and must reach the floor; the frames are kept as artefacts
// (setting_<setting>_<stage>_540x960.png).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "data/CommonData.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/templates/Templates.h"
#include "stage/Enemy.h"
#include "stage/Player.h"
#include "stage/StageMesh.h"
#include "support/CaseNames.h"
#include "support/IngameRig.h"
#include "support/RenderScene.h"
#include "support/Screenshot.h"
#include "support/WindowFixture.h"
#include "vorn/effects/EffectManager.h"

namespace {

using Platform::Node;

constexpr int WIDTH = 540, HEIGHT = 960;
// Two colours this far apart in L*a*b* tell apart at a glance (2.3 is the smallest difference seen at
// all); the warm shirts on the old, darker sand of the desert were at 21.
constexpr float MIN_DELTA_E = 24.0f;
const TestSupport::IngameRigPose RIG = TestSupport::ReadIngameRig();

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(const glm::vec3& c) { return 0.2126f * Linear(c.x) + 0.7152f * Linear(c.y) + 0.0722f * Linear(c.z); }
glm::vec3 Lab(const glm::vec3& srgb) {
  const glm::vec3 l(Linear(srgb.x), Linear(srgb.y), Linear(srgb.z));
  // XYZ under D65, divided by the white point.
  const glm::vec3 xyz((0.4124f * l.x + 0.3576f * l.y + 0.1805f * l.z) / 0.95047f,
                      0.2126f * l.x + 0.7152f * l.y + 0.0722f * l.z,
                      (0.0193f * l.x + 0.1192f * l.y + 0.9505f * l.z) / 1.08883f);
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  return {116.0f * f(xyz.y) - 16.0f, 500.0f * (f(xyz.x) - f(xyz.y)), 200.0f * (f(xyz.y) - f(xyz.z))};
}
float DeltaE(const glm::vec3& a, const glm::vec3& b) { return glm::length(Lab(a) - Lab(b)); }
float Contrast(const glm::vec3& a, const glm::vec3& b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
glm::vec3 MeanAround(const TestSupport::Picture& pic, const glm::vec3& at) {
  glm::vec3 sum(0.0f);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) sum += pic.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
  return sum / 9.0f;
}

struct SettingCase {
  const char* setting;
  int stage;
  friend void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.setting << " stage " << c.stage; }
};

class SettingContrast : public TestSupport::WindowFixture, public ::testing::WithParamInterface<SettingCase> {
 protected:
  SettingContrast() : WindowFixture(WIDTH, HEIGHT) {}
};

TEST_P(SettingContrast, EveryEnemyStandsOutFromTheGroundBehindHim) {
  const SettingCase& c = GetParam();
  TestSupport::AddSun();
  auto* camera = TestSupport::AddMainCamera({0, 0, 0}, {0, 0, 0}, {0, 0, 0, 1});
  camera->SetFieldOfView(60.0f);
  Node* managers = Node::Create("Managers");
  Node::Create("EffectManager", managers)->AddComponent<Vorn::EffectManager>()->Initialize();
  auto* player = Node::Create("Player")->AddComponent<Project::Player>();
  Project::CommonData commonData;

  Node* stage = Platform::Templates::Instantiate(fmt::format("Ingame/StageMesh/StageMesh_{:03}", c.stage));
  ASSERT_NE(stage, nullptr);
  auto* mesh = stage->GetComponent<Project::StageMesh>();
  ASSERT_NE(mesh, nullptr);
  mesh->Initialize(player, camera, nullptr, &commonData);
  mesh->AppearSectionObjects(1, false);
  const Node* place = mesh->GetSectionData(1)->PlayerTrans();
  ASSERT_NE(place, nullptr);
  player->GetNode()->SetPosition(place->Position());
  camera->GetNode()->SetPosition(place->Position() + RIG.offset);
  camera->GetNode()->SetRotation(place->Rotation() * glm::quat(glm::radians(glm::vec3(RIG.pitchDeg, 0, 0))));
  _engine->RunFrame();

  const std::filesystem::path artefacts = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
  std::filesystem::create_directories(artefacts);
  const TestSupport::Picture with = TestSupport::Shoot(
      *_engine, (artefacts / fmt::format("setting_{}_{:03}_540x960.png", c.setting, c.stage)).string());
  ASSERT_TRUE(with);
  std::vector<Project::Enemy*> enemies;
  for (const auto& ref : mesh->AllEnemies())
    if (ref.Get() && ref->SectionId() == 1 && !ref->HasParentComponent()) enemies.push_back(ref.Get());
  ASSERT_FALSE(enemies.empty());
  for (Project::Enemy* e : enemies) e->GetNode()->SetActive(false);
  const std::string bare = (artefacts / "setting_bare.png").string();
  const TestSupport::Picture without = TestSupport::Shoot(*_engine, bare);
  std::filesystem::remove(bare);
  ASSERT_TRUE(without);

  std::vector<float> deltas, ratios;
  for (Project::Enemy* e : enemies) {
    float delta = 0.0f, ratio = 0.0f;
    int n = 0;
    for (float up : {0.6f, 1.2f}) {
      const glm::vec3 s = camera->WorldToScreenPoint(e->GetNode()->Position() + glm::vec3(0, up, 0));
      if (s.z <= 0 || s.x < 2 || s.y < 2 || s.x > WIDTH - 3 || s.y > HEIGHT - 3) continue;
      delta += DeltaE(MeanAround(with, s), MeanAround(without, s));
      ratio += Contrast(MeanAround(with, s), MeanAround(without, s));
      ++n;
    }
    if (n == 0) continue;
    deltas.push_back(delta / static_cast<float>(n));
    ratios.push_back(ratio / static_cast<float>(n));
  }
  ASSERT_FALSE(deltas.empty()) << "no enemy of the first section is in the frame";
  std::sort(deltas.begin(), deltas.end());
  std::sort(ratios.begin(), ratios.end());
  const float median = deltas[deltas.size() / 2];
  std::printf(
      "%s stage %d: enemy against what is behind him over %zu enemies: delta E median %.0f (lowest %.0f), "
      "luminance ratio median %.2f\n",
      c.setting, c.stage, deltas.size(), median, deltas.front(), ratios[ratios.size() / 2]);
  RecordProperty("median_delta_e", std::to_string(median));
  EXPECT_GE(median, MIN_DELTA_E) << "the enemies melt into the " << c.setting << " ground";
  Platform::World::Instance().DestroyImmediate(stage);
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingContrast,
                         ::testing::Values(SettingCase{"meadow", 1}, SettingCase{"desert", 6}, SettingCase{"snow", 11},
                                           SettingCase{"snow", 45}, SettingCase{"harbour", 16},
                                           SettingCase{"castle", 21}, SettingCase{"night", 26},
                                           SettingCase{"night", 58}, SettingCase{"desert", 66}),
                         TestSupport::CaseName());

}  // namespace
