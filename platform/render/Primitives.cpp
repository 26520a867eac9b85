#include "platform/render/Primitives.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <iterator>
#include <mutex>

#include "platform/core/MathUtil.h"

namespace Platform::Primitives {
namespace {

constexpr std::array<std::string_view, 7> NAMES = {"box", "sphere", "capsule", "cylinder", "cone", "plane", "quad"};

struct Builder {
  Mesh::Data d;

  uint32_t Vertex(const glm::vec3& p, const glm::vec3& n) {
    d.positions.push_back(p);
    d.normals.push_back(n);
    return static_cast<uint32_t>(d.positions.size() - 1);
  }
  // Winding is sorted out once in Orient(), so shapes are written down in whatever order reads best.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) { d.indices.insert(d.indices.end(), {a, b, c}); }
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t e) {
    Triangle(a, b, c);
    Triangle(a, c, e);
  }

  // A flat face of four corners with one normal.
  void Face(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& e, const glm::vec3& n) {
    Quad(Vertex(a, n), Vertex(b, n), Vertex(c, n), Vertex(e, n));
  }

  // Revolves a profile of (radius, height, normal in the radius-height plane) about the y axis.
  struct ProfilePoint {
    float radius, y;
    glm::vec2 normal;
  };
  void Lathe(const ProfilePoint* profile, int count, int segments) {
    const uint32_t first = static_cast<uint32_t>(d.positions.size());
    for (int k = 0; k < count; ++k) {
      for (int j = 0; j <= segments; ++j) {
        const float phi = 2.0f * Math::PI * static_cast<float>(j) / static_cast<float>(segments);
        const float c = std::cos(phi), s = std::sin(phi);
        const ProfilePoint& p = profile[k];
        Vertex({p.radius * c, p.y, p.radius * s},
               glm::normalize(glm::vec3(p.normal.x * c, p.normal.y, p.normal.x * s)));
      }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int k = 0; k + 1 < count; ++k)
      for (int j = 0; j < segments; ++j) {
        const uint32_t a = first + static_cast<uint32_t>(k) * row + static_cast<uint32_t>(j);
        Quad(a, a + 1, a + row + 1, a + row);
      }
  }

  // A flat disc at height y facing up (+1) or down (-1).
  void Cap(float radius, float y, float facing, int segments) {
    const glm::vec3 n(0.0f, facing, 0.0f);
    const uint32_t centre = Vertex({0.0f, y, 0.0f}, n);
    const uint32_t first = static_cast<uint32_t>(d.positions.size());
    for (int j = 0; j <= segments; ++j) {
      const float phi = 2.0f * Math::PI * static_cast<float>(j) / static_cast<float>(segments);
      Vertex({radius * std::cos(phi), y, radius * std::sin(phi)}, n);
    }
    for (int j = 0; j < segments; ++j)
      Triangle(centre, first + static_cast<uint32_t>(j), first + static_cast<uint32_t>(j) + 1);
  }

  // Drops triangles of no area (the poles of a lathe) and turns every other one so that its front
  // faces the way its vertex normals point: all the primitives are convex or flat, so that is out.
  void Orient() {
    std::vector<uint32_t> kept;
    kept.reserve(d.indices.size());
    for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
      uint32_t a = d.indices[t], b = d.indices[t + 1], c = d.indices[t + 2];
      const glm::vec3 face = glm::cross(d.positions[b] - d.positions[a], d.positions[c] - d.positions[a]);
      if (glm::length(face) < 1e-9f) continue;
      if (glm::dot(face, d.normals[a] + d.normals[b] + d.normals[c]) < 0.0f) std::swap(b, c);
      kept.insert(kept.end(), {a, b, c});
    }
    d.indices = std::move(kept);
  }
};

Mesh::Data BuildBox() {
  Builder b;
  const float h = 0.5f;
  b.Face({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  b.Face({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
  b.Face({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
  b.Face({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  b.Face({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  b.Face({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
  b.Orient();
  return std::move(b.d);
}

// Rings from the top pole (theta 0) down to the bottom pole (theta pi); a capsule splits the sphere
// at its equator and moves the halves apart by the cylinder's length.
Mesh::Data BuildRound(float halfLength, Detail detail) {
  std::vector<Builder::ProfilePoint> profile;
  const int rings = detail.rings;
  for (int i = 0; i <= rings; ++i) {
    const float theta = Math::PI * static_cast<float>(i) / static_cast<float>(rings);
    const float r = 0.5f * std::sin(theta), y = 0.5f * std::cos(theta);
    const glm::vec2 n(std::sin(theta), std::cos(theta));
    if (halfLength > 0.0f && i == rings / 2) {
      profile.push_back({r, y + halfLength, n});
      profile.push_back({r, y - halfLength, n});
    } else {
      profile.push_back({r, y + (i < rings / 2 ? halfLength : -halfLength), n});
    }
  }
  Builder b;
  b.Lathe(profile.data(), static_cast<int>(profile.size()), detail.segments);
  b.Orient();
  return std::move(b.d);
}

Mesh::Data BuildCylinder(Detail detail) {
  Builder b;
  const Builder::ProfilePoint side[] = {{0.5f, 1.0f, {1, 0}}, {0.5f, -1.0f, {1, 0}}};
  b.Lathe(side, 2, detail.segments);
  b.Cap(0.5f, 1.0f, 1.0f, detail.segments);
  b.Cap(0.5f, -1.0f, -1.0f, detail.segments);
  b.Orient();
  return std::move(b.d);
}

Mesh::Data BuildCone(Detail detail) {
  Builder b;
  // The side leans in by half a unit over one unit of height, so its normal leans up by the same.
  const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
  const Builder::ProfilePoint side[] = {{0.0f, 0.5f, n}, {0.5f, -0.5f, n}};
  b.Lathe(side, 2, detail.segments);
  b.Cap(0.5f, -0.5f, -1.0f, detail.segments);
  b.Orient();
  return std::move(b.d);
}

Mesh::Data BuildPlane() {
  Builder b;
  b.Face({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
  b.Orient();
  return std::move(b.d);
}

Mesh::Data BuildQuad() {
  Builder b;
  b.Face({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
  b.Orient();
  return std::move(b.d);
}

bool IsRound(PrimitiveType type) {
  return type == PrimitiveType::Sphere || type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder ||
         type == PrimitiveType::Cone;
}

Mesh::Data Build(PrimitiveType type, Detail detail) {
  switch (type) {
    case PrimitiveType::Box: return BuildBox();
    case PrimitiveType::Sphere: return BuildRound(0.0f, detail);
    case PrimitiveType::Capsule: return BuildRound(0.5f, detail);
    case PrimitiveType::Cylinder: return BuildCylinder(detail);
    case PrimitiveType::Cone: return BuildCone(detail);
    case PrimitiveType::Plane: return BuildPlane();
    case PrimitiveType::Quad: return BuildQuad();
  }
  return BuildBox();
}

}  // namespace

MeshPtr Get(PrimitiveType type) {
  static std::array<MeshPtr, NAMES.size()> meshes;
  static std::once_flag once;
  std::call_once(once, [] {
    for (size_t i = 0; i < NAMES.size(); ++i) {
      const auto t = static_cast<PrimitiveType>(i);
      if (!IsRound(t)) {
        meshes[i] = Mesh::Create(std::string(NAMES[i]), Build(t, DETAIL_LEVELS[0]));
        continue;
      }
      // Coarsest first, so each level can point at the next coarser one.
      std::shared_ptr<const Mesh> coarser;
      for (int level = static_cast<int>(std::size(DETAIL_LEVELS)) - 1; level >= 0; --level) {
        const std::string name = level == 0 ? std::string(NAMES[i]) : fmt::format("{}-lod{}", NAMES[i], level);
        std::shared_ptr<Mesh> mesh = Mesh::Create(name, Build(t, DETAIL_LEVELS[level]));
        mesh->SetLowDetail(std::move(coarser));
        coarser = std::move(mesh);
      }
      meshes[i] = std::move(coarser);
    }
  });
  const auto i = static_cast<size_t>(type);
  return i < meshes.size() ? meshes[i] : meshes[0];
}

std::optional<PrimitiveType> FromName(std::string_view name) {
  for (size_t i = 0; i < NAMES.size(); ++i)
    if (NAMES[i] == name) return static_cast<PrimitiveType>(i);
  return std::nullopt;
}

std::string_view Name(PrimitiveType type) {
  const auto i = static_cast<size_t>(type);
  return i < NAMES.size() ? NAMES[i] : std::string_view("box");
}

}  // namespace Platform::Primitives
