// Cameras headless: screen-point rays, world-to-screen and back, the game's axis conventions, and
// which camera is the main one.
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Render.h"
#include "platform/templates/Templates.h"
#include "support/TempAssets.h"

namespace {

using Platform::Camera;
using Platform::Node;

// The expected values follow from this size: the middle of the screen is (270, 480) and the aspect
// is 540 / 960 = 0.5625.
constexpr int WIDTH = 540, HEIGHT = 960;

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::Render::Install(_engine);
    Platform::Render::RegisterComponents();
  }
  // The camera belongs to a new root node, and the pointer returned is good only while that node
  // lives. The tests turn cameras off or destroy them through the node.
  Camera* MakeCamera(const glm::vec3& pos, const glm::vec3& euler, const char* name = "Camera") {
    Node* n = Node::Create(name);
    n->SetPosition(pos);
    n->SetEulerAngles(euler);
    return n->AddComponent<Camera>();
  }
  // A fixture member, so each test gets its own engine and starts with the screen at WIDTH x
  // HEIGHT, even after a test that changed the size.
  Platform::Engine _engine{Platform::EngineConfig{.headless = true, .windowWidth = WIDTH, .windowHeight = HEIGHT}};
};

// Compares axis by axis with EXPECT, so one failing call reports every axis that is off and the
// test goes on.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps, const char* what) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST_F(CameraTest, IdentityCameraLooksAlongPlusZWithRightAndUpOnScreen) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  const glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 5});
  ExpectNear(centre, {WIDTH / 2.0f, HEIGHT / 2.0f, 5.0f}, 1e-3f, "a point ahead sits mid-screen, z = distance");
  const glm::vec3 nudged = cam->WorldToScreenPoint({0.1f, 0.05f, 5});
  EXPECT_GT(nudged.x, centre.x) << "+x is right";
  EXPECT_GT(nudged.y, centre.y) << "+y is up (origin bottom-left)";
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0.0f) << "behind the camera has negative z";

  const Platform::Ray mid = cam->ScreenPointToRay({WIDTH / 2.0f, HEIGHT / 2.0f, 0});
  ExpectNear(mid.direction, {0, 0, 1}, 1e-5f, "the centre ray runs along +z");
  // The camera sits at the origin and looks along +z, so the ray origin's z is itself the distance
  // to the near plane.
  EXPECT_NEAR(mid.origin.z, cam->NearClipPlane(), 1e-5f) << "rays start on the near plane";
  // The top edge of the screen is half the vertical field of view up.
  const Platform::Ray top = cam->ViewportPointToRay({0.5f, 1.0f, 0});
  // The default field of view is 60 degrees, so the top edge is 30 up. The angle comes from the
  // ratio y / z, so the length of the direction does not matter.
  EXPECT_NEAR(std::atan2(top.direction.y, top.direction.z) * Platform::Math::RAD2DEG, 30.0f, 1e-3f);
}

TEST_F(CameraTest, RoundTripsForPlacedCameras) {
  // The rect is x, y, width, height as fractions of the screen: {0.5, 0, 0.5, 0.5} covers x 270 to
  // 540 and y 0 to 480.
  struct Case {
    const char* name;
    glm::vec3 pos, euler;
    bool ortho;
    glm::vec4 rect;
  };
  const Case cases[] = {
      {"identity", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}},
      {"placed and turned", {3, 1.6f, -7}, {12, -35, 0}, false, {0, 0, 1, 1}},
      {"rolled", {-2, 5, 1}, {40, 170, 25}, false, {0, 0, 1, 1}},
      {"lower-right viewport", {1, 2, 3}, {0, 90, 0}, false, {0.5f, 0, 0.5f, 0.5f}},
      {"orthographic", {0, 10, 0}, {90, 0, 0}, true, {0, 0, 1, 1}},
  };
  // The loop adds 6 to z, so the depths run from -4 + 6 = 2 to 9 + 6 = 15. The point with x = 10
  // at depth 2 is far outside a 60 degree view, so the conversions must not clamp to the screen.
  const glm::vec3 points[] = {{0, 0, 0}, {1.5f, -0.5f, 4}, {-3, 2, 9}, {10, 0.2f, -4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera* cam = MakeCamera(c.pos, c.euler, c.name);
    cam->SetOrthographic(c.ortho);
    cam->SetRect(c.rect);
    Node* n = cam->GetNode();
    for (const glm::vec3& local : points) {
      // Points placed in front of the camera, in its own frame.
      const glm::vec3 world = n->TransformPoint(local + glm::vec3(0, 0, 6));
      const glm::vec3 screen = cam->WorldToScreenPoint(world);
      // Depth is measured along the camera's forward axis and is not the straight distance: the
      // local point (10, 0.2, 2) has depth 2 though it is over 10 units away.
      EXPECT_NEAR(screen.z, glm::dot(world - n->Position(), n->Forward()), 1e-3f) << "z is the depth";
      ExpectNear(cam->ScreenToWorldPoint(screen), world, 2e-3f, "screen and back");
      ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(world)), world, 2e-3f, "viewport and back");
      // The ray through the screen point passes through the world point.
      const Platform::Ray ray = cam->ScreenPointToRay(screen);
      // The dot product is the distance along the ray only if the direction has unit length, so
      // the check below also fails for a direction that is not normalised.
      const float along = glm::dot(world - ray.origin, ray.direction);
      EXPECT_GT(along, 0.0f);
      ExpectNear(ray.GetPoint(along), world, 2e-3f, "the ray hits the point");
    }
    // Leaves one active camera at a time as the cases go by.
    n->SetActive(false);
  }
}

TEST_F(CameraTest, UsesTheEngineScreenAndSurvivesDegenerateInput) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_FLOAT_EQ(cam->Aspect(), static_cast<float>(WIDTH) / HEIGHT);
  // The size stays zero for the rest of the test, so the projection below runs on this screen too.
  Platform::Input::SetScreenSize(0, 0);
  EXPECT_FLOAT_EQ(cam->Aspect(), 1.0f) << "a zero-sized screen counts as one pixel, not a division by zero";
  // Depth is 0 here, where a plain perspective divide would give infinity or NaN. Only finite x
  // and y are asked for, no particular place.
  const glm::vec3 p = cam->WorldToScreenPoint({0, 0, 0});  // the camera's own position
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  cam->SetFieldOfView(std::nanf(""));
  // Both distances are negative and in the wrong order. The checks fix only 0 < near < far, not
  // the values chosen instead.
  cam->SetClipPlanes(-1.0f, -5.0f);
  EXPECT_FLOAT_EQ(cam->FieldOfView(), 60.0f);
  EXPECT_GT(cam->NearClipPlane(), 0.0f);
  EXPECT_GT(cam->FarClipPlane(), cam->NearClipPlane());
}

TEST_F(CameraTest, MainIsTheMarkedCameraElseTheFirstEnabled) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0}, "First");
  Camera* second = MakeCamera({0, 0, 0}, {0, 0, 0}, "Second");
  EXPECT_EQ(Camera::Main(), first);
  second->SetMain(true);
  EXPECT_EQ(Camera::Main(), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), first) << "a disabled camera is no camera";
  first->GetNode()->SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  // Enabled again first, so that the null below comes from the destruction and not from the camera
  // still being disabled.
  second->SetEnabled(true);
  Platform::DestroyImmediate(second->GetNode());
  EXPECT_EQ(Camera::Main(), nullptr) << "a destroyed camera leaves the list";
}

TEST_F(CameraTest, TemplateFieldsAndTheirErrors) {
  TestSupport::TempAssets assets;
  assets.Write("Test/Cam", R"({"name": "Rig", "components": [{"type": "Camera", "fieldOfView": 40,
      "nearClipPlane": 0.1, "farClipPlane": 200, "backgroundColor": [0.2, 0.4, 0.6], "clearFlags": "depth",
      "cullingMask": [0, 13], "depth": 2, "main": true}]})");
  Node* n = Platform::Templates::Instantiate("Test/Cam");
  ASSERT_NE(n, nullptr);
  Camera* cam = n->GetComponent<Camera>();
  EXPECT_FLOAT_EQ(cam->FieldOfView(), 40.0f);
  EXPECT_FLOAT_EQ(cam->FarClipPlane(), 200.0f);
  EXPECT_EQ(cam->GetClearFlags(), Camera::ClearFlags::Depth);
  // The template lists layer numbers and the camera keeps one bit for each: layers 0 and 13 give 1
  // + 8192 = 8193.
  EXPECT_EQ(cam->CullingMask(), (1u << 0) | (1u << 13));
  EXPECT_TRUE(cam->ShowsLayer(13));
  EXPECT_FALSE(cam->ShowsLayer(16));
  EXPECT_FALSE(cam->ShowsLayer(-1)) << "out-of-range layers are never shown";
  EXPECT_EQ(Camera::Main(), cam);

  Platform::Log::Capture log;
  assets.Write("Test/BadCam", R"({"name": "Bad", "components": [{"type": "Camera", "clearFlags": "sky"}]})");
  // An unknown word for clearFlags fails the whole template, so no node comes back, unlike the
  // number out of range below.
  EXPECT_EQ(Platform::Templates::Instantiate("Test/BadCam"), nullptr);
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Error, "clearFlags"));
  assets.Write("Test/OddCam", R"({"name": "Odd", "components": [{"type": "Camera", "fieldOfView": 500}]})");
  Node* odd = Platform::Templates::Instantiate("Test/OddCam");
  ASSERT_NE(odd, nullptr) << "out-of-range numbers are clamped, not fatal";
  EXPECT_FLOAT_EQ(odd->GetComponent<Camera>()->FieldOfView(), 179.0f);
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "Odd"));
}

}  // namespace
