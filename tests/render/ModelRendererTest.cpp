// The shipped models in a real window: the test figure holding an axe, a second figure tinted
// through its parts' own materials, a lone axe and an arrow, all outlined. Close up each shows its
// colours inside a dark rim; twenty units away the weapons still stand out from the sky; and the
// parts of every copy of a model draw as one batch per mesh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/Models.h"
#include "platform/render/Primitives.h"
#include "platform/render/Render.h"
#include "platform/resources/Resources.h"
#include "support/RenderScene.h"
#include "support/Screenshot.h"

namespace {

using Platform::Color;
using Platform::Node;
using TestSupport::Luma;
using TestSupport::Picture;

constexpr int WIDTH = 540, HEIGHT = 960;
const Color SKY{0.42f, 0.72f, 0.96f, 1.0f};

bool IsSky(const glm::vec3& c) { return glm::length(c - glm::vec3(SKY)) < 4.0f / 255; }

// The darkest of the few pixels before the sky begins, walking right from a point inside a shape:
// the outline, if there is one.
float RimLuma(const Picture& pic, glm::vec3 from) {
  int x = static_cast<int>(from.x);
  const int y = static_cast<int>(from.y);
  while (x < pic.w - 1 && !IsSky(pic.At(x, y))) ++x;
  float darkest = 1.0f;
  for (int k = 1; k <= 3; ++k) darkest = std::min(darkest, Luma(pic.At(x - k, y)));
  return darkest;
}

Node* Show(const std::string& path, const glm::vec3& position, float yaw, const Platform::MaterialPtr& material) {
  Node* n = Node::Create(path.substr(path.rfind('/') + 1));
  n->SetPosition(position);
  n->SetEulerAngles({0, yaw, 0});
  std::string error;
  const Platform::ModelPtr model = Platform::Models::Load(path, error);
  EXPECT_NE(model, nullptr) << error;
  if (model) n->AddComponent<Platform::ModelRenderer>()->SetModel(model, material);
  return n;
}

TEST(ModelRenderer, ShippedModelsDrawWithOutlines) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  Platform::Engine engine(Platform::EngineConfig{.headless = false, .windowWidth = WIDTH, .windowHeight = HEIGHT});
  if (engine.Headless()) GTEST_SKIP() << "no window: " << engine.WindowError();
  Platform::Resources::InitDefaultRoots(CT_TEST_BINARY_DIR);
  Platform::InstallBackends(engine);
  Platform::RegisterEngineComponents();
  Platform::Models::ClearCache();

  auto* cam = TestSupport::AddMainCamera({0, 1.35f, -4.6f}, {4, 0, 0}, SKY);
  Node* camNode = cam->GetNode();
  TestSupport::AddSun();
  Node* ground = Node::Create("Ground");
  ground->SetLocalScale({6, 1, 6});
  auto* groundRenderer = ground->AddComponent<Platform::MeshRenderer>();
  groundRenderer->SetMesh(Platform::Primitives::Get(Platform::PrimitiveType::Plane));
  groundRenderer->GetMaterial()->SetColor(Platform::Material::COLOR, {0.55f, 0.85f, 0.4f, 1});

  auto outlined = std::make_shared<Platform::Material>();
  outlined->SetFloat(Platform::Material::OUTLINE_WIDTH, 0.025f);
  // Figures face +z; turned about, they face the camera.
  Node* hero = Show("Ingame/Models/TestFigure", {-0.25f, 0, 0}, 180, outlined);
  Node* rival = Show("Ingame/Models/TestFigure", {-1.3f, 0, 1.5f}, 160, outlined);
  Node* mount = hero->Find("Body/RightArm/RightForeArm/RightHand/weapon_001");
  ASSERT_NE(mount, nullptr);
  Platform::Models::Instantiate("Ingame/Models/Weapon_002", mount, outlined);
  // Side on to the camera, so the silhouettes read.
  Node* axe = Show("Ingame/Models/Weapon_002", {0.8f, 1.0f, 0}, 90, outlined);
  Node* arrow = Show("Ingame/Models/Weapon_001_001", {0.55f, 2.1f, 0}, 90, outlined);
  for (const auto& part : rival->GetComponent<Platform::ModelRenderer>()->Parts())
    part->GetMaterial()->SetColor(Platform::Material::COLOR, {1.0f, 0.55f, 0.5f, 1});

  const std::filesystem::path artefacts = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
  std::filesystem::create_directories(artefacts);
  engine.RunFrame();
  const Picture pic = TestSupport::Shoot(engine, (artefacts / "models_close.png").string());
  ASSERT_TRUE(pic);
  const Platform::Render::FrameStats stats = Platform::Render::Stats();

  EXPECT_TRUE(IsSky(pic.At(2, HEIGHT - 3))) << "sky in the corner";
  // The hero's shirt, skin and trousers where the figure has them.
  const glm::vec3 shirt = pic.At(cam->WorldToScreenPoint(hero->TransformPoint({0, 1.3f, 0})));
  const glm::vec3 face = pic.At(cam->WorldToScreenPoint(hero->TransformPoint({0, 1.68f, 0.1f})));
  const glm::vec3 thigh = pic.At(cam->WorldToScreenPoint(hero->TransformPoint({0.1f, 0.7f, 0})));
  EXPECT_GT(shirt.z, shirt.x + 0.2f) << "blue shirt";
  EXPECT_GT(face.x, 0.6f) << "skin";
  EXPECT_GT(face.x, face.z) << "skin";
  EXPECT_LT(Luma(thigh), Luma(shirt)) << "dark trousers";
  // The rival's own materials tint it: the same shirt reads redder.
  const glm::vec3 rivalShirt = pic.At(cam->WorldToScreenPoint(rival->TransformPoint({0, 1.3f, 0})));
  EXPECT_GT(rivalShirt.x - rivalShirt.z, shirt.x - shirt.z + 0.1f);
  // Steel on the axe's blade, a dark rim round the head and round the blade, sky beyond.
  const glm::vec3 blade = axe->TransformPoint({0, 0.3f, 0.22f});
  EXPECT_GT(Luma(pic.At(cam->WorldToScreenPoint(blade))), 0.5f) << "bright steel";
  EXPECT_LT(RimLuma(pic, cam->WorldToScreenPoint(hero->TransformPoint({0, 1.7f, 0}))), 0.25f) << "outline of the head";
  EXPECT_LT(RimLuma(pic, cam->WorldToScreenPoint(blade)), 0.25f) << "outline of the blade";
  EXPECT_LT(RimLuma(pic, cam->WorldToScreenPoint(arrow->TransformPoint({0, 0, 0.45f}))), 0.25f)
      << "outline of the arrowhead";
  // 37 renderers of 21 meshes: each figure draws whole (a draw and one for its outline) with its
  // own part colours, as the tints above show; a weapon's parts batch with their copies (the two
  // axes' handles and heads together), the arrow's four alone.
  EXPECT_LE(stats.batches, 9);
  EXPECT_LE(stats.drawCalls, 17);

  // Twenty units away the weapons still show against the sky, outlined.
  camNode->SetPosition({0, 1.35f, -20.0f});
  const Picture far = TestSupport::Shoot(engine, (artefacts / "models_far.png").string());
  ASSERT_TRUE(far);
  EXPECT_FALSE(IsSky(far.At(cam->WorldToScreenPoint(blade)))) << "the blade";
  EXPECT_FALSE(IsSky(far.At(cam->WorldToScreenPoint(arrow->TransformPoint({0, 0, 0.4f}))))) << "the arrowhead";
}

}  // namespace
