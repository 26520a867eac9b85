#pragma once
// The stage number label at the top of the screen.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace Project {

class StageNumberView : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "StageNumberView";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  // The plain decimal number; the "STAGE" caption is a label of its own in the layout.
  void Initialize(int stageId);
  Platform::UI::Text* StageIdText() const { return _stageIdText.Get(); }

 private:
  Platform::Ref<Platform::UI::Text> _stageIdText;
};

}  // namespace Project
