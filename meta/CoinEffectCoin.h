#pragma once
// One flying coin: from where it was spawned to its target (the counter's coin picture), speeding up
// as it goes, then it reports back so its manager can drop it.
#include <functional>
#include <glm/vec3.hpp>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Project {

class CoinEffectCoin : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "CoinEffectCoin";
  static constexpr float ANIM_DURATION = 1.0f;
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  void Play(std::function<void(CoinEffectCoin*)> onFinishCallback);

  Platform::Node* Target() const { return _target.Get(); }
  void SetTarget(Platform::Node* target) { _target = target; }

 private:
  Platform::Routine CoPlay(std::function<void(CoinEffectCoin*)> onFinishCallback);

  Platform::Ref<Platform::Node> _target;
  glm::vec3 _startPosition{0.0f};
  glm::vec3 _endPosition{0.0f};
};

}  // namespace Project
