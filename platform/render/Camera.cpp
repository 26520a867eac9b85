/*
 * Keeps the list of enabled cameras and turns points between screen pixels, viewport fractions,
 * camera space and the world. Screen conversions and the aspect go through PixelRect, which reads
 * the screen size on each call, so a resize shows at once. Viewport points reach the world through
 * ViewportToCameraSpace and the node's position and rotation; the way back uses the view and
 * projection matrices. The setters hold the lens and rect values in range, and ReadFields passes
 * template values through them.
 */
#include "platform/render/Camera.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/render/LiveList.h"
#include "platform/templates/FieldReader.h"

namespace Platform {
namespace {
// Built on first use, so it doesn't depend on the order in which static objects are set up.
LiveList<Camera>& LiveCameras() {
  static LiveList<Camera> list;
  return list;
}
constexpr float MIN_FOV = 1.0f, MAX_FOV = 179.0f;
constexpr float MIN_NEAR = 1e-4f;
}  // namespace

// Removal here as well as in OnDisable keeps a destroyed camera's pointer out of the list.
Camera::~Camera() { LiveCameras().Remove(this); }
void Camera::OnEnable() { LiveCameras().Add(this); }
void Camera::OnDisable() { LiveCameras().Remove(this); }

// The mark is looked up on each call, so SetMain takes effect at once. If several cameras are
// marked, the one enabled earliest wins.
Camera* Camera::Main() {
  const auto& all = LiveCameras().Items();
  for (Camera* c : all)
    if (c->_main) return c;
  return all.empty() ? nullptr : all.front();
}

const std::vector<Camera*>& Camera::AllCameras() { return LiveCameras().Items(); }

void Camera::ReadFields(FieldReader& f) {
  // Raw values go into locals first, so the warning can report what the template said before the
  // setters clamp it.
  float fov = _fieldOfView, nearPlane = _near, farPlane = _far, size = _orthographicSize;
  f.Read("fieldOfView", fov);
  f.Read("nearClipPlane", nearPlane);
  f.Read("farClipPlane", farPlane);
  f.Read("orthographic", _orthographic);
  f.Read("orthographicSize", size);
  f.Read("backgroundColor", _backgroundColor);
  f.Read("depth", _depth);
  f.Read("main", _main);
  glm::vec4 rect = _rect;
  f.Read("rect", rect);
  if (fov < MIN_FOV || fov > MAX_FOV || nearPlane <= 0.0f || farPlane <= nearPlane || size <= 0.0f)
    f.Warning("fieldOfView",
              fmt::format("field of view {}, clip planes {}..{} or orthographic size {} out of range; clamped", fov,
                          nearPlane, farPlane, size));
  SetFieldOfView(fov);
  // Both planes are set in one call because the far plane is checked against the new near plane.
  SetClipPlanes(nearPlane, farPlane);
  SetOrthographicSize(size);
  SetRect(rect);
  f.ReadEnum("clearFlags", _clearFlags,
             {{"solidColor", ClearFlags::SolidColor}, {"depth", ClearFlags::Depth}, {"nothing", ClearFlags::Nothing}});
  // A bit mask, or the list of layers the camera draws.
  if (FieldValue mask = f.Value("cullingMask")) {
    // The bits are gathered apart and stored only after the whole list has been read: [0, 3] gives
    // 1 + 8 = 9, while a bad layer returns early and leaves the old mask in place.
    uint32_t bits = 0;
    if (mask.IsArray()) {
      for (size_t i = 0; i < mask.Size(); ++i) {
        int layer = 0;
        if (!mask.Item(i, "layer").Get(layer, Between(0, 31))) return;
        bits |= 1u << layer;
      }
      _cullingMask = bits;
    } else if (mask.IsNumber()) {
      if (mask.Get(bits)) _cullingMask = bits;
    } else {
      mask.Expected("a bit mask or a list of layers");
    }
  }
}

void Camera::SetFieldOfView(float degrees) {
  _fieldOfView = std::isfinite(degrees) ? std::clamp(degrees, MIN_FOV, MAX_FOV) : 60.0f;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  _near = std::isfinite(nearPlane) ? std::max(nearPlane, MIN_NEAR) : 0.3f;
  // A far plane at or before the near one is replaced: near 0.3 gives 1000, near 800 gives 1600,
  // so the depth range is never empty.
  _far = std::isfinite(farPlane) && farPlane > _near ? farPlane : std::max(_near * 2.0f, 1000.0f);
}

void Camera::SetOrthographicSize(float halfHeight) {
  _orthographicSize = std::isfinite(halfHeight) && halfHeight > 0.0f ? halfHeight : 5.0f;
}

void Camera::SetRect(const glm::vec4& rect) {
  glm::vec4 r = glm::clamp(rect, glm::vec4(0.0f), glm::vec4(1.0f));
  // Width and height give way to the corner: x 0.75 with width 0.5 leaves a width of 0.25.
  r.z = std::min(r.z, 1.0f - r.x);
  r.w = std::min(r.w, 1.0f - r.y);
  _rect = r;
}

glm::ivec4 Camera::PixelRect() const {
  const glm::ivec2 screen = glm::max(Input::ScreenSize(), glm::ivec2(1));
  const int x = static_cast<int>(std::lround(_rect.x * static_cast<float>(screen.x)));
  const int y = static_cast<int>(std::lround(_rect.y * static_cast<float>(screen.y)));
  const int w = static_cast<int>(std::lround(_rect.z * static_cast<float>(screen.x)));
  const int h = static_cast<int>(std::lround(_rect.w * static_cast<float>(screen.y)));
  // At least one pixel each way, so Aspect and ScreenToViewportPoint never divide by zero.
  return {x, y, std::max(w, 1), std::max(h, 1)};
}

float Camera::Aspect() const {
  const glm::ivec4 r = PixelRect();
  return static_cast<float>(r.z) / static_cast<float>(r.w);
}

glm::mat4 Camera::ViewMatrix() const {
  const Node* node = GetNode();
  // The inverse of the node's pose: move the camera to the origin first, then undo its rotation.
  // The conjugate is the inverse only for a unit quaternion.
  if (!node) return glm::mat4(1.0f);
  // The camera's own scale must not squash the view, so this is built from position and rotation.
  return glm::mat4_cast(glm::conjugate(node->Rotation())) * glm::translate(glm::mat4(1.0f), -node->Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  if (_orthographic) {
    const float h = _orthographicSize, w = h * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, _near, _far);
  }
  // Left-handed because the camera looks along +z; NO means depth runs from -1 to 1, as GL
  // expects.
  return glm::perspectiveLH_NO(_fieldOfView * Math::DEG2RAD, aspect, _near, _far);
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& p) const {
  const glm::vec4 r(PixelRect());
  return {(p.x - r.x) / r.z, (p.y - r.y) / r.w, p.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& p) const {
  const glm::vec4 r(PixelRect());
  return {r.x + p.x * r.z, r.y + p.y * r.w, p.z};
}

glm::vec3 Camera::ViewportToCameraSpace(const glm::vec3& p) const {
  const float ndcX = p.x * 2.0f - 1.0f, ndcY = p.y * 2.0f - 1.0f;
  const float aspect = Aspect();
  if (_orthographic) return {ndcX * _orthographicSize * aspect, ndcY * _orthographicSize, p.z};
  // Half the view's height at distance 1. With 60 degrees, aspect 2 and z 10, viewport (1, 0.5)
  // becomes about (11.5, 0, 10).
  const float t = std::tan(_fieldOfView * 0.5f * Math::DEG2RAD);
  return {ndcX * t * aspect * p.z, ndcY * t * p.z, p.z};
}

Ray Camera::ViewportPointToRay(const glm::vec3& p) const {
  const Node* node = GetNode();
  if (!node) return {};
  const glm::quat rot = node->Rotation();
  const glm::vec3 pos = node->Position();
  const glm::vec3 nearPoint = ViewportToCameraSpace({p.x, p.y, _near});
  // In camera space the eye is the origin, so the near point is also the perspective direction;
  // orthographic rays all run parallel. The z of p is ignored.
  const glm::vec3 dir = _orthographic ? glm::vec3(0.0f, 0.0f, 1.0f) : nearPoint;
  return Ray(pos + rot * nearPoint, rot * dir);
}

Ray Camera::ScreenPointToRay(const glm::vec3& p) const { return ViewportPointToRay(ScreenToViewportPoint(p)); }

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
  glm::vec4 clip = ProjectionMatrix() * view;
  // A point in the camera's own plane has no projection; nudging w keeps the answer finite (far
  // off-screen) instead of dividing by zero.
  if (std::abs(clip.w) < 1e-7f) clip.w = clip.w < 0.0f ? -1e-7f : 1e-7f;
  // z comes from view space, not clip space, so ViewportToWorldPoint can take the result back.
  return {(clip.x / clip.w) * 0.5f + 0.5f, (clip.y / clip.w) * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& p) const {
  const Node* node = GetNode();
  if (!node) return p;
  return node->Position() + node->Rotation() * ViewportToCameraSpace(p);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& p) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(p));
}

}  // namespace Platform
