#pragma once
// The game's Firebase wrapper: the framework's, with the game's remote-configuration defaults
// registered as soon as it is created.
#include <string_view>

#include "vorn/extensions/firebase/FirebaseController.h"

namespace Project {

class FirebaseController : public Vorn::Extensions::FirebaseWrapper_8_4::FirebaseController {
 public:
  std::string_view TypeName() const override { return "FirebaseController"; }
  void Awake() override;
};

}  // namespace Project
