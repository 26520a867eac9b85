// Trigger and collision callbacks: who hears them, in which order, and what happens when the
// colliders go away while touching.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "support/PhysicsTestSupport.h"

namespace {

using namespace PhysicsTest;
using Strings = std::vector<std::string>;

class ContactTest : public PhysicsFixture {
 protected:
  // A kinematic sphere trigger that the test moves by its node.
  Node* MakeProbe(const glm::vec3& pos, bool trigger = true) {
    Node* n = MakeSphere("Probe", pos, 0.5f);
    n->GetComponent<Platform::SphereCollider>()->SetIsTrigger(trigger);
    AddBody(n, true);
    return n;
  }
};

TEST_F(ContactTest, TriggerPairsEnterStayAndExitOnBothSidesInOrder) {
  Listen(MakeBox("WallA", {0, 0, 0}, {1, 1, 1}));
  Listen(MakeBox("WallB", {2.5f, 0, 0}, {1, 1, 1}));
  // Two static colliders never report to each other, trigger or not.
  Node* zone = MakeBox("StaticZone", {2.5f, 0, 0}, {0.6f, 0.6f, 0.6f});
  zone->GetComponent<Platform::BoxCollider>()->SetIsTrigger(true);
  Listen(zone);
  Node* probe = MakeProbe({-2.05f, 0, 0});
  Listen(probe);

  int stays = 0;
  for (float x = -2.05f; x < 4.5f; x += 0.3f) {
    probe->SetPosition({x, 0, 0});
    Step();
  }
  for (const auto& l : _log) stays += l.find("Stay") != std::string::npos;
  const Strings expected = {
      "WallA.TriggerEnter(Probe)",      "Probe.TriggerEnter(WallA)",      "WallA.TriggerExit(Probe)",
      "Probe.TriggerExit(WallA)",       "WallB.TriggerEnter(Probe)",      "Probe.TriggerEnter(WallB)",
      "StaticZone.TriggerEnter(Probe)", "Probe.TriggerEnter(StaticZone)", "StaticZone.TriggerExit(Probe)",
      "Probe.TriggerExit(StaticZone)",  "WallB.TriggerExit(Probe)",       "Probe.TriggerExit(WallB)"};
  EXPECT_EQ(Transitions(), expected);
  EXPECT_GT(stays, 8) << "every step of an overlap is a stay on both sides";
}

// Hundreds of pairs at once (a crowd in a big trigger): each pair is one record, entered once, kept
// while it lasts and left once, and the callbacks still come in the order of the colliders' ids.
TEST_F(ContactTest, ManyPairsAtOnceEnterStayAndExitOnceEach) {
  constexpr int COUNT = 300;
  std::vector<Node*> boxes;
  for (int i = 0; i < COUNT; ++i) {
    Node* box = MakeBox("Box" + std::to_string(i), {static_cast<float>(i % 20) - 9.5f, 0, static_cast<float>(i / 20)},
                        {0.5f, 0.5f, 0.5f});
    box->GetComponent<Platform::BoxCollider>()->SetIsTrigger(true);
    Listen(box);
    boxes.push_back(box);
  }
  Node* probe = MakeBox("Probe", {0, 0, 7}, {30, 2, 30});
  AddBody(probe, true);
  Step(3);
  probe->SetPosition({0, 100, 0});
  Step();
  Strings enters, exits;
  int stays = 0;
  for (const std::string& line : _log) {
    if (line.find("TriggerEnter") != std::string::npos) enters.push_back(line);
    if (line.find("TriggerExit") != std::string::npos) exits.push_back(line);
    if (line.find("TriggerStay") != std::string::npos) ++stays;
  }
  Strings expected;
  for (int i = 0; i < COUNT; ++i) expected.push_back("Box" + std::to_string(i) + ".TriggerEnter(Probe)");
  EXPECT_EQ(enters, expected);
  ASSERT_EQ(exits.size(), static_cast<size_t>(COUNT));
  EXPECT_EQ(exits.front(), "Box0.TriggerExit(Probe)");
  EXPECT_EQ(exits.back(), "Box" + std::to_string(COUNT - 1) + ".TriggerExit(Probe)");
  EXPECT_EQ(stays, 2 * COUNT);
}

TEST_F(ContactTest, KinematicBodiesMovedByTheirNodeFollowTheContactRule) {
  Node* wall = MakeBox("Wall", {0, 0, 0}, {1, 1, 1});
  Listen(wall);
  Node* trigger = MakeBox("Gate", {0, 0, 3}, {1, 1, 1});
  trigger->GetComponent<Platform::BoxCollider>()->SetIsTrigger(true);
  Listen(trigger);
  Node* other = MakeSphere("Other", {0, 0, 6}, 0.5f);
  AddBody(other, true);
  Listen(other);
  Node* probe = MakeProbe({0, 0, -2}, /*trigger=*/false);  // a solid kinematic sphere
  Listen(probe);

  for (float z : {-2.0f, 0.0f, 1.5f, 3.0f, 4.5f, 6.0f, 7.5f}) {
    probe->SetPosition({0, 0, z});
    Step();
  }
  // Solid against static and solid against kinematic need a dynamic body: silent. The static trigger
  // hears the kinematic body.
  const Strings expected = {"Gate.TriggerEnter(Probe)", "Probe.TriggerEnter(Gate)", "Gate.TriggerExit(Probe)",
                            "Probe.TriggerExit(Gate)"};
  EXPECT_EQ(Transitions(), expected);
}

TEST_F(ContactTest, ExitIsReportedWhenATouchingColliderIsDisabledDeactivatedOrDestroyed) {
  Node* zone = MakeBox("Zone", {0, 0, 0}, {6, 2, 2});
  zone->GetComponent<Platform::BoxCollider>()->SetIsTrigger(true);
  Listen(zone);
  Node* a = MakeProbe({-2, 0, 0}, false);
  a->SetName("A");
  Listen(a);
  Node* b = MakeProbe({0, 0, 0}, false);
  b->SetName("B");
  Listen(b);
  Node* c = MakeProbe({2, 0, 0}, false);
  c->SetName("C");
  Listen(c);
  Step();
  ASSERT_EQ(Transitions().size(), 6u);
  _log.clear();

  a->GetComponent<Platform::SphereCollider>()->SetEnabled(false);
  b->SetActive(false);
  Platform::DestroyImmediate(c);
  Step();
  // A's node is still live and hears its own exit; B's node is off; C is gone, so its partner is told
  // about a collider that no longer exists.
  const Strings expected = {"Zone.TriggerExit(A)", "A.TriggerExit(Zone)", "Zone.TriggerExit(B)",
                            "Zone.TriggerExit(null)"};
  EXPECT_EQ(_log, expected);
  _log.clear();
  Step();
  EXPECT_TRUE(_log.empty()) << "an exit is said once";

  a->GetComponent<Platform::SphereCollider>()->SetEnabled(true);
  b->SetActive(true);
  Step();
  EXPECT_EQ(Transitions().size(), 4u) << "coming back inside enters again";
}

TEST_F(ContactTest, FastBodiesInContinuousModeDoNotSkipThinColliders) {
  for (auto mode : {Platform::CollisionDetectionMode::Discrete, Platform::CollisionDetectionMode::Continuous}) {
    _log.clear();
    const bool continuous = mode != Platform::CollisionDetectionMode::Discrete;
    Node* wall = MakeBox("Wall", {0, 0, 5}, {2, 2, 0.05f});
    Listen(wall);
    // A thrown weapon: moved by its node a metre per step, never inside the wall at a step.
    Node* weapon = MakeBox("Weapon", {0, 0, 0.5f}, {0.1f, 0.1f, 0.3f});
    weapon->GetComponent<Platform::BoxCollider>()->SetIsTrigger(true);
    AddBody(weapon, true)->SetCollisionDetectionMode(mode);
    for (int i = 0; i < 10; ++i) {
      weapon->SetPosition({0, 0, 0.5f + static_cast<float>(i)});
      Step();
    }
    const Strings passed = {"Wall.TriggerEnter(Weapon)", "Wall.TriggerExit(Weapon)"};
    EXPECT_EQ(Transitions(), continuous ? passed : Strings{});

    // A bullet-fast ball.
    Node* ball = MakeSphere("Ball", {1.5f, 0, 0.3f}, 0.05f);
    wall->SetPosition({1.5f, 0, 5});
    Platform::Rigidbody* rb = AddBody(ball, false, false);
    rb->SetCollisionDetectionMode(mode);
    rb->SetVelocity({0, 0, 100});
    Step(10);
    if (continuous)
      EXPECT_LT(ball->Position().z, 5.0f);
    else
      EXPECT_GT(ball->Position().z, 6.0f);
    Platform::DestroyImmediate(wall);
    Platform::DestroyImmediate(weapon);
    Platform::DestroyImmediate(ball);
  }
}

// Destroys its own node the moment anything touches it, and drops a fresh collider into the world.
class SelfDestruct : public Platform::Component {
 public:
  bool immediate = true;
  void OnCollisionEnter(const Platform::Collision&) override { Boom(); }
  void OnTriggerEnter(Platform::Collider*) override { Boom(); }

 private:
  void Boom() {
    Node* debris = Node::Create("Debris");
    debris->SetPosition(GetNode()->Position() + glm::vec3(0, 10, 0));
    debris->AddComponent<Platform::SphereCollider>()->SetRadius(2.0f);
    if (immediate)
      Platform::DestroyImmediate(GetNode());
    else
      Platform::Destroy(GetNode());
  }
};

TEST_F(ContactTest, ANodeMayDestroyItselfInsideItsOwnContactCallback) {
  for (bool immediate : {true, false}) {
    _log.clear();
    Node* ground = MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
    Listen(ground);
    Node* ball = MakeSphere("Ball", {0, 0.6f, 0}, 0.5f);
    AddBody(ball);
    ball->AddComponent<SelfDestruct>()->immediate = immediate;
    Listen(ball);  // comes after the destroyer on the same node
    Platform::Ref<Node> alive(ball);
    for (int frame = 0; frame < 30; ++frame) _engine.RunFrame();
    EXPECT_FALSE(alive) << "immediate " << immediate;
    if (immediate) {
      // The ball died inside its own callback: nothing after it on its node hears the contact, and
      // the ground is told the ball is gone.
      const Strings expected = {"Ground.CollisionEnter(Ball)", "Ground.CollisionExit(null)"};
      EXPECT_EQ(Transitions(), expected);
    } else {
      const Strings expected = {"Ground.CollisionEnter(Ball)", "Ball.CollisionEnter(Ground)",
                                "Ground.CollisionExit(null)"};
      EXPECT_EQ(Transitions(), expected);
    }
    Platform::DestroyImmediate(ground);
  }
}

// What a bomb does on landing: drops its own body, and the world changes under the step's other callbacks.
class Rebuilder : public Platform::Component {
 public:
  Node* other = nullptr;
  int heard = 0;
  void OnCollisionEnter(const Platform::Collision& c) override {
    if (heard++) return;
    Platform::DestroyImmediate(GetNode()->GetComponent<Platform::Rigidbody>());
    if (auto* box = c.collider->GetNode()->GetComponent<Platform::BoxCollider>()) box->SetIsTrigger(true);
    other->AddComponent<Platform::Rigidbody>();
    other->GetComponent<Platform::Collider>()->SetEnabled(false);
    other->GetComponent<Platform::Collider>()->SetEnabled(true);
  }
};

TEST_F(ContactTest, CallbacksMayChangeBodiesAndCollidersOfTheStepUnderWay) {
  Node* ground = MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
  Listen(ground);
  Node* crate = MakeBox("Crate", {3, 2, 0}, {1, 1, 1});
  Node* bomb = MakeSphere("Bomb", {0, 1, 0}, 0.5f);
  AddBody(bomb);
  auto* rebuilder = bomb->AddComponent<Rebuilder>();
  rebuilder->other = crate;
  Listen(bomb);
  Step(90);
  EXPECT_EQ(rebuilder->heard, 1);
  EXPECT_EQ(bomb->GetComponent<Platform::Rigidbody>(), nullptr);
  EXPECT_LT(crate->Position().y, 1.0f) << "the crate got a body and fell through the ground, now a trigger";
  // The bomb, now a static sphere on a static trigger, is told its contact ended; the crate falls
  // through the ground that became a trigger.
  const Strings expected = {"Ground.CollisionEnter(Bomb)", "Bomb.CollisionEnter(Ground)", "Ground.CollisionExit(Bomb)",
                            "Bomb.CollisionExit(Ground)",  "Ground.TriggerEnter(Crate)",  "Ground.TriggerExit(Crate)"};
  EXPECT_EQ(Transitions(), expected);
}

}  // namespace
