#include "tools/sound-synth/SoundEffects.h"

#include <cmath>

namespace SoundSynth {
namespace {

Buffer Silence(double sampleRate, double seconds) { return Buffer(static_cast<size_t>(seconds * sampleRate), 0.0f); }

// A weapon thrown past: band-passed air whose centre rises as it comes and falls as it goes.
Buffer EnemyAttack(double sr) {
  Buffer b = Silence(sr, 0.5);
  Noise noise(101);
  StateVariableFilter band(sr), body(sr);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    const double centre = t < 0.22 ? Glide(450.0, 2600.0, t, 0.22) : Glide(2600.0, 700.0, t - 0.22, 0.26);
    const float n = noise.White();
    band.Process(n, centre, 2.2);
    body.Process(n, centre * 0.35, 0.7);
    b[i] = (band.Band() * 0.9f + body.Low() * 0.35f) * Swell(t, 0.48, 0.2);
  }
  return b;
}

// The player's throw: a quick, bright swish upwards with a thin rising zing on top.
Buffer PlayerCounter(double sr) {
  Buffer b = Silence(sr, 0.38);
  Noise noise(202);
  Oscillator zing(sr);
  StateVariableFilter band(sr);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    band.Process(noise.White(), Glide(900.0, 6500.0, t, 0.2), 3.0);
    const float air = band.Band() * Swell(t, 0.36, 0.07);
    const float tone = zing.Sine(Glide(700.0, 2100.0, t, 0.16)) * AttackDecay(t, 0.01, 0.07) * 0.28f;
    b[i] = air + tone;
  }
  return b;
}

// A blow landing on a body: a falling low thump under a short smack.
Buffer EnemyHit(double sr) {
  Buffer b = Silence(sr, 0.32);
  Noise noise(303);
  Oscillator thump(sr), punch(sr);
  OnePoleLowPass smackTone(sr, 2800.0);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    const float low = thump.Sine(Glide(190.0, 52.0, t, 0.13)) * AttackDecay(t, 0.002, 0.085);
    const float mid = punch.Triangle(Glide(420.0, 160.0, t, 0.05)) * AttackDecay(t, 0.001, 0.025) * 0.5f;
    const float smack = smackTone.Process(noise.White()) * AttackDecay(t, 0.0005, 0.014) * 1.4f;
    b[i] = low + mid + smack;
  }
  SoftClip(b, 1.8f);
  return b;
}

// A bomb going off: a low boom under rumbling noise that darkens as it dies, with crackle.
Buffer Explosion(double sr) {
  Buffer b = Silence(sr, 1.7);
  Noise noise(404), sparks(405);
  Oscillator sub(sr);
  StateVariableFilter rumble(sr), crackle(sr);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    rumble.Process(noise.White(), Glide(3200.0, 160.0, t, 0.9), 0.8);
    const float body = rumble.Low() * AttackDecay(t, 0.004, 0.42);
    const float boom = sub.Sine(Glide(75.0, 28.0, t, 0.5)) * AttackDecay(t, 0.003, 0.33) * 1.1f;
    const float spark = sparks.Uniform01() > 0.9965f ? sparks.White() * 6.0f : 0.0f;
    crackle.Process(spark, 2400.0, 1.2);
    const float crack = crackle.Band() * AttackDecay(t - 0.05, 0.05, 0.35) * 0.5f;
    b[i] = body * 1.3f + boom + crack;
  }
  SoftClip(b, 2.2f);
  Reverb(b, sr, 0.25f, 1.2f);
  return b;
}

// The player is hurt: a rough buzz dropping in pitch over a dull thump.
Buffer PlayerDamage(double sr) {
  Buffer b = Silence(sr, 0.42);
  Noise noise(505);
  Oscillator buzz(sr), thump(sr), tremolo(sr);
  StateVariableFilter tone(sr);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    const float raw = buzz.Pulse(Glide(330.0, 120.0, t, 0.32), 0.3) + noise.White() * 0.25f;
    tone.Process(raw, Glide(2600.0, 700.0, t, 0.3), 1.4);
    const float rough = 0.75f + 0.25f * tremolo.Sine(32.0);
    const float body = tone.Low() * rough * Adsr(t, 0.004, 0.08, 0.6, 0.26, 0.14);
    const float hit = thump.Sine(Glide(120.0, 60.0, t, 0.1)) * AttackDecay(t, 0.002, 0.06);
    b[i] = body * 0.8f + hit;
  }
  SoftClip(b, 1.6f);
  return b;
}

// A boss weapon knocked out of the air: a metal clang, then the thing whirls away.
Buffer BlowOff(double sr) {
  Buffer b = Silence(sr, 0.85);
  Noise noise(606), click(607);
  StateVariableFilter away(sr);
  // Inharmonic partials are what make a struck plate sound like metal.
  const double partials[5][3] = {
      {523.0, 0.35, 1.0}, {1287.0, 0.22, 0.6}, {1731.0, 0.16, 0.5}, {2364.0, 0.11, 0.35}, {3112.0, 0.07, 0.25}};
  Oscillator osc[5] = {Oscillator(sr), Oscillator(sr, 0.3), Oscillator(sr, 0.6), Oscillator(sr, 0.1),
                       Oscillator(sr, 0.8)};
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    float clang = 0.0f;
    for (int p = 0; p < 5; ++p)
      clang += osc[p].Sine(partials[p][0]) * AttackDecay(t, 0.001, partials[p][1]) * static_cast<float>(partials[p][2]);
    const float strike = click.White() * AttackDecay(t, 0.0003, 0.006);
    away.Process(noise.White(), Glide(3400.0, 450.0, t - 0.08, 0.6), 2.5);
    const float whirl =
        away.Band() * Swell(t - 0.05, 0.75, 0.12) * (0.7f + 0.3f * static_cast<float>(std::sin(TWO_PI * 9.0 * t)));
    b[i] = clang * 0.45f + strike * 0.6f + whirl * 0.9f;
  }
  return b;
}

// A button under the finger: a tiny tick and a short, soft blip.
Buffer Tap(double sr) {
  Buffer b = Silence(sr, 0.09);
  Noise noise(707);
  Oscillator blip(sr);
  StateVariableFilter tick(sr);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    tick.Process(noise.White(), 5000.0, 0.7);
    b[i] = tick.High() * AttackDecay(t, 0.0002, 0.0018) * 0.6f +
           blip.Sine(Glide(1700.0, 1150.0, t, 0.03)) * AttackDecay(t, 0.0008, 0.014);
  }
  return b;
}

// Coins: two bright notes, a fourth apart, ringing like struck metal.
Buffer CoinGet(double sr) {
  Buffer b = Silence(sr, 0.65);
  const double notes[2][2] = {{MidiToHz(83), 0.0}, {MidiToHz(88), 0.075}};  // B5 then E6
  for (const auto& note : notes) {
    Oscillator fundamental(sr), second(sr), third(sr);
    const auto start = static_cast<size_t>(note[1] * sr);
    const double tau = note[1] > 0.0 ? 0.22 : 0.06;
    for (size_t i = start; i < b.size(); ++i) {
      const double t = static_cast<double>(i - start) / sr;
      const float tone = fundamental.Pulse(note[0], 0.5) * 0.35f + second.Sine(note[0] * 2.0) * 0.35f +
                         third.Sine(note[0] * 3.01) * 0.12f;
      b[i] += tone * AttackDecay(t, 0.002, tau);
    }
  }
  Reverb(b, sr, 0.18f, 0.5f);
  return b;
}

// A thrown weapon striking wood or stone: a dry knock from two resonances.
Buffer HitObstacle(double sr) {
  Buffer b = Silence(sr, 0.26);
  Noise noise(909);
  StateVariableFilter low(sr), high(sr), crack(sr);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    const float excite = noise.White() * AttackDecay(t, 0.0005, 0.004);
    low.Process(excite, 215.0, 14.0);
    high.Process(excite, 640.0, 10.0);
    crack.Process(noise.White(), 2200.0, 0.9);
    b[i] = low.Band() * 3.2f * AttackDecay(t, 0.0, 0.08) + high.Band() * 2.0f * AttackDecay(t, 0.0, 0.04) +
           crack.Band() * AttackDecay(t, 0.0003, 0.008) * 0.8f;
  }
  SoftClip(b, 1.5f);
  return b;
}

// A rare item: a rising bell arpeggio that opens into a shimmering chord with sparkles.
Buffer RareGet(double sr) {
  Buffer b = Silence(sr, 1.4);
  const int arpeggio[4] = {84, 88, 91, 96};  // C6 E6 G6 C7
  for (int n = 0; n < 4; ++n) {
    const double hz = MidiToHz(arpeggio[n]);
    const auto start = static_cast<size_t>(n * 0.085 * sr);
    Oscillator tone(sr), bell(sr), shimmer(sr);
    for (size_t i = start; i < b.size(); ++i) {
      const double t = static_cast<double>(i - start) / sr;
      const float sway = 0.85f + 0.15f * shimmer.Sine(6.0 + n);
      const float v = tone.Sine(hz) * 0.6f + bell.Sine(hz * 2.76) * 0.18f * AttackDecay(t, 0.001, 0.08);
      b[i] += v * sway * AttackDecay(t, 0.003, n == 3 ? 0.5 : 0.32) * 0.5f;
    }
  }
  Noise sparkle(1010);
  for (int s = 0; s < 14; ++s) {
    const double at = 0.3 + sparkle.Uniform01() * 0.75;
    const double hz = 3000.0 + sparkle.Uniform01() * 3500.0;
    Oscillator ping(sr);
    for (size_t i = static_cast<size_t>(at * sr); i < b.size(); ++i) {
      const double t = static_cast<double>(i) / sr - at;
      b[i] += ping.Sine(hz) * AttackDecay(t, 0.001, 0.05) * 0.12f;
    }
  }
  Reverb(b, sr, 0.3f, 0.9f);
  return b;
}

// A weapon caught: the slap of a palm closing on a handle, with a short bright ring of the steel.
Buffer Catch(double sr) {
  Buffer b = Silence(sr, 0.3);
  Noise noise(1111);
  StateVariableFilter slap(sr), body(sr);
  Oscillator ring(sr), ringHigh(sr);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    slap.Process(noise.White(), Glide(5200.0, 1800.0, t, 0.02), 1.2);
    body.Process(noise.White() * AttackDecay(t, 0.0004, 0.006), 340.0, 8.0);
    const float grip = slap.Band() * AttackDecay(t, 0.0005, 0.018) * 1.4f + body.Band() * 2.4f;
    const float steel = (ring.Sine(2350.0) * 0.6f + ringHigh.Sine(3710.0) * 0.4f) * AttackDecay(t, 0.002, 0.09) * 0.3f;
    b[i] = grip + steel;
  }
  SoftClip(b, 1.4f);
  return b;
}

}  // namespace

const std::vector<EffectRecipe>& EffectRecipes() {
  static const std::vector<EffectRecipe> recipes{
      {1, "enemy throw (whoosh)", EnemyAttack, 0.70f},
      {2, "player counter throw (swish)", PlayerCounter, 0.72f},
      {3, "enemy hit (thud)", EnemyHit, 0.89f},
      {4, "explosion (boom)", Explosion, 0.93f},
      {5, "player damage (buzz)", PlayerDamage, 0.80f},
      {6, "boss weapon blown off (clang and whirl)", BlowOff, 0.80f},
      {7, "tap (click)", Tap, 0.55f},
      {8, "coin (chime)", CoinGet, 0.70f},
      {9, "obstacle hit (knock)", HitObstacle, 0.85f},
      {10, "rare item (fanfare)", RareGet, 0.72f},
      {11, "weapon caught (slap and ring)", Catch, 0.80f},
  };
  return recipes;
}

Buffer MakeEffect(const EffectRecipe& recipe, double sampleRate) {
  Buffer b = recipe.make(sampleRate);
  RemoveDc(b, sampleRate, false);
  FadeEdges(b, sampleRate, 0.0005, 0.01);
  Normalize(b, recipe.peak);
  return b;
}

}  // namespace SoundSynth
