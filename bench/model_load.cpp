// What a model costs: reading a shipped .glb from its bytes (the first time a template names it)
// and building its parts into nodes (every time a figure or a weapon appears).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bench/BenchGame.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/render/GlbFile.h"
#include "platform/render/Models.h"

namespace {

using Bench::AssetDir;

// A file that cannot be opened gives an empty vector without an error here, because the stream
// iterator then equals the end iterator at once.
std::vector<unsigned char> Bytes(const char* resourcePath) {
  std::ifstream in(AssetDir() / (std::string(resourcePath) + ".glb"), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file is read once before the loop, so disk time stays out of the figure and each iteration
// parses the same bytes in memory.
void BM_ReadGlb(benchmark::State& state, const char* resourcePath) {
  const std::vector<unsigned char> bytes = Bytes(resourcePath);
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(Platform::Glb::Read(bytes, error));
  // One more parse, outside the timed loop, whose result is tested: a failure marks the benchmark
  // as skipped with the reader's own error text.
  if (!Platform::Glb::Read(bytes, error)) state.SkipWithError(error.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK_CAPTURE(BM_ReadGlb, TestFigure, "Ingame/Models/TestFigure")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadGlb, Axe, "Ingame/Models/Weapon_002")->Unit(benchmark::kMicrosecond);

void BM_InstantiateFigure(benchmark::State& state) {
  Platform::Engine engine{Platform::EngineConfig{}};
  std::string error;
  // Parsed once up front, so the loop measures only the work on nodes.
  const auto model = Platform::Glb::Read(Bytes("Ingame/Models/TestFigure"), error);
  if (!model) return state.SkipWithError(error.c_str());
  Platform::Node* root = Platform::Node::Create("Figures");
  for (auto _ : state) {
    // Destroying the parts within the iteration keeps root from gathering children as the loop
    // runs; the time therefore covers both building and removal.
    for (Platform::Node* part : Platform::Models::Instantiate(*model, root)) Platform::DestroyImmediate(part);
  }
  Platform::DestroyImmediate(root);
}
BENCHMARK(BM_InstantiateFigure)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
