#pragma once
// The speech balloon over a hostage (crying for help, or cheering): pops in from nothing.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

namespace Project {

class HostageBalloon final : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "HostageBalloon";
  static constexpr float ANIM_DURATION = 0.25f;

  std::string_view TypeName() const override { return TYPE_NAME; }

  // Restarts the pop-in: the balloon grows from 0 to full size over ANIM_DURATION.
  void Play();
  bool IsPlaying() const { return _coPlay.IsRunning(); }

 private:
  Platform::Routine CoPlay();

  Platform::RoutineHandle _coPlay;
};

}  // namespace Project
