#pragma once
// The shower of coins that fly into the counter when coins are won, and the counter counting up
// once they have arrived. The coins are copies of a node template, made under the manager's parent.
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "meta/CoinEffectCoin.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace Project {

class CoinEffectManager : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "CoinEffectManager";
  static constexpr float COIN_EFFECT_DURATION = 0.5f;
  static constexpr int COIN_NUMBER = 10;
  static constexpr float COIN_GENERATE_CIRCLE_R = 100.0f;
  // The wait from the start to the first counting step, the spawn frames included.
  static constexpr float COIN_WAIT_SECONDS = 1.0f;
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  void PlayCoinEffect(int startCoinNumber, int endCoinNumber, glm::vec2 centerOffset,
                      std::function<void(int)> onChangeCoinNumberCallback);
  void SkipCoinEffect();

  bool IsPlaying() const { return _coPlayCoinEffect.IsRunning(); }
  int LiveCoinCount() const;

 private:
  Platform::Routine CoPlayCoinEffect(int startCoinNumber, int endCoinNumber, glm::vec2 centerOffset,
                                     std::function<void(int)> onChangeCoinNumberCallback);
  CoinEffectCoin* SpawnCoin(glm::vec2 localPosition);
  void DestroyCoins();

  // The coin's node template (resource path); its copies fly to _target when it names none.
  std::string _coinEffectCoin;
  Platform::Ref<Platform::Node> _target;
  Platform::RoutineHandle _coPlayCoinEffect;
  std::vector<Platform::Ref<CoinEffectCoin>> _coins;
  bool _warnedMissingTemplate = false;
};

}  // namespace Project
