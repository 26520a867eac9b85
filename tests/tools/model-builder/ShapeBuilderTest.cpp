// The model builder's shapes: closed solids whose faces all point outward (so the signed volume
// they enclose is positive and the size it should be), flat faces with corners of their own, and
// outlines of either winding, concave ones too, extruded whole.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "tools/model-builder/ShapeBuilder.h"

namespace {

using ModelBuilder::Place;
using ModelBuilder::ShapeBuilder;

// The volume a closed mesh encloses, positive when every face winds outward as the engine winds
// (cross(b - a, c - a) out of the front face).
float SignedVolume(const Platform::Mesh::Data& d) {
  double v = 0.0;
  for (size_t t = 0; t < d.indices.size(); t += 3) {
    const glm::vec3 &a = d.positions[d.indices[t]], &b = d.positions[d.indices[t + 1]],
                    &c = d.positions[d.indices[t + 2]];
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

TEST(ShapeBuilder, SolidsFaceOutwardAndEncloseTheirVolume) {
  const float pi = glm::pi<float>();
  struct Case {
    const char* name;
    std::function<void(ShapeBuilder&)> build;
    float volume;
    float tolerance;
  };
  const std::vector<glm::vec2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};  // area 4
  const Case cases[] = {
      {"box",
       [](ShapeBuilder& s) {
         s.Box({1, 2, 3}, Place({0, 0, 0}), {1, 1, 1, 1});
       },
       6.0f, 1e-4f},
      {"placed box",
       [](ShapeBuilder& s) {
         s.Box({1, 2, 3}, Place({4, 5, 6}, {10, 20, 30}, {2, 1, 1}), {1, 1, 1, 1});
       },
       12.0f, 1e-3f},
      {"mirrored box",
       [](ShapeBuilder& s) {
         s.Box({1, 1, 1}, Place({0, 0, 0}, {0, 0, 0}, {-1, 1, 1}), {1, 1, 1, 1});
       },
       1.0f, 1e-4f},
      // A prism of n sides inside the circle: n/2 r^2 sin(2 pi / n) h.
      {"hexagonal cylinder",
       [](ShapeBuilder& s) {
         s.Cylinder(0.5f, 0.5f, 2, 6, Place({1, 0, 0}), {1, 1, 1, 1});
       },
       3.0f * 0.25f * std::sin(2 * pi / 6) * 2, 1e-4f},
      {"square cone",
       [](ShapeBuilder& s) {
         s.Cylinder(1, 0, 3, 4, Place({0, 0, 0}), {1, 1, 1, 1});
       },
       2.0f * 3 / 3, 1e-4f},
      {"sphere",
       [](ShapeBuilder& s) {
         s.Sphere(1, 24, 16, Place({0, 0, 0}), {1, 1, 1, 1});
       },
       4.0f / 3 * pi, 0.15f},
      {"concave outline",
       [&](ShapeBuilder& s) {
         s.Extrusion(ell, 0.5f, Place({0, 0, 0}), {1, 1, 1, 1});
       },
       2.0f, 1e-4f},
      {"clockwise outline",
       [&](ShapeBuilder& s) {
         s.Extrusion(std::vector<glm::vec2>(ell.rbegin(), ell.rend()), 0.5f, Place({0, 0, 0}, {0, -90, 0}),
                     {1, 1, 1, 1});
       },
       2.0f, 1e-4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShapeBuilder s;
    c.build(s);
    const Platform::Mesh::Data& d = s.Data();
    ASSERT_FALSE(s.Empty());
    EXPECT_NEAR(SignedVolume(d), c.volume, c.tolerance * c.volume);
    EXPECT_EQ(d.positions.size(), d.indices.size()) << "every corner its own: flat faces";
    for (size_t t = 0; t < d.indices.size(); t += 3) {
      const glm::vec3 face = glm::cross(d.positions[t + 1] - d.positions[t], d.positions[t + 2] - d.positions[t]);
      ASSERT_GT(glm::length(face), 0.0f) << "no triangle without area";
      EXPECT_GT(glm::dot(glm::normalize(face), d.normals[t]), 0.999f) << "the normal is the face's";
    }
    std::string error;
    EXPECT_NE(Platform::Mesh::Create(c.name, d, &error), nullptr) << error;
  }
}

}  // namespace
