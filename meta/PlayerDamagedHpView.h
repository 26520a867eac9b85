#pragma once
// The row of HP cells shown with the damage flash: the hit points left, full; the one just lost,
// shrinking; the rest empty; cells beyond the maximum hidden.
#include <string_view>
#include <vector>

#include "meta/PlayerDamagedHpCellView.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Project {

class PlayerDamagedHpView : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "PlayerDamagedHpView";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  void Play(int nextValue, int maxValue);

  const std::vector<Platform::Ref<PlayerDamagedHpCellView>>& CellViews() const { return _cellViews; }

 private:
  std::vector<Platform::Ref<PlayerDamagedHpCellView>> _cellViews;
};

}  // namespace Project
