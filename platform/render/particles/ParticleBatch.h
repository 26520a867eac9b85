#pragma once
// What the particle pass draws in one frame, built on the CPU from every active system: camera-facing
// sprites as per-instance data for one instanced quad, trails as ribbons of triangles, and the ranges
// to draw them in. Alpha-blended systems come first, farthest first (then by sortingOrder); additive
// ones after, in one run, since their order does not show. Vectors keep their capacity, so after the
// first frames building a batch allocates nothing.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/particles/ParticleSettings.h"

namespace Platform {

class ParticleSystem;

struct ParticleInstance {
  glm::vec3 position;  // world
  float size;          // world units across
  glm::vec4 color;
  glm::vec3 stretch;  // world-space streak behind the particle; zero for a plain sprite
  float rotation;     // radians about the view axis
  float sprite;       // ParticleSprite as a number
  float pad[3];
};

struct TrailVertex {
  glm::vec3 position;
  glm::vec4 color;
  glm::vec2 uv;  // x along the trail (0 tail, 1 head), y across it (-1 .. 1)
};

class ParticleBatch {
 public:
  struct Range {
    bool trail;  // trail vertices (triangles) rather than sprite instances
    ParticleBlend blend;
    int first;
    int count;  // instances, or vertices for a trail range
  };

  // Collects the systems a camera at cameraPosition sees (its culling mask by layer).
  void Build(const std::vector<ParticleSystem*>& systems, const glm::vec3& cameraPosition,
             uint32_t cullingMask = 0xffffffffu);

  const std::vector<ParticleInstance>& Instances() const { return _instances; }
  const std::vector<TrailVertex>& TrailVertices() const { return _trail; }
  const std::vector<Range>& Ranges() const { return _ranges; }

 private:
  struct Item {
    const ParticleSystem* system;
    float distance;
  };
  void AddSprites(const ParticleSystem& ps);
  void AddTrail(const ParticleSystem& ps, const glm::vec3& cameraPosition);
  void AddRange(bool trail, ParticleBlend blend, int first, int count);

  std::vector<Item> _items;
  std::vector<ParticleInstance> _instances;
  std::vector<TrailVertex> _trail;
  std::vector<Range> _ranges;
  struct TrailPoint {
    glm::vec3 position;
    glm::vec4 color;
    float halfWidth;
  };
  std::vector<TrailPoint> _points;  // one trail's points, tail first, head included
};

}  // namespace Platform
