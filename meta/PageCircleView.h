#pragma once
// One dot of a tab's page indicator: lit for the page in view.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Project {

class PageCircleView : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "PageCircleView";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  void SetState(bool isOn);
  bool IsOn() const { return _isOn; }

 private:
  Platform::Ref<Platform::Node> _offImage;
  bool _isOn = false;
};

}  // namespace Project
