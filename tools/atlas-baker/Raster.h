#pragma once
// One sprite being painted: premultiplied RGBA floats, painted in layers from the bottom up. A layer
// is a coverage (usually from a signed distance: a one-pixel soft edge) and a colour, both functions
// of the point, so gradients and highlights are as easy as flat fills.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace AtlasBaker {

using Rgba = glm::vec4;  // straight alpha, 0..1

class Raster {
 public:
  Raster(int width, int height);
  int Width() const { return _width; }
  int Height() const { return _height; }

  using Field = std::function<float(glm::vec2)>;
  using Paint = std::function<Rgba(glm::vec2)>;
  // Point coordinates: pixels from the sprite's centre, y up.
  void Layer(const Field& coverage, const Paint& paint);
  // Fills the inside of a signed distance with an anti-aliased edge.
  void Fill(const Field& sdf, Rgba color);
  void Fill(const Field& sdf, const Paint& paint);
  // Copies a picture in (a thumbnail made elsewhere), straight-alpha RGBA rows from the top.
  void Blit(const std::vector<unsigned char>& rgba, int width, int height);

  // Straight-alpha RGBA8, rows from the top, as PNG files store them.
  std::vector<unsigned char> ToRgba8() const;

  // Antialiased coverage of a signed distance at a pixel centre.
  static float Coverage(float distance) { return distance >= 0.5f ? 0.0f : distance <= -0.5f ? 1.0f : 0.5f - distance; }

 private:
  int _width, _height;
  std::vector<glm::vec4> _premultiplied;
};

}  // namespace AtlasBaker
