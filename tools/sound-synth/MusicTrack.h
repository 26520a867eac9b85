#pragma once
// The game's music: a bright, looping pop groove (four-on-the-floor drums, an eighth-note bass,
// off-beat chord stabs, a pulse-wave lead with echo and a bell arpeggio) over I-V-vi-IV in C.
// The buffer is exactly 16 bars; every note tail and echo that runs past the end is folded onto
// the start, so the loop point is inaudible.
#include "tools/sound-synth/Synth.h"

namespace SoundSynth {

constexpr int MUSIC_SAMPLE_RATE = 22050;

Buffer MakeMusicTrack(double sampleRate);

}  // namespace SoundSynth
