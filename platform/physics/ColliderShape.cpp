/*
 * Answers geometric queries on a world-space box, sphere or capsule. Box tests move the query into
 * the box's own frame with the inverse rotation and turn the result back; capsule tests work on
 * the inner segment that Segment derives. Sphere casts reuse the ray tests by growing the shape by
 * the sphere's radius and casting its centre. The ray helpers take a unit direction and write
 * their outputs for a hit, so callers look at the returned flag first. UpdateBounds must run after
 * the pose or dimensions change, since bounds is stored and not derived on reading.
 */
#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>
#include <limits>

namespace Platform {
namespace {

constexpr float PI = 3.14159265358979323846f;
constexpr float EPS = 1e-7f;

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
  const glm::vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // A segment of no length has no direction to project on, and dividing by len2 would break down.
  if (len2 <= EPS) return a;
  const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

glm::vec3 SafeNormal(const glm::vec3& v, const glm::vec3& fallback) {
  const float len = glm::length(v);
  return len > 1e-6f ? v / len : fallback;
}

// Entry of a ray that starts outside the sphere; rays leaving or missing it report nothing.
bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float maxT, float& t) {
  const glm::vec3 oc = o - c;
  const float b = glm::dot(oc, d);
  const float cc = glm::dot(oc, oc) - r * r;
  // cc is zero or less when the origin is on or inside the sphere, and a positive b means the ray
  // is heading away from the centre.
  if (cc <= 0.0f || b > 0.0f) return false;
  const float h = b * b - cc;
  if (h < 0.0f) return false;
  // The smaller root is the entry. With the centre 5 ahead and radius 1, b is -5, cc is 24 and h
  // is 1, so the hit is at 4. There is no division by the squared length of d, which is why d must
  // be a unit vector.
  const float hit = -b - std::sqrt(h);
  if (!(hit >= 0.0f && hit <= maxT)) return false;  // also refuses a shape with a broken pose
  t = hit;
  return true;
}

// Entry of a ray that starts outside the capsule around segment a-b.
bool RayCapsule(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a, const glm::vec3& b, float r, float maxT,
                float& t, glm::vec3& normal) {
  float best = std::numeric_limits<float>::infinity();
  const glm::vec3 ba = b - a;
  const float baba = glm::dot(ba, ba);
  if (baba > EPS) {
    const glm::vec3 oa = o - a;
    const float bard = glm::dot(ba, d);
    const float baoa = glm::dot(ba, oa);
    const float qa = baba - bard * bard;
    // qa nears zero as the ray becomes parallel to the axis. It then cannot enter through the
    // side, and the caps alone decide. The limit scales with baba so that it does not depend on
    // the capsule's length.
    if (qa > EPS * baba) {
      const float qb = baba * glm::dot(oa, d) - baoa * bard;
      const float qc = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
      const float h = qb * qb - qa * qc;
      if (h >= 0.0f) {
        const float hit = (-qb - std::sqrt(h)) / qa;
        const float y = baoa + hit * bard;
        // y is the position along the axis multiplied by the segment's length, so 0 to baba spans
        // the cylinder. A hit beyond either end belongs to a cap.
        if (hit >= 0.0f && y > 0.0f && y < baba) {
          best = hit;
          const glm::vec3 p = o + d * hit;
          normal = SafeNormal(p - (a + ba * (y / baba)), -d);
        }
      }
    }
  }
  float capT = 0.0f;
  if (RaySphere(o, d, a, r, maxT, capT) && capT < best) {
    best = capT;
    normal = SafeNormal(o + d * capT - a, -d);
  }
  // With no segment length both caps coincide, and the first test has covered them.
  if (baba > EPS && RaySphere(o, d, b, r, maxT, capT) && capT < best) {
    best = capT;
    normal = SafeNormal(o + d * capT - b, -d);
  }
  if (best > maxT) return false;
  t = best;
  return true;
}

// Entry of a ray that starts outside the axis-aligned box of half size h around the origin.
bool RayBoxLocal(const glm::vec3& o, const glm::vec3& d, const glm::vec3& h, float maxT, float& t, glm::vec3& normal) {
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them: it either misses from outside or is
    // not limited by this axis. This also avoids dividing by zero.
    if (std::fabs(d[i]) < 1e-9f) {
      if (std::fabs(o[i]) > h[i]) return false;
      continue;
    }
    const float inv = 1.0f / d[i];
    float t1 = (-h[i] - o[i]) * inv;
    float t2 = (h[i] - o[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    // The ray is inside once it has passed the near face on each axis, so the latest near crossing
    // is the entry and its axis gives the normal. For h = 1, a ray from (-3, 0, 0) along +x
    // crosses at 2 and 4, entering at 2 with normal x -1.
    if (t1 > tEnter) {
      tEnter = t1;
      enterAxis = i;
    }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return false;
  }
  // A negative entry means that the ray starts inside the box or that the box is behind it.
  if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxT) return false;
  t = tEnter;
  normal = glm::vec3(0.0f);
  normal[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
  return true;
}

bool InsideBoxLocal(const glm::vec3& p, const glm::vec3& h) {
  return std::fabs(p.x) <= h.x && std::fabs(p.y) <= h.y && std::fabs(p.z) <= h.z;
}

// A sphere swept against a box is a ray against the box grown by the radius with rounded edges: the
// union of the box stretched along each axis and a capsule on each of its twelve edges.
bool RayRoundedBoxLocal(const glm::vec3& o, const glm::vec3& d, const glm::vec3& h, float r, float maxT, float& t) {
  float hit = 0.0f;
  glm::vec3 n;
  if (!RayBoxLocal(o, d, h + glm::vec3(r), maxT, hit, n)) return false;
  const glm::vec3 p = o + d * hit;
  int outside = 0;
  // Past h on an axis other than the entry face, the point lies over a rounded edge or corner,
  // where the grown box is larger than the real shape. With h = 1 and r = 0.5, an entry at (-1.5,
  // 1.2, 0) counts y and goes on to the exact tests.
  for (int i = 0; i < 3; ++i)
    if (n[i] == 0.0f && std::fabs(p[i]) > h[i]) ++outside;
  if (outside == 0) {  // the entry lies on a flat face
    t = hit;
    return true;
  }
  float best = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    glm::vec3 grown = h;
    grown[i] += r;
    if (RayBoxLocal(o, d, grown, maxT, hit, n)) best = std::min(best, hit);
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    // The two bits of s choose the signs on the other two axes, giving the four edges parallel to
    // axis i. The capsules' round ends also cover the corners.
    for (int s = 0; s < 4; ++s) {
      glm::vec3 a, b;
      a[i] = -h[i];
      b[i] = h[i];
      a[j] = b[j] = (s & 1) ? h[j] : -h[j];
      a[k] = b[k] = (s & 2) ? h[k] : -h[k];
      glm::vec3 cn;
      if (RayCapsule(o, d, a, b, r, maxT, hit, cn)) best = std::min(best, hit);
    }
  }
  if (best > maxT) return false;
  t = best;
  return true;
}

}  // namespace

void ColliderShape::Segment(glm::vec3& a, glm::vec3& b) const {
  glm::vec3 local(0.0f);
  local[axis] = halfSegment;
  const glm::vec3 offset = rotation * local;
  a = center - offset;
  b = center + offset;
}

void ColliderShape::UpdateBounds() {
  switch (kind) {
    case Kind::Box: {
      const glm::mat3 m = glm::mat3_cast(rotation);
      glm::vec3 e(0.0f);
      // Column c is the world direction of local axis c, and its absolute parts times the half
      // extent add up to the box's reach. A cube of half size 1 turned 45 degrees about z reaches
      // 0.707 + 0.707 = 1.414 along x.
      for (int c = 0; c < 3; ++c) e += glm::abs(glm::column(m, c)) * halfExtents[c];
      // The constructor halves its second argument, so the full size is passed.
      bounds = Bounds(center, e * 2.0f);
      break;
    }
    case Kind::Sphere: bounds = Bounds(center, glm::vec3(radius * 2.0f)); break;
    case Kind::Capsule: {
      glm::vec3 a, b;
      Segment(a, b);
      bounds = Bounds::FromMinMax(glm::min(a, b) - glm::vec3(radius), glm::max(a, b) + glm::vec3(radius));
      break;
    }
  }
}

float ColliderShape::Volume() const {
  switch (kind) {
    case Kind::Box: return 8.0f * halfExtents.x * halfExtents.y * halfExtents.z;
    case Kind::Sphere: return 4.0f / 3.0f * PI * radius * radius * radius;
    case Kind::Capsule:
      return PI * radius * radius * (2.0f * halfSegment) + 4.0f / 3.0f * PI * radius * radius * radius;
  }
  return 0.0f;
}

float ColliderShape::MinHalfThickness() const {
  if (kind == Kind::Box) return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
  return radius;
}

bool ColliderShape::Contains(const glm::vec3& p) const {
  switch (kind) {
    case Kind::Box: return InsideBoxLocal(glm::conjugate(rotation) * (p - center), halfExtents);
    case Kind::Sphere: return glm::dot(p - center, p - center) <= radius * radius;
    case Kind::Capsule: {
      glm::vec3 a, b;
      Segment(a, b);
      const glm::vec3 q = ClosestOnSegment(a, b, p);
      return glm::dot(p - q, p - q) <= radius * radius;
    }
  }
  return false;
}

glm::vec3 ColliderShape::ClosestPoint(const glm::vec3& p) const {
  switch (kind) {
    case Kind::Box: {
      const glm::vec3 local = glm::conjugate(rotation) * (p - center);
      return center + rotation * glm::clamp(local, -halfExtents, halfExtents);
    }
    case Kind::Sphere: {
      const glm::vec3 v = p - center;
      const float len = glm::length(v);
      // A point at the centre has length 0 and returns here as inside, before the division.
      return len <= radius ? p : center + v * (radius / len);
    }
    case Kind::Capsule: {
      glm::vec3 a, b;
      Segment(a, b);
      const glm::vec3 q = ClosestOnSegment(a, b, p);
      const glm::vec3 v = p - q;
      const float len = glm::length(v);
      return len <= radius ? p : q + v * (radius / len);
    }
  }
  return p;
}

bool ColliderShape::OverlapsSphere(const glm::vec3& c, float r) const {
  const glm::vec3 d = ClosestPoint(c) - c;
  return glm::dot(d, d) <= r * r;
}

bool ColliderShape::Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, float& distance,
                            glm::vec3& normal) const {
  switch (kind) {
    case Kind::Box: {
      const glm::quat inv = glm::conjugate(rotation);
      const glm::vec3 o = inv * (origin - center);
      if (InsideBoxLocal(o, halfExtents)) return false;
      glm::vec3 n;
      if (!RayBoxLocal(o, inv * dir, halfExtents, maxDistance, distance, n)) return false;
      normal = rotation * n;
      return true;
    }
    case Kind::Sphere:
      if (!RaySphere(origin, dir, center, radius, maxDistance, distance)) return false;
      normal = SafeNormal(origin + dir * distance - center, -dir);
      return true;
    case Kind::Capsule: {
      // RayCapsule alone is not enough: from inside the cylinder but outside both cap spheres, it
      // would report entering a cap that is really interior.
      if (Contains(origin)) return false;
      glm::vec3 a, b;
      Segment(a, b);
      return RayCapsule(origin, dir, a, b, radius, maxDistance, distance, normal);
    }
  }
  return false;
}

bool ColliderShape::SphereCast(const glm::vec3& origin, float r, const glm::vec3& dir, float maxDistance,
                               float& distance, glm::vec3& point, glm::vec3& normal) const {
  // Overlap is settled first because the ray tests below report nothing for a start inside the
  // grown shape. If origin is inside the shape itself, point equals origin and the normal falls
  // back to -dir.
  if (OverlapsSphere(origin, r)) {
    distance = 0.0f;
    point = ClosestPoint(origin);
    normal = SafeNormal(origin - point, -dir);
    return true;
  }
  float t = 0.0f;
  switch (kind) {
    case Kind::Box: {
      const glm::quat inv = glm::conjugate(rotation);
      if (!RayRoundedBoxLocal(inv * (origin - center), inv * dir, halfExtents, r, maxDistance, t)) return false;
      break;
    }
    case Kind::Sphere:
      if (!RaySphere(origin, dir, center, radius + r, maxDistance, t)) return false;
      break;
    case Kind::Capsule: {
      glm::vec3 a, b, n;
      Segment(a, b);
      if (!RayCapsule(origin, dir, a, b, radius + r, maxDistance, t, n)) return false;
      break;
    }
  }
  const glm::vec3 c = origin + dir * t;
  distance = t;
  // The casts give only the centre's travel; the touching point is the place on the original shape
  // nearest to the centre at that moment.
  point = ClosestPoint(c);
  normal = SafeNormal(c - point, -dir);
  return true;
}

}  // namespace Platform
