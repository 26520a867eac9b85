#pragma once
// The boss HP gauge as the HUD draws it: a filled bar placed over the boss's head when the boss shows
// it, sliding down to each new value in a quarter of a second.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "stage/BossHpView.h"

namespace Project {

class BossHpGaugeView : public BossHpView {
 public:
  static constexpr std::string_view TYPE_NAME = "BossHpView";
  static constexpr float GAUGE_OFFSET_Y_AS_WORLD_POSITION = 4.5f;
  static constexpr float GAUGE_ANIM_DURATION = 0.25f;
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  void Initialize(Platform::Camera* gameCamera, Platform::UI::Canvas* canvas);
  void SetBossData(Boss* boss) override;
  void SetCurrentHp(int hp) override;

  int MaxHp() const { return _maxHp; }
  int ShownHp() const { return _hp; }
  Platform::UI::Image* GaugeImage() const { return _gaugeImage.Get(); }

 private:
  Platform::Routine CoSetCurrentHp(int hp);
  void PlaceOver(const glm::vec3& worldPoint);

  Platform::Ref<Platform::UI::Image> _gaugeImage;
  Platform::Ref<Platform::Camera> _gameCamera;
  Platform::Ref<Platform::UI::Canvas> _canvas;
  int _maxHp = 1;
  int _hp = 0;
  Platform::RoutineHandle _coSetCurrentHp;
};

}  // namespace Project
