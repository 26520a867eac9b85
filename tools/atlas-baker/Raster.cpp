/*
 * Paints a sprite into premultiplied float pixels and turns them into straight-alpha bytes at the
 * end. Both Fill overloads wrap a signed distance as a coverage and go through Layer, which blends
 * over what is already there, so call order is stacking order. Blit overwrites the pixels it
 * covers instead, so it has to come before any layer that should show on top.
 */
#include "tools/atlas-baker/Raster.h"

#include <algorithm>
#include <cmath>
#include <glm/vec3.hpp>

namespace AtlasBaker {

Raster::Raster(int width, int height)
    : _width(width), _height(height), _premultiplied(static_cast<size_t>(width) * height, glm::vec4(0.0f)) {}

void Raster::Layer(const Field& coverage, const Paint& paint) {
  for (int y = 0; y < _height; ++y)
    for (int x = 0; x < _width; ++x) {
      // Row 0 is the top while y points up, and the half pixel samples the pixel's centre: in a 4
      // x 4 sprite the top left pixel is (-1.5, 1.5).
      const glm::vec2 p(static_cast<float>(x) + 0.5f - static_cast<float>(_width) * 0.5f,
                        static_cast<float>(_height) * 0.5f - (static_cast<float>(y) + 0.5f));
      const float c = std::clamp(coverage(p), 0.0f, 1.0f);
      if (c <= 0.0f) continue;
      const Rgba col = paint(p);
      const float a = std::clamp(col.w, 0.0f, 1.0f) * c;
      glm::vec4& dst = _premultiplied[static_cast<size_t>(y) * _width + x];
      const glm::vec4 src(glm::vec3(col) * a, a);
      // Half-covered white over opaque black gives 0.5 + 0 * 0.5 = 0.5 in colour and 0.5 + 1 * 0.5
      // = 1 in alpha.
      dst = src + dst * (1.0f - a);
    }
}

void Raster::Fill(const Field& sdf, Rgba color) {
  Layer([&](glm::vec2 p) { return Coverage(sdf(p)); }, [color](glm::vec2) { return color; });
}

void Raster::Fill(const Field& sdf, const Paint& paint) {
  Layer([&](glm::vec2 p) { return Coverage(sdf(p)); }, paint);
}

void Raster::Blit(const std::vector<unsigned char>& rgba, int width, int height) {
  // Nothing is scaled: a larger picture is cropped at the right and bottom, a smaller one leaves
  // the rest untouched.
  for (int y = 0; y < std::min(height, _height); ++y)
    for (int x = 0; x < std::min(width, _width); ++x) {
      const unsigned char* s = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      const float a = s[3] / 255.0f;
      _premultiplied[static_cast<size_t>(y) * _width + x] =
          glm::vec4(s[0] / 255.0f * a, s[1] / 255.0f * a, s[2] / 255.0f * a, a);
    }
}

std::vector<unsigned char> Raster::ToRgba8() const {
  std::vector<unsigned char> out(_premultiplied.size() * 4);
  auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (size_t i = 0; i < _premultiplied.size(); ++i) {
    const glm::vec4& p = _premultiplied[i];
    // Transparent pixels keep a white colour: the game premultiplies on load anyway, and tools that
    // show the PNG then see no dark halo.
    const glm::vec3 rgb = p.w > 0.0f ? glm::vec3(p) / p.w : glm::vec3(1.0f);
    out[i * 4 + 0] = byte(rgb.x);
    out[i * 4 + 1] = byte(rgb.y);
    out[i * 4 + 2] = byte(rgb.z);
    out[i * 4 + 3] = byte(p.w);
  }
  return out;
}

}  // namespace AtlasBaker
