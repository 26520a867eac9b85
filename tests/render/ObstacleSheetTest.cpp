// A contact sheet of every obstacle and actor a stage can place, labelled, built from the shipped
// templates the way a stage builds them: pillars, pedestals, bombs, parachutes with their loads and
// riders, the arrow pick-up and the hostages (one crying, one cheering). Each must stand out from
// sky and ground so a player can tell what to aim at and what to spare.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Models.h"
#include "platform/render/Primitives.h"
#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "stage/Hostage.h"
#include "stage/ItemArrow.h"
#include "support/RenderScene.h"
#include "support/Screenshot.h"
#include "support/WindowFixture.h"
#include "vorn/effects/EffectManager.h"

namespace {

using Platform::Node;
using TestSupport::Picture;

constexpr int WIDTH = 1200, HEIGHT = 900, COLUMNS = 5;
constexpr float CELL_W = 3.6f, CELL_H = 5.4f;
const Platform::Color SKY{0.42f, 0.72f, 0.96f, 1.0f};
const Platform::Color GROUND{0.55f, 0.85f, 0.4f, 1.0f};

struct Item {
  const char* path;
  const char* label;
  float yaw;
};

const std::vector<Item> ITEMS = {
    {"Ingame/Obstacles/HardPillar_Crates", "crate stack", 20},
    {"Ingame/Obstacles/HardPillar_StoneColumn", "stone column", 20},
    {"Ingame/Obstacles/SoftPillar_StrawScreen", "straw screen", 15},
    {"Ingame/Obstacles/Pedestal_Rope", "rope pedestal", 10},
    {"Ingame/Obstacles/Pedestal_Poles", "pole pedestal", 20},
    {"Ingame/Obstacles/ObstacleBomb_Barrel", "barrel bomb", 20},
    {"Ingame/Obstacles/ObstacleBomb_Bomb", "bomb", 0},
    {"Ingame/Obstacles/ParachuteObstacle_Crate", "crate chute", 20},
    {"Ingame/Obstacles/ParachuteObstacle_Bomb", "bomb chute", 20},
    {"Ingame/Actors/Parachute_Enemy", "enemy chute", 180},
    {"Ingame/Actors/Parachute_EnemyBox", "chute + box", 180},
    {"Ingame/Actors/ItemArrow", "arrow pick-up", 0},
    {"Ingame/Actors/Hostage_001", "hostage (help)", 180},
    {"Ingame/Actors/Hostage_002", "hostage (saved)", 180},
};

bool IsBackground(const glm::vec3& c) {
  return glm::length(c - glm::vec3(SKY)) < 0.08f || glm::length(c - glm::vec3(GROUND)) < 0.12f;
}

class ObstacleSheet : public TestSupport::WindowFixture {
 protected:
  ObstacleSheet() : WindowFixture(WIDTH, HEIGHT) {}

  // The foot of cell i; the grid's top row stands at y = 2 * CELL_H.
  static glm::vec3 CellFoot(size_t i) {
    const float col = static_cast<float>(i % COLUMNS) - (COLUMNS - 1) * 0.5f;
    const float row = static_cast<float>(i / COLUMNS);
    return {col * CELL_W, (2.0f - row) * CELL_H, 0.0f};
  }
};

TEST_F(ObstacleSheet, EveryObstacleAndActorStandsOutLabelled) {
  auto* cam = TestSupport::AddMainCamera({0, CELL_H * 1.45f, -24.5f}, {0, 0, 0}, SKY);
  cam->SetFieldOfView(40.0f);
  TestSupport::AddSun();
  Node* managerRoot = Node::Create("Managers");
  auto* effects = Node::Create("EffectManager", managerRoot)->AddComponent<Vorn::EffectManager>();
  effects->Initialize();

  std::vector<Node*> shown;
  for (size_t i = 0; i < ITEMS.size(); ++i) {
    SCOPED_TRACE(ITEMS[i].path);
    // Each row stands on a strip of ground with a collider, so bodies at rest stay at rest.
    if (i % COLUMNS == 0) {
      Node* strip = Node::Create("Ground");
      strip->SetPosition(glm::vec3(0, CellFoot(i).y - 0.1f, 0.5f));
      strip->SetLocalScale({CELL_W * COLUMNS, 0.2f, 3.0f});
      auto* r = strip->AddComponent<Platform::MeshRenderer>();
      r->SetMesh(Platform::Primitives::Get(Platform::PrimitiveType::Box));
      r->GetMaterial()->SetColor(Platform::Material::COLOR, GROUND);
      strip->AddComponent<Platform::BoxCollider>();
    }
    Node* n = Platform::Templates::Instantiate(ITEMS[i].path);
    ASSERT_NE(n, nullptr);
    n->SetPosition(CellFoot(i));
    n->SetEulerAngles({0, ITEMS[i].yaw, 0});
    shown.push_back(n);
  }
  // A rider for each enemy parachute, as a stage hangs them.
  for (size_t i : {9u, 10u}) {
    Node* parent = shown[i]->Find("EnemyParent");
    ASSERT_NE(Platform::Templates::Instantiate("Ingame/Characters/Enemy_002", parent), nullptr);
  }
  // The bomb a parachute carries has its centre at its origin.
  shown[6]->Translate({0, 0.45f, 0});
  for (auto* arrow : shown[11]->GetComponentsInChildren<Project::ItemArrow>()) {
    arrow->Initialize(1);
    arrow->OnAppear();
  }
  for (size_t i : {12u, 13u}) {
    auto* hostage = shown[i]->GetComponent<Project::Hostage>();
    hostage->Initialize();
    hostage->OnAppear();
  }
  shown[13]->GetComponent<Project::Hostage>()->PlayWinAnimation();

  Node* canvas = Node::Create("Canvas");
  canvas->AddComponent<Platform::UI::Canvas>();
  std::vector<Platform::UI::RectTransform*> labels;
  for (const Item& item : ITEMS) {
    Node* n = Node::Create(item.label, canvas);
    auto* rect = n->AddComponent<Platform::UI::RectTransform>();
    rect->SetSizeDelta({440, 60});
    auto* text = n->AddComponent<Platform::UI::Text>();
    text->SetText(item.label);
    text->SetFontSize(30);
    text->SetAlignment(Platform::UI::TextAnchor::MiddleCenter);
    text->SetOutline(true, {0, 0, 0, 1}, 3);
    labels.push_back(rect);
  }
  for (size_t i = 0; i < ITEMS.size(); ++i) {
    const glm::vec3 s = cam->WorldToScreenPoint(CellFoot(i) - glm::vec3(0, 0.45f, 0));
    labels[i]->SetAnchoredPosition({(s.x - WIDTH * 0.5f) * 2.0f, (s.y - HEIGHT * 0.5f) * 2.0f});
  }

  // A third of a second: the happy balloon has popped in and the fuses spark.
  for (int f = 0; f < 20; ++f) _engine->RunFrame();
  const std::filesystem::path artefacts = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
  std::filesystem::create_directories(artefacts);
  const Picture sheet = TestSupport::Shoot(*_engine, (artefacts / "obstacles_sheet.png").string());
  ASSERT_TRUE(sheet);
  for (size_t i = 0; i < ITEMS.size(); ++i) {
    SCOPED_TRACE(ITEMS[i].label);
    const glm::vec3 lo = cam->WorldToScreenPoint(CellFoot(i) + glm::vec3(-CELL_W * 0.45f, 0.05f, 0));
    const glm::vec3 hi = cam->WorldToScreenPoint(CellFoot(i) + glm::vec3(CELL_W * 0.45f, CELL_H * 0.85f, 0));
    int covered = 0;
    for (int y = static_cast<int>(lo.y) + 1; y < static_cast<int>(hi.y); ++y)
      for (int x = static_cast<int>(std::min(lo.x, hi.x)) + 1; x < static_cast<int>(std::max(lo.x, hi.x)); ++x)
        if (!IsBackground(sheet.At(x, y))) ++covered;
    // The slimmest thing here, the bomb alone, still covers a patch the size of a fingertip.
    EXPECT_GE(covered, 600) << "pixels of the item in its cell";
  }
}

}  // namespace
