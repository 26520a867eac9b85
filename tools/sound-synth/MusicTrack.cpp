/*
 * Builds the whole music loop in memory from note tables and small synthesised voices.
 * MakeMusicTrack makes an Arranger, whose constructor sizes five track buffers to the loop, and
 * Render walks the bars while the voice methods add their notes to those tracks. A voice fills a
 * short scratch buffer from oscillators, filters and envelopes, then mixes it in with wrapping on,
 * so a tail past the end lands at the start. After the last bar the lead and bells get their echo,
 * and the tracks are mixed, filtered, clipped and scaled. Tracks only accumulate, so an Arranger
 * is good for one Render.
 */
#include "tools/sound-synth/MusicTrack.h"

#include <array>
#include <cmath>

namespace SoundSynth {
namespace {

constexpr double BPM = 126.0;  // 22050 Hz * 60 / 126 = 10500 samples a beat, exactly
// Four sections of four bars: Render takes the section as bar / 4 and handles 0 to 3, so bars
// beyond 16 would get neither melody nor bells.
constexpr int BARS = 16;
constexpr int BEATS_PER_BAR = 4;

struct Note {
  double beat;    // within the bar
  double length;  // in beats
  int midi;
};

// I - V - vi - IV; roots in the bass octave, triads voiced around middle C.
constexpr std::array<int, 4> CHORD_ROOTS{36, 43, 45, 41};  // C2 G2 A2 F2
// These inversions keep each voice within four semitones of its note in the chord before, also
// when the last chord returns to the first.
constexpr std::array<std::array<int, 3>, 4> CHORDS{{{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}}};

// Indexed by bar % 4, so a table needs four bars in the order of CHORD_ROOTS. The tables are built
// at start-up, so a call from another file's static initialiser could find them still empty.
const std::vector<std::vector<Note>> MELODY_A{
    {{0, 1, 76}, {1, 0.5, 79}, {1.5, 0.5, 76}, {2, 1, 74}, {3, 1, 72}},
    {{0, 0.5, 74}, {0.5, 0.5, 76}, {1, 0.5, 74}, {1.5, 0.5, 71}, {2, 2, 67}},
    {{0, 0.5, 72}, {0.5, 0.5, 76}, {1, 1, 81}, {2, 0.5, 79}, {2.5, 0.5, 76}, {3, 1, 72}},
    {{0, 1, 69}, {1, 0.5, 72}, {1.5, 0.5, 74}, {2, 1, 76}, {3, 1, 74}},
};
const std::vector<std::vector<Note>> MELODY_B{
    {{0, 0.5, 79}, {0.5, 0.5, 79}, {1, 0.5, 81}, {1.5, 0.5, 79}, {2, 1, 76}, {3, 1, 84}},
    {{0, 0.5, 83}, {0.5, 0.5, 81}, {1, 0.5, 79}, {1.5, 0.5, 74}, {2, 1, 74}, {3, 1, 79}},
    {{0, 0.5, 81}, {0.5, 0.5, 83}, {1, 1, 84}, {2, 0.5, 83}, {2.5, 0.5, 81}, {3, 1, 76}},
    {{0, 0.5, 77}, {0.5, 0.5, 76}, {1, 0.5, 74}, {1.5, 0.5, 72}, {2, 1, 81}, {3, 1, 79}},
};
// The last bar before the loop comes round: down to G to lead back into C.
const std::vector<Note> MELODY_ENDING{{0, 1, 69},   {1, 0.5, 72},   {1.5, 0.5, 74},
                                      {2, 0.5, 76}, {2.5, 0.5, 74}, {3, 1, 67}};

class Arranger {
 public:
  // Members are initialised in the order of their declaration and Length() reads _beat, so _beat
  // must stay declared ahead of the buffers.
  explicit Arranger(double sampleRate)
      : _sr(sampleRate),
        _beat(sampleRate * 60.0 / BPM),
        _drums(Length(), 0.0f),
        _bass(Length(), 0.0f),
        _chords(Length(), 0.0f),
        _lead(Length(), 0.0f),
        _bells(Length(), 0.0f) {}

  // At 22050 Hz this is 64 beats * 10500 = 672000 samples, about 30.5 seconds.
  size_t Length() const { return static_cast<size_t>(std::llround(_beat * BEATS_PER_BAR * BARS)); }

  Buffer Render() {
    for (int bar = 0; bar < BARS; ++bar) {
      const int chord = bar % 4;
      const int section = bar / 4;  // 0 groove, 1 melody A, 2 melody B, 3 melody A with the ending
      Drums(bar, section);
      Bass(bar, chord);
      Stabs(bar, chord);
      if (section == 0 || section == 2) Bells(bar, chord, section == 0 ? 0.22f : 0.14f);
      if (section == 1) Melody(bar, MELODY_A[chord]);
      if (section == 2) Melody(bar, MELODY_B[chord]);
      if (section == 3) Melody(bar, chord == 3 ? MELODY_ENDING : MELODY_A[chord]);
    }
    // The echo has to wait until all bars are in, because the start of the loop takes repeats from
    // its end.
    Echo(_lead, 0.75, 0.32f, 0.3f);
    Echo(_bells, 0.75, 0.3f, 0.35f);

    Buffer mix(Length(), 0.0f);
    MixInto(mix, _drums, 0, 0.9f, true);
    MixInto(mix, _bass, 0, 0.55f, true);
    MixInto(mix, _chords, 0, 0.32f, true);
    MixInto(mix, _lead, 0, 0.36f, true);
    MixInto(mix, _bells, 0, 1.0f, true);
    // The offset goes first, since it would make the clipping bend one side more than the other;
    // scaling goes last, since clipping changes the peak.
    RemoveDc(mix, _sr, true);
    SoftClip(mix, 1.1f);
    Normalize(mix, 0.84f);
    return mix;
  }

 private:
  // Rounds from the start of the track instead of adding up steps, so rounding errors do not build
  // up at other sample rates. Bar 15, beat 3.5 gives 63.5 * 10500 = 666750.
  long long At(int bar, double beat) const { return std::llround((bar * BEATS_PER_BAR + beat) * _beat); }
  Buffer Make(double seconds) const { return Buffer(static_cast<size_t>(seconds * _sr), 0.0f); }

  void Kick(long long at, float gain) {
    Buffer b = Make(0.3);
    Oscillator osc(_sr);
    for (size_t i = 0; i < b.size(); ++i) {
      const double t = static_cast<double>(i) / _sr;
      b[i] = osc.Sine(Glide(130.0, 45.0, t, 0.09)) * AttackDecay(t, 0.001, 0.11);
    }
    MixInto(_drums, b, at, gain, true);
  }
  void Clap(long long at, float gain, uint32_t seed) {
    Buffer b = Make(0.25);
    Noise noise(seed);
    Oscillator body(_sr);
    StateVariableFilter band(_sr);
    for (size_t i = 0; i < b.size(); ++i) {
      const double t = static_cast<double>(i) / _sr;
      band.Process(noise.White(), 1700.0, 1.1);
      // Three quick bursts before the tail: what makes it a clap rather than a hiss.
      const double burst = std::fmod(t, 0.011);
      // The burst time restarts every 11 ms, and by then the level has dropped to exp(-11 / 3),
      // about 0.03, so each restart is heard as a new hit. From 33 ms on only the outer envelope
      // shapes the sound.
      const float flutter = t < 0.033 ? static_cast<float>(std::exp(-burst / 0.003)) : 1.0f;
      b[i] = band.Band() * 1.6f * flutter * AttackDecay(t, 0.0005, 0.07) +
             body.Sine(210.0) * AttackDecay(t, 0.001, 0.03) * 0.3f;
    }
    MixInto(_drums, b, at, gain, true);
  }
  void Hat(long long at, float gain, double decay, uint32_t seed) {
    // Six decay times leave exp(-6), about 0.25% of the level, so the cut at the buffer's end is
    // not heard.
    Buffer b = Make(decay * 6.0);
    Noise noise(seed);
    StateVariableFilter high(_sr);
    for (size_t i = 0; i < b.size(); ++i) {
      high.Process(noise.White(), 7500.0, 0.8);
      b[i] = high.High() * AttackDecay(static_cast<double>(i) / _sr, 0.0005, decay);
    }
    MixInto(_drums, b, at, gain, true);
  }
  void Crash(long long at, float gain) {
    Buffer b = Make(1.6);
    Noise noise(77);
    StateVariableFilter high(_sr);
    for (size_t i = 0; i < b.size(); ++i) {
      high.Process(noise.White(), 5000.0, 0.6);
      b[i] = high.High() * AttackDecay(static_cast<double>(i) / _sr, 0.002, 0.45);
    }
    MixInto(_drums, b, at, gain, true);
  }

  void Drums(int bar, int section) {
    if (bar % 8 == 0) Crash(At(bar, 0), 0.22f);
    for (int beat = 0; beat < 4; ++beat) {
      Kick(At(bar, beat), 1.0f);
      // Seeds built from bar and beat give each hit its own noise but the same track on every run.
      if (beat == 1 || beat == 3) Clap(At(bar, beat), 0.55f, static_cast<uint32_t>(1000 + bar * 4 + beat));
      Hat(At(bar, beat + 0.5), 0.32f, 0.035, static_cast<uint32_t>(2000 + bar * 8 + beat));
      if (section >= 1) Hat(At(bar, beat + 0.25), 0.1f, 0.015, static_cast<uint32_t>(3000 + bar * 8 + beat));
      if (section >= 1) Hat(At(bar, beat + 0.75), 0.1f, 0.015, static_cast<uint32_t>(4000 + bar * 8 + beat));
    }
    if (bar == BARS - 1) {  // a short fill into the loop
      // Claps on the sixteenths of the last beat, with gains 0.25, 0.33, 0.41 and 0.49; the first
      // lands on top of the regular clap on that beat.
      for (int i = 0; i < 4; ++i)
        Clap(At(bar, 3 + i * 0.25), 0.25f + 0.08f * static_cast<float>(i), static_cast<uint32_t>(5000 + i));
    }
  }

  void Bass(int bar, int chord) {
    // Root, root, octave, root ... with a step up to the fifth at the end of the bar.
    const int pattern[8] = {0, 0, 12, 0, 0, 12, 0, 7};
    for (int step = 0; step < 8; ++step) {
      const double hz = MidiToHz(CHORD_ROOTS[chord] + pattern[step]);
      Buffer b = Make(0.3);
      Oscillator tri(_sr), sq(_sr);
      StateVariableFilter tone(_sr);
      for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / _sr;
        tone.Process(tri.Triangle(hz) + 0.35f * sq.Pulse(hz, 0.5), Glide(1800.0, 380.0, t, 0.12), 1.2);
        // The release ends at 0.26 s, inside the 0.3 s buffer, so the note reaches zero before it
        // is cut. A step lasts about 0.238 s, so neighbouring notes overlap slightly.
        b[i] = tone.Low() * Adsr(t, 0.004, 0.08, 0.55, 0.2, 0.06);
      }
      MixInto(_bass, b, At(bar, step * 0.5), 1.0f, true);
    }
  }

  void Stabs(int bar, int chord) {
    for (int beat = 0; beat < 4; ++beat) {
      Buffer b = Make(0.25);
      for (int note : CHORDS[chord]) {
        // Fresh oscillators and filter per chord note, so no phase or filter state leaks between
        // the voices summed into b. The 0.4% detuning below makes the two saws drift against each
        // other and thickens the sound.
        Oscillator a(_sr), detuned(_sr, 0.37);
        StateVariableFilter tone(_sr);
        const double hz = MidiToHz(note);
        for (size_t i = 0; i < b.size(); ++i) {
          const double t = static_cast<double>(i) / _sr;
          tone.Process(0.5f * (a.Saw(hz) + detuned.Saw(hz * 1.004)), Glide(3200.0, 900.0, t, 0.1), 0.9);
          b[i] += tone.Low() * Adsr(t, 0.003, 0.06, 0.4, 0.13, 0.07);
        }
      }
      MixInto(_chords, b, At(bar, beat + 0.5), 0.5f, true);
    }
  }

  void Bells(int bar, int chord, float gain) {
    const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int step = 0; step < 8; ++step) {
      // Plays an octave above the chord, and the root in the second half of the bar one octave
      // higher still. Over the first chord that gives 72 76 79 76 84 79 76 79.
      const int note = CHORDS[chord][order[step]] + 12 + (step >= 4 && order[step] == 0 ? 12 : 0);
      const double hz = MidiToHz(note);
      Buffer b = Make(0.5);
      Oscillator tone(_sr), overtone(_sr);
      for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / _sr;
        b[i] = (tone.Sine(hz) + 0.25f * overtone.Sine(hz * 3.0) * AttackDecay(t, 0.001, 0.04)) *
               AttackDecay(t, 0.002, 0.14);
      }
      MixInto(_bells, b, At(bar, step * 0.5), gain, true);
    }
  }

  void Melody(int bar, const std::vector<Note>& notes) {
    for (const Note& n : notes) {
      const double hz = MidiToHz(n.midi);
      // Sounds for 92% of the written length, so repeated notes stay apart: one beat is held about
      // 0.438 s. The extra 0.15 s of buffer leaves room for the 0.09 s release.
      const double held = n.length * 60.0 / BPM * 0.92;
      Buffer b = Make(held + 0.15);
      Oscillator pulse(_sr), vibrato(_sr);
      StateVariableFilter tone(_sr);
      for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / _sr;
        // Vibrato comes in late on long notes only, as a singer would.
        const double depth = t > 0.18 ? 0.004 : 0.0;
        const double f = hz * (1.0 + depth * vibrato.Sine(5.5));
        tone.Process(pulse.Pulse(f, 0.25), 3600.0, 0.8);
        b[i] = tone.Low() * Adsr(t, 0.006, 0.1, 0.7, held, 0.09);
      }
      MixInto(_lead, b, At(bar, n.beat), 1.0f, true);
    }
  }

  // Feedback echo around the loop: three passes so the echo state at the loop start is the state
  // it would have after the loop played once.
  void Echo(Buffer& b, double beats, float feedback, float wet) const {
    const auto delay = static_cast<size_t>(std::llround(beats * _beat));
    const Buffer dry = b;
    Buffer wetLine(b.size(), 0.0f);
    for (int pass = 0; pass < 3; ++pass) {
      for (size_t i = 0; i < b.size(); ++i) {
        // The size is added before subtracting because the indices are unsigned. With a delay of
        // 7875 samples, i = 0 reads 7875 samples before the end, which holds the previous pass's
        // echo.
        const size_t from = (i + b.size() - delay % b.size()) % b.size();
        wetLine[i] = (dry[from] + wetLine[from]) * feedback;
      }
    }
    // Dividing by feedback makes the first repeat exactly wet times the dry sound, and each later
    // one is feedback times the one before: 0.3, then 0.096 for the lead. Feedback must therefore
    // not be zero.
    for (size_t i = 0; i < b.size(); ++i) b[i] = dry[i] + wetLine[i] * wet / feedback;
  }

  double _sr;
  double _beat;
  Buffer _drums, _bass, _chords, _lead, _bells;
};

}  // namespace

Buffer MakeMusicTrack(double sampleRate) { return Arranger(sampleRate).Render(); }

}  // namespace SoundSynth
