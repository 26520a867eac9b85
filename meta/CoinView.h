#pragma once
// The coin counter: the coin picture (where flying coins land) and the number beside it.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Project {

class CoinView : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "CoinView";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  void SetCoinNumber(int coinNumber);
  Platform::UI::Image* CoinImage() const { return _coinImage.Get(); }
  Platform::UI::Text* CoinNumberText() const { return _coinNumberText.Get(); }

 private:
  Platform::Ref<Platform::UI::Image> _coinImage;
  Platform::Ref<Platform::UI::Text> _coinNumberText;
};

}  // namespace Project
