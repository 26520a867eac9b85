/*
 * The fixture owns an engine with physics installed, builds nodes with colliders and bodies, and
 * advances the simulation by fixed steps without running whole frames. Nodes passed to Listen
 * write their contacts to one shared log, so after Step a test can compare the order of events
 * across nodes. Call Listen before the steps whose contacts matter, since nothing is recorded
 * earlier.
 */
#pragma once
// A headless engine with physics installed, small builders for collider nodes and a component that
// writes down every contact callback it hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Time.h"

namespace PhysicsTest {

using Platform::Node;

// Lines such as "Probe.TriggerEnter(Wall)" in the order heard.
class ContactLog : public Platform::Component {
 public:
  // Borrowed, not owned; while it is null no lines are written, though collisions still fills.
  std::vector<std::string>* lines = nullptr;
  std::vector<Platform::Collision> collisions;

  void OnTriggerEnter(Platform::Collider* o) override { Add("TriggerEnter", o); }
  void OnTriggerStay(Platform::Collider* o) override { Add("TriggerStay", o); }
  void OnTriggerExit(Platform::Collider* o) override { Add("TriggerExit", o); }
  // Only Enter keeps the whole Collision, so a test can look at its details later; Stay and Exit
  // leave just a line.
  void OnCollisionEnter(const Platform::Collision& c) override {
    collisions.push_back(c);
    Add("CollisionEnter", c.collider.Get());
  }
  void OnCollisionStay(const Platform::Collision& c) override { Add("CollisionStay", c.collider.Get()); }
  void OnCollisionExit(const Platform::Collision& c) override { Add("CollisionExit", c.collider.Get()); }

 private:
  // The listener's own node comes first, then the node that holds the other collider, or "null"
  // when there is none.
  void Add(const char* what, Platform::Collider* other) {
    if (lines)
      lines->push_back(GetNode()->Name() + "." + what + "(" + (other ? other->GetNode()->Name() : "null") + ")");
  }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() { Platform::Physics::Install(_engine); }

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) _engine.StepPhysics(Platform::Time::FIXED_DELTA_TIME);
  }

  Node* MakeBox(const std::string& name, const glm::vec3& pos, const glm::vec3& size, int layer = 0,
                Node* parent = nullptr) {
    // The node gets a collider but no body; pass it to AddBody for one.
    Node* n = Node::Create(name, parent);
    n->SetLayer(layer);
    n->SetPosition(pos);
    n->AddComponent<Platform::BoxCollider>()->SetSize(size);
    return n;
  }
  Node* MakeSphere(const std::string& name, const glm::vec3& pos, float radius, int layer = 0, Node* parent = nullptr) {
    Node* n = Node::Create(name, parent);
    n->SetLayer(layer);
    n->SetPosition(pos);
    n->AddComponent<Platform::SphereCollider>()->SetRadius(radius);
    return n;
  }
  Platform::Rigidbody* AddBody(Node* n, bool kinematic = false, bool gravity = true) {
    auto* rb = n->AddComponent<Platform::Rigidbody>();
    rb->SetIsKinematic(kinematic);
    rb->SetUseGravity(gravity);
    return rb;
  }
  ContactLog* Listen(Node* n) {
    auto* l = n->AddComponent<ContactLog>();
    l->lines = &_log;
    return l;
  }
  // The lines heard, minus the Stay ones, which tests count separately.
  std::vector<std::string> Transitions() const {
    // The match is on the whole line, names included, so a node name must not contain "Stay".
    std::vector<std::string> out;
    for (const auto& l : _log)
      if (l.find("Stay") == std::string::npos) out.push_back(l);
    return out;
  }

  Platform::Engine _engine{Platform::EngineConfig{}};
  std::vector<std::string> _log;
};

}  // namespace PhysicsTest
