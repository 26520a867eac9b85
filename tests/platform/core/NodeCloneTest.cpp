// Copies of live nodes: a tree built from a template copied with its children and components, the
// references inside the tree pointing into the copy and those out of it where they pointed, the
// run-time state of the interface's pieces carried over, and template overrides kept.
#include "platform/core/NodeClone.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/FieldReader.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "support/TempAssets.h"

namespace {

// awakened is left out of ReadFields, so it is run-time state. A copy that took it over from an
// already woken original would read 2 after its own Awake, not the 1 the test expects.
class Wiring : public Platform::Component {
 public:
  std::string label;
  float speed = 1.0f;
  Platform::Ref<Platform::Node> inside;
  Platform::Ref<Platform::Node> outside;
  // Given in the template as a node path, just as inside is, but it must resolve to the Wiring on
  // that node, not to the node itself.
  Platform::Ref<Wiring> peer;
  int awakened = 0;
  std::string_view TypeName() const override { return "Wiring"; }
  void ReadFields(Platform::FieldReader& f) override {
    f.Read("label", label);
    f.Read("speed", speed);
    f.ReadRef("inside", inside);
    f.ReadRef("outside", outside);
    f.ReadRef("peer", peer);
  }
  void Awake() override { ++awakened; }
};

// Unlike Wiring, it is never registered and names no type, and the test expects CloneNode to leave
// it behind.
class Extra : public Platform::Component {};

class NodeCloneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name must match the "type" entries in the templates below, and has to be known before a
    // test instantiates them.
    Platform::ComponentRegistry::Register<Wiring>("Wiring");
    Platform::UI::RegisterComponents();
    _assets.Write("Test/Row", R"({"name": "Row", "components": [{"type": "Wiring", "label": "row"}]})");
    // The test clones Item, not List, so the paths fall on both sides of the cut: Item/Icon lies
    // within the copied tree, while Title is a sibling outside it. Row takes its label from
    // Test/Row and only its speed from the entry here, which shows whether both layers reach a
    // copy.
    _assets.Write("Test/List", R"({
      "name": "List",
      "children": [
        {"name": "Title"},
        {"name": "Item", "position": [1, 2, 3], "layer": 5,
         "components": [{"type": "Wiring", "label": "item", "speed": 2, "inside": "Item/Icon",
                         "outside": "Title", "peer": "Item/Icon"},
                        {"type": "RectTransform", "sizeDelta": [100, 40]},
                        {"type": "Text", "text": "authored"}],
         "children": [{"name": "Icon", "active": false, "components": [{"type": "Wiring"}, {"type": "Image"}]},
                      {"template": "Test/Row", "name": "Row", "components": [{"type": "Wiring", "speed": 7}]}]}
      ]})");
  }
  // Members are built in this order and destroyed in reverse, so the engine is there before SetUp
  // registers types and still there when the temporary assets go.
  Platform::Engine _engine{Platform::EngineConfig{}};
  TestSupport::TempAssets _assets;
};

TEST_F(NodeCloneTest, ACopyHasTheTreeTheSettingsAndItsOwnReferences) {
  Platform::Node* list = Platform::Templates::Instantiate("Test/List");
  ASSERT_NE(list, nullptr);
  Platform::Node* item = list->Find("Item");
  // From here on the live node departs from its template. A clone made by reading the template
  // alone would miss these changes and fail below.
  item->SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
  item->GetComponent<Platform::UI::Text>()->SetText("changed at run time");
  item->GetComponent<Platform::UI::RectTransform>()->SetAnchoredPosition({12, 34});
  item->AddComponent<Extra>();  // made in code: left out of copies

  // A null parent does not mean a root node: the copy goes under the original's own parent. The
  // second clone below passes a parent and lands there instead.
  Platform::Node* copy = Platform::CloneNode(*item, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), list) << "beside the original";
  EXPECT_EQ(copy->Name(), "Item");
  EXPECT_EQ(copy->Layer(), 5);
  EXPECT_EQ(copy->LocalPosition(), item->LocalPosition());
  // For unit quaternions a dot product of 1 means the same rotation, within rounding.
  EXPECT_NEAR(glm::dot(copy->LocalRotation(), item->LocalRotation()), 1.0f, 1e-6f);
  ASSERT_NE(copy->Find("Icon"), nullptr);
  EXPECT_FALSE(copy->Find("Icon")->ActiveSelf());
  EXPECT_EQ(copy->GetComponent<Extra>(), nullptr);

  auto* wiring = copy->GetComponent<Wiring>();
  ASSERT_NE(wiring, nullptr);
  EXPECT_EQ(wiring->label, "item");
  EXPECT_FLOAT_EQ(wiring->speed, 2.0f);
  EXPECT_EQ(wiring->inside.Get(), copy->Find("Icon")) << "inside the tree: the copy's own";
  EXPECT_EQ(wiring->peer.Get(), copy->Find("Icon")->GetComponent<Wiring>());
  EXPECT_EQ(wiring->outside.Get(), list->Find("Title")) << "out of the tree: where it pointed";
  EXPECT_EQ(wiring->awakened, 1) << "woken once, as a new node";
  // What the interface's pieces changed at run time comes along.
  EXPECT_EQ(copy->GetComponent<Platform::UI::Text>()->GetText(), "changed at run time");
  EXPECT_EQ(copy->GetComponent<Platform::UI::RectTransform>()->AnchoredPosition(), glm::vec2(12, 34));
  // The size comes from the template and the anchored position from run time, so one component has
  // to show both sources.
  EXPECT_EQ(copy->GetComponent<Platform::UI::RectTransform>()->SizeDelta(), glm::vec2(100, 40));
  // A nested template's override is read again over its own fields.
  auto* row = copy->Find("Row")->GetComponent<Wiring>();
  EXPECT_EQ(row->label, "row");
  // Reading Test/Row alone would leave speed at its default of 1.
  EXPECT_FLOAT_EQ(row->speed, 7.0f);

  // Copies are independent of the original and of each other.
  Platform::Node* other = Platform::CloneNode(*item, list->Find("Title"));
  EXPECT_EQ(other->Parent(), list->Find("Title"));
  // Destroy, unlike DestroyImmediate, does not take the node away at once, so a frame runs before
  // the copies are looked at again. item must not be used after this.
  Platform::Destroy(item);
  _engine.RunFrame();
  EXPECT_EQ(wiring->inside.Get(), copy->Find("Icon"));
  EXPECT_EQ(other->GetComponent<Wiring>()->label, "item");
}

}  // namespace
