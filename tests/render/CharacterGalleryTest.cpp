// A contact sheet of every shipped character: standing in its idle pose, winding up its throw, and
// beaten, as the grey ragdoll it falls into. Two bands of eight, each band a row per pose, labelled.
// The bosses are shown at the size of the others (their templates double them).
#include <gtest/gtest.h>

#include <algorithm>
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
#include "platform/render/animation/Animator.h"
#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "stage/Character.h"
#include "stage/Enemy.h"
#include "support/RenderScene.h"
#include "support/Screenshot.h"
#include "support/WindowFixture.h"

namespace {

using Platform::Node;

constexpr int WIDTH = 1280, HEIGHT = 1280, COLUMNS = 8;
constexpr float CELL_W = 1.7f, CELL_H = 2.35f;
const Platform::Color SKY{0.42f, 0.72f, 0.96f, 1.0f};
const Platform::Color FLOOR{0.55f, 0.85f, 0.4f, 1.0f};

enum class Pose { Idle, Throw, Beaten };

std::vector<std::string> Characters() {
  std::vector<std::string> names;
  const auto dir = std::filesystem::path(CT_TEST_SOURCE_DIR) / "assets/Ingame/Characters";
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

constexpr float GROUND_Y = 12.0f - 4.0f * CELL_H;

// Where the feet of character i stand in pose p: the standing poses in four rows, the beaten ones
// in two lines on the ground below them, the first band nearer the camera.
glm::vec3 CellFoot(size_t i, Pose p) {
  const size_t band = i / COLUMNS;
  const float x = -(static_cast<float>(i % COLUMNS) - (COLUMNS - 1) * 0.5f) * CELL_W;  // +x is on the left
  if (p == Pose::Beaten) return {x, GROUND_Y, band == 0 ? -5.0f : 0.5f};
  const float row = static_cast<float>(band * 2 + static_cast<size_t>(p));
  return {x, 12.0f - row * CELL_H, 0.0f};
}

class CharacterGallery : public TestSupport::WindowFixture {
 protected:
  CharacterGallery() : WindowFixture(WIDTH, HEIGHT) {}
};

TEST_F(CharacterGallery, EveryCharacterStandsThrowsAndFalls) {
  const auto names = Characters();
  ASSERT_FALSE(names.empty());
  auto* cam = TestSupport::AddMainCamera({0, 9.5f, -19.0f}, {14, 0, 0}, SKY);
  TestSupport::AddSun();

  // The ground the ragdolls fall on, deep enough for the knock-back of a lethal hit.
  {
    Node* floor = Node::Create("Floor");
    floor->SetPosition({0, GROUND_Y - 0.5f, 1.0f});
    const glm::vec3 size{COLUMNS * CELL_W + 2.0f, 1.0f, 14.0f};
    floor->AddComponent<Platform::BoxCollider>()->SetSize(size);
    Node* look = Node::Create("Look", floor);
    look->SetLocalScale(size);
    auto* r = look->AddComponent<Platform::MeshRenderer>();
    r->SetMesh(Platform::Primitives::Get(Platform::PrimitiveType::Box));
    r->GetMaterial()->SetColor(Platform::Material::COLOR, FLOOR);
  }

  std::vector<Project::Character*> beaten;
  for (size_t i = 0; i < names.size(); ++i) {
    for (const Pose p : {Pose::Idle, Pose::Throw, Pose::Beaten}) {
      Node* n = Platform::Templates::Instantiate("Ingame/Characters/" + names[i]);
      ASSERT_NE(n, nullptr) << names[i];
      n->SetLocalScale(glm::vec3(1.0f));
      n->SetPosition(CellFoot(i, p));
      n->SetEulerAngles({0, 180, 0});
      auto* c = n->GetComponent<Project::Character>();
      c->Initialize();
      c->SetKinematic(true);
      Platform::Animator* animator = c->GetAnimator();
      const bool archer = animator->HasState("BowIdle") && (names[i] == "Enemy_001" || names[i] == "Boss_001");
      if (p == Pose::Throw) {
        animator->Play(archer ? "Throw" : "AxeAttack");
        animator->Tick(archer ? 0.5f : 0.38f);  // the bow drawn; the weapon over the shoulder
      } else {
        animator->Play(archer ? "BowIdle" : names[i].rfind("Hostage", 0) == 0 ? "Help" : "AxeIdle");
        animator->Tick(0.3f);
      }
      animator->SetEnabled(false);  // hold the pose
      if (const auto* enemy = n->GetComponent<Project::Enemy>(); enemy && p != Pose::Beaten)
        c->EquipWeapon(enemy->WeaponId(), 1);
      if (p == Pose::Beaten) beaten.push_back(c);
    }
  }
  _engine->RunFrame();
  for (Project::Character* c : beaten) {
    c->ChangeToRagdoll();
    c->AddForce({0, 10, -10}, Platform::ForceMode::Impulse, true);
    c->SetMaterialColor({0.5f, 0.5f, 0.5f, 1});
  }
  // The window's clock is real time: let the ragdolls have three seconds of it to settle.
  const double until = Platform::Time::TimeSinceStart() + 3.0;
  for (int frames = 0; frames < 2000 && Platform::Time::TimeSinceStart() < until; ++frames) _engine->RunFrame();

  Node* canvas = Node::Create("Canvas");
  auto* canvasComponent = canvas->AddComponent<Platform::UI::Canvas>();
  auto label = [&](const std::string& text, const glm::vec3& world) {
    Node* n = Node::Create(text, canvas);
    auto* rect = n->AddComponent<Platform::UI::RectTransform>();
    rect->SetSizeDelta({260, 40});
    auto* t = n->AddComponent<Platform::UI::Text>();
    t->SetText(text);
    t->SetFontSize(20);
    t->SetAlignment(Platform::UI::TextAnchor::MiddleCenter);
    t->SetOutline(true, {0, 0, 0, 1}, 2);
    const glm::vec3 s = cam->WorldToScreenPoint(world);
    // Canvas units from mid-screen.
    const float unitsPerPixel = 1.0f / canvasComponent->ScaleFactor();
    rect->SetAnchoredPosition({(s.x - WIDTH * 0.5f) * unitsPerPixel, (s.y - HEIGHT * 0.5f) * unitsPerPixel});
  };
  for (size_t i = 0; i < names.size(); ++i) label(names[i], CellFoot(i, Pose::Idle) + glm::vec3(0, 2.1f, 0));
  for (size_t band = 0; band * COLUMNS < names.size(); ++band) {
    label("idle", CellFoot(band * COLUMNS, Pose::Idle) + glm::vec3(CELL_W * 0.75f, 0.9f, 0));
    label("throw", CellFoot(band * COLUMNS, Pose::Throw) + glm::vec3(CELL_W * 0.75f, 0.9f, 0));
    label("beaten", CellFoot(band * COLUMNS, Pose::Beaten) + glm::vec3(CELL_W * 0.75f, 0.3f, 0));
  }

  const std::filesystem::path artefacts = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
  std::filesystem::create_directories(artefacts);
  const TestSupport::Picture sheet = TestSupport::Shoot(*_engine, (artefacts / "characters_sheet.png").string());
  ASSERT_TRUE(sheet);

  // Every figure shows in its cell; a beaten one lies on the ground behind where it stood, low.
  const glm::vec3 lit = sheet.At(cam->WorldToScreenPoint({COLUMNS * CELL_W * 0.5f + 0.6f, GROUND_Y, -2.0f}));
  auto isFigure = [&](const glm::vec3& c) {
    return glm::length(c - glm::vec3(SKY)) > 0.1f && glm::length(c - lit) > 0.12f &&
           glm::length(c - glm::vec3(FLOOR)) > 0.12f;
  };
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    for (const Pose p : {Pose::Idle, Pose::Throw, Pose::Beaten}) {
      const glm::vec3 foot = CellFoot(i, p);
      const bool down = p == Pose::Beaten;
      // A standing cell is the figure's height; a beaten one the strip of ground it can land on.
      const glm::vec3 a = foot + glm::vec3(CELL_W * 0.45f, down ? 0.02f : 0.05f, 0);
      const glm::vec3 b = foot + glm::vec3(-CELL_W * 0.45f, down ? 0.02f : 1.95f, down ? 4.0f : 0.0f);
      const glm::vec3 lo = cam->WorldToScreenPoint(a), hi = cam->WorldToScreenPoint(b);
      int covered = 0, topRow = -1;
      const int y0 = static_cast<int>(std::min(lo.y, hi.y)) - (down ? 60 : 0);
      for (int y = std::max(0, y0); y < static_cast<int>(std::max(lo.y, hi.y)); ++y)
        for (int x = static_cast<int>(std::min(lo.x, hi.x)); x < static_cast<int>(std::max(lo.x, hi.x)); ++x)
          if (isFigure(sheet.At(x, y))) {
            ++covered;
            topRow = std::max(topRow, y);
          }
      EXPECT_GE(covered, down ? 150 : 400) << "pose " << static_cast<int>(p);
      if (down) {
        const float standingHead = cam->WorldToScreenPoint(foot + glm::vec3(0, 1.6f, 0)).y;
        EXPECT_LT(static_cast<float>(topRow), standingHead) << "the beaten body should be down";
      }
    }
  }
}

}  // namespace
