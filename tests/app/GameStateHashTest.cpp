// The replay hash of a node tree: blind to float noise below its quantum, to the sign of an
// equivalent quaternion and to where the nodes live in memory; sees every change a player could.
#include "app/GameStateHash.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/app/Engine.h"
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"

namespace {

// Has no state or behaviour of its own; it gives a node a component that can be counted and
// disabled.
struct Probe : Platform::Component {};

using Platform::Node;

// Builds the same three-node tree on every call, applies the change, and only then hashes it. Two
// results therefore differ only through the change. The position, rotation and scale are not
// defaults, so the noise rows have real values to disturb.
uint64_t HashOf(const std::function<void(Node& root, Node& b, Node& c)>& change) {
  Node* root = Node::Create("Root");
  Node* b = Node::Create("B", root);
  Node* c = Node::Create("C", root);
  b->SetLocalPosition({1.2f, -3.4f, 5.0f});
  b->SetLocalEulerAngles({10.0f, 20.0f, 30.0f});
  c->SetLocalScale({2.0f, 2.0f, 2.0f});
  c->AddComponent<Probe>();
  change(*root, *b, *c);
  App::StateHasher h;
  h.Tree(*root);
  // The hash is already accumulated in h, so the tree can go before the value is read, and no tree
  // is left over for the next call.
  Platform::DestroyImmediate(root);
  return h.Value();
}

TEST(GameStateHashTest, SeesWhatMattersAndNothingElse) {
  Platform::Engine engine{Platform::EngineConfig{}};
  // The untouched tree is the reference for every row. The first row repeats it to show that a
  // rebuild alone changes nothing.
  const uint64_t base = HashOf([](Node&, Node&, Node&) {});
  struct Case {
    const char* what;
    std::function<void(Node&, Node&, Node&)> change;
    bool same;
  };
  const Case cases[] = {
      {"the same tree built again, elsewhere in memory", [](Node&, Node&, Node&) {}, true},
      {"position noise below the quantum",
       [](Node&, Node& b, Node&) { b.SetLocalPosition(b.LocalPosition() + glm::vec3(0.0001f, -0.0002f, 0.0001f)); },
       true},
      {"scale noise below the quantum",
       [](Node&, Node&, Node& c) {
         // One value lies just above 2 and one just below. To the nearest thousandth both give
         // 2000, whereas cutting off the digits would make 1999 of 1.9999.
         c.SetLocalScale({2.0002f, 2.0f, 1.9999f});
       },
       true},
      {"the same rotation as the negated quaternion",
       [](Node&, Node& b, Node&) { b.SetLocalRotation(-b.LocalRotation()); }, true},
      {"a move of a centimetre",
       [](Node&, Node& b, Node&) { b.SetLocalPosition(b.LocalPosition() + glm::vec3(0, 0.01f, 0)); }, false},
      {"a turn of one degree",
       [](Node&, Node& b, Node&) {
         // The setter takes all three angles, so the unchanged 10 and 30 are restated and only the
         // middle one moves, from 20 to 21.
         b.SetLocalEulerAngles({10.0f, 21.0f, 30.0f});
       },
       false},
      {"a scale change",
       [](Node&, Node&, Node& c) {
         c.SetLocalScale({2.0f, 2.1f, 2.0f});
       },
       false},
      {"a renamed node", [](Node&, Node&, Node& c) { c.SetName("D"); }, false},
      {"a deactivated node", [](Node&, Node&, Node& c) { c.SetActive(false); }, false},
      {"another layer", [](Node&, Node& b, Node&) { b.SetLayer(5); }, false},
      {"a disabled component", [](Node&, Node&, Node& c) { c.GetComponentAt(0)->SetEnabled(false); }, false},
      {"one more component", [](Node&, Node& b, Node&) { b.AddComponent<Probe>(); }, false},
      {"children in another order", [](Node&, Node&, Node& c) { c.SetSiblingIndex(0); }, false},
      {"one more node", [](Node&, Node&, Node& c) { Node::Create("E", &c); }, false},
  };
  // Compares the equality itself with the expectation, so one line serves both kinds of row: an
  // unwanted difference and a missed change fail alike.
  for (const auto& c : cases) EXPECT_EQ(HashOf(c.change) == base, c.same) << c.what;
}

TEST(GameStateHashTest, NumbersHashTheSameBytesOnAnyMachine) {
  // Pinned values: the hash is FNV-1a over little-endian words, not over the host's memory layout.
  App::StateHasher h;
  // A fresh hasher must hold the 64-bit FNV-1a offset basis, so nothing has been mixed in before
  // the first value.
  EXPECT_EQ(h.Value(), 14695981039346656037ull);
  h.Int(1);
  App::StateHasher bytes;
  // Int(1) has to feed eight bytes, lowest first. A hasher that copied the host's memory would
  // fail here on a big-endian machine.
  const unsigned char one[8] = {1, 0, 0, 0, 0, 0, 0, 0};
  bytes.Bytes(one, sizeof one);
  EXPECT_EQ(h.Value(), bytes.Value());
  App::StateHasher a, b;
  a.Real(0.1234);  // rounds to 123 thousandths
  b.Int(123);
  EXPECT_EQ(a.Value(), b.Value());
  App::StateHasher ab, abc;
  // Both hashers receive the letters a, b, c in the same order, split differently. Their values
  // can differ only if Text also mixes in where each string ends.
  ab.Text("ab");
  ab.Text("c");
  abc.Text("a");
  abc.Text("bc");
  EXPECT_NE(ab.Value(), abc.Value());
}

}  // namespace
