#pragma once
// Reports app activations to the social SDK for install attribution: when the game starts and
// whenever it comes back from a pause, initialising the SDK first when it is not yet.
#include <string_view>

#include "platform/core/Component.h"

namespace Vorn::Extensions::FacebookWrapper_8_1 {

class FacebookController : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "FacebookController";
  std::string_view TypeName() const override { return TYPE_NAME; }

  void Awake() override;
  void OnApplicationPause(bool paused) override;

 private:
  void ActivateApp();

  // One initialisation at a time; its completion reports the activation once.
  bool _initializing = false;
};

}  // namespace Vorn::Extensions::FacebookWrapper_8_1
