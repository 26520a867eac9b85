// The contact bookkeeping of a busy step: a crowd of bodies lying in a heap on the ground, every
// one with a listener, so that each step delivers a few hundred Stay callbacks through the pair
// records, and a kinematic trigger sweeping through the heap adds and drops pairs every step.
// Reports the physics time of one fixed step.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Time.h"

namespace {

constexpr int BODIES = 240;

// Hears every contact, as the game's weapons and figures do.
class Listener final : public Platform::Component {
 public:
  long long heard = 0;
  void OnCollisionStay(const Platform::Collision& c) override { heard += c.contactCount; }
  void OnTriggerStay(Platform::Collider*) override { ++heard; }
};

void BM_ContactStep(benchmark::State& state) {
  Platform::Engine engine{Platform::EngineConfig{}};
  Platform::Physics::Install(engine);
  Platform::Node* ground = Platform::Node::Create("Ground");
  ground->SetPosition({0, -0.5f, 0});
  ground->AddComponent<Platform::BoxCollider>()->SetSize({20, 1, 20});
  std::vector<Platform::Rigidbody*> bodies;
  for (int i = 0; i < BODIES; ++i) {
    Platform::Node* n = Platform::Node::Create("Ball");
    n->SetPosition({static_cast<float>(i % 8) * 0.45f - 1.6f, 0.3f + static_cast<float>(i / 64) * 0.45f,
                    static_cast<float>((i / 8) % 8) * 0.45f - 1.6f});
    n->AddComponent<Platform::SphereCollider>()->SetRadius(0.25f);
    bodies.push_back(n->AddComponent<Platform::Rigidbody>());
    n->AddComponent<Listener>();
  }
  Platform::Node* sweep = Platform::Node::Create("Sweep");
  auto* box = sweep->AddComponent<Platform::BoxCollider>();
  box->SetSize({1.0f, 3.0f, 4.0f});
  box->SetIsTrigger(true);
  sweep->AddComponent<Platform::Rigidbody>()->SetIsKinematic(true);
  sweep->AddComponent<Listener>();
  // Settled into a heap first; the bodies are kept awake so every step has its contacts.
  for (int i = 0; i < 100; ++i) engine.StepPhysics(Platform::Time::FIXED_DELTA_TIME);
  int step = 0;
  for (auto _ : state) {
    sweep->SetPosition({-3.0f + static_cast<float>(step++ % 60) * 0.1f, 0.5f, 0.0f});
    for (Platform::Rigidbody* rb : bodies) rb->WakeUp();
    engine.StepPhysics(Platform::Time::FIXED_DELTA_TIME);
  }
  state.counters["bodies"] = static_cast<double>(bodies.size());
}
BENCHMARK(BM_ContactStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
