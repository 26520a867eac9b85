#pragma once
// What a real-window test saw: the frame written to a PNG by the engine and read back, with pixels
// addressed the way the game counts screen positions (origin bottom-left, y up).
#include <gtest/gtest.h>
#include <stb_image.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "platform/app/Engine.h"

namespace TestSupport {

struct Picture {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

  explicit operator bool() const { return pixels != nullptr; }
  glm::vec3 At(int x, int y) const {
    const unsigned char* p = pixels.get() + (static_cast<size_t>(h - 1 - y) * w + x) * 4;
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
  }
  glm::vec3 At(const glm::vec3& screen) const { return At(static_cast<int>(screen.x), static_cast<int>(screen.y)); }
  glm::vec3 At(glm::vec2 screen) const { return At(static_cast<int>(screen.x), static_cast<int>(screen.y)); }
};

inline float Luma(const glm::vec3& c) { return 0.3f * c.x + 0.59f * c.y + 0.11f * c.z; }

// Draws the next frame, keeps it as the PNG at path (a test artefact) and reads it back.
inline Picture Shoot(Platform::Engine& engine, const std::string& path) {
  engine.RequestScreenshot(path);
  engine.RunFrame();
  EXPECT_TRUE(engine.LastScreenshotOk()) << path;
  Picture pic;
  int channels = 0;
  pic.pixels.reset(stbi_load(path.c_str(), &pic.w, &pic.h, &channels, 4));
  EXPECT_NE(pic.pixels, nullptr) << path;
  return pic;
}

}  // namespace TestSupport
