#pragma once
// The home screen's tap-anywhere area: one button over the whole screen starts the run, under the
// "Tap to start" invitation.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace Project {

class HomeView : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "HomeView";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  // The previous listener goes: the scene hands a fresh one each time the home screen comes back.
  void Initialize(std::function<void()> onClickNextCallback);
  Platform::UI::Button* BgButton() const { return _bgButton.Get(); }

  // A line over the home screen saying why this stage cannot be played (it could not be built). The
  // player is not invited to start what will not start: the invitation goes and a tap starts
  // nothing, while the settings and the shop stay open to them. Empty text hides the line and
  // offers the start again.
  void ShowErrorLine(const std::string& text);
  Platform::UI::Text* ErrorLine() const { return _errorLine.Get(); }
  // Whether a tap here starts the stage (what a player reads from "Tap to start" being there).
  bool OffersStart() const;

 private:
  Platform::Ref<Platform::UI::Button> _bgButton;
  Platform::Ref<Platform::UI::Text> _tapToStart;
  Platform::Ref<Platform::UI::Text> _errorLine;
};

}  // namespace Project
