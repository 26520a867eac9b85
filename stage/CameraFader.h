#pragma once
// Moves the game camera smoothly from where it is to a new place and rotation (boss intros, group
// rotations, the fall when a catch fails). It sits on the camera rig; while no fade runs it leaves
// the camera alone, so section travel can move the rig directly. It moves the camera only: no colour
// fades here.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "vorn/util/TransformDataPR.h"

namespace Project {

class CameraFader : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "CameraFader";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;
  // Late in the frame, so a running fade drives the camera over whatever moved the rig this frame.
  void LateUpdate() override;

  // Starts a fade of duration seconds (engine time: the battle's slow motion does not slow it) from
  // the camera's current world pose to dst. A duration of 0 or less puts the camera there at once.
  void PlayCameraFade(float duration, const Vorn::TransformDataPR& dst);
  // A running fade ends at dst instead; with none running the camera goes there at once.
  void SetCameraFadeDestination(const Vorn::TransformDataPR& dst);

  Platform::Camera* Camera() const { return _camera.Get(); }
  bool IsFading() const { return _cameraFadeTimer > 0.0f; }
  const Vorn::TransformDataPR& SrcTransData() const { return _srcTransData; }
  const Vorn::TransformDataPR& DstTransData() const { return _dstTransData; }

 private:
  void Apply(const Vorn::TransformDataPR& pose) const;

  Platform::Ref<Platform::Camera> _camera;
  Vorn::TransformDataPR _srcTransData;
  Vorn::TransformDataPR _dstTransData;
  float _cameraFadeTimer = 0.0f;
  float _cameraFadeDuration = 0.0f;
};

}  // namespace Project
