#pragma once
// The first scene of the application: loads the play data, brings up the services and goes to the
// in-game scene.
#include "frame/SceneBase.h"
#include "platform/core/Ref.h"

namespace Project {

class BootScene : public SceneBase {
 public:
  static constexpr float REMOTE_CONFIG_TIMEOUT = 2.0f;

  void ReadFields(Platform::FieldReader& fields) override;
  Platform::Routine Load() override;

 private:
  // The attribution SDK's node, carried by the boot scene and kept for the whole run.
  Platform::Ref<Platform::Node> _appsFlyerObjectScript;
};

}  // namespace Project
