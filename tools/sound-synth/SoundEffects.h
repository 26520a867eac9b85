#pragma once
// The game's ten sound effects, one function each, numbered as the game plays them
// ("Common/SE/SE001" is the enemy's throw).
#include <string>
#include <vector>

#include "tools/sound-synth/Synth.h"

namespace SoundSynth {

constexpr int EFFECT_SAMPLE_RATE = 44100;

struct EffectRecipe {
  int id;
  const char* what;  // for the tool's report
  Buffer (*make)(double sampleRate);
  float peak;  // loudness relative to the others, as a peak level
};

const std::vector<EffectRecipe>& EffectRecipes();

// Made, normalised to its peak and with clean edges.
Buffer MakeEffect(const EffectRecipe& recipe, double sampleRate);

}  // namespace SoundSynth
