/*
 * Moves a camera from a captured start pose to a destination over a set time. PlayCameraFade
 * records the start and the timer, and LateUpdate counts the timer down and applies the blended
 * pose; a timer at 0 means no fade is running.
 */
#include "stage/CameraFader.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"
#include "platform/time/Time.h"

namespace Project {

void CameraFader::ReadFields(Platform::FieldReader& fields) { fields.ReadRef("_camera", _camera); }

void CameraFader::Apply(const Vorn::TransformDataPR& pose) const {
  if (Platform::Camera* camera = _camera.Get()) pose.ToTransformWorld(camera->GetNode());
}

void CameraFader::PlayCameraFade(float duration, const Vorn::TransformDataPR& dst) {
  _cameraFadeTimer = _cameraFadeDuration = std::max(0.0f, duration);
  const Platform::Camera* camera = _camera.Get();
  // Captured before the destination is set, because with a duration of 0 the next call already
  // moves the camera.
  _srcTransData = Vorn::TransformDataPR::FromTransformWorld(camera ? camera->GetNode() : nullptr);
  SetCameraFadeDestination(dst);
}

void CameraFader::SetCameraFadeDestination(const Vorn::TransformDataPR& dst) {
  _dstTransData = dst;
  if (_cameraFadeTimer <= 0.0f) Apply(dst);
}

void CameraFader::LateUpdate() {
  if (_cameraFadeTimer <= 0.0f) return;
  _cameraFadeTimer = std::max(0.0f, _cameraFadeTimer - Platform::Time::DeltaTime());
  // The early return above also guarantees a duration above 0 here. With a duration of 2 s and 1.5
  // s left, u is 0.25 and t is 1 - 0.75 * 0.75 = 0.4375, so the camera starts fast and settles
  // gently.
  const float u = (_cameraFadeDuration - _cameraFadeTimer) / _cameraFadeDuration;
  const float t = 1.0f - (1.0f - u) * (1.0f - u);  // quadratic ease-out
  Apply(Vorn::TransformDataPR::Lerp(_srcTransData, _dstTransData, t));
}

}  // namespace Project
