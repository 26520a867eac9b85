#pragma once
// The game's scene manager: the framework's one plus the black fader and the play data, which live
// for the whole process. It hands the play data's sound and vibration switches to the managers.
#include <memory>

#include "data/CommonData.h"
#include "presentation/PlayerSwitches.h"
#include "vorn/scene/SceneManager.h"

namespace Project {

class Transition;

class SceneManager : public Vorn::SceneManagement::SceneManager, public PlayerSwitches {
 public:
  static constexpr const char* BLACK_FADER_PATH = "Common/System/BlackFader";

  static SceneManager* Instance();
  // Set when the master tables could not be loaded: the game cannot start on half its data.
  static bool StartFailed();

  void Initialize(Vorn::SceneManagement::SceneBase* initialPrimaryScene) override;
  void OnDestroy() override;

  bool IsSoundOn() const override { return !CommonData || CommonData->IsSoundOn; }
  bool IsVibrationOn() const override { return !CommonData || CommonData->IsVibrationOn; }

  std::unique_ptr<Project::CommonData> CommonData;

 private:
  Platform::Ref<Transition> _transition;
};

}  // namespace Project
