// One headless frame of a scene with 1,000 nodes carrying updating components and 100 running
// routines, and the heap allocations that frame makes (operator new is counted).
#include <benchmark/benchmark.h>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/routine/Routine.h"
#include "tests/support/CountingAllocator.h"

namespace {

class Bobber : public Platform::Component {
 public:
  float phase = 0.0f;
  void Update() override {
    phase += 0.016f;
    GetNode()->SetLocalPosition({0.0f, phase, 0.0f});
  }
  Platform::Routine Pulse() {
    while (true) {
      phase *= 0.5f;
      co_await Platform::WaitFrame();
      co_await Platform::WaitSeconds(0.05f);
    }
  }
};

void BM_HeadlessFrame(benchmark::State& state) {
  Platform::Engine engine{Platform::EngineConfig{}};
  Platform::Node* root = Platform::Node::Create("Stage");
  for (int i = 0; i < 1000; ++i) {
    Platform::Node* n = Platform::Node::Create("Actor", i % 10 == 0 ? root : root->GetChild(root->ChildCount() - 1));
    auto* b = n->AddComponent<Bobber>();
    if (i % 10 == 0) b->StartRoutine(b->Pulse());
  }
  for (int i = 0; i < 120; ++i) engine.RunFrame();  // warm up: starts, buffers, first waits

  const long long before = TestSupport::AllocationCount();
  long long frames = 0;
  for (auto _ : state) {
    engine.RunFrame();
    ++frames;
  }
  const long long allocations = TestSupport::AllocationCount() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
