#pragma once
// The lose screen: it says why the section was lost, and a tap anywhere retries it.
#include <functional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace Project {

// Why a section was lost. A player who loses to hostage hits again and again must be told so, not
// left to guess from a skull.
enum class LoseCause { OutOfHitPoints, HostageHit };

class LoseResultView : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "LoseResultView";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  // The background button's listeners are replaced by onClickNextCallback (none when it is empty). A
  // view without the button says so and goes on at once: a lose screen that cannot be tapped would
  // hold the game for good.
  void Initialize(std::function<void()> onClickNextCallback);
  // Writes the cause into the screen's cause line (_causeText); a screen without one shows none.
  void SetCause(LoseCause cause);
  static std::string_view CauseLine(LoseCause cause);
  Platform::UI::Button* BgButton() const { return _bgButton.Get(); }
  Platform::UI::Text* CauseText() const { return _causeText.Get(); }

 private:
  Platform::Ref<Platform::UI::Button> _bgButton;
  Platform::Ref<Platform::UI::Text> _causeText;
  bool _missingButtonWarned = false;
};

}  // namespace Project
