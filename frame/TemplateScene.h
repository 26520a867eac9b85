#pragma once
// A sample scene: shows itself, then goes to "Ingame" when the finger lifts.
#include "frame/SceneBase.h"

namespace Project {

class TemplateScene : public SceneBase {
 public:
  Platform::Routine Load() override;
  void Update() override;
};

}  // namespace Project
