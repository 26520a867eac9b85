#pragma once
// The player's sound and vibration switches as the sound and vibration managers see them. They are
// read on every call, so a switch flipped in the settings applies at once. The scene manager installs
// the play data's switches; until then (and in tools) the first-start settings apply: both on.
namespace Project {

class PlayerSwitches {
 public:
  virtual ~PlayerSwitches() = default;
  virtual bool IsSoundOn() const = 0;
  virtual bool IsVibrationOn() const = 0;

  // The installed switches, or nullptr. The installer keeps them alive and uninstalls them (nullptr)
  // before they go.
  static const PlayerSwitches* Installed();
  static void Install(const PlayerSwitches* switches);
};

}  // namespace Project
