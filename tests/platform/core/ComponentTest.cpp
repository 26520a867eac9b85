// Life-cycle order, activation, destruction and weak references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"

namespace {

// Records life-cycle callbacks as text such as "p.Awake" and compares the list with the expected
// order. Probe components append to the vector that g_log points to, which the fixture sets to its
// own _log for the length of one test. Tests build nodes, drive the engine with RunFrame and often
// clear the log in between, so that only the step of interest is compared. The destruction tests
// also hold Refs, which must turn empty once their object is gone.
std::vector<std::string>* g_log = nullptr;

class Probe : public Platform::Component {
 public:
  explicit Probe(std::string tag = "p") : _tag(std::move(tag)) {}
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* what) {
    if (g_log) g_log->push_back(_tag + "." + what);
  }
  std::string _tag;
};

class Early : public Probe {
 public:
  Early() : Probe("early") {}
  int ExecutionOrder() const override { return -100; }
};

// Members are destroyed in reverse order, so _log goes before _engine. TearDown runs before both
// and clears g_log, so a Probe called back while the engine shuts down writes nothing instead of
// touching a dead vector.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &_log; }
  void TearDown() override { g_log = nullptr; }
  Platform::Engine _engine{Platform::EngineConfig{}};
  std::vector<std::string> _log;
};

TEST_F(LifecycleTest, FirstFrameRunsAwakeEnableStartUpdateLateInOrder) {
  Platform::Node* n = Platform::Node::Create("A");
  n->AddComponent<Probe>();
  // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first frame.
  EXPECT_EQ(_log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  _engine.RunFrame();
  EXPECT_EQ(_log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, LowerExecutionOrderUpdatesFirst) {
  Platform::Node::Create("A")->AddComponent<Probe>();
  Platform::Node::Create("B")->AddComponent<Early>();
  _engine.RunFrame();
  // Drops the creation and Start entries. The Probe was added first, so "early" leading in the
  // next frame comes from ExecutionOrder, not from creation order. LateUpdate begins only after
  // both have had Update.
  _log.clear();
  _engine.RunFrame();
  EXPECT_EQ(_log, (std::vector<std::string>{"early.Update", "p.Update", "early.LateUpdate", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveNodeWakesOnlyWhenActivated) {
  Platform::Node* parent = Platform::Node::Create("Parent");
  // Has to come before AddComponent, which would otherwise wake the Probe at once.
  parent->SetActive(false);
  Platform::Node* child = Platform::Node::Create("Child", parent);
  child->AddComponent<Probe>();
  _engine.RunFrame();
  EXPECT_TRUE(_log.empty());
  EXPECT_FALSE(child->ActiveInHierarchy());
  parent->SetActive(true);
  // Activation reaches the child's component within the SetActive call itself, without waiting for
  // a frame, and so does the deactivation below.
  EXPECT_EQ(_log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(_log.back(), "p.OnDisable");
  _log.clear();
  _engine.RunFrame();
  EXPECT_TRUE(_log.empty()) << "a disabled subtree must not update";
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrameAndRefsGoEmpty) {
  Platform::Node* n = Platform::Node::Create("Doomed");
  Probe* p = n->AddComponent<Probe>();
  Platform::Ref<Platform::Node> nodeRef(n);
  Platform::Ref<Probe> probeRef(p);
  _engine.RunFrame();
  Platform::Destroy(n);
  EXPECT_TRUE(nodeRef) << "still there until the frame ends";
  _log.clear();
  // Destroy was called between frames, so the node still gets one full Update and LateUpdate
  // before OnDisable and OnDestroy.
  _engine.RunFrame();
  EXPECT_FALSE(nodeRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(_log, (std::vector<std::string>{"p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledSeconds) {
  Platform::Ref<Platform::Node> ref(Platform::Node::Create("Later"));
  Platform::Destroy(ref.Get(), 0.5f);
  // A frame advances 1/60 s, so 29 frames stay below the delay. Frame 30 lands right on 0.5 s,
  // where float rounding can go either way; the second of the two later frames is clearly past it.
  for (int i = 0; i < 29; ++i) _engine.RunFrame();
  EXPECT_TRUE(ref) << "0.483 s passed";
  _engine.RunFrame();
  _engine.RunFrame();
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, RefToAReusedSlotStaysEmpty) {
  Platform::Node* a = Platform::Node::Create("A");
  Platform::Ref<Platform::Node> ref(a);
  Platform::DestroyImmediate(a);
  Platform::Node* b = Platform::Node::Create("B");  // likely takes a's slot
  // If b did take the slot, a Ref that knew only the slot would now point to b. The check after it
  // shows that a new Ref to b works all the same.
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Platform::Ref<Platform::Node>(b));
}

TEST_F(LifecycleTest, ComponentLookupsWalkDescendantsAndAncestors) {
  Platform::Node* root = Platform::Node::Create("Root");
  Platform::Node* mid = Platform::Node::Create("Mid", root);
  Platform::Node* leaf = Platform::Node::Create("Leaf", mid);
  Probe* p = leaf->AddComponent<Probe>();
  mid->SetActive(false);
  // Switching off mid makes leaf inactive too, and the downward search skips inactive nodes unless
  // true is passed.
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(true), p);
  // The upward search begins at the node itself, so leaf finds its own component.
  EXPECT_EQ(leaf->GetComponentInParent<Probe>(), p);
  // The path is relative to root and leaves out root's own name; inactive nodes are still found.
  EXPECT_EQ(root->Find("Mid/Leaf"), leaf);
  EXPECT_EQ(root->Find("Mid/Nope"), nullptr);
}

}  // namespace
