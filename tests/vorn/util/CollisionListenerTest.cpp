// Contact forwarding: who hears which contact, and callbacks that rearrange themselves mid-call.
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Time.h"
#include "vorn/util/CollisionListener.h"

namespace {
using Vorn::CollisionListener;

// The physics layer hands listeners its own colliders; routing only passes the pointer along.
Platform::Collider* FakeCollider(int& storage) { return reinterpret_cast<Platform::Collider*>(&storage); }

// The fake collider is the address of an int, so tests may compare the pointer or pass it on but
// must not call anything on it.
class CollisionListenerTest : public ::testing::Test {
 protected:
  Platform::Engine _engine{Platform::EngineConfig{}};
  int _colliderStorage = 0;
  Platform::Collider* _other = FakeCollider(_colliderStorage);
};

// The param goes in once by reference and once by pointer, and both ways have to end in a copy.
TEST_F(CollisionListenerTest, EachListenerKeepsItsOwnCopyOfTheParam) {
  // Each entry pairs the listener with a letter for the event, so one comparison checks who heard
  // what and in which order.
  std::vector<std::pair<CollisionListener*, char>> heard;
  CollisionListener::Param param;
  param.triggerEnterCallback = [&](CollisionListener* l, Platform::Collider* c) {
    EXPECT_EQ(c, _other);
    heard.push_back({l, 'E'});
  };
  param.triggerExitCallback = [&](CollisionListener* l, Platform::Collider*) { heard.push_back({l, 'X'}); };
  CollisionListener* a = CollisionListener::AttachToObject(Platform::Node::Create("A"), param);
  CollisionListener* b = CollisionListener::AttachToObject(Platform::Node::Create("B"), &param);
  // Cleared before the first contact on purpose: a listener that still looked at the caller's
  // param would now find an empty enter slot, and no 'E' would be recorded.
  param.triggerEnterCallback = nullptr;  // the listeners copied it already

  a->OnTriggerEnter(_other);
  b->OnTriggerEnter(_other);
  a->OnTriggerStay(_other);  // not set: nothing happens
  b->OnTriggerExit(_other);
  // Four calls give three entries, as the stay slot of the first listener is empty.
  const std::vector<std::pair<CollisionListener*, char>> expected{{a, 'E'}, {b, 'E'}, {b, 'X'}};
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(a->GetNode()->GetComponent<CollisionListener>(), a);
}

// A null param is allowed and gives a working listener whose empty slots are skipped. A null node
// gives no listener at all, just a null result.
TEST_F(CollisionListenerTest, WithoutParamEverySlotIsEmpty) {
  CollisionListener* l = CollisionListener::AttachToObject(Platform::Node::Create("N"), nullptr);
  ASSERT_NE(l, nullptr);
  EXPECT_FALSE(l->TriggerEnterCallback());
  EXPECT_FALSE(l->CollisionStayCallback());
  l->OnTriggerEnter(_other);
  l->OnTriggerExit(_other);
  EXPECT_EQ(CollisionListener::AttachToObject(nullptr, nullptr), nullptr);
}

// Each callback changes the slot it is being called from. The listener has to keep the running
// function alive until it returns, or the lambda's captures would be destroyed under it.
TEST_F(CollisionListenerTest, CallbacksMayClearReplaceOrDestroyTheirOwnListener) {
  CollisionListener* l = CollisionListener::AttachToObject(Platform::Node::Create("N"), nullptr);
  int firstCalls = 0, secondCalls = 0;
  // A one-shot hit: the callback switches itself off while it runs.
  l->SetTriggerEnterCallback([&](CollisionListener* self, Platform::Collider*) {
    ++firstCalls;
    self->SetTriggerEnterCallback(nullptr);
  });
  l->OnTriggerEnter(_other);
  // The slot is empty by now, so the second contact leaves firstCalls at 1.
  l->OnTriggerEnter(_other);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_FALSE(l->TriggerEnterCallback());

  // A callback that hands over to another one.
  l->SetTriggerStayCallback([&](CollisionListener* self, Platform::Collider*) {
    ++firstCalls;
    // The replacement is heard from the next contact on, not within the current one. Three stay
    // contacts therefore raise firstCalls from 1 to 2 and secondCalls from 0 to 2.
    self->SetTriggerStayCallback([&](CollisionListener*, Platform::Collider*) { ++secondCalls; });
  });
  l->OnTriggerStay(_other);
  l->OnTriggerStay(_other);
  l->OnTriggerStay(_other);
  EXPECT_EQ(firstCalls, 2);
  EXPECT_EQ(secondCalls, 2);

  // A callback that keeps itself is still there afterwards.
  l->SetTriggerExitCallback([&](CollisionListener*, Platform::Collider*) { ++secondCalls; });
  l->OnTriggerExit(_other);
  // Keeping a callback after its call must not undo a change made during the call, and the other
  // way round: a slot left alone stays filled, while the one-shot above stays empty.
  EXPECT_TRUE(l->TriggerExitCallback());

  // One that destroys its own node on the spot.
  Platform::Ref<Platform::Node> node = l->GetNode();
  l->SetTriggerExitCallback([](CollisionListener* self, Platform::Collider*) {
    Platform::World::Instance().DestroyImmediate(self->GetNode());
  });
  l->OnTriggerExit(_other);
  // The Ref turns false once its node is destroyed. The raw listener pointer dangles from here on,
  // so nothing after this may use it.
  EXPECT_FALSE(node);
}

// Here real physics makes the calls. The ball falls from y 5 through the gate at y 3, which is a
// trigger and does not stop it, and then lands on the floor.
TEST(CollisionListenerContactTest, RealContactsReachTheCallbacks) {
  Platform::Engine engine{Platform::EngineConfig{}};
  Platform::Physics::Install(engine);
  Platform::Node* floor = Platform::Node::Create("Floor");
  floor->AddComponent<Platform::BoxCollider>()->SetSize({4, 1, 4});
  Platform::Node* gate = Platform::Node::Create("Gate");
  gate->SetPosition({0, 3, 0});
  gate->AddComponent<Platform::BoxCollider>()->SetIsTrigger(true);
  Platform::Node* ball = Platform::Node::Create("Ball");
  ball->SetPosition({0, 5, 0});
  auto* ballCollider = ball->AddComponent<Platform::SphereCollider>();
  ballCollider->SetRadius(0.25f);
  // The ball alone gets a rigidbody, so it falls while the gate and the floor stay where they are.
  ball->AddComponent<Platform::Rigidbody>();

  std::vector<std::string> heard;
  CollisionListener::Param param;
  param.triggerEnterCallback = [&](CollisionListener* l, Platform::Collider* other) {
    EXPECT_EQ(other, ballCollider);
    heard.push_back(l->GetNode()->Name() + " trigger");
  };
  param.collisionEnterCallback = [&](CollisionListener* l, const Platform::Collision& c) {
    EXPECT_EQ(c.collider.Get(), ballCollider);
    heard.push_back(l->GetNode()->Name() + " collision");
  };
  // Both nodes share one param with both slots set; the kind of contact decides which slot is
  // called, so the gate reports a trigger and the floor a collision.
  CollisionListener::AttachToObject(floor, param);
  CollisionListener::AttachToObject(gate, param);
  // Stops as soon as two reports are in. The limit of 100 steps turns a missed contact into a
  // failed comparison instead of an endless loop.
  for (int i = 0; i < 100 && heard.size() < 2; ++i) engine.StepPhysics(Platform::Time::FIXED_DELTA_TIME);
  EXPECT_EQ(heard, (std::vector<std::string>{"Gate trigger", "Floor collision"}));
}

}  // namespace
