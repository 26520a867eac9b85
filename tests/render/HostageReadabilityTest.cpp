// A hostage must read as a hostage among the enemies at fifteen units on a 540 x 960 phone, without its
// balloon: every enemy and both hostages stand in two lines at that distance, seen from the player's
// eye, with the player's own figure among them, and the colours of each one's shirt and trousers are
// measured. The hostages' must lie far from everybody else's: the player's blue on a hostage made
// "our side" and "their side" one muddle, and the balloon the only cue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/animation/Animator.h"
#include "platform/templates/Templates.h"
#include "stage/Character.h"
#include "support/RenderScene.h"
#include "support/Screenshot.h"
#include "support/WindowFixture.h"

namespace {

using Platform::Node;

constexpr int WIDTH = 540, HEIGHT = 960;
constexpr float DISTANCE = 15.0f;
constexpr float SPACING = 0.85f;
// How far apart (RGB, 0 to 1 per channel, shirt and trousers together) a hostage must be from the
// nearest other figure.
constexpr float MIN_COLOUR_DISTANCE = 0.65f;
// Beside the shirt's middle band, and on a thigh (the figure faces the camera: +x is its left).
constexpr glm::vec3 SHIRT_POINT{0.09f, 1.2f, 0.0f};
constexpr glm::vec3 TROUSERS_POINT{0.1f, 0.62f, 0.0f};

// The mean colour of a small square around a screen point, so one outline pixel does not decide.
glm::vec3 MeanAround(const TestSupport::Picture& pic, glm::vec3 at) {
  glm::vec3 sum(0.0f);
  int n = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      sum += pic.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
      ++n;
    }
  return sum / static_cast<float>(n);
}

class HostageReadability : public TestSupport::WindowFixture {
 protected:
  HostageReadability() : WindowFixture(WIDTH, HEIGHT) {}
};

TEST_F(HostageReadability, HostagesWearColoursNobodyElseWearsAtFifteenUnits) {
  const std::vector<std::string> others = {"Player",    "Enemy_001", "Enemy_002", "Enemy_003",
                                           "Enemy_004", "Enemy_005", "Enemy_006", "Enemy_008",
                                           "Enemy_009", "Enemy_010", "Enemy_011", "Enemy_012"};
  const std::vector<std::string> hostages = {"Hostage_001", "Hostage_002"};
  // The player's eye, as the battle camera stands: a little above a man's height, looking down the stage.
  auto* cam = TestSupport::AddMainCamera({0, 1.7f, 0}, {4, 0, 0}, {0.47f, 0.76f, 0.98f, 1.0f});
  TestSupport::AddSun();
  Node* ground = Node::Create("Ground");
  ground->SetLocalScale({4, 1, 8});
  ground->SetPosition({0, 0, DISTANCE});
  auto* groundRenderer = ground->AddComponent<Platform::MeshRenderer>();
  groundRenderer->SetMesh(Platform::Primitives::Get(Platform::PrimitiveType::Plane));
  groundRenderer->GetMaterial()->SetColor(Platform::Material::COLOR, Platform::Color{0.55f, 0.82f, 0.42f, 1.0f});

  // Two lines at the same distance, the hostages among the others in the first.
  struct Stood {
    std::string name;
    Node* node;
  };
  std::vector<Stood> stood;
  std::vector<std::string> order = others;
  order.insert(order.begin() + 2, hostages[0]);
  order.insert(order.begin() + 5, hostages[1]);
  const size_t perLine = (order.size() + 1) / 2;
  for (size_t i = 0; i < order.size(); ++i) {
    Node* n = Platform::Templates::Instantiate("Ingame/Characters/" + order[i]);
    ASSERT_NE(n, nullptr) << order[i];
    const size_t line = i / perLine, slot = i % perLine;
    const float x = (static_cast<float>(slot) - static_cast<float>(perLine - 1) * 0.5f) * SPACING;
    n->SetLocalScale(glm::vec3(1.0f));
    n->SetPosition({x + (line == 0 ? 0.0f : SPACING * 0.5f), 0.0f, DISTANCE + static_cast<float>(line) * 1.5f});
    n->SetEulerAngles({0, 180, 0});
    auto* c = n->GetComponent<Project::Character>();
    ASSERT_NE(c, nullptr) << order[i];
    c->Initialize();
    c->SetKinematic(true);
    Platform::Animator* animator = c->GetAnimator();
    const bool hostage = order[i].rfind("Hostage", 0) == 0;
    if (animator->HasState(hostage ? "Help" : "AxeIdle")) animator->Play(hostage ? "Help" : "AxeIdle");
    animator->Tick(0.3f);
    animator->SetEnabled(false);
    stood.push_back({order[i], n});
  }
  for (int f = 0; f < 3; ++f) _engine->RunFrame();

  const std::filesystem::path artefacts = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
  std::filesystem::create_directories(artefacts);
  const TestSupport::Picture pic =
      TestSupport::Shoot(*_engine, (artefacts / "hostage_at_15_units_540x960.png").string());
  ASSERT_TRUE(pic);

  struct Look {
    glm::vec3 shirt, trousers;
  };
  std::vector<Look> otherLooks;
  std::vector<std::pair<std::string, Look>> hostageLooks;
  for (const Stood& s : stood) {
    Look look{};
    for (auto [point, colour] : {std::pair{SHIRT_POINT, &look.shirt}, std::pair{TROUSERS_POINT, &look.trousers}}) {
      const glm::vec3 at = cam->WorldToScreenPoint(s.node->Position() + point);
      ASSERT_TRUE(at.x > 1 && at.x < WIDTH - 2 && at.y > 1 && at.y < HEIGHT - 2) << s.name << " is off the screen";
      *colour = MeanAround(pic, at);
    }
    if (s.name.rfind("Hostage", 0) == 0)
      hostageLooks.emplace_back(s.name, look);
    else
      otherLooks.push_back(look);
  }
  for (const auto& [name, look] : hostageLooks) {
    float nearest = std::numeric_limits<float>::max();
    for (const Look& other : otherLooks) {
      const glm::vec3 a = look.shirt - other.shirt, b = look.trousers - other.trousers;
      nearest = std::min(nearest, std::sqrt(glm::dot(a, a) + glm::dot(b, b)));
    }
    std::printf("%s: shirt (%.2f, %.2f, %.2f), trousers (%.2f, %.2f, %.2f), nearest other figure %.2f away\n",
                name.c_str(), look.shirt.x, look.shirt.y, look.shirt.z, look.trousers.x, look.trousers.y,
                look.trousers.z, nearest);
    RecordProperty(name + "_nearest_other_colour_distance", std::to_string(nearest));
    EXPECT_GT(nearest, MIN_COLOUR_DISTANCE) << name << " looks like one of the figures around it";
  }
}

}  // namespace
