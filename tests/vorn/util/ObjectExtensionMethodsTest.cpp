// Layer and activation helpers over whole node trees.
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "vorn/util/ObjectExtensionMethods.h"

namespace {

// Checks that a layer change reaches a whole node tree, and that the safe setters act only on a
// real change. This component counts its enable and disable callbacks, which makes a redundant
// call visible as an extra count.
struct EnableCounter : Platform::Component {
  int enables = 0, disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

TEST(ObjectExtensionMethodsTest, SetLayerRecursivelyReachesEveryDescendant) {
  Platform::Engine engine{Platform::EngineConfig{}};
  Platform::Node* root = Platform::Node::Create("Root");
  Platform::Node* a = Platform::Node::Create("A", root);
  Platform::Node* b = Platform::Node::Create("B", root);
  Platform::Node* grandchild = Platform::Node::Create("A1", a);
  Platform::Node* inactive = Platform::Node::Create("B1", b);
  // An inactive node must get the layer too.
  inactive->SetActive(false);
  Vorn::SetLayerRecursively(root, 13);
  for (Platform::Node* n : {root, a, b, grandchild, inactive}) EXPECT_EQ(n->Layer(), 13) << n->Name();
  Vorn::SetLayerRecursively(nullptr, 13);
}

TEST(ObjectExtensionMethodsTest, SafeSettersChangeOnlyWhatDiffers) {
  Platform::Engine engine{Platform::EngineConfig{}};
  Platform::Node* node = Platform::Node::Create("N");
  auto* counter = node->AddComponent<EnableCounter>();
  // Adding the component to an active node already enables it once; the later counts build on
  // this.
  ASSERT_EQ(counter->enables, 1);
  Vorn::EnableSafe(counter, true);
  Vorn::SetActiveSafe(node, true);
  EXPECT_EQ(counter->enables, 1);
  EXPECT_EQ(counter->disables, 0);
  Vorn::EnableSafe(counter, false);
  EXPECT_FALSE(counter->Enabled());
  Vorn::EnableSafe(counter, true);
  Vorn::SetActiveSafe(node, false);
  EXPECT_FALSE(node->ActiveSelf());
  // One disable comes from EnableSafe, the other from deactivating the node. The second needs the
  // component enabled again first.
  EXPECT_EQ(counter->disables, 2);
  Vorn::SetActiveSafe(nullptr, true);
  Vorn::EnableSafe(nullptr, true);
}

}  // namespace
