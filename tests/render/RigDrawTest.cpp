// Figures from a model in the draw list, headless: each figure's parts gather into one draw with
// every part's own matrix and colour, and a part that cannot go with its figure this frame (a mesh
// swapped for another, see-through, switched off) is left out of the figure and drawn as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/Models.h"
#include "platform/render/Primitives.h"
#include "platform/render/Render.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RigMesh.h"
#include "platform/resources/Resources.h"

namespace {

using Platform::MeshRenderer;
using Platform::Node;

class RigDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::Resources::SetAssetRoot(std::string(CT_TEST_SOURCE_DIR) + "/assets");
    Platform::Render::Install(_engine);
    Node* n = Node::Create("Camera");
    n->SetPosition({0, 1, -6});
    _camera = n->AddComponent<Platform::Camera>();
  }
  Platform::ModelRenderer* Figure(float x) {
    Node* n = Node::Create("Figure");
    n->SetPosition({x, 0, 0});
    auto* figure = n->AddComponent<Platform::ModelRenderer>();
    std::string error;
    figure->SetModel(Platform::Models::Load("Ingame/Models/TestFigure", error));
    EXPECT_TRUE(figure->GetModel()) << error;
    return figure;
  }
  void Build() { _queue.Build(*_camera, Platform::LayerSelection::Scene); }
  Platform::Engine _engine{Platform::EngineConfig{}};
  Platform::Camera* _camera = nullptr;
  Platform::RenderQueue _queue;
};

TEST_F(RigDrawTest, EachFigureIsOneDrawWithItsPartsOwnValues) {
  Platform::ModelRenderer* a = Figure(-1.0f);
  Platform::ModelRenderer* b = Figure(1.0f);
  const auto rig = Platform::RigMesh::For(a->GetModel());
  ASSERT_TRUE(rig);
  const auto parts = static_cast<uint32_t>(rig->PartCount());
  ASSERT_EQ(a->Parts().size(), parts);
  a->Parts()[2]->GetMaterial()->SetColor(Platform::Material::COLOR, {1, 0, 0, 1});
  b->Parts()[0]->GetMaterial()->SetFloat(Platform::Material::OUTLINE_WIDTH, 0.03f);
  Build();
  EXPECT_TRUE(_queue.Batches().empty()) << "every part went with its figure";
  ASSERT_EQ(_queue.Rigs().size(), 2u);
  EXPECT_EQ(_queue.VisibleCount(), 2u * parts);
  const auto& rigs = _queue.Rigs();
  EXPECT_EQ(rigs[0].partCount, parts);
  EXPECT_FALSE(rigs[0].outlined);
  EXPECT_TRUE(rigs[1].outlined);
  const auto& values = _queue.RigParts();
  EXPECT_EQ(values[rigs[0].firstPart + 2].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(values[rigs[0].firstPart + 2].model, a->Parts()[2]->GetNode()->LocalToWorldMatrix());
  EXPECT_EQ(values[rigs[1].firstPart].model, b->Parts()[0]->GetNode()->LocalToWorldMatrix());
  for (uint32_t p = 0; p < parts; ++p) EXPECT_EQ(values[rigs[0].firstPart + p].params.z, 1.0f) << p;
}

TEST_F(RigDrawTest, APartThatCannotGoWithItsFigureIsLeftOutAndDrawnAlone) {
  Platform::ModelRenderer* figure = Figure(0.0f);
  const auto& parts = figure->Parts();
  parts[1]->SetMesh(Platform::Primitives::Get(Platform::PrimitiveType::Box));     // a swapped look
  parts[3]->GetMaterial()->SetColor(Platform::Material::COLOR, {1, 1, 1, 0.5f});  // fading
  parts[4]->GetNode()->SetActive(false);
  Build();
  ASSERT_EQ(_queue.Rigs().size(), 1u);
  const auto& draw = _queue.Rigs()[0];
  const auto& values = _queue.RigParts();
  for (uint32_t p : {1u, 3u, 4u}) EXPECT_EQ(values[draw.firstPart + p].params.z, 0.0f) << "part " << p;
  EXPECT_EQ(values[draw.firstPart + 0].params.z, 1.0f);
  ASSERT_EQ(_queue.Batches().size(), 2u) << "the box and the see-through part, each on its own";
  EXPECT_EQ(_queue.VisibleCount(), parts.size() - 1);

  // With every part back as it was, the figure is whole again.
  parts[4]->GetNode()->SetActive(true);
  parts[3]->GetMaterial()->SetColor(Platform::Material::COLOR, {1, 1, 1, 1});
  Build();
  EXPECT_EQ(_queue.Batches().size(), 1u) << "only the box";
  for (uint32_t p : {3u, 4u}) EXPECT_EQ(_queue.RigParts()[_queue.Rigs()[0].firstPart + p].params.z, 1.0f) << p;
}

// Every shipped figure (enemies, bosses, hostages, the player, the first-person hands) fits one
// draw: a model of too many parts or mixed shading would quietly fall back to a draw per part.
TEST_F(RigDrawTest, EveryShippedFigureDrawsWhole) {
  const std::filesystem::path models = std::filesystem::path(CT_TEST_SOURCE_DIR) / "assets/Ingame/Models";
  int figures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(models)) {
    const std::string name = entry.path().stem().string();
    const bool figure = name.starts_with("Enemy_") || name.starts_with("Boss_") || name.starts_with("Hostage_") ||
                        name.starts_with("hand_") || name == "Player";
    if (!figure) continue;
    std::string error;
    const auto model = Platform::Models::Load("Ingame/Models/" + name, error);
    ASSERT_TRUE(model) << error;
    EXPECT_TRUE(Platform::RigMesh::For(model)) << name << " draws part by part";
    ++figures;
  }
  EXPECT_GE(figures, 20);
  std::string error;
  EXPECT_FALSE(Platform::RigMesh::For(Platform::Models::Load("Ingame/Models/Weapon_001_001", error)))
      << "an arrow of four parts batches with the other arrows";
}

}  // namespace
