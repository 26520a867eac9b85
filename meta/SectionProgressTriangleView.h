#pragma once
// One section's cell of the progress bar: its number, lit once the run has reached it, and a present
// box on the section whose clear will open one.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace Project {

class SectionProgressTriangleView : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "SectionProgressTriangleView";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  void Initialize(int sectionId, bool highlight, bool showTreasureBox);
  void Refresh(bool highlight);

  Platform::UI::Text* SectionIdText() const { return _sectionIdText.Get(); }
  Platform::Node* HighlightObj() const { return _highlightObj.Get(); }
  Platform::Node* TreasureBoxObj() const { return _treasureBoxObj.Get(); }

 private:
  Platform::Ref<Platform::UI::Text> _sectionIdText;
  Platform::Ref<Platform::Node> _highlightObj;
  Platform::Ref<Platform::Node> _treasureBoxObj;
};

}  // namespace Project
