#pragma once
// The game's side of sound: its volumes, the player's sound switch, and the one music track.
// Effects are one-shots at pitch 1 unless a caller asks otherwise.
#include <memory>

#include "platform/core/Ref.h"
#include "presentation/SoundId.h"
#include "vorn/sound/Sound.h"
#include "vorn/sound/SoundManager.h"

namespace Platform {
class AudioClip;
}

namespace Project {

class SoundManager {
 public:
  static constexpr float SE_VOLUME_DEFAULT = 0.5f;
  static constexpr float BGM_VOLUME_DEFAULT = 0.35f;
  static constexpr float BGM_FADE_TIME = 0.75f;

  static SoundManager& Instance();

  std::shared_ptr<const Platform::AudioClip> PreloadSe(SoundId id);

  // With sound switched on, the effect's voice, or nothing when it cannot start (missing clip, the
  // same effect started under 0.1 s ago). With sound off, a silent voice that ignores every call.
  Vorn::Sound* PlaySe(SoundId id, bool loop = false, float pitch = 1.0f);

  // Starts music id looping with a fade-in, replacing the current music; nothing when id already
  // plays. With sound switched off it starts paused.
  void PlayBgm(int id);
  // Fades the music out (playFade) or cuts it at once; either way there is no current music after.
  void StopBgm(bool playFade);
  void PauseBgm(bool isPause);

  int BgmId() const { return _bgmId; }
  // The current music's voice, or nullptr.
  Vorn::Sound* Bgm() const;

 private:
  SoundManager() = default;
  static bool IsSoundOn();

  Vorn::Sound* _bgm = nullptr;
  Platform::Ref<Vorn::SoundManager> _bgmOwner;
  int _bgmId = -1;
  // What PlaySe hands out while sound is off: it has no audio player, so nothing it is asked to do
  // reaches a speaker.
  Vorn::Sound _silent;
};

}  // namespace Project
