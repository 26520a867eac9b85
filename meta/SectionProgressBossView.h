#pragma once
// The boss section's cell at the end of the progress bar: a skull in place of a number.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Project {

class SectionProgressBossView : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "SectionProgressBossView";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  void Initialize(bool highlight, bool showTreasureBox);
  void Refresh(bool highlight);

  Platform::Node* HighlightObj() const { return _highlightObj.Get(); }
  Platform::Node* TreasureBoxObj() const { return _treasureBoxObj.Get(); }

 private:
  Platform::Ref<Platform::Node> _highlightObj;
  Platform::Ref<Platform::Node> _treasureBoxObj;
};

}  // namespace Project
