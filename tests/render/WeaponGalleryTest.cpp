// A contact sheet of every shipped weapon template as the game builds it (look, colliders, trail and
// fuse), labelled, in a grid against sky and ground, each drawn as if it had just flown in from the
// right so its trail shows: one picture close up, and one from fifteen units, the distance weapons are
// thrown from, where each must still cover a patch of the screen a finger can find.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Models.h"
#include "platform/render/Primitives.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/RenderScene.h"
#include "support/Screenshot.h"
#include "support/WindowFixture.h"
#include "weapons/Bow.h"
#include "weapons/WeaponFactory.h"

namespace {

using Platform::Node;
using TestSupport::Picture;

constexpr int WIDTH = 540, HEIGHT = 960, COLUMNS = 3;
constexpr float CELL_W = 1.4f, CELL_H = 1.25f;
const Platform::Color SKY{0.42f, 0.72f, 0.96f, 1.0f};
const Platform::Color GROUND{0.55f, 0.85f, 0.4f, 1.0f};

struct Item {
  int weaponId;  // 0: the bow
  int skinId;
  const char* label;
  glm::vec3 euler;  // turned so the camera at -z sees its silhouette
};

const std::vector<Item> ITEMS = {
    {0, 1, "bow", {0, 90, 0}},      {2, 1, "axe", {0, 0, 0}},      {3, 1, "dynamite", {0, 90, 0}},
    {4, 1, "dynamites", {0, 0, 0}}, {5, 1, "bomb", {0, 90, 0}},    {6, 1, "sword", {0, 0, 0}},
    {8, 1, "boomerang", {0, 0, 0}}, {9, 1, "shield", {0, 160, 0}}, {10, 1, "shuriken", {0, 20, 0}},
    {11, 1, "spear", {-30, 90, 0}}, {12, 1, "cutlass", {0, 0, 0}}, {1, 1, "wooden", {0, 90, 0}},
    {1, 2, "steel", {0, 90, 0}},    {1, 3, "feather", {0, 90, 0}}, {1, 4, "bamboo", {0, 90, 0}},
    {1, 5, "bone", {0, 90, 0}},     {1, 6, "glass", {0, 90, 0}},   {1, 7, "fire", {0, 90, 0}},
    {1, 8, "ice", {0, 90, 0}},      {1, 9, "golden", {0, 90, 0}},  {1, 10, "thunder", {0, 90, 0}},
};

bool IsBackground(const glm::vec3& c) {
  return glm::length(c - glm::vec3(SKY)) < 0.08f || glm::length(c - glm::vec3(GROUND)) < 0.12f;
}

class WeaponGallery : public TestSupport::WindowFixture {
 protected:
  WeaponGallery() : WindowFixture(WIDTH, HEIGHT) {}

  static glm::vec3 CellCentre(size_t i) {
    const float col = static_cast<float>(i % COLUMNS) - 1.0f;
    const float row = static_cast<float>(i / COLUMNS);
    return {col * CELL_W, 8.6f - row * CELL_H, 0.0f};
  }
};

TEST_F(WeaponGallery, EveryWeaponTemplateShowsCloseUpAndAtThrowingDistance) {
  auto* cam = TestSupport::AddMainCamera({0, 6.8f, -8.6f}, {12, 0, 0}, SKY);
  Node* camNode = cam->GetNode();
  TestSupport::AddSun();
  Node* ground = Node::Create("Ground");
  ground->SetPosition({0, 0.6f, 4});
  ground->SetLocalScale({20, 1, 20});
  auto* groundRenderer = ground->AddComponent<Platform::MeshRenderer>();
  groundRenderer->SetMesh(Platform::Primitives::Get(Platform::PrimitiveType::Plane));
  groundRenderer->GetMaterial()->SetColor(Platform::Material::COLOR, GROUND);

  // Each weapon comes in from the right of its cell, its trail switched on as in flight.
  constexpr int FLIGHT_FRAMES = 20;
  constexpr float FLIGHT = 0.5f;
  std::vector<Node*> shown;
  for (size_t i = 0; i < ITEMS.size(); ++i) {
    SCOPED_TRACE(ITEMS[i].label);
    Node* holder = Node::Create(ITEMS[i].label);
    Project::WeaponBase* weapon = ITEMS[i].weaponId == 0 ? Project::WeaponFactory::CreateBow(holder, nullptr)
                                                         : Project::WeaponFactory::CreateWeapon(
                                                               ITEMS[i].weaponId, ITEMS[i].skinId, nullptr, holder);
    ASSERT_NE(weapon, nullptr);
    holder->SetPosition(CellCentre(i) + glm::vec3(FLIGHT, 0, 0));
    holder->SetEulerAngles(ITEMS[i].euler);
    if (Platform::ParticleSystem* trail = weapon->Particle()) {
      trail->GetNode()->SetActive(true);
      trail->Play();
    }
    shown.push_back(holder);
  }
  for (int f = 0; f < FLIGHT_FRAMES; ++f) {
    for (Node* n : shown) n->SetPosition(n->Position() - glm::vec3(FLIGHT / FLIGHT_FRAMES, 0, 0));
    _engine->RunFrame();
  }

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
  for (size_t i = 0; i < ITEMS.size(); ++i) {
    const glm::vec3 s = cam->WorldToScreenPoint(CellCentre(i) - glm::vec3(0, CELL_H * 0.42f, 0));
    labels[i]->SetAnchoredPosition({(s.x - WIDTH * 0.5f) * 2.0f, (s.y - HEIGHT * 0.5f) * 2.0f});
  }

  const std::filesystem::path artefacts = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
  std::filesystem::create_directories(artefacts);
  _engine->RunFrame();
  const Picture close = TestSupport::Shoot(*_engine, (artefacts / "weapons_gallery.png").string());
  ASSERT_TRUE(close);

  canvas->SetActive(false);
  camNode->SetPosition({0, 6.8f, -15.0f});
  const Picture far = TestSupport::Shoot(*_engine, (artefacts / "weapons_gallery_far.png").string());
  ASSERT_TRUE(far);
  for (size_t i = 0; i < ITEMS.size(); ++i) {
    SCOPED_TRACE(ITEMS[i].label);
    const glm::vec3 lo = cam->WorldToScreenPoint(CellCentre(i) - glm::vec3(CELL_W, CELL_H, 0) * 0.5f);
    const glm::vec3 hi = cam->WorldToScreenPoint(CellCentre(i) + glm::vec3(CELL_W, CELL_H, 0) * 0.5f);
    int covered = 0;
    for (int y = static_cast<int>(lo.y) + 1; y < static_cast<int>(hi.y); ++y)
      for (int x = static_cast<int>(lo.x) + 1; x < static_cast<int>(hi.x); ++x)
        if (!IsBackground(far.At(x, y))) ++covered;
    EXPECT_GE(covered, 30) << "pixels of the weapon in its cell";
  }
}

// The same weapons as the player meets them: thrown from fifteen units straight at the camera, point
// first, a third of a second into their spin. Frames of a turning weapon differ; the picture is for
// judging, the count asks that none of them vanishes edge on at the moment taken.
TEST_F(WeaponGallery, EveryWeaponThrownAtThePlayerShowsFromTheFront) {
  constexpr int MIN_INCOMING_PIXELS = 100;
  auto* cam = TestSupport::AddMainCamera({0, 1.5f, 0}, {0, 0, 0}, SKY);
  TestSupport::AddSun();
  constexpr float DEPTH = 15.0f, STEP_X = 1.2f, STEP_Y = 1.1f;
  constexpr int ROW = 7;
  std::vector<glm::vec3> places;
  for (size_t i = 0; i < ITEMS.size(); ++i) {
    SCOPED_TRACE(ITEMS[i].label);
    const float col = static_cast<float>(static_cast<int>(i % ROW)) - (ROW - 1) * 0.5f;
    const float row = static_cast<float>(i / ROW);
    const glm::vec3 at{col * STEP_X, 1.5f + STEP_Y - row * STEP_Y, DEPTH};
    Project::WeaponBase* weapon = ITEMS[i].weaponId == 0 ? Project::WeaponFactory::CreateBow(nullptr, nullptr)
                                                         : Project::WeaponFactory::CreateWeapon(
                                                               ITEMS[i].weaponId, ITEMS[i].skinId, nullptr, nullptr);
    ASSERT_NE(weapon, nullptr);
    weapon->GetNode()->SetPosition(at);
    weapon->GetNode()->LookAt(cam->GetNode()->Position());
    // Held in place: only the spin runs.
    weapon->Shoot(Project::WeaponUsage::EnemyAttack, glm::vec3(0.0f), 0.0f, 100.0f, DEPTH, nullptr);
    places.push_back(at);
  }
  for (int f = 0; f < 20; ++f) _engine->RunFrame();
  const std::filesystem::path artefacts = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
  std::filesystem::create_directories(artefacts);
  const Picture incoming = TestSupport::Shoot(*_engine, (artefacts / "weapons_gallery_incoming.png").string());
  ASSERT_TRUE(incoming);
  for (size_t i = 0; i < ITEMS.size(); ++i) {
    SCOPED_TRACE(ITEMS[i].label);
    const glm::vec3 lo = cam->WorldToScreenPoint(places[i] - glm::vec3(STEP_X, STEP_Y, 0) * 0.5f);
    const glm::vec3 hi = cam->WorldToScreenPoint(places[i] + glm::vec3(STEP_X, STEP_Y, 0) * 0.5f);
    int covered = 0;
    for (int y = static_cast<int>(lo.y) + 1; y < static_cast<int>(hi.y); ++y)
      for (int x = static_cast<int>(lo.x) + 1; x < static_cast<int>(hi.x); ++x)
        if (!IsBackground(incoming.At(x, y))) ++covered;
    // Head-on an arrow's shaft is a few pixels; with its glint every weapon keeps at least a patch of
    // about ten by ten on a 540 x 960 screen.
    EXPECT_GE(covered, MIN_INCOMING_PIXELS) << "pixels of the weapon coming at the player";
    RecordProperty(std::string("incoming_pixels_") + ITEMS[i].label, covered);
  }
}

}  // namespace
