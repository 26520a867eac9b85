#pragma once
// The sound output of the run. One backend at a time: OpenAL Soft on a machine with a sound device,
// the silent backend otherwise and in every headless run. Both keep the same clocks, so the game
// cannot tell them apart except by ear.
//
// The frame loop calls Update once per frame (after the late updates) with the frame's real
// duration; Install() wires that up for an engine.
#include <cstdint>
#include <string_view>

#include "platform/audio/AudioBackend.h"

namespace Platform {
class Engine;
}

namespace Platform::Audio {

struct Settings {
  // No device is tried: headless runs and tests get the silent backend without a word.
  bool silent = false;
};

// Replaces the current backend. When no device opens, says so once and carries on silently.
void Initialize(const Settings& settings);
// Ends the backend; handles made under it are forgotten (a later backend starts afresh).
void Shutdown();
// Initialize for the engine (silent when headless), Update after each frame's late updates, and
// Shutdown when the engine goes.
void Install(Engine& engine);

// Advances the clocks of the silent voices (and of voices the device had no room for).
void Update(float unscaledDeltaTime);

// Everything holds still while the application is in the background.
void SetPaused(bool paused);
bool IsPaused();

// Gain applied to every voice, 0 to 1 (the listener's volume).
void SetMasterVolume(float volume);
float MasterVolume();

// The current backend; a silent one is made when none was initialised.
AudioBackend& Backend();
// The backend the handles of generation belong to, or nullptr when that backend is gone.
AudioBackend* BackendOf(uint64_t generation);
// Changes whenever the backend is replaced or shut down.
uint64_t Generation();

std::string_view BackendName();
bool IsSilent();

}  // namespace Platform::Audio
