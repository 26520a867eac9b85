#pragma once
// A number label that only redraws when the number changes: the HUD sets its counters every frame,
// and laying out text is not free.
#include <optional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace Project {

class TimeCounter : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "TimeCounter";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;
  void Start() override;

  // Writes the decimal form of value unless it is what the label already shows.
  void SetValue(int value);

  Platform::UI::Text* CounterText() const { return _counterText.Get(); }
  // A new label starts blank as far as the counter knows, so the next SetValue writes it.
  void SetCounterText(Platform::UI::Text* text);

 private:
  Platform::Ref<Platform::UI::Text> _counterText;
  std::optional<int> _prevValue;
};

}  // namespace Project
