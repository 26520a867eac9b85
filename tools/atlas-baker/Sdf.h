#pragma once
// Signed distance functions of 2-D shapes, in pixels: negative inside, positive outside. Icons are
// built from them so every edge can be anti-aliased from its exact distance to the pixel centre.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <vector>

namespace AtlasBaker::Sdf {

inline float Circle(glm::vec2 p, float r) { return glm::length(p) - r; }

// A box of half-size b with corners rounded by r.
inline float Box(glm::vec2 p, glm::vec2 b, float r = 0.0f) {
  const glm::vec2 q = glm::abs(p) - b + r;
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A line from a to b with round ends of radius r.
inline float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

inline float Ring(glm::vec2 p, float r, float width) { return std::abs(glm::length(p) - r) - width * 0.5f; }

// Any simple polygon (exact distance, either winding).
inline float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const glm::vec2 e = v[j] - v[i];
    const glm::vec2 w = p - v[i];
    const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c0 = p.y >= v[i].y, c1 = p.y<v[j].y, c2 = e.x * w.y> e.y * w.x;
    if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) s = -s;
  }
  return s * std::sqrt(d);
}

// A regular star with n points between the outer and inner radius, the first point straight up.
inline std::vector<glm::vec2> StarPoints(int n, float outer, float inner) {
  std::vector<glm::vec2> v;
  for (int i = 0; i < 2 * n; ++i) {
    const float a = 3.14159265f * 0.5f + static_cast<float>(i) * 3.14159265f / static_cast<float>(n);
    const float r = i % 2 == 0 ? outer : inner;
    v.emplace_back(std::cos(a) * r, std::sin(a) * r);
  }
  return v;
}

inline glm::vec2 Rotate(glm::vec2 p, float degrees) {
  const float a = degrees * 3.14159265f / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// The angle of p in degrees, 0 along +x, counter-clockwise.
inline float Angle(glm::vec2 p) { return std::atan2(p.y, p.x) * 180.0f / 3.14159265f; }

inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
inline float Intersect(float a, float b) { return std::max(a, b); }
// Everything within half a width of the outline of a shape.
inline float Stroke(float d, float width) { return std::abs(d) - width * 0.5f; }

}  // namespace AtlasBaker::Sdf
