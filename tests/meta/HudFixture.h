#pragma once
// A headless game with the shipped HUD template built on a 1080 x 1920 screen (one pixel per canvas
// unit) and fresh play data over the shipped tables, saved into the test's own data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "data/CommonData.h"
#include "meta/IngameView.h"
#include "persistence/PlayerPrefs.h"
#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/templates/Templates.h"
#include "support/GameFixture.h"
#include "support/TableAssets.h"

namespace HudTest {

constexpr float FRAME = 1.0f / 60.0f;

inline int FramesFor(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }

class HudFixture : public TestSupport::GameFixture {
 protected:
  HudFixture() {
    DataTest::UseShippedAssets();
    Platform::Input::SetScreenSize(1080, 1920);
    PlayerPrefs::Reset();
    _data = std::make_unique<Project::CommonData>();
    _data->LoadPlayData();
  }
  ~HudFixture() override { PlayerPrefs::Reset(); }

  // The shipped view, woken up.
  Project::IngameView* BuildView() {
    _viewNode = Platform::Templates::Instantiate("Ingame/UI/IngameView");
    if (!_viewNode) return nullptr;
    RunFrames(1);
    return _viewNode->GetComponent<Project::IngameView>();
  }

  static bool Shown(const Platform::Component* c) { return c && c->GetNode()->ActiveInHierarchy(); }
  static bool Shown(const Platform::Node* n) { return n && n->ActiveInHierarchy(); }

  std::unique_ptr<Project::CommonData> _data;
  Platform::Node* _viewNode = nullptr;
};

}  // namespace HudTest
