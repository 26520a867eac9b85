#pragma once
// A headless engine with a framework sound manager on its own node, reading clips from a throw-away
// asset folder: effect n is "Test/SE/SE00n" and lasts CLIP_SECONDS, music n is "Test/BGM/BGM00n".
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/SceneManager.h"
#include "platform/app/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/audio/PcmData.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "support/TempAssets.h"
#include "support/TempDataDir.h"
#include "vorn/scene/SceneBase.h"
#include "vorn/sound/SoundManager.h"

namespace SoundTest {

constexpr float FRAME = 1.0f / 60.0f;
constexpr double CLIP_SECONDS = 0.2;

inline std::string ToneWav(double seconds) {
  std::vector<float> s(static_cast<size_t>(seconds * 8000), 0.25f);
  const auto bytes = Platform::WavFile::Encode(Platform::PcmData::FromFloatMono(s, 8000));
  return std::string(bytes.begin(), bytes.end());
}

// The shipped assets under the test's own: the play data needs the master tables.
struct ShippedAssetRoots {
  ShippedAssetRoots() { Platform::Resources::InitDefaultRoots("."); }
};

class SoundFixture : public ::testing::Test {
 protected:
  SoundFixture() {
    Platform::Audio::Initialize({.silent = true});
    for (int id = 1; id <= 10; ++id)
      _assets.Write(Platform::Resources::FormatPath("Test/SE/SE{0:D3}", id), ToneWav(CLIP_SECONDS), "wav");
    _assets.Write("Test/BGM/BGM001", ToneWav(2.0), "wav");
    _assets.Write("Test/BGM/BGM002", ToneWav(2.0), "wav");
    _manager = Platform::Node::Create("SoundManager")->AddComponent<Vorn::SoundManager>();
    _manager->Initialize({"Test/SE/SE{0:D3}", "Test/BGM/BGM{0:D3}"});
  }
  ~SoundFixture() override { Platform::Audio::Shutdown(); }

  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) _engine.RunFrame();
  }
  int UsedVoices() const {
    int n = 0;
    for (size_t i = 0; i < _manager->PoolSize(); ++i) n += _manager->PoolAt(i).Used() ? 1 : 0;
    return n;
  }
  static float VolumeOf(const Vorn::Sound* s) { return s && s->Source() ? s->Source()->Volume() : -1.0f; }

  // The running game's play data, as the scene manager creates it at start-up (first use makes it).
  Project::CommonData& PlayData() {
    if (!Project::SceneManager::Instance()) {
      auto* scenes = Platform::Node::Create("Root")->AddComponent<Project::SceneManager>();
      scenes->Initialize(nullptr);
    }
    return *Project::SceneManager::Instance()->CommonData;
  }

  ShippedAssetRoots _roots;
  TestSupport::TempDataDir _dataDir;
  Platform::Engine _engine{Platform::EngineConfig{}};
  TestSupport::TempAssets _assets;
  Vorn::SoundManager* _manager = nullptr;
};

}  // namespace SoundTest
