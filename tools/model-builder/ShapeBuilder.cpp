/*
 * Turns simple solids into flat-shaded triangles and appends them to one mesh, so successive calls
 * on a builder add up to a single part. Each solid works out its corners around its own origin,
 * together with a rough outward direction, and passes them to Triangle, directly or through Quad.
 * Triangle alone settles the winding, applies the placement and writes vertices, so the solids
 * need not care about corner order. Extrusion first cuts its outline into triangles by ear
 * clipping.
 */
#include "tools/model-builder/ShapeBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "platform/core/MathUtil.h"

namespace ModelBuilder {
namespace {

// Positive when b lies counter-clockwise of a: (1, 0) and (0, 1) give 1, swapped they give -1. The
// polygon code below rests on this sign.
float Cross2(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// Twice the signed area: positive for an outline that runs counter-clockwise seen from +z.
float SignedArea(const std::vector<glm::vec2>& p) {
  // The modulo joins the last corner to the first. A unit square from the origin, taken
  // counter-clockwise, sums to 0 + 1 + 1 + 0 = 2.
  float a = 0.0f;
  for (size_t i = 0; i < p.size(); ++i) a += Cross2(p[i], p[(i + 1) % p.size()]);
  return a;
}

// Expects a, b, c counter-clockwise. A point on an edge counts as inside, so an ear that merely
// touches another corner is refused.
bool Inside(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
  return Cross2(b - a, p - a) >= 0.0f && Cross2(c - b, p - b) >= 0.0f && Cross2(a - c, p - c) >= 0.0f;
}

// Ear clipping of a counter-clockwise simple polygon: corner triples, counter-clockwise each.
std::vector<std::array<size_t, 3>> Triangulate(const std::vector<glm::vec2>& p) {
  // Holds the corners not yet cut off, as indices into p, so the triples refer to the original
  // outline however much has been removed.
  std::vector<size_t> left(p.size());
  for (size_t i = 0; i < p.size(); ++i) left[i] = i;
  std::vector<std::array<size_t, 3>> out;
  while (left.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < left.size() && !clipped; ++i) {
      const size_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
      // Zero is skipped as well, since a corner on a straight line would give a triangle without
      // area.
      if (Cross2(p[ib] - p[ia], p[ic] - p[ib]) <= 0.0f) continue;  // a reflex corner is no ear
      bool empty = true;
      for (size_t j : left)
        if (j != ia && j != ib && j != ic && Inside(p[j], p[ia], p[ib], p[ic])) empty = false;
      if (!empty) continue;
      out.push_back({ia, ib, ic});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) break;  // not a simple polygon: what is left stays open rather than looping
  }
  // The last three corners are the final triangle, so a polygon of n corners gives n - 2. After
  // the break above more than three remain, and nothing is added for them.
  if (left.size() == 3) out.push_back({left[0], left[1], left[2]});
  return out;
}

}  // namespace

// The product acts from right to left: scale along the shape's own axes, then turn, then move.
// Scaling therefore never shifts the position, and a stretch turns with the shape.
glm::mat4 Place(const glm::vec3& position, const glm::vec3& eulerDegrees, const glm::vec3& scale) {
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(Platform::Math::Euler(eulerDegrees)) *
         glm::scale(glm::mat4(1.0f), scale);
}

void ShapeBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& outward, const glm::mat4& at,
                            const Platform::Color& color) {
  // Done before placement because outward is given in shape space. Only its sign against the face
  // counts, so it need not be of unit length or exact.
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) std::swap(b, c);
  glm::vec3 p[3] = {glm::vec3(at * glm::vec4(a, 1.0f)), glm::vec3(at * glm::vec4(b, 1.0f)),
                    glm::vec3(at * glm::vec4(c, 1.0f))};
  // A mirroring placement turns the face over.
  if (glm::determinant(glm::mat3(at)) < 0.0f) std::swap(p[1], p[2]);
  // Taken from the placed corners, so the normal stays right under uneven scaling. Faces of almost
  // no area leave before anything is stored, as normalising a zero vector gives no usable normal.
  const glm::vec3 face = glm::cross(p[1] - p[0], p[2] - p[0]);
  if (glm::length(face) < 1e-12f) return;  // a corner of a cone or a pole: no area, nothing to draw
  const glm::vec3 normal = glm::normalize(face);
  // The index is the position count before the push, so it names the corner about to be added.
  // Positions, normals and colours must grow together to stay matched.
  for (const glm::vec3& q : p) {
    _data.indices.push_back(static_cast<uint32_t>(_data.positions.size()));
    _data.positions.push_back(q);
    _data.normals.push_back(normal);
    _data.colors.push_back(color);
  }
}

// Corners go in order around the edge and are split along a-c. If two neighbours coincide, one
// half has no area and the other still covers the face.
void ShapeBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                        const glm::vec3& outward, const glm::mat4& at, const Platform::Color& color) {
  Triangle(a, b, c, outward, at, color);
  Triangle(a, c, d, outward, at, color);
}

void ShapeBuilder::Box(const glm::vec3& size, const glm::mat4& at, const Platform::Color& color) {
  const glm::vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      // The two axes across the face: for axis 1 (y) they are 2 (z) and 0 (x).
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      glm::vec3 n(0.0f);
      n[axis] = side;
      auto corner = [&](float su, float sv) {
        glm::vec3 p(0.0f);
        p[axis] = side * h[axis];
        p[u] = su * h[u];
        p[v] = sv * h[v];
        return p;
      };
      // The same corner order serves both sides of an axis; n makes Triangle turn over the one
      // that would face inward.
      Quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), n, at, color);
    }
}

void ShapeBuilder::Cylinder(float bottomRadius, float topRadius, float height, int segments, const glm::mat4& at,
                            const Platform::Color& color) {
  const float y0 = -height * 0.5f, y1 = height * 0.5f;
  // Angle 0 points to +z and grows towards +x, so with three segments the first corner is at +z.
  auto ring = [&](int i, float r, float y) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    return glm::vec3(std::sin(a) * r, y, std::cos(a) * r);
  };
  for (int i = 0; i < segments; ++i) {
    const glm::vec3 b0 = ring(i, bottomRadius, y0), b1 = ring(i + 1, bottomRadius, y0);
    const glm::vec3 t0 = ring(i, topRadius, y1), t1 = ring(i + 1, topRadius, y1);
    // The middle of the side with its height removed points straight away from the axis, which is
    // enough to tell outside from inside on a cone too.
    const glm::vec3 out = (b0 + b1 + t0 + t1) * 0.25f * glm::vec3(1, 0, 1);
    if (topRadius > 0.0f)
      Quad(b0, b1, t1, t0, out, at, color);
    else
      Triangle(b0, b1, t0, out, at, color);
    // Each segment adds one wedge of the caps, so a six-sided tube has 6 * (2 + 1 + 1) = 24
    // triangles.
    if (bottomRadius > 0.0f) Triangle(glm::vec3(0, y0, 0), b0, b1, {0, -1, 0}, at, color);
    if (topRadius > 0.0f) Triangle(glm::vec3(0, y1, 0), t0, t1, {0, 1, 0}, at, color);
  }
}

void ShapeBuilder::Sphere(float radius, int segments, int rings, const glm::mat4& at, const Platform::Color& color) {
  auto point = [&](int i, int ringIndex) {
    // Ring 0 is the top pole and the last ring the bottom one; six rings step by 30 degrees.
    const float polar = glm::pi<float>() * static_cast<float>(ringIndex) / static_cast<float>(rings);
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    return glm::vec3(std::sin(polar) * std::sin(a), std::cos(polar), std::sin(polar) * std::cos(a)) * radius;
  };
  for (int r = 0; r < rings; ++r)
    for (int i = 0; i < segments; ++i) {
      const glm::vec3 a = point(i, r), b = point(i + 1, r), c = point(i + 1, r + 1), d = point(i, r + 1);
      // With the centre at the origin, the sum of the corners points outward by itself.
      const glm::vec3 out = a + b + c + d;
      // The pole rings close in triangles; Triangle drops the one of no area.
      Quad(a, b, c, d, out, at, color);
    }
}

void ShapeBuilder::Extrusion(const std::vector<glm::vec2>& outline, float depth, const glm::mat4& at,
                             const Platform::Color& color) {
  if (outline.size() < 3) return;
  std::vector<glm::vec2> p = outline;
  // Both the ear test and the wall directions below need counter-clockwise order. The reversal
  // works on a copy, so the caller's outline is unchanged.
  if (SignedArea(p) < 0.0f) std::reverse(p.begin(), p.end());
  const float z0 = -depth * 0.5f, z1 = depth * 0.5f;
  // One triangulation serves both ends, with the outward direction turning the back one over.
  for (const auto& t : Triangulate(p)) {
    Triangle(glm::vec3(p[t[0]], z1), glm::vec3(p[t[1]], z1), glm::vec3(p[t[2]], z1), {0, 0, 1}, at, color);
    Triangle(glm::vec3(p[t[0]], z0), glm::vec3(p[t[1]], z0), glm::vec3(p[t[2]], z0), {0, 0, -1}, at, color);
  }
  // Walls follow every edge of the outline, whatever the triangulation covered. For the edge (0,
  // 0) to (1, 0) the outward direction is (0, -1), below a shape that lies above it.
  for (size_t i = 0; i < p.size(); ++i) {
    const glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
    // Counter-clockwise, the outside of each edge is on its right.
    const glm::vec3 out(b.y - a.y, a.x - b.x, 0.0f);
    Quad(glm::vec3(a, z0), glm::vec3(b, z0), glm::vec3(b, z1), glm::vec3(a, z1), out, at, color);
  }
}

}  // namespace ModelBuilder
