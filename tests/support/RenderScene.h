#pragma once
// The camera and the sun that the real-window tests build their scenes around.
#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace TestSupport {

// The main camera, placed and turned, clearing to background.
inline Platform::Camera* AddMainCamera(const glm::vec3& position, const glm::vec3& eulerAngles,
                                       const Platform::Color& background) {
  Platform::Node* node = Platform::Node::Create("Camera");
  node->SetPosition(position);
  node->SetEulerAngles(eulerAngles);
  auto* camera = node->AddComponent<Platform::Camera>();
  camera->SetBackgroundColor(background);
  camera->SetMain(true);
  return camera;
}

// A sun shining down from the front left.
inline Platform::Light* AddSun(const glm::vec3& eulerAngles = {50, -30, 0}) {
  Platform::Node* node = Platform::Node::Create("Sun");
  node->SetEulerAngles(eulerAngles);
  return node->AddComponent<Platform::Light>();
}

}  // namespace TestSupport
