#pragma once
// The handful of signal pieces the game's sounds are built from: noise, band-limited oscillators,
// a state-variable filter, envelopes and a few whole-buffer steps. Everything is deterministic
// (seeded noise), so running the tool again writes the same files byte for byte.
#include <cstdint>
#include <vector>

namespace SoundSynth {

using Buffer = std::vector<float>;

constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2.0 * PI;

double MidiToHz(double note);

class Noise {
 public:
  explicit Noise(uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
  float White();  // uniform in [-1, 1)
  float Uniform01();

 private:
  uint32_t _state;
};

// Phase-accumulating oscillator. Saw and pulse are corrected with polyBLEP so sweeps stay clean
// instead of aliasing into a metallic whine.
class Oscillator {
 public:
  explicit Oscillator(double sampleRate, double phase = 0.0) : _rate(sampleRate), _phase(phase) {}
  float Sine(double hz);
  float Triangle(double hz);
  float Saw(double hz);
  float Pulse(double hz, double duty);

 private:
  double Advance(double hz);  // returns the phase increment used
  double _rate;
  double _phase;
};

// Topology-preserving state-variable filter: low, band and high pass from one state, cutoff and
// resonance may change every sample.
class StateVariableFilter {
 public:
  explicit StateVariableFilter(double sampleRate) : _rate(sampleRate) {}
  void Process(float input, double cutoffHz, double q);
  float Low() const { return _low; }
  float Band() const { return _band; }
  float High() const { return _high; }

 private:
  double _rate;
  double _ic1 = 0.0, _ic2 = 0.0;
  float _low = 0.0f, _band = 0.0f, _high = 0.0f;
};

class OnePoleLowPass {
 public:
  OnePoleLowPass(double sampleRate, double cutoffHz);
  float Process(float x);

 private:
  double _a;
  double _y = 0.0;
};

// 0 before start; a linear attack, then exponential decay with time constant tau.
float AttackDecay(double t, double attack, double tau);
// Attack, decay to sustain, hold until release time, then release; all in seconds.
float Adsr(double t, double attack, double decay, double sustain, double releaseAt, double release);
// Smooth 0 -> 1 -> 0 bump over [0, length] peaking at peakAt.
float Swell(double t, double length, double peakAt);

double Lerp(double a, double b, double t);
// Exponential glide from a to b over time seconds, held at b after.
double Glide(double a, double b, double t, double time);

// In-place whole-buffer steps.
void SoftClip(Buffer& b, float drive);
// Takes out any constant offset; loop keeps the start continuous with the end.
void RemoveDc(Buffer& b, double sampleRate, bool loop);
void Normalize(Buffer& b, float peak);
void FadeEdges(Buffer& b, double sampleRate, double fadeIn, double fadeOut);
// A small room (four combs, two all-passes) mixed in at wet.
void Reverb(Buffer& b, double sampleRate, float wet, float roomSeconds);
// Adds src into dst starting at sample offset; with wrap the end folds onto the start (loops).
void MixInto(Buffer& dst, const Buffer& src, long long offset, float gain, bool wrap);

struct Stats {
  double seconds = 0.0;
  float peak = 0.0f;
  float rms = 0.0f;
};
Stats Measure(const Buffer& b, double sampleRate);

}  // namespace SoundSynth
