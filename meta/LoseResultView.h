#pragma once
// The lose screen: a tap anywhere retries the section.
#include <functional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace Project {

class LoseResultView : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "LoseResultView";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  // The background button's listeners are replaced by onClickNextCallback (none when it is empty). A
  // view without the button says so and goes on at once: a lose screen that cannot be tapped would
  // hold the game for good.
  void Initialize(std::function<void()> onClickNextCallback);
  Platform::UI::Button* BgButton() const { return _bgButton.Get(); }

 private:
  Platform::Ref<Platform::UI::Button> _bgButton;
  bool _missingButtonWarned = false;
};

}  // namespace Project
