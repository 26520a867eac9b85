#pragma once
// A small clip for interface elements: keyframed scale, alpha, position offset and rotation of its
// node, played when the node is activated (a damage flash, a pulsing button) and optionally looped.
// Alpha drives a canvas group on the node, so the whole subtree fades together. Stopping, or the node
// going inactive, puts the element back as it was before the clip started.
//
// Authored as {"type": "UIAnimation", "duration": 0.6, "loop": true,
//              "scale": [[0, 1], [0.3, 1.1], [0.6, 1]], "alpha": [[0, 1], [0.6, 0]],
//              "position": [[0, 0, 0], [0.6, 0, 40]], "rotation": [[0, 0], [0.6, 90]]}
// where each key is [time, value...]; scale takes one value or x and y.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"

namespace Platform::UI {

class UIAnimation : public Component {
 public:
  struct Key {
    float time = 0.0f;
    glm::vec2 value{0.0f};  // alpha and rotation use x only
  };

  std::string_view TypeName() const override { return "UIAnimation"; }
  void ReadFields(FieldReader& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Play();  // from the start
  void Stop();  // and back to the rest pose
  bool IsPlaying() const { return _playing; }
  float Time() const { return _time; }
  float Duration() const;
  bool Loop() const { return _loop; }
  void SetLoop(bool on) { _loop = on; }
  void SetPlayOnEnable(bool on) { _playOnEnable = on; }
  void SetUnscaledTime(bool on) { _unscaledTime = on; }
  void SetDuration(float seconds) { _duration = seconds; }
  void SetScaleKeys(std::vector<Key> keys) { _scale = std::move(keys); }
  void SetAlphaKeys(std::vector<Key> keys);
  void SetPositionKeys(std::vector<Key> keys) { _position = std::move(keys); }
  void SetRotationKeys(std::vector<Key> keys) { _rotation = std::move(keys); }

  // Poses the node as the clip has it at time t (seconds).
  void Sample(float t);

 private:
  void CaptureRest();
  void RestoreRest();
  glm::vec2 Evaluate(const std::vector<Key>& keys, float t) const;

  std::vector<Key> _scale, _alpha, _position, _rotation;
  float _duration = -1.0f;  // < 0: the time of the last key
  bool _loop = false;
  bool _playOnEnable = true;
  bool _unscaledTime = false;
  bool _smooth = false;  // ease in and out between keys instead of straight lines

  bool _playing = false;
  bool _applied = false;  // the node wears the clip's pose; the rest pose below is what to restore
  float _time = 0.0f;
  glm::vec3 _restScale{1.0f};
  glm::vec2 _restPosition{0.0f};
  float _restRotation = 0.0f;
  float _restAlpha = 1.0f;
};

}  // namespace Platform::UI
