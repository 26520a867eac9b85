// The first scene builds the sound manager on the persistent root, and it finds every sound the
// game names among the shipped assets.
#include <gtest/gtest.h>

#include "frame/TemplateScene.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/resources/Resources.h"
#include "presentation/SoundManager.h"
#include "support/GameFixture.h"
#include "vorn/sound/SoundManager.h"

namespace {

// Adds the template scene component to a bare node and checks that this alone brings up the
// engine-side sound manager with its parent, path formats and source pool. The game-side manager
// of the same name then preloads effects and plays music on top of it, and a missing clip would
// show as a null result or a warning.
class SoundBootTest : public TestSupport::GameFixture {
 protected:
  // The root is relative, so the test must run from the directory that holds the shipped assets.
  SoundBootTest() { Platform::Resources::InitDefaultRoots("."); }
};

TEST_F(SoundBootTest, TheRootCarriesTheSoundManagerWithBothCategories) {
  Platform::Node::Create("Template")->AddComponent<Project::TemplateScene>();
  Vorn::SoundManager* manager = Vorn::SoundManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetNode()->Name(), "SoundManager");
  ASSERT_NE(manager->GetNode()->Parent(), nullptr);
  EXPECT_EQ(manager->GetNode()->Parent()->Name(), "Root");
  EXPECT_EQ(manager->CategoryPathFormats(), (std::vector<std::string>{"Common/SE/SE{0:D3}", "Common/BGM/BGM{0:D3}"}));
  EXPECT_EQ(manager->PoolSize(), static_cast<size_t>(Vorn::SoundManager::RESERVE_AUDIO_SOURCE_NUM));

  // Capturing starts after the managers are built, so only preloading and playback are searched
  // for clip warnings.
  Platform::Log::Capture log;
  for (int id = 1; id <= 10; ++id)
    EXPECT_NE(Project::SoundManager::Instance().PreloadSe(static_cast<Project::SoundId>(id)), nullptr) << id;
  Project::SoundManager::Instance().PlayBgm(1);
  EXPECT_NE(Project::SoundManager::Instance().Bgm(), nullptr);
  Project::SoundManager::Instance().StopBgm(false);
  EXPECT_FALSE(log.Contains(Platform::Log::Level::Warning, "Sound clip"));
}

}  // namespace
