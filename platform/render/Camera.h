#pragma once
// A view into the world. Cameras draw in order of depth (lower first), each into its part of the
// screen, clearing it first as its clear flags say, and showing the layers of its culling mask.
//
// Conventions: the camera looks along its node's +z with +y up; screen points are pixels with the
// origin at the bottom-left and y up; viewport points are 0..1 over the camera's rect; the z of a
// screen or viewport point is the distance in front of the camera along its view axis. The screen
// is the engine's (Input::ScreenSize()), so all of this works headless too.
//
// Template fields: "fieldOfView" (vertical, degrees), "nearClipPlane", "farClipPlane",
// "orthographic", "orthographicSize" (half the view's height), "backgroundColor",
// "clearFlags" ("solidColor", "depth", "nothing"), "cullingMask" (a bit mask or a list of layers),
// "depth", "rect" ([x, y, width, height] in 0..1), "main" (this is the main camera).
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ray.h"

namespace Platform {

class Camera final : public Component {
 public:
  enum class ClearFlags : int { SolidColor = 0, Depth = 1, Nothing = 2 };
  static constexpr uint32_t ALL_LAYERS = 0xffffffffu;

  ~Camera() override;
  std::string_view TypeName() const override { return "Camera"; }
  void ReadFields(FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  // The enabled camera marked main, else the first enabled camera; nullptr when there is none.
  static Camera* Main();
  // Every enabled camera on an active node, in the order they were switched on.
  static const std::vector<Camera*>& AllCameras();

  float FieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees);
  float NearClipPlane() const { return _near; }
  float FarClipPlane() const { return _far; }
  void SetClipPlanes(float nearPlane, float farPlane);
  bool Orthographic() const { return _orthographic; }
  void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
  float OrthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float halfHeight);
  const Color& BackgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(const Color& c) { _backgroundColor = c; }
  ClearFlags GetClearFlags() const { return _clearFlags; }
  void SetClearFlags(ClearFlags flags) { _clearFlags = flags; }
  uint32_t CullingMask() const { return _cullingMask; }
  void SetCullingMask(uint32_t mask) { _cullingMask = mask; }
  bool ShowsLayer(int layer) const { return layer >= 0 && layer < 32 && (_cullingMask >> layer) & 1u; }
  float Depth() const { return _depth; }
  void SetDepth(float depth) { _depth = depth; }
  bool IsMain() const { return _main; }
  void SetMain(bool main) { _main = main; }
  // The part of the screen drawn into, as fractions (x, y, width, height) from the bottom-left.
  const glm::vec4& Rect() const { return _rect; }
  void SetRect(const glm::vec4& rect);

  // That part in pixels (x, y, width, height), never narrower than one pixel.
  glm::ivec4 PixelRect() const;
  float Aspect() const;

  // World to the camera's own space (x right, y up, z forward).
  glm::mat4 ViewMatrix() const;
  // The camera's space to GL clip space.
  glm::mat4 ProjectionMatrix() const;
  glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

  // A ray from the near plane through the point, into the scene.
  Ray ScreenPointToRay(const glm::vec3& screenPoint) const;
  Ray ViewportPointToRay(const glm::vec3& viewportPoint) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewportPoint) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screenPoint) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewportPoint) const;

 private:
  // The point at distance z in front of the camera through the viewport point, in camera space.
  glm::vec3 ViewportToCameraSpace(const glm::vec3& viewportPoint) const;

  float _fieldOfView = 60.0f;
  float _near = 0.3f;
  float _far = 1000.0f;
  bool _orthographic = false;
  float _orthographicSize = 5.0f;
  Color _backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  ClearFlags _clearFlags = ClearFlags::SolidColor;
  uint32_t _cullingMask = ALL_LAYERS;
  float _depth = 0.0f;
  bool _main = false;
  glm::vec4 _rect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Platform
