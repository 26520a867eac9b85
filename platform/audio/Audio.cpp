/*
 * Holds the run's one audio backend and passes pause, volume and frame updates on to it. A
 * generation number rises whenever a backend is adopted or shut down, and BackendOf compares it
 * with the number a caller stored, so handles from an earlier backend are never used on a later
 * one.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/app/Engine.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "platform/device/Log.h"
#include "platform/time/Time.h"

namespace Platform::Audio {
namespace {

struct State {
  std::unique_ptr<AudioBackend> backend;
  // Starts above the 0 that clips begin with, so a clip without a buffer matches no backend.
  uint64_t generation = 1;
  float masterVolume = 1.0f;
  bool paused = false;
};

// Never destroyed: clips and players held in static caches may outlive every other static, and
// they ask here whether their handles are still good.
State& S() {
  static State* state = new State;
  return *state;
}

// Master volume outlives the backend and is applied to the new one; the paused state does not and
// starts as false.
void Adopt(std::unique_ptr<AudioBackend> backend) {
  State& s = S();
  s.backend = std::move(backend);
  ++s.generation;
  s.paused = false;
  s.backend->SetMasterVolume(s.masterVolume);
}

}  // namespace

void Initialize(const Settings& settings) {
  // The old backend is destroyed before a new device is opened. Replacing a live one moves the
  // generation by two, for instance from 2 to 3 here and to 4 in Adopt.
  Shutdown();
  if (!settings.silent) {
    std::string error;
    if (auto device = OpenAlAudioBackend::Open(error)) {
      Log::Infof("Sound output: {}", device->Name());
      Adopt(std::move(device));
      return;
    }
    Log::Warningf("No sound this run: {}. The game goes on silently.", error);
  }
  Adopt(std::make_unique<NullAudioBackend>());
}

void Shutdown() {
  State& s = S();
  if (!s.backend) return;
  s.backend.reset();
  ++s.generation;
  s.paused = false;
}

void Install(Engine& engine) {
  Initialize(Settings{.silent = engine.Headless()});
  engine.AddLateFrameHook([] { Update(Time::UnscaledDeltaTime()); });
  // A window in the background is silent whether or not the scene has a listener to say so.
  engine.AddPauseHook([](bool paused) { SetPaused(paused); });
  engine.AddShutdownHook([] { Shutdown(); });
}

void Update(float unscaledDeltaTime) {
  if (S().backend) S().backend->Update(unscaledDeltaTime);
}

void SetPaused(bool paused) {
  State& s = S();
  s.paused = paused;
  if (s.backend) s.backend->SetPaused(paused);
}

bool IsPaused() { return S().paused; }

void SetMasterVolume(float volume) {
  State& s = S();
  // clamp would let a NaN through, so any value that is not finite becomes full volume; 1.5
  // becomes 1 and -0.2 becomes 0.
  s.masterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  if (s.backend) s.backend->SetMasterVolume(s.masterVolume);
}

float MasterVolume() { return S().masterVolume; }

AudioBackend& Backend() {
  // This also runs after Shutdown, so a late call, even just for the name, brings up a silent
  // backend and changes the generation. BackendOf never creates one.
  if (!S().backend) Adopt(std::make_unique<NullAudioBackend>());
  return *S().backend;
}

AudioBackend* BackendOf(uint64_t generation) {
  State& s = S();
  return s.backend && s.generation == generation ? s.backend.get() : nullptr;
}

uint64_t Generation() { return S().generation; }

std::string_view BackendName() { return Backend().Name(); }

bool IsSilent() { return Backend().IsSilent(); }

}  // namespace Platform::Audio
