/*
 * Runs the coin shower as one routine: it spawns a coin per frame, waits out the rest of the lead
 * time, plays the sound and then feeds rising numbers to the caller's callback. Each coin flies on
 * its own routine and leaves _coins through its finish callback, so the counting does not depend
 * on the coins and goes on even when none could be made.
 */
#include "meta/CoinEffectManager.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "meta/CoinEffectCoin.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/random/Random.h"
#include "platform/templates/FieldReader.h"
#include "platform/templates/Templates.h"
#include "platform/time/Time.h"
#include "presentation/SoundManager.h"

namespace Project {

void CoinEffectManager::ReadFields(Platform::FieldReader& fields) {
  fields.Read("_coinEffectCoin", _coinEffectCoin);
  fields.ReadRef("_target", _target);
}

int CoinEffectManager::LiveCoinCount() const {
  return static_cast<int>(std::count_if(_coins.begin(), _coins.end(), [](const auto& c) { return c.Get(); }));
}

void CoinEffectManager::PlayCoinEffect(int startCoinNumber, int endCoinNumber, glm::vec2 centerOffset,
                                       std::function<void(int)> onChangeCoinNumberCallback) {
  // Only one shower runs at a time. The stopped one never reports its end number, and its coins
  // are cleared when the new routine starts.
  StopRoutine(_coPlayCoinEffect);
  _coPlayCoinEffect = StartRoutine(
      CoPlayCoinEffect(startCoinNumber, endCoinNumber, centerOffset, std::move(onChangeCoinNumberCallback)));
}

// Makes no call to the number callback, so the caller has to set the final number itself, as
// IngameView::SkipCoinEffect does.
void CoinEffectManager::SkipCoinEffect() {
  StopRoutine(_coPlayCoinEffect);
  _coPlayCoinEffect = {};
  DestroyCoins();
}

void CoinEffectManager::DestroyCoins() {
  for (auto& coin : _coins)
    if (CoinEffectCoin* c = coin.Get()) Platform::Destroy(c->GetNode());
  _coins.clear();
}

CoinEffectCoin* CoinEffectManager::SpawnCoin(glm::vec2 localPosition) {
  // A manager without a parent takes the coins under its own node.
  Platform::Node* parent = GetNode()->Parent() ? GetNode()->Parent() : GetNode();
  Platform::Node* node = _coinEffectCoin.empty() ? nullptr : Platform::Templates::Instantiate(_coinEffectCoin, parent);
  if (!node) {
    if (!_warnedMissingTemplate)
      Platform::Log::Warningf("{}: coin template '{}' could not be made; the coins do not fly", GetNode()->PathName(),
                              _coinEffectCoin);
    _warnedMissingTemplate = true;
    return nullptr;
  }
  node->SetActive(true);
  node->SetLocalPosition(glm::vec3(localPosition, 0.0f));
  CoinEffectCoin* coin = node->GetComponent<CoinEffectCoin>();
  if (!coin) coin = node->AddComponent<CoinEffectCoin>();
  // A target named in the template wins over the manager's.
  if (!coin->Target()) coin->SetTarget(_target.Get());
  return coin;
}

Platform::Routine CoinEffectManager::CoPlayCoinEffect(int startCoinNumber, int endCoinNumber, glm::vec2 centerOffset,
                                                      std::function<void(int)> onChangeCoinNumberCallback) {
  DestroyCoins();
  float waitTimer = COIN_WAIT_SECONDS;
  for (int i = 0; i < COIN_NUMBER; ++i) {
    // A random (0.3, -0.4) lands at (30, -40) from centerOffset, in the parent's space.
    const glm::vec2 local = centerOffset + Platform::Random::InsideUnitCircle() * COIN_GENERATE_CIRCLE_R;
    if (CoinEffectCoin* coin = SpawnCoin(local)) {
      _coins.emplace_back(coin);
      coin->Play([this](CoinEffectCoin* finished) {
        std::erase_if(_coins, [finished](const auto& c) { return c.Get() == finished || !c.Get(); });
        Platform::Destroy(finished->GetNode());
      });
    }
    co_await Platform::WaitFrame();
    waitTimer -= Platform::Time::DeltaTime();
  }
  // At 60 frames a second the ten spawn frames use about 0.17 of the 1.0 second, leaving 0.83 to
  // wait here.
  while (waitTimer > 0.0f) {
    co_await Platform::WaitFrame();
    waitTimer -= Platform::Time::DeltaTime();
  }
  SoundManager::Instance().PlaySe(SoundId::CoinGet);
  float timer = COIN_EFFECT_DURATION;
  while (timer > 0.0f) {
    timer = std::max(0.0f, timer - Platform::Time::DeltaTime());
    const float t = (COIN_EFFECT_DURATION - timer) / COIN_EFFECT_DURATION;
    // Counting from 10 to 20, a quarter of the way gives 12.5, shown as 12 by the cast.
    const float value = glm::mix(static_cast<float>(startCoinNumber), static_cast<float>(endCoinNumber), t);
    if (onChangeCoinNumberCallback) onChangeCoinNumberCallback(static_cast<int>(value));
    co_await Platform::WaitFrame();
  }
  // Reports the exact end as an int, since a float cannot hold every whole number above
  // 16,777,216.
  if (onChangeCoinNumberCallback) onChangeCoinNumberCallback(endCoinNumber);
  _coPlayCoinEffect = {};
}

}  // namespace Project
