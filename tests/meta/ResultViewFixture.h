/*
 * Writes a small node tree as JSON, a canvas with one child that holds the view, has the template
 * code instantiate it, runs a frame and looks the view up by its type.
 */
#pragma once
// A result screen built on its own canvas, with or without its background button.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Node.h"
#include "platform/templates/Templates.h"
#include "support/GameFixture.h"

namespace ResultViewTest {

class ResultViewFixture : public TestSupport::GameFixture {
 protected:
  template <class View>
  View* Build(bool withButton) {
    const char* type = View::TYPE_NAME.data();
    nlohmann::json components = {{{"type", "RectTransform"}}};
    if (withButton) {
      components.push_back({{"type", "Image"}});
      components.push_back({{"type", "Button"}});
      // The child node is named with this same type string below, so _bgButton refers to the node
      // that carries the Button added just above.
      components.push_back({{"type", type}, {"_bgButton", type}});
    } else {
      components.push_back({{"type", type}});
    }
    Platform::Node* node =
        Platform::Templates::InstantiateJson({{"name", "Canvas"},
                                              {"components", {{{"type", "Canvas"}}}},
                                              {"children", {{{"name", type}, {"components", components}}}}},
                                             "test view");
    RunFrames(1);
    // Null when the template gave no node, so a test has to check the pointer before using it.
    return node ? node->GetComponentInChildren<View>() : nullptr;
  }
};

}  // namespace ResultViewTest
