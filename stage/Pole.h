#pragma once
// A pole that holds up a pedestal's load: struck, it breaks apart with the soft-object smash.
#include <string_view>

#include "stage/Supporter.h"

namespace Project {

class Pole final : public Supporter {
 public:
  static constexpr std::string_view TYPE_NAME = "Pole";
  std::string_view TypeName() const override { return TYPE_NAME; }

  void OnHit() override;
};

}  // namespace Project
