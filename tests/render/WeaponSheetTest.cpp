// A contact sheet of every shipped weapon model, labelled, in a grid against sky and ground: one
// picture close up to judge the shapes, and one from fifteen units, the distance weapons are thrown
// from, where each must still cover a patch of the screen that a finger can find.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/Models.h"
#include "platform/render/Primitives.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/RenderScene.h"
#include "support/Screenshot.h"
#include "support/WindowFixture.h"

namespace {

using Platform::Node;
using TestSupport::Picture;

constexpr int WIDTH = 540, HEIGHT = 960, COLUMNS = 3;
constexpr float CELL_W = 1.4f, CELL_H = 1.25f;
const Platform::Color SKY{0.42f, 0.72f, 0.96f, 1.0f};
const Platform::Color GROUND{0.55f, 0.85f, 0.4f, 1.0f};

struct Item {
  const char* model;
  const char* label;
  glm::vec3 euler;  // turned so the camera at -z sees its silhouette
};

// Things along +z turn 90 degrees to lie across the view; flat things are tilted towards it.
const std::vector<Item> ITEMS = {
    {"Weapon_001_bow", "bow", {0, 90, 0}},     {"Weapon_002", "axe", {0, 90, 0}},
    {"Weapon_003", "dynamite", {0, 90, 0}},    {"Weapon_004", "dynamites", {0, 90, 0}},
    {"Weapon_005", "bomb", {0, 90, 0}},        {"Weapon_006", "sword", {0, 90, 0}},
    {"Weapon_008", "boomerang", {0, 90, 0}},   {"Weapon_009", "shield", {0, 160, 0}},
    {"Weapon_010", "shuriken", {-70, 0, 0}},   {"Weapon_011", "spear", {-30, 90, 0}},
    {"Weapon_012", "cutlass", {0, 90, 0}},     {"Weapon_001_001", "wooden", {0, 90, 0}},
    {"Weapon_001_002", "steel", {0, 90, 0}},   {"Weapon_001_003", "feather", {0, 90, 0}},
    {"Weapon_001_004", "bamboo", {0, 90, 0}},  {"Weapon_001_005", "bone", {0, 90, 0}},
    {"Weapon_001_006", "glass", {0, 90, 0}},   {"Weapon_001_007", "fire", {0, 90, 0}},
    {"Weapon_001_008", "ice", {0, 90, 0}},     {"Weapon_001_009", "golden", {0, 90, 0}},
    {"Weapon_001_010", "thunder", {0, 90, 0}},
};

bool IsBackground(const glm::vec3& c) {
  return glm::length(c - glm::vec3(SKY)) < 0.08f || glm::length(c - glm::vec3(GROUND)) < 0.12f;
}

class WeaponSheet : public TestSupport::WindowFixture {
 protected:
  WeaponSheet() : WindowFixture(WIDTH, HEIGHT) {}

  // The centre of cell i, the grid's top row at y = 8.6.
  static glm::vec3 CellCentre(size_t i) {
    const float col = static_cast<float>(i % COLUMNS) - 1.0f;
    const float row = static_cast<float>(i / COLUMNS);
    return {col * CELL_W, 8.6f - row * CELL_H, 0.0f};
  }
};

TEST_F(WeaponSheet, EveryWeaponShowsCloseUpAndAtThrowingDistance) {
  auto* cam = TestSupport::AddMainCamera({0, 6.8f, -8.6f}, {12, 0, 0}, SKY);
  Node* camNode = cam->GetNode();
  TestSupport::AddSun();
  Node* ground = Node::Create("Ground");
  ground->SetPosition({0, 0.6f, 4});
  ground->SetLocalScale({20, 1, 20});
  auto* groundRenderer = ground->AddComponent<Platform::MeshRenderer>();
  groundRenderer->SetMesh(Platform::Primitives::Get(Platform::PrimitiveType::Plane));
  groundRenderer->GetMaterial()->SetColor(Platform::Material::COLOR, GROUND);

  auto outlined = std::make_shared<Platform::Material>();
  outlined->SetFloat(Platform::Material::OUTLINE_WIDTH, 0.02f);
  std::vector<Node*> shown;
  for (size_t i = 0; i < ITEMS.size(); ++i) {
    Node* n = Node::Create(ITEMS[i].label);
    n->SetPosition(CellCentre(i));
    n->SetEulerAngles(ITEMS[i].euler);
    std::string error;
    const Platform::ModelPtr model = Platform::Models::Load(std::string("Ingame/Models/") + ITEMS[i].model, error);
    ASSERT_NE(model, nullptr) << error;
    n->AddComponent<Platform::ModelRenderer>()->SetModel(model, outlined);
    shown.push_back(n);
  }

  // Labels under each cell on a screen canvas: two canvas units a pixel, (0, 0) mid-screen.
  Node* canvas = Node::Create("Canvas");
  canvas->AddComponent<Platform::UI::Canvas>();
  std::vector<Platform::UI::RectTransform*> labels;
  for (const Item& item : ITEMS) {
    Node* n = Node::Create(item.label, canvas);
    auto* rect = n->AddComponent<Platform::UI::RectTransform>();
    rect->SetSizeDelta({340, 60});
    auto* text = n->AddComponent<Platform::UI::Text>();
    text->SetText(item.label);
    text->SetFontSize(30);
    text->SetAlignment(Platform::UI::TextAnchor::MiddleCenter);
    text->SetOutline(true, {0, 0, 0, 1}, 3);
    labels.push_back(rect);
  }
  auto placeLabels = [&] {
    for (size_t i = 0; i < ITEMS.size(); ++i) {
      const glm::vec3 s = cam->WorldToScreenPoint(CellCentre(i) - glm::vec3(0, CELL_H * 0.42f, 0));
      labels[i]->SetAnchoredPosition({(s.x - WIDTH * 0.5f) * 2.0f, (s.y - HEIGHT * 0.5f) * 2.0f});
    }
  };

  const std::filesystem::path artefacts = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
  std::filesystem::create_directories(artefacts);
  placeLabels();
  _engine->RunFrame();
  const Picture close = TestSupport::Shoot(*_engine, (artefacts / "weapons_sheet.png").string());
  ASSERT_TRUE(close);

  // From fifteen units the grid is as small as a thrown weapon looks on a phone. The labels go:
  // only the models are counted.
  canvas->SetActive(false);
  camNode->SetPosition({0, 6.8f, -15.0f});
  const Picture far = TestSupport::Shoot(*_engine, (artefacts / "weapons_sheet_far.png").string());
  ASSERT_TRUE(far);
  for (size_t i = 0; i < ITEMS.size(); ++i) {
    SCOPED_TRACE(ITEMS[i].label);
    const glm::vec3 lo = cam->WorldToScreenPoint(CellCentre(i) - glm::vec3(CELL_W, CELL_H, 0) * 0.5f);
    const glm::vec3 hi = cam->WorldToScreenPoint(CellCentre(i) + glm::vec3(CELL_W, CELL_H, 0) * 0.5f);
    int covered = 0;
    for (int y = static_cast<int>(lo.y) + 1; y < static_cast<int>(hi.y); ++y)
      for (int x = static_cast<int>(lo.x) + 1; x < static_cast<int>(hi.x); ++x)
        if (!IsBackground(far.At(x, y))) ++covered;
    // An arrow side on is the thinnest thing here; thirty pixels is a line of it a finger can find.
    EXPECT_GE(covered, 30) << "pixels of the model in its cell";
  }
}

}  // namespace
