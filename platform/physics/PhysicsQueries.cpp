// Scene queries. They test every live collider's exact shape in its current pose (after a cheap box
// test), which for the few hundred colliders of a stage is faster than keeping a tree up to date with
// everything that moved in Update. Nothing here allocates.
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/physics/BulletProxies.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform::Physics {
namespace {

// UseGlobal is resolved when the query runs, so a changed setting counts from the next query on;
// Ignore matches neither case and yields false.
bool HitsTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide ||
         (q == QueryTriggerInteraction::UseGlobal && Settings().queriesHitTriggers);
}

PhysicsWorld* QueryWorld() {
  PhysicsWorld* w = PhysicsWorld::Instance();
  // Static, so the warning appears once per process however many queries run without a world.
  static bool warned = false;
  if (!w && !warned) {
    warned = true;
    Log::Warning("Physics queries before Physics::Install find nothing.");
  }
  return w;
}

// A cast needs a finite start, a direction and a positive reach; anything else finds nothing.
bool PrepareCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, glm::vec3& unit) {
  // The negated comparison also turns away a NaN distance, which a plain maxDistance <= 0 test
  // would let through.
  if (!Finite(origin) || !Finite(direction) || !(maxDistance > 0.0f)) return false;
  const float len = glm::length(direction);
  if (!(len > 1e-12f)) return false;
  // With a unit direction, distances along the ray are world units whatever length the caller
  // passed: (0, 0, 5) becomes (0, 0, 1).
  unit = direction / len;
  return true;
}

// The layer first: it is a read of the node the version check needs anyway.
bool Admits(PhysicsWorld::QueryEntry& e, uint32_t mask, bool triggers) {
  if ((mask & LayerBit(e.node->Layer())) == 0) return false;
  // Must come before e.trigger is read here and before the callers read e.bounds, as both may be
  // out of date until then. Entries rejected by layer skip the refresh, so their bounds must not
  // be relied on.
  PhysicsWorld::Refresh(e);
  return triggers || !e.trigger;
}

// The ray's reciprocal direction, worked out once per query for the box tests.
struct Segment {
  glm::vec3 origin, inverse;
  glm::bvec3 parallel;
  float length;
  Segment(const glm::vec3& o, const glm::vec3& d, float maxDistance) : origin(o), length(maxDistance) {
    for (int i = 0; i < 3; ++i) {
      // An axis the ray hardly moves along would give a huge or infinite reciprocal, so it is
      // flagged and Touches compares the origin with the box there instead; the 0 stored in
      // inverse is never used.
      parallel[i] = std::fabs(d[i]) < 1e-12f;
      inverse[i] = parallel[i] ? 0.0f : 1.0f / d[i];
    }
  }
  // Narrows the stretch [t0, t1] of the ray that lies inside the box on every axis so far, and
  // misses once it is empty. From x = 0 along +x with length 2, a box from 4 to 6 grown by 1 spans
  // 3 to 7, so t0 = 3 passes t1 = 2 and it misses. Starting t0 at 0 drops boxes behind the origin
  // yet keeps one that contains it.
  bool Touches(const Bounds& box, float grow) const {
    const glm::vec3 mn = box.Min() - glm::vec3(grow), mx = box.Max() + glm::vec3(grow);
    float t0 = 0.0f, t1 = length;
    for (int i = 0; i < 3; ++i) {
      if (parallel[i]) {
        if (origin[i] < mn[i] || origin[i] > mx[i]) return false;
        continue;
      }
      float a = (mn[i] - origin[i]) * inverse[i], b = (mx[i] - origin[i]) * inverse[i];
      // A ray running towards negative values meets the far plane's parameter first, so the two
      // are put in order.
      if (a > b) std::swap(a, b);
      t0 = std::max(t0, a);
      t1 = std::min(t1, b);
      if (t0 > t1) return false;
    }
    return true;
  }
};

// Visits every admitted collider the ray or swept sphere touches, with its distance, point and normal.
template <class Visit>
void Cast(const glm::vec3& origin, const glm::vec3& dir, float radius, float maxDistance, int layerMask,
          QueryTriggerInteraction queryTriggers, Visit&& visit) {
  PhysicsWorld* w = QueryWorld();
  if (!w) return;
  const uint32_t mask = static_cast<uint32_t>(layerMask);
  const bool triggers = HitsTriggers(queryTriggers);
  const Segment segment(origin, dir, maxDistance);
  for (PhysicsWorld::QueryEntry& e : w->QueryEntries()) {
    // Admits has to run first because it refreshes the bounds tested here. Growing the box by the
    // radius may let a near miss at a corner through, which the exact shape test below then
    // rejects.
    if (!Admits(e, mask, triggers) || !segment.Touches(e.bounds, radius)) continue;
    Collider& c = *e.collider;
    const ColliderShape& s = c.WorldShape();
    float distance = 0.0f;
    glm::vec3 point, normal;
    // A radius of 0 takes the ray path, also when it came from SphereCast. The ray test gives no
    // point, so it is worked out from the distance, which relies on dir having unit length.
    if (radius > 0.0f) {
      if (!s.SphereCast(origin, radius, dir, maxDistance, distance, point, normal)) continue;
    } else {
      if (!s.Raycast(origin, dir, maxDistance, distance, normal)) continue;
      point = origin + dir * distance;
    }
    visit(c, distance, point, normal);
  }
}

void Fill(RaycastHit& hit, Collider& c, float distance, const glm::vec3& point, const glm::vec3& normal) {
  hit.collider = &c;
  hit.rigidbody = c.AttachedRigidbody();
  hit.point = point;
  hit.normal = normal;
  hit.distance = distance;
}

// Keeps the best candidate in locals and fills hit only at the end, so a miss leaves the caller's
// hit untouched.
bool Nearest(const glm::vec3& origin, const glm::vec3& direction, float radius, float maxDistance, RaycastHit& hit,
             int layerMask, QueryTriggerInteraction queryTriggers) {
  glm::vec3 dir;
  if (!PrepareCast(origin, direction, maxDistance, dir)) return false;
  Collider* best = nullptr;
  float bestDistance = 0.0f;
  glm::vec3 bestPoint, bestNormal;
  Cast(origin, dir, radius, maxDistance, layerMask, queryTriggers,
       [&](Collider& c, float distance, const glm::vec3& point, const glm::vec3& normal) {
         // Of several hits at the same distance the first one visited stays.
         if (best && distance >= bestDistance) return;
         best = &c;
         bestDistance = distance;
         bestPoint = point;
         bestNormal = normal;
       });
  if (!best) return false;
  Fill(hit, *best, bestDistance, bestPoint, bestNormal);
  return true;
}

// Returns the number of hits written; buffer entries from that index on are left as they were.
int AllHits(const glm::vec3& origin, const glm::vec3& direction, float radius, float maxDistance, RaycastHit* buffer,
            int bufferSize, int layerMask, QueryTriggerInteraction queryTriggers) {
  glm::vec3 dir;
  if (!buffer || bufferSize <= 0 || !PrepareCast(origin, direction, maxDistance, dir)) return 0;
  int count = 0;
  Cast(origin, dir, radius, maxDistance, layerMask, queryTriggers,
       [&](Collider& c, float distance, const glm::vec3& point, const glm::vec3& normal) {
         // Kept sorted, nearest first; a full buffer drops its farthest hit for a nearer one.
         if (count == bufferSize && distance >= buffer[count - 1].distance) return;
         // Opens a slot at the end, or reuses the farthest hit's slot when full, then shifts
         // farther hits back. With distances 2, 5, 9 in a full buffer of three, a hit at 4 starts
         // at index 2, moves 5 over 9 and lands at index 1, giving 2, 4, 5. Equal distances keep
         // the order they were visited in.
         int i = count < bufferSize ? count++ : bufferSize - 1;
         while (i > 0 && buffer[i - 1].distance > distance) {
           buffer[i] = buffer[i - 1];
           --i;
         }
         Fill(buffer[i], c, distance, point, normal);
       });
  return count;
}

}  // namespace

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit, int layerMask,
             QueryTriggerInteraction queryTriggers) {
  return Nearest(origin, direction, 0.0f, maxDistance, hit, layerMask, queryTriggers);
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction queryTriggers) {
  return Nearest(ray.origin, ray.direction, 0.0f, maxDistance, hit, layerMask, queryTriggers);
}

int RaycastNonAlloc(const Ray& ray, RaycastHit* buffer, int bufferSize, float maxDistance, int layerMask,
                    QueryTriggerInteraction queryTriggers) {
  return AllHits(ray.origin, ray.direction, 0.0f, maxDistance, buffer, bufferSize, layerMask, queryTriggers);
}

bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                int layerMask, QueryTriggerInteraction queryTriggers) {
  // Written as a negation so that NaN is rejected along with negative radii; 0 is allowed and
  // casts a plain ray.
  if (!(radius >= 0.0f)) return false;
  return Nearest(origin, direction, radius, maxDistance, hit, layerMask, queryTriggers);
}

int SphereCastNonAlloc(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit* buffer,
                       int bufferSize, float maxDistance, int layerMask, QueryTriggerInteraction queryTriggers) {
  if (!(radius >= 0.0f)) return 0;
  return AllHits(origin, direction, radius, maxDistance, buffer, bufferSize, layerMask, queryTriggers);
}

int OverlapSphereNonAlloc(const glm::vec3& center, float radius, Collider** buffer, int bufferSize, int layerMask,
                          QueryTriggerInteraction queryTriggers) {
  PhysicsWorld* w = QueryWorld();
  if (!w || !buffer || bufferSize <= 0 || !Finite(center) || !(radius >= 0.0f)) return 0;
  const uint32_t mask = static_cast<uint32_t>(layerMask);
  const bool triggers = HitsTriggers(queryTriggers);
  // The box around the sphere, built from its diameter: a radius of 2 gives sides of 4. It only
  // sorts out distant colliders cheaply; OverlapsSphere decides.
  const Bounds probe(center, glm::vec3(radius * 2.0f));
  int count = 0;
  for (PhysicsWorld::QueryEntry& e : w->QueryEntries()) {
    if (!Admits(e, mask, triggers) || !probe.Intersects(e.bounds)) continue;
    if (!e.collider->WorldShape().OverlapsSphere(center, radius)) continue;
    buffer[count++] = e.collider;
    // Checked after the write, which is fine because bufferSize is at least 1 here. When more
    // colliders overlap than fit, the ones kept depend on the order of the entries, not on how
    // near they are.
    if (count == bufferSize) break;
  }
  return count;
}

}  // namespace Platform::Physics
