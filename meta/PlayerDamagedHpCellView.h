#pragma once
// One hit point of the HP cells shown with the damage flash: full, empty, or the one just lost
// shrinking away.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace Project {

class PlayerDamagedHpCellView : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "PlayerDamagedHpCellView";
  static constexpr float ANIM_DURATION = 0.25f;
  static constexpr float FADED_SCALE = 0.01f;
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  void ShowFilledImage();
  void HideFilledImage();
  void FadeOutFilledImage();

  Platform::UI::Image* FilledImage() const { return _filledImage.Get(); }

 private:
  Platform::Routine CoFadeOut();

  Platform::Ref<Platform::UI::Image> _filledImage;
};

}  // namespace Project
