#pragma once
// The game's scene manager: the framework's one plus the black fader and the play data, which live
// for the whole process.
#include <memory>

#include "data/CommonData.h"
#include "frame/vorn/SceneManager.h"

namespace Project {

class Transition;

class SceneManager : public Vorn::SceneManagement::SceneManager {
 public:
  static constexpr const char* BLACK_FADER_PATH = "Common/System/BlackFader";

  static SceneManager* Instance();
  // Set when the master tables could not be loaded: the game cannot start on half its data.
  static bool StartFailed();

  void Initialize(Vorn::SceneManagement::SceneBase* initialPrimaryScene) override;

  std::unique_ptr<Project::CommonData> CommonData;

 private:
  Platform::Ref<Transition> _transition;
};

}  // namespace Project
