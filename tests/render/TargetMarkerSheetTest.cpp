// The catch and counter markers drawn in a real window from the shipped HUD, kept as PNGs under
// build/<flavour>/artefacts: the catch marker under a dragging finger with one, three and five counter
// markers hanging beside it over a small stage. Besides the pictures: every marker lies wholly on the
// screen, no two markers cover each other, and each shows its own colour at its ring.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/CommonData.h"
#include "meta/IngameView.h"
#include "meta/TargetMarker.h"
#include "meta/TargetMarkerGroup.h"
#include "persistence/PlayerPrefs.h"
#include "platform/core/Node.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/templates/Templates.h"
#include "platform/ui/RectTransform.h"
#include "support/RenderScene.h"
#include "support/Screenshot.h"
#include "support/TempDataDir.h"
#include "support/WindowFixture.h"

namespace {

using Platform::Node;
using Platform::UI::UIRect;

constexpr int WIDTH = 540, HEIGHT = 960;

class TargetMarkerSheet : public TestSupport::WindowFixture {
 protected:
  TargetMarkerSheet() : WindowFixture(WIDTH, HEIGHT) {}

  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped()) return;
    PlayerPrefs::Reset();
    _data = std::make_unique<Project::CommonData>();
    _data->LoadPlayData();
    _camera = TestSupport::AddMainCamera({0, 1.6f, -4}, {8, 0, 0}, {0.47f, 0.76f, 0.98f, 1.0f});
    TestSupport::AddSun();
    AddBox("Ground", {0, 0, 0}, {8, 0.02f, 40}, {0.55f, 0.82f, 0.42f, 1.0f});
    // Three stand-in enemies for the markers to aim at.
    AddBox("EnemyLeft", {-1.6f, 0.9f, 9}, {0.6f, 1.8f, 0.6f}, {0.85f, 0.3f, 0.3f, 1.0f});
    AddBox("EnemyMiddle", {0.2f, 0.9f, 11}, {0.6f, 1.8f, 0.6f}, {0.85f, 0.3f, 0.3f, 1.0f});
    AddBox("EnemyRight", {1.8f, 0.9f, 8}, {0.6f, 1.8f, 0.6f}, {0.85f, 0.3f, 0.3f, 1.0f});
    Node* viewNode = Platform::Templates::Instantiate("Ingame/UI/IngameView");
    ASSERT_NE(viewNode, nullptr);
    _view = viewNode->GetComponent<Project::IngameView>();
    ASSERT_NE(_view, nullptr);
    _engine->RunFrame();
    _view->Initialize(3, 2, 5, false, *_data);
    _view->SetPlayingLayout(2);
    _view->Markers().ShowCatchMarkers();
    _hand = Node::Create("RightHand");
  }
  void TearDown() override {
    PlayerPrefs::Reset();
    WindowFixture::TearDown();
  }

  static void AddBox(const char* name, glm::vec3 position, glm::vec3 size, Platform::Color color) {
    Node* node = Node::Create(name);
    node->SetPosition(position);
    node->SetLocalScale(size);
    auto* renderer = node->AddComponent<Platform::MeshRenderer>();
    renderer->SetMesh(Platform::Primitives::Get(Platform::PrimitiveType::Box));
    renderer->GetMaterial()->SetColor(Platform::Material::COLOR, color);
  }

  // The finger held down and dragged a little, with `count` weapons caught on the way.
  void Drag(int count) {
    const glm::vec2 start(250, 230), now(262, 244);
    _view->Markers().HideCounterMarkers();
    _view->Markers().StartDrag(Project::CharacterPart::RightCatch, start, _hand);
    for (int i = 0; i < count; ++i) _view->Markers().AddAndShowCounterMarker(false);
    _view->Markers().UpdateDrag(now, _hand);
    _view->ShowGuideHand(now);
    // Past the markers' one unseen frame.
    for (int f = 0; f < 3; ++f) _engine->RunFrame();
  }

  static std::string Artefact(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
  }

  static UIRect ScreenRect(const Project::TargetMarker* marker) {
    return marker->GetNode()->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
  }

  void ExpectMarkersReadable(const TestSupport::Picture& pic, int count) {
    Project::TargetMarkerGroup* group = &_view->Markers();
    std::vector<UIRect> rects{ScreenRect(group->CatchMarker())};
    for (int i = 0; i < count; ++i) rects.push_back(ScreenRect(group->CounterMarker(i)));
    for (size_t i = 0; i < rects.size(); ++i) {
      SCOPED_TRACE(i == 0 ? std::string("catch marker") : "counter marker " + std::to_string(i - 1));
      EXPECT_GE(rects[i].min.x, 0.0f);
      EXPECT_GE(rects[i].min.y, 0.0f);
      EXPECT_LE(rects[i].Max().x, static_cast<float>(WIDTH));
      EXPECT_LE(rects[i].Max().y, static_cast<float>(HEIGHT));
      for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(rects[i].Overlaps(rects[j])) << "and " << j;
    }
    // The catch ring is light blue, the counter reticles orange: read just inside the ring's edge.
    const glm::vec3 catchRing = pic.At(rects[0].Center() + glm::vec2(0.0f, rects[0].size.y * 0.32f));
    EXPECT_GT(catchRing.z, 0.8f);
    EXPECT_GT(catchRing.z, catchRing.x + 0.25f);
    for (int i = 0; i < count; ++i) {
      const UIRect& r = rects[static_cast<size_t>(i) + 1];
      const glm::vec3 centre = pic.At(r.Center());
      SCOPED_TRACE("counter marker " + std::to_string(i));
      EXPECT_GT(centre.x, 0.85f);
      EXPECT_GT(centre.x, centre.z + 0.4f);
    }
  }

  TestSupport::TempDataDir _dataDir;
  std::unique_ptr<Project::CommonData> _data;
  Platform::Camera* _camera = nullptr;
  Project::IngameView* _view = nullptr;
  Node* _hand = nullptr;
};

TEST_F(TargetMarkerSheet, CatchMarkerWithOneThreeAndFiveCounterMarkers) {
  for (const int count : {1, 3, 5}) {
    SCOPED_TRACE(count);
    Drag(count);
    const std::string file = "hud_markers_" + std::to_string(count) + "_540x960.png";
    const TestSupport::Picture pic = TestSupport::Shoot(*_engine, Artefact(file));
    ASSERT_TRUE(pic);
    ExpectMarkersReadable(pic, count);
    _view->Markers().EndDrag();
  }
}

}  // namespace
