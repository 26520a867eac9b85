#pragma once
// The effect developer's showroom (the app's --showroom flag loads it): every effect of the game on
// a stand in front of one camera, replayed in a loop the way the game plays it, each stand labelled
// with its effect's name. A scene like any other, so it brings up the persistent root with the
// effect manager when it is the first scene of the run.
#include "frame/SceneBase.h"
#include "platform/core/Ref.h"

namespace Platform {
class Camera;
}

namespace Project {

class EffectShowcase;

class ShowroomScene : public SceneBase {
 public:
  static constexpr float LABEL_FONT_SIZE = 26.0f;
  static constexpr float LABEL_DROP = 1.0f;  // world units below a stand's centre

  std::string_view TypeName() const override { return "ShowroomScene"; }
  void ReadFields(Platform::FieldReader& fields) override;
  Platform::Routine Load() override;

 private:
  void AddLabels();

  Platform::Ref<EffectShowcase> _showcase;
  Platform::Ref<Platform::Camera> _camera;
};

}  // namespace Project
