#pragma once
// Connects the attribution SDK with the game's API key when the game starts and whenever it comes
// back from a pause; each connection counts as an activation.
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace Vorn::Extensions::TenjinWrapper_1_12 {

class TenjinController : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "TenjinController";
  std::string_view TypeName() const override { return TYPE_NAME; }

  void ReadFields(Platform::FieldReader& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnApplicationPause(bool paused) override;

  const std::string& ApiKey() const { return _apiKey; }

 private:
  void Connect();

  std::string _apiKey;
  bool _connectedOnce = false;
  bool _missingKeyReported = false;
};

}  // namespace Vorn::Extensions::TenjinWrapper_1_12
