#pragma once
// The stage clear screen: a tap anywhere goes on. Its "tap to continue" line steps aside while the
// present result sits over it.
#include <functional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace Project {

class ClearResultView : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "ClearResultView";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  // Each showing brings its own callback; the previous one is dropped. A view without its background
  // button says so and goes on at once, so the stage flow never waits for a tap that cannot come.
  void Initialize(std::function<void()> onClickNextCallback);
  void HideTapText();

  Platform::UI::Button* BgButton() const { return _bgButton.Get(); }
  Platform::UI::Text* TapToStartText() const { return _tapToStartText.Get(); }

 private:
  void OnClickNext();

  Platform::Ref<Platform::UI::Button> _bgButton;
  Platform::Ref<Platform::UI::Text> _tapToStartText;
  std::function<void()> _onClickNextCallback;
  bool _missingButtonWarned = false;
};

}  // namespace Project
