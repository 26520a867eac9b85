// A battle's frame on this machine's GL: a 720 x 1280 window (Xvfb and llvmpipe here) showing 40
// outlined figures of 12 parts, 30 flying weapons trailing ribbons and a floor, everything moving
// every frame, under the battle's full HUD. Reports frames per second (take the median of the
// repetitions), draw calls per frame (scene, particles and interface together) and heap
// allocations per frame; a second benchmark times building the draw lists alone, headless.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./bench_render_frame
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Render.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/particles/ParticlePass.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/RenderFigures.h"

namespace {

using Platform::Node;
using Platform::PrimitiveType;

constexpr int WIDTH = 720, HEIGHT = 1280;
constexpr int FIGURES = 40, FLYING = 30;
constexpr float OUTLINE = 0.025f;

// What a full battle frame adds on top of the 3-D scene (particle trails, the HUD) hooks in here:
// build runs once after the scene exists, animate every frame with the time.
struct SceneExtra {
  // Runs at the end of Battle::Build, when the figures and spears already hang under the stage, so
  // a hook can find them among its children.
  std::function<void(Platform::Engine&, Node* stage)> build;
  // Either hook may be left empty: Battle tests each one before calling it.
  std::function<void(float time)> animate;
};
// The list lives inside the function, so it is constructed on first use. Both benchmarks read it
// through Battle, so it has to be filled before the first Battle::Build.
std::vector<SceneExtra>& Extras() {
  static std::vector<SceneExtra> extras;
  return extras;
}

// The scene both benchmarks share. It keeps plain pointers to nodes and frees none of them. Call
// Build once, before Animate or any use of camera; a second Build on the same object would append
// another set of figures and spears to the vectors.
struct Battle {
  Node* stage = nullptr;
  Platform::Camera* camera = nullptr;
  std::vector<TestSupport::Figure> figures;
  std::vector<Node*> flying;

  void Build(Platform::Engine& engine) {
    stage = Node::Create("Stage");
    Node* cam = Node::Create("Camera", stage);
    cam->SetPosition({0, 1.7f, -3});
    cam->SetEulerAngles({8, 0, 0});
    camera = cam->AddComponent<Platform::Camera>();
    camera->SetBackgroundColor({0.45f, 0.75f, 0.98f, 1});
    camera->SetMain(true);
    Node* sun = Node::Create("Sun", stage);
    sun->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Platform::Light>();

    Node* floor = Node::Create("Floor", stage);
    floor->SetPosition({0, 0, 15});
    floor->SetLocalScale({4, 1, 4});
    auto* fr = floor->AddComponent<Platform::MeshRenderer>();
    fr->SetMesh(Platform::Primitives::Get(PrimitiveType::Plane));
    fr->GetMaterial()->SetColor("_Color", {0.55f, 0.85f, 0.4f, 1});

    const Platform::Color shirts[] = {{0.95f, 0.45f, 0.2f, 1}, {0.3f, 0.7f, 0.95f, 1},  {0.95f, 0.85f, 0.25f, 1},
                                      {0.6f, 0.4f, 0.9f, 1},   {0.4f, 0.85f, 0.45f, 1}, {0.95f, 0.4f, 0.6f, 1}};
    for (int i = 0; i < FIGURES; ++i) {
      // Forty figures make five rows of eight, with odd rows shifted by 0.7 to stand in the gaps
      // of the row in front. Figure 13 is row 1, column 5: x = (5 - 3.5) * 1.4 + 0.7 = 2.8 and z =
      // 5 + 3 = 8.
      const int row = i / 8, col = i % 8;
      const glm::vec3 at((static_cast<float>(col) - 3.5f) * 1.4f + static_cast<float>(row % 2) * 0.7f, 0,
                         5.0f + static_cast<float>(row) * 3.0f);
      figures.push_back(TestSupport::BuildFigure(stage, at, shirts[i % 6], OUTLINE));
    }
    for (int i = 0; i < FLYING; ++i) {
      // Trails and Hud find the weapons by this exact name among the direct children of the stage.
      // Renaming or reparenting them would leave both without weapons, with no error. The spears
      // get no position here; Animate sets it.
      Node* spear = Node::Create("Spear", stage);
      TestSupport::AddPart(spear, "Shaft", PrimitiveType::Cylinder, {0, 0, 0}, {0.06f, 0.5f, 0.06f},
                           {0.6f, 0.4f, 0.2f, 1}, OUTLINE);
      TestSupport::AddPart(spear, "Tip", PrimitiveType::Cone, {0, 0.6f, 0}, {0.15f, 0.25f, 0.15f},
                           {0.8f, 0.8f, 0.85f, 1}, OUTLINE);
      flying.push_back(spear);
    }
    // The extras must come last, as they search the stage for the spears made above.
    for (auto& extra : Extras())
      if (extra.build) extra.build(engine, stage);
  }

  void Animate(float t) {
    // Adding the index gives each figure its own phase, so the crowd does not move in step.
    for (size_t i = 0; i < figures.size(); ++i) figures[i].Pose(t * 6.0f + static_cast<float>(i));
    for (size_t i = 0; i < flying.size(); ++i) {
      const float k = static_cast<float>(i);
      // Each weapon covers 18 units at 6 units a second, so it wraps every 3 seconds. With k = 10
      // and t = 2 the sum is 12 + 7 = 19, which wraps to 1 and puts the weapon at z = 19.
      const float along = std::fmod(t * 6.0f + k * 0.7f, 18.0f);
      // Only z changes with time: it falls from 20 towards 2, nearing the camera at z = -3. x and
      // y are fixed for each weapon, with y between 0.4 and 2.0.
      flying[i]->SetPosition({std::sin(k * 1.3f) * 3.0f, 1.2f + std::cos(k) * 0.8f, 20.0f - along});
      flying[i]->SetEulerAngles({90.0f + t * 400.0f + k * 20.0f, k * 12.0f, 0});
    }
    // The extras run after the weapons have moved, because the ribbons and the HUD markers both
    // read this frame's weapon positions.
    for (auto& extra : Extras())
      if (extra.animate) extra.animate(t);
  }
};

// Every flying weapon drags a short ribbon, as thrown weapons do in the game.
class Trails {
 public:
  // The one Trails object is static and serves every run of both benchmarks, so it first drops the
  // pointers it took from an earlier battle's nodes.
  void Build(Node* stage) {
    _systems.clear();
    _lastPositions.clear();
    for (size_t i = 0; i < stage->ChildCount(); ++i) {
      Node* spear = stage->GetChild(i);
      if (spear->Name() != "Spear") continue;
      auto* trail = spear->AddComponent<Platform::ParticleSystem>();
      Platform::ParticleSettings& s = trail->MutableSettings();
      s.renderMode = Platform::ParticleRenderMode::Trail;
      s.blend = Platform::ParticleBlend::Additive;
      s.startLifetime = 0.4f;
      s.startSize = 0.3f;
      s.startColor = Platform::Color{1.0f, 0.85f, 0.45f, 0.9f};
      s.colorOverLifetime = Platform::ColorGradient::TwoKeys({1, 1, 1, 1}, {1, 0.5f, 0.2f, 0});
      s.sizeOverLifetime = Platform::FloatCurve::Linear(1.0f, 0.2f);
      s.minVertexDistance = 0.15f;
      trail->SetMaxParticles(24);
      trail->Play();
      // The two vectors run in parallel: entry i of each belongs to the same weapon.
      _systems.push_back(trail);
      _lastPositions.push_back(spear->Position());
    }
  }

  // A weapon that wraps round to the far end starts a new ribbon instead of one across the field.
  void Animate() {
    for (size_t i = 0; i < _systems.size(); ++i) {
      const glm::vec3 at = _systems[i]->GetNode()->Position();
      // At 6 units a second and 1/60 s a frame, a normal step is 0.1, while a wrap jumps almost
      // 18. The limit of 3 lies well clear of both. It would need another look if the speed, the
      // time step or the length of the run changed.
      if (glm::distance(at, _lastPositions[i]) > 3.0f) _systems[i]->Clear(false);
      // Stored after a wrap too, so one jump clears the ribbon once and not on every frame that
      // follows.
      _lastPositions[i] = at;
    }
  }

 private:
  std::vector<Platform::ParticleSystem*> _systems;
  std::vector<glm::vec3> _lastPositions;
};

// The battle's HUD over the scene, laid out on the 1080 x 1920 reference canvas: the stage number,
// the coin counter, the five-section progress bar, three hit points, a telop, the catch marker and
// the counter markers that follow weapons on screen, and the boss gauge.
class Hud {
 public:
  static constexpr int SECTIONS = 5, HIT_POINTS = 3, COUNTER_MARKERS = 5;

  // Like Trails, the one Hud is reused for every run, so Build must replace every pointer and
  // reset the state that Animate compares against.
  void Build(Node* stage) {
    using namespace Platform::UI;
    const auto atlas = SpriteAtlas::Load(DEFAULT_UI_ATLAS);
    // Without an atlas each look-up gives an empty optional, so the HUD is still built with the
    // same number of nodes.
    auto sprite = [&](const char* name) { return atlas ? atlas->GetSprite(name) : std::nullopt; };
    Node* root = Node::Create("Hud", stage);
    _canvas = root->AddComponent<Canvas>();

    Text* stageLabel = AddText(root, "StageLabel", {-300, 880}, {420, 100}, 64, TextAnchor::MiddleLeft);
    stageLabel->SetText("STAGE 12");
    Image* coin = AddImage(root, "CoinIcon", {250, 880}, {84, 84}, {1, 1, 1, 1});
    coin->SetSprite(sprite("coin"));
    _coins = AddText(root, "Coins", {400, 880}, {200, 100}, 64, TextAnchor::MiddleLeft);
    // Animate counts from 1000 upwards, so -1 never matches and the first frame fills the new
    // label. Without the reset, a count left over from the previous run could match and leave the
    // label empty.
    _coinCount = -1;

    for (int i = 0; i < SECTIONS; ++i) {
      // The centres lie at -360, -180, 0, 180 and 360; with bars 164 wide, that leaves a gap of 16
      // between neighbours.
      const glm::vec2 at(-360.0f + 180.0f * static_cast<float>(i), 780.0f);
      Image* track = AddImage(root, "SectionTrack", at, {164, 30}, {0.1f, 0.12f, 0.2f, 0.6f});
      track->SetSprite(sprite("bar_round"));
      track->SetType(ImageType::Sliced);
      Image* fill = AddImage(root, "Section", at, {164, 30}, {1.0f, 0.8f, 0.2f, 1});
      fill->SetSprite(sprite("bar_round"));
      fill->SetType(ImageType::Filled);
      // Only the fill is kept, as the track behind it does not change after this.
      _sections[static_cast<size_t>(i)] = fill;
    }
    for (int i = 0; i < HIT_POINTS; ++i)
      AddImage(root, "HitPoint", {-440.0f + 100.0f * static_cast<float>(i), 690.0f}, {86, 86}, {1, 0.3f, 0.35f, 1})
          ->SetSprite(sprite("heart"));

    AddImage(root, "BossIcon", {-400, 600}, {90, 90}, {1, 1, 1, 1})->SetSprite(sprite("icon_skull"));
    Image* bossTrack = AddImage(root, "BossTrack", {50, 600}, {740, 56}, {0.1f, 0.1f, 0.15f, 0.8f});
    bossTrack->SetSprite(sprite("bar_round"));
    bossTrack->SetType(ImageType::Sliced);
    // Smaller than its track by 16 each way, which leaves a rim of 8 all round.
    _bossGauge = AddImage(root, "BossGauge", {50, 600}, {724, 40}, {0.95f, 0.2f, 0.15f, 1});
    _bossGauge->SetSprite(sprite("bar_round"));
    _bossGauge->SetType(ImageType::Filled);

    Text* telop = AddText(root, "Telop", {0, 250}, {1000, 140}, 96, TextAnchor::MiddleCenter);
    telop->SetText("Throw it back!");

    // The catch and counter markers start at the centre; Animate moves them onto their weapons.
    _catchMarker = AddImage(root, "CatchMarker", {0, 0}, {180, 180}, {1, 1, 1, 0.9f});
    _catchMarker->SetSprite(sprite("marker_catch"));
    for (int i = 0; i < COUNTER_MARKERS; ++i) {
      Image* marker = AddImage(root, "CounterMarker", {0, 0}, {120, 120}, {1, 1, 1, 0.9f});
      marker->SetSprite(sprite("marker_counter"));
      _counterMarkers[static_cast<size_t>(i)] = marker;
    }

    _targets.clear();
    // Takes the first six spears at most: one for the catch marker and one for each of the five
    // counter markers.
    for (size_t i = 0; i < stage->ChildCount() && _targets.size() < 1 + COUNTER_MARKERS; ++i)
      if (stage->GetChild(i)->Name() == "Spear") _targets.push_back(stage->GetChild(i));
  }

  void Animate(float t) {
    // The count rises by 10 a second, so at 1/60 s a frame the text changes about every sixth
    // frame and is left alone on the others.
    const int count = 1000 + static_cast<int>(t * 10.0f);
    if (count != _coinCount) {  // a short number stays in the string's own buffer: no allocation
      _coinCount = count;
      _coins->SetText(std::to_string(count));
    }
    // Progress runs from 0 to 5 in ten seconds and each bar gets what is left after the bars
    // before it. At t = 3 it is 1.5, so the bars receive 1.5, 0.5, -0.5, -1.5 and -2.5;
    // SetFillAmount is thus handed values outside 0 to 1.
    const float progress = std::fmod(t * 0.1f, 1.0f) * SECTIONS;
    for (int i = 0; i < SECTIONS; ++i)
      _sections[static_cast<size_t>(i)]->SetFillAmount(progress - static_cast<float>(i));
    // Swings between 0.15 and 0.95, so the gauge is never quite empty or full.
    _bossGauge->SetFillAmount(0.55f + 0.4f * std::sin(t * 0.7f));

    // The markers sit on the weapons they point at, as the game's markers track thrown weapons.
    const Platform::Camera* camera = Platform::Camera::Main();
    // With no main camera or no spears the markers stay where they are; the bars and coins above
    // have been updated by then.
    if (!camera || _targets.empty()) return;
    auto place = [&](Platform::UI::Image* marker, const Node* target) {
      // The world position goes to screen pixels and then to canvas units, since the marker is
      // placed on the canvas. The depth is dropped, which suits weapons that stay in front of the
      // camera.
      const glm::vec3 screen = camera->WorldToScreenPoint(target->Position());
      marker->GetRectTransform()->SetAnchoredPosition(_canvas->ScreenToCanvasPoint({screen.x, screen.y}));
    };
    place(_catchMarker, _targets[0]);
    // Target 0 belongs to the catch marker, hence the shift by one. The second condition stops the
    // loop when there are fewer targets than markers.
    for (size_t i = 0; i < _counterMarkers.size() && i + 1 < _targets.size(); ++i)
      place(_counterMarkers[i], _targets[i + 1]);
  }

 private:
  static Platform::UI::Image* AddImage(Node* parent, const char* name, glm::vec2 at, glm::vec2 size,
                                       const Platform::Color& color) {
    Node* n = Node::Create(name, parent);
    auto* rect = n->AddComponent<Platform::UI::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    auto* image = n->AddComponent<Platform::UI::Image>();
    image->SetColor(color);
    return image;
  }
  static Platform::UI::Text* AddText(Node* parent, const char* name, glm::vec2 at, glm::vec2 size, float fontSize,
                                     Platform::UI::TextAnchor alignment) {
    Node* n = Node::Create(name, parent);
    auto* rect = n->AddComponent<Platform::UI::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    auto* text = n->AddComponent<Platform::UI::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(alignment);
    text->SetOutline(true, {0.05f, 0.05f, 0.15f, 1}, 5);
    return text;
  }

  Platform::UI::Canvas* _canvas = nullptr;
  Platform::UI::Text* _coins = nullptr;
  int _coinCount = -1;
  std::array<Platform::UI::Image*, SECTIONS> _sections{};
  Platform::UI::Image* _bossGauge = nullptr;
  Platform::UI::Image* _catchMarker = nullptr;
  std::array<Platform::UI::Image*, COUNTER_MARKERS> _counterMarkers{};
  // Entry 0 is for the catch marker, the rest for the counter markers in order.
  std::vector<const Node*> _targets;
};

// Call once, before the benchmarks run: a second call would register both hooks again and build
// everything twice. The lambdas capture nothing because the two objects are static, which also
// keeps them alive for as long as the hooks are used.
void AddBattleExtras() {
  static Trails trails;
  static Hud hud;
  Extras().push_back({[](Platform::Engine&, Node* stage) { trails.Build(stage); }, [](float) { trails.Animate(); }});
  Extras().push_back({[](Platform::Engine&, Node* stage) { hud.Build(stage); }, [](float t) { hud.Animate(t); }});
}

void BM_BattleFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  Platform::Engine engine(Platform::EngineConfig{.headless = false, .windowWidth = WIDTH, .windowHeight = HEIGHT});
  // A display variable alone does not prove that a window opened, so the engine is asked as well;
  // otherwise the figures would be those of a run without drawing.
  if (engine.Headless()) {
    state.SkipWithError("no window");
    return;
  }
  Platform::Render::Install(engine);
  Platform::InstallParticlePass(engine);
  Platform::UI::Install(engine);
  Battle battle;
  battle.Build(engine);
  // Scene time advances by a fixed 1/60 s per frame whatever the real frame time, so a slow
  // machine is given the same motion as a fast one.
  float t = 0.0f;
  for (int i = 0; i < 10; ++i) {  // warm-up: buffers reach their size, shaders are compiled
    battle.Animate(t += 1.0f / 60.0f);
    engine.RunFrame();
  }
  // CT_FRAME_SHOT=<file.png> keeps a picture of the frame being timed, to see what it holds.
  if (const char* shot = std::getenv("CT_FRAME_SHOT"); shot && *shot) {
    // An empty variable counts as unset. The picture gets a frame of its own ahead of the timed
    // loop, so its cost is in none of the figures.
    engine.RequestScreenshot(shot);
    battle.Animate(t += 1.0f / 60.0f);
    engine.RunFrame();
  }
  int64_t drawCalls = 0, triangles = 0, uiDrawCalls = 0, allocations = 0;
  for (auto _ : state) {
    // The count spans Animate and RunFrame, so allocations made by moving the scene and the HUD
    // are included.
    const long long allocationsBefore = TestSupport::AllocationCount();
    battle.Animate(t += 1.0f / 60.0f);
    engine.RunFrame();
    allocations += TestSupport::AllocationCount() - allocationsBefore;
    // The statistics are read after every RunFrame and summed, so the counters below are averages
    // over the timed frames, without the warm-up.
    drawCalls += Platform::Render::Stats().drawCalls;
    triangles += Platform::Render::Stats().triangles;
    uiDrawCalls += Platform::UI::LastDrawStats().drawCalls;
  }
  const auto frames = static_cast<double>(state.iterations());
  // As a rate, the frame count is divided by the elapsed time, which UseRealTime makes wall-clock
  // time.
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = static_cast<double>(drawCalls) / frames;
  state.counters["triangles"] = static_cast<double>(triangles) / frames;
  state.counters["ui_draw_calls"] = static_cast<double>(uiDrawCalls) / frames;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  // A single reading after the loop, not an average.
  state.counters["renderers"] = static_cast<double>(Platform::MeshRenderer::Active().size());
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5)->UseRealTime();

// The CPU side alone: culling, batching and filling the instance stream for the same crowd.
void BM_BuildDrawList(benchmark::State& state) {
  // Needs no display. The extras are still built, as Battle::Build runs their hooks here too.
  Platform::Engine engine(Platform::EngineConfig{.headless = true, .windowWidth = WIDTH, .windowHeight = HEIGHT});
  Battle battle;
  battle.Build(engine);
  Platform::RenderQueue queue;
  float t = 0.0f;
  for (auto _ : state) {
    // This is inside the timed loop, so the result includes posing the figures and running the
    // ribbon and HUD hooks as well as building the queue.
    battle.Animate(t += 1.0f / 60.0f);
    queue.Build(*battle.camera, Platform::LayerSelection::Scene);
    benchmark::DoNotOptimize(queue.Instances().data());
  }
  // Both sizes describe the list built by the last pass.
  state.counters["batches"] = static_cast<double>(queue.Batches().size());
  state.counters["instances"] = static_cast<double>(queue.Instances().size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

// Written out instead of BENCHMARK_MAIN because the asset roots and the extras have to be in place
// before any benchmark runs.
int main(int argc, char** argv) {
  Platform::Resources::InitDefaultRoots(std::filesystem::path(argv[0]).parent_path());
  AddBattleExtras();
  benchmark::Initialize(&argc, argv);
  // Initialize takes the flags it knows out of argv, so whatever remains is a mistyped option and
  // ends the program with status 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
