/*
 * Holds the signal building blocks that the music and the effects are made from. Oscillators,
 * noise and filters keep state and move on one sample per call, so a voice needs its own instances
 * and must call them once for each sample, in order. Envelopes and glides are pure functions of
 * time in seconds and can be evaluated at any t. The remaining functions work on finished buffers,
 * mostly in place, to clip, filter, scale, fade, add a room, mix or measure.
 */
#include "tools/sound-synth/Synth.h"

#include <algorithm>
#include <cmath>

namespace SoundSynth {

// Note 69 is 440 Hz and twelve notes double the frequency, so 57 gives 220 Hz and 81 gives 880 Hz.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

float Noise::White() { return Uniform01() * 2.0f - 1.0f; }

float Noise::Uniform01() {
  // Xorshift maps zero to zero, so the state must start non-zero or the output never changes.
  _state ^= _state << 13;
  _state ^= _state >> 17;
  _state ^= _state << 5;
  // The top 24 bits of a 32-bit state fit a float exactly, so the result never rounds up to 1.
  return static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
}

namespace {
// Residual that removes the step of a discontinuity at phase 0 (polyBLEP).
double PolyBlep(double phase, double dt) {
  // A stopped oscillator has no step to smooth, and dt is a divisor below.
  if (dt <= 0.0) return 0.0;
  if (phase < dt) {
    // Runs from -1 at the wrap to 0 one sample step later; the branch below climbs from 0 to 1
    // just before the wrap. Adding the residual smooths a jump from -1 to 1, subtracting it a jump
    // from 1 to -1.
    const double x = phase / dt;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - dt) {
    const double x = (phase - 1.0) / dt;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}
}  // namespace

double Oscillator::Advance(double hz) {
  // Phase counts cycles, so 441 Hz at 44100 Hz moves it by 0.01. The cap of half a cycle is the
  // highest frequency the rate can carry, and it keeps the two PolyBlep ranges from overlapping.
  const double dt = std::clamp(hz / _rate, 0.0, 0.5);
  _phase += dt;
  _phase -= std::floor(_phase);
  return dt;
}

float Oscillator::Sine(double hz) {
  const float v = static_cast<float>(std::sin(TWO_PI * _phase));
  Advance(hz);
  return v;
}

float Oscillator::Triangle(double hz) {
  const double p = _phase;
  Advance(hz);
  return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

float Oscillator::Saw(double hz) {
  const double p = _phase;
  const double dt = Advance(hz);
  return static_cast<float>(2.0 * p - 1.0 - PolyBlep(p, dt));
}

float Oscillator::Pulse(double hz, double duty) {
  const double p = _phase;
  const double dt = Advance(hz);
  double v = p < duty ? 1.0 : -1.0;
  v += PolyBlep(p, dt);
  // Shifts the phase so that the falling edge at p = duty lands on 0, where PolyBlep expects its
  // jump.
  double shifted = p + (1.0 - duty);
  shifted -= std::floor(shifted);
  v -= PolyBlep(shifted, dt);
  // A pulse that is not square carries a constant offset of 2 * duty - 1; take it out here.
  return static_cast<float>(v - (2.0 * duty - 1.0));
}

void StateVariableFilter::Process(float input, double cutoffHz, double q) {
  // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
  // 0.45 of it. Coefficients are worked out on every call, which lets callers sweep the cutoff
  // sample by sample.
  const double fc = std::clamp(cutoffHz, 10.0, _rate * 0.45);
  const double g = std::tan(PI * fc / _rate);
  const double k = 1.0 / std::max(q, 0.05);
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = input - _ic2;
  const double v1 = a1 * _ic1 + a2 * v3;
  const double v2 = _ic2 + a2 * _ic1 + a3 * v3;
  _ic1 = 2.0 * v1 - _ic1;
  _ic2 = 2.0 * v2 - _ic2;
  _low = static_cast<float>(v2);
  _band = static_cast<float>(v1);
  // The high output is what remains, so low + k * band + high equals the input.
  _high = static_cast<float>(input - k * v1 - v2);
}

OnePoleLowPass::OnePoleLowPass(double sampleRate, double cutoffHz)
    : _a(1.0 - std::exp(-TWO_PI * cutoffHz / sampleRate)) {}

float OnePoleLowPass::Process(float x) {
  _y += _a * (x - _y);
  return static_cast<float>(_y);
}

float AttackDecay(double t, double attack, double tau) {
  // Negative time is silence, so callers can delay a sound by passing t minus an offset. With a
  // zero attack the ramp is skipped and the level starts at 1.
  if (t < 0.0) return 0.0f;
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / tau));
}

float Adsr(double t, double attack, double decay, double sustain, double releaseAt, double release) {
  auto held = [&](double x) {
    if (x < 0.0) return 0.0;
    if (x < attack) return x / attack;
    if (x < attack + decay) return 1.0 - (1.0 - sustain) * (x - attack) / decay;
    return sustain;
  };
  // releaseAt counts from the start of the note. The release falls from the level held at that
  // moment, so a note let go during its attack or decay does not jump.
  if (t < releaseAt) return static_cast<float>(held(t));
  const double r = (t - releaseAt) / release;
  return r >= 1.0 ? 0.0f : static_cast<float>(held(releaseAt) * (1.0 - r));
}

float Swell(double t, double length, double peakAt) {
  if (t <= 0.0 || t >= length) return 0.0f;
  const double x = t < peakAt ? t / peakAt : 1.0 - (t - peakAt) / (length - peakAt);
  return static_cast<float>(std::sin(0.5 * PI * x) * std::sin(0.5 * PI * x));
}

double Lerp(double a, double b, double t) { return a + (b - a) * std::clamp(t, 0.0, 1.0); }

double Glide(double a, double b, double t, double time) {
  if (t >= time) return b;
  // Moves by equal ratios, as pitch is heard: 130 to 45 Hz is at about 76.5 Hz halfway, not 87.5.
  // Both ends must be non-zero and of the same sign.
  return a * std::pow(b / a, std::max(t, 0.0) / time);
}

void SoftClip(Buffer& b, float drive) {
  // Dividing by tanh(drive) keeps an input of 1 at 1 while quieter samples are raised, so drive
  // must not be zero.
  const float norm = std::tanh(drive);
  for (float& s : b) s = std::tanh(s * drive) / norm;
}

void RemoveDc(Buffer& b, double sampleRate, bool loop) {
  // One-pole high pass at 20 Hz; a loop runs it twice so its state at the start is the state at
  // the end.
  const double r = std::exp(-TWO_PI * 20.0 / sampleRate);
  // The second pass must read the unfiltered input again, which the first pass has overwritten in
  // b.
  const Buffer in = b;
  double x1 = 0.0, y1 = 0.0;
  for (int pass = 0; pass < (loop ? 2 : 1); ++pass) {
    for (size_t i = 0; i < b.size(); ++i) {
      const double y = in[i] - x1 + r * y1;
      x1 = in[i];
      y1 = y;
      b[i] = static_cast<float>(y);
    }
  }
}

void Normalize(Buffer& b, float peak) {
  float max = 0.0f;
  for (float s : b) max = std::max(max, std::fabs(s));
  // Silence stays as it is; scaling it would divide by zero.
  if (max <= 0.0f) return;
  const float gain = peak / max;
  for (float& s : b) s *= gain;
}

void FadeEdges(Buffer& b, double sampleRate, double fadeIn, double fadeOut) {
  const size_t in = std::min(b.size(), static_cast<size_t>(fadeIn * sampleRate));
  const size_t out = std::min(b.size(), static_cast<size_t>(fadeOut * sampleRate));
  for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void Reverb(Buffer& b, double sampleRate, float wet, float roomSeconds) {
  // Classic Schroeder room: mutually prime comb lengths, two diffusing all-passes.
  const double combTimes[4] = {0.0297, 0.0371, 0.0411, 0.0437};
  const double allpassTimes[2] = {0.005, 0.0017};
  Buffer out(b.size(), 0.0f);
  for (double time : combTimes) {
    const size_t length = std::max<size_t>(1, static_cast<size_t>(time * sampleRate));
    // Chosen so that each comb falls to a thousandth of its level after roomSeconds: 0.0297 s in a
    // 1.2 s room gives about 0.84. Longer combs get less feedback, so all four die away together.
    const float feedback = static_cast<float>(std::pow(0.001, time / std::max(0.05f, roomSeconds)));
    Buffer line(length, 0.0f);
    size_t at = 0;
    for (size_t i = 0; i < b.size(); ++i) {
      const float delayed = line[at];
      line[at] = b[i] + delayed * feedback;
      out[i] += delayed * 0.25f;
      at = (at + 1) % length;
    }
  }
  for (double time : allpassTimes) {
    const size_t length = std::max<size_t>(1, static_cast<size_t>(time * sampleRate));
    Buffer line(length, 0.0f);
    size_t at = 0;
    for (float& s : out) {
      const float delayed = line[at];
      const float input = s;
      line[at] = input + delayed * 0.5f;
      s = delayed - input * 0.5f;
      at = (at + 1) % length;
    }
  }
  // The output keeps the length of b, so a tail running past the end is cut off, not wrapped.
  for (size_t i = 0; i < b.size(); ++i) b[i] = b[i] * (1.0f - wet * 0.5f) + out[i] * wet;
}

void MixInto(Buffer& dst, const Buffer& src, long long offset, float gain, bool wrap) {
  const auto n = static_cast<long long>(dst.size());
  if (n == 0) return;
  for (size_t i = 0; i < src.size(); ++i) {
    long long at = offset + static_cast<long long>(i);
    if (wrap) {
      at %= n;
      // The remainder keeps the sign of its left side in C++: with n = 10, -3 stays -3 and becomes
      // 7 here.
      if (at < 0) at += n;
    } else if (at < 0 || at >= n) {
      continue;
    }
    dst[static_cast<size_t>(at)] += src[i] * gain;
  }
}

Stats Measure(const Buffer& b, double sampleRate) {
  Stats s;
  s.seconds = static_cast<double>(b.size()) / sampleRate;
  double sum = 0.0;
  for (float x : b) {
    s.peak = std::max(s.peak, std::fabs(x));
    sum += static_cast<double>(x) * x;
  }
  s.rms = b.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(b.size())));
  return s;
}

}  // namespace SoundSynth
