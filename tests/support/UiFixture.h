#pragma once
// A headless engine with one full-screen canvas on a 1080 x 1920 screen (one screen pixel per canvas
// unit), and helpers that build interface elements on it.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"

namespace UiTest {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    Platform::UI::RegisterComponents();
    Platform::Input::SetScreenSize(1080, 1920);
    _canvasNode = Platform::Node::Create("Canvas");
    _canvas = _canvasNode->AddComponent<Platform::UI::Canvas>();
  }

  static Platform::UI::RectTransform* AddRect(const std::string& name, Platform::Node* parent, glm::vec2 size,
                                              glm::vec2 position = glm::vec2(0.0f),
                                              glm::vec2 anchorMin = glm::vec2(0.5f),
                                              glm::vec2 anchorMax = glm::vec2(0.5f),
                                              glm::vec2 pivot = glm::vec2(0.5f)) {
    Platform::Node* n = Platform::Node::Create(name, parent);
    auto* rt = n->AddComponent<Platform::UI::RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
  }
  static Platform::UI::Image* AddImage(const std::string& name, Platform::Node* parent, glm::vec2 size,
                                       glm::vec2 position = glm::vec2(0.0f)) {
    return AddRect(name, parent, size, position)->GetNode()->AddComponent<Platform::UI::Image>();
  }

  // A pointer (touch 0, or the mouse) event, seen on the next frame.
  void Feed(Platform::Input::PointerAction action, glm::vec2 position) {
    Platform::Input::FeedPointer(0, action, position);
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) _engine.RunFrame();
  }

  Platform::Engine _engine{Platform::EngineConfig{}};
  Platform::Node* _canvasNode = nullptr;
  Platform::UI::Canvas* _canvas = nullptr;
};

}  // namespace UiTest
