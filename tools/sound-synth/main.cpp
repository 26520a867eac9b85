// Writes the game's sound effects as WAV files and its music as Ogg Vorbis under the asset folder:
//   sound-synth [--out ASSET_DIR]
// ASSET_DIR defaults to the source tree's assets/. The output is the same on every run.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/audio/PcmData.h"
#include "platform/audio/WavFile.h"
#include "platform/resources/Resources.h"
#include "tools/sound-synth/MusicTrack.h"
#include "tools/sound-synth/OggVorbisWriter.h"
#include "tools/sound-synth/SoundEffects.h"

namespace {

constexpr const char* EFFECT_PATH_FORMAT = "Common/SE/SE{0:D3}";
constexpr const char* MUSIC_PATH_FORMAT = "Common/BGM/BGM{0:D3}";

// Effects stay WAV (short, many, played the moment they load); the music, long and played once, goes
// compressed.
enum class Format { Wav, OggVorbis };

bool Write(const std::filesystem::path& assetDir, const std::string& resourcePath, const SoundSynth::Buffer& samples,
           int sampleRate, Format format, const char* what) {
  const std::filesystem::path file = assetDir / (resourcePath + (format == Format::Wav ? ".wav" : ".ogg"));
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // A clip of the other format would be found first (or second) by the loader.
  std::filesystem::remove(assetDir / (resourcePath + (format == Format::Wav ? ".ogg" : ".wav")), ec);
  std::string error;
  const bool written = format == Format::Wav ? Platform::WavFile::Write(
                                                   file, Platform::PcmData::FromFloatMono(samples, sampleRate), error)
                                             : SoundSynth::WriteOggVorbis(file, samples, sampleRate, error);
  if (!written) {
    std::fprintf(stderr, "sound-synth: %s\n", error.c_str());
    return false;
  }
  const SoundSynth::Stats s = SoundSynth::Measure(samples, sampleRate);
  std::printf("%-20s %6.2f s  peak %5.3f  rms %5.3f  %s\n", resourcePath.c_str(), s.seconds, s.peak, s.rms, what);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path assetDir = CT_SOURCE_ASSET_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      assetDir = argv[++i];
    } else {
      std::fprintf(stderr, "usage: sound-synth [--out ASSET_DIR]\n");
      return 2;
    }
  }

  bool ok = true;
  for (const auto& recipe : SoundSynth::EffectRecipes()) {
    const SoundSynth::Buffer b = SoundSynth::MakeEffect(recipe, SoundSynth::EFFECT_SAMPLE_RATE);
    ok &= Write(assetDir, Platform::Resources::FormatPath(EFFECT_PATH_FORMAT, recipe.id), b,
                SoundSynth::EFFECT_SAMPLE_RATE, Format::Wav, recipe.what);
  }
  const SoundSynth::Buffer music = SoundSynth::MakeMusicTrack(SoundSynth::MUSIC_SAMPLE_RATE);
  ok &= Write(assetDir, Platform::Resources::FormatPath(MUSIC_PATH_FORMAT, 1), music, SoundSynth::MUSIC_SAMPLE_RATE,
              Format::OggVorbis, "music, loops");
  return ok ? 0 : 1;
}
