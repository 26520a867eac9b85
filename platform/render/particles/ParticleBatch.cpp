/*
 * Turns the live particle systems into flat arrays of sprite instances and trail vertices, plus
 * the ranges that say in which order to draw them. Build filters the systems by content and layer,
 * sorts them, then appends each one's geometry in that order. Every append ends in AddRange, which
 * joins neighbouring runs of the same kind and blend. The arrays are members refilled by each
 * Build, so references from the accessors show the latest batch only.
 */
#include "platform/render/particles/ParticleBatch.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/render/particles/ParticleSystem.h"

namespace Platform {

void ParticleBatch::Build(const std::vector<ParticleSystem*>& systems, const glm::vec3& cameraPosition,
                          uint32_t cullingMask) {
  _items.clear();
  _instances.clear();
  _trail.clear();
  _ranges.clear();
  for (const ParticleSystem* ps : systems) {
    // An emitting trail is let through without particles; AddTrail drops it if it has fewer than
    // two points.
    if (ps->ParticleCount() == 0 && !(ps->Settings().renderMode == ParticleRenderMode::Trail && ps->IsEmitting()))
      continue;
    const Node* n = ps->GetNode();
    // The range test must come before the shift, since shifting a 32-bit mask by a negative amount
    // or by 32 and more is undefined.
    if (!n || n->Layer() < 0 || n->Layer() > 31 || !((cullingMask >> n->Layer()) & 1u)) continue;
    _items.push_back({ps, glm::distance(n->Position(), cameraPosition)});
  }
  // Alpha goes before additive; among alpha systems sortingOrder decides first and distance only
  // breaks ties. Order 0 at distance 2 is therefore drawn before order 1 at distance 50.
  std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
    const ParticleSettings& sa = a.system->Settings();
    const ParticleSettings& sb = b.system->Settings();
    if (sa.blend != sb.blend) return sa.blend == ParticleBlend::Alpha;
    if (sa.blend == ParticleBlend::Alpha && sa.sortingOrder != sb.sortingOrder)
      return sa.sortingOrder < sb.sortingOrder;
    return a.distance > b.distance;
  });
  for (const Item& item : _items) {
    if (item.system->Settings().renderMode == ParticleRenderMode::Trail)
      AddTrail(*item.system, cameraPosition);
    else
      AddSprites(*item.system);
  }
}

void ParticleBatch::AddRange(bool trail, ParticleBlend blend, int first, int count) {
  if (count <= 0) return;
  if (!_ranges.empty()) {
    Range& last = _ranges.back();
    // Ranges merge only if they touch in the same array: additive sprites 0..9 followed by 10..14
    // become first 0, count 15. A trail range in between keeps them apart.
    if (last.trail == trail && last.blend == blend && last.first + last.count == first) {
      last.count += count;
      return;
    }
  }
  _ranges.push_back({trail, blend, first, count});
}

void ParticleBatch::AddSprites(const ParticleSystem& ps) {
  const ParticleSettings& s = ps.Settings();
  const bool local = s.simulationSpace == ParticleSimulationSpace::Local;
  const glm::mat4& m = ps.GetNode()->LocalToWorldMatrix();
  const glm::quat rot = ps.GetNode()->Rotation();
  const float scale = local ? ps.WorldScale() : 1.0f;
  const bool stretched = s.renderMode == ParticleRenderMode::Stretched;
  const int first = static_cast<int>(_instances.size());
  for (int i = 0; i < ps.ParticleCount(); ++i) {
    const ParticleSystem::Particle& p = ps.GetParticle(i);
    const float t = Math::Clamp01(p.age / p.lifetime);
    ParticleInstance inst{};
    inst.position = local ? glm::vec3(m * glm::vec4(p.position, 1.0f)) : p.position;
    // A start size of 2, a curve value of 0.5 and a node scale of 3 give 3 world units.
    // World-space systems use scale 1.
    inst.size = p.startSize * s.sizeOverLifetime.Evaluate(t) * scale;
    inst.color = p.startColor * s.colorOverLifetime.Evaluate(t);
    // Local velocities need the node's rotation and scale, but not its translation, to become
    // world-space streaks.
    if (stretched) inst.stretch = (local ? rot * p.velocity * scale : p.velocity) * s.lengthScale;
    inst.rotation = p.rotation * Math::DEG2RAD;
    inst.sprite = static_cast<float>(s.sprite);
    // Particles with no size or no alpha are skipped, so the range count comes from the array's
    // growth, not from ParticleCount.
    if (inst.size <= 0.0f || inst.color.w <= 0.0f) continue;
    _instances.push_back(inst);
  }
  AddRange(false, s.blend, first, static_cast<int>(_instances.size()) - first);
}

void ParticleBatch::AddTrail(const ParticleSystem& ps, const glm::vec3& cameraPosition) {
  const ParticleSettings& s = ps.Settings();
  _points.clear();
  for (int i = 0; i < ps.ParticleCount(); ++i) {
    const ParticleSystem::Particle& p = ps.GetParticle(i);
    const float t = Math::Clamp01(p.age / p.lifetime);
    _points.push_back({p.position, p.startColor * s.colorOverLifetime.Evaluate(t),
                       0.5f * p.startSize * s.sizeOverLifetime.Evaluate(t)});
  }
  // While emitting, the ribbon reaches right up to the node instead of its last kept point.
  if (ps.IsEmitting()) {
    // The head takes the fixed ends of the authored ranges (a is the first colour, not alpha), so
    // it does not vary randomly between frames.
    const glm::vec3 head = ps.GetNode()->Position();
    // A head on top of the last point would add a segment with almost no length and no usable
    // direction.
    if (_points.empty() || glm::distance(_points.back().position, head) > 1e-4f)
      _points.push_back({head, s.startColor.a * s.colorOverLifetime.Evaluate(0.0f),
                         0.5f * s.startSize.max * ps.WorldScale() * s.sizeOverLifetime.Evaluate(0.0f)});
  }
  const size_t n = _points.size();
  if (n < 2) return;
  const int first = static_cast<int>(_trail.size());
  glm::vec3 prevSide(0.0f);
  for (size_t i = 0; i + 1 < n; ++i) {
    const TrailPoint* ends[2] = {&_points[i], &_points[i + 1]};
    glm::vec3 sides[2];
    for (int e = 0; e < 2; ++e) {
      const size_t k = i + static_cast<size_t>(e);
      // The tangent spans both neighbours, or one at either end. Two segments sharing a point thus
      // compute the same side there, and their quads join without a gap.
      const glm::vec3 tangent = _points[std::min(k + 1, n - 1)].position - _points[k > 0 ? k - 1 : 0].position;
      glm::vec3 side = glm::cross(tangent, cameraPosition - _points[k].position);
      const float len = glm::length(side);
      // Seen end-on the ribbon has no good side; keep the last one rather than flip or vanish.
      side = len > 1e-6f ? side / len : prevSide;
      prevSide = side;
      sides[e] = side * ends[e]->halfWidth;
    }
    // With 5 points, segment 1 runs from u 0.25 to 0.5.
    const float u0 = static_cast<float>(i) / static_cast<float>(n - 1);
    const float u1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
    const TrailVertex a{ends[0]->position - sides[0], ends[0]->color, {u0, -1.0f}};
    const TrailVertex b{ends[0]->position + sides[0], ends[0]->color, {u0, 1.0f}};
    const TrailVertex c{ends[1]->position - sides[1], ends[1]->color, {u1, -1.0f}};
    const TrailVertex d{ends[1]->position + sides[1], ends[1]->color, {u1, 1.0f}};
    // Two triangles with the same winding share the edge b-c, so n points yield 6 * (n - 1)
    // vertices.
    _trail.insert(_trail.end(), {a, b, c, b, d, c});
  }
  AddRange(true, s.blend, first, static_cast<int>(_trail.size()) - first);
}

}  // namespace Platform
