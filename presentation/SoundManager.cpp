/*
 * Passes the game's sound requests to Vorn::SoundManager with the right category, volume and fade.
 * Effects are handed straight to the caller, while music is remembered as a voice, its owner and
 * its id, which are set and cleared together. The music methods reach the voice through Bgm().
 */
#include "presentation/SoundManager.h"

#include "presentation/PlayerSwitches.h"
#include "vorn/sound/SoundCategory.h"

namespace Project {

SoundManager& SoundManager::Instance() {
  static SoundManager instance;
  return instance;
}

bool SoundManager::IsSoundOn() {
  // Before the play data exists (and in tools) the first-start setting applies: sound on.
  const PlayerSwitches* switches = PlayerSwitches::Installed();
  return !switches || switches->IsSoundOn();
}

std::shared_ptr<const Platform::AudioClip> SoundManager::PreloadSe(SoundId id) {
  Vorn::SoundManager* manager = Vorn::SoundManager::Instance();
  return manager ? manager->Preload(static_cast<int>(Vorn::SoundCategory::Se), static_cast<int>(id)) : nullptr;
}

Vorn::Sound* SoundManager::PlaySe(SoundId id, bool loop, float pitch) {
  // Null still comes back when sound is on but no manager runs or no voice starts, so callers must
  // check for it.
  if (!IsSoundOn()) return &_silent;
  Vorn::SoundManager* manager = Vorn::SoundManager::Instance();
  if (!manager) return nullptr;
  return manager->PlaySound(static_cast<int>(Vorn::SoundCategory::Se), static_cast<int>(id), loop, SE_VOLUME_DEFAULT,
                            pitch, 0.0f);
}

Vorn::Sound* SoundManager::Bgm() const {
  Vorn::SoundManager* owner = _bgmOwner.Get();
  // The raw voice pointer counts only while its manager lives and still owns it.
  return owner && owner->Owns(_bgm) ? _bgm : nullptr;
}

void SoundManager::PlayBgm(int id) {
  if (id == _bgmId && Bgm()) return;
  if (Vorn::Sound* current = Bgm()) current->Release();
  _bgm = nullptr;
  _bgmOwner = nullptr;
  // Cleared before the early returns below, so a failed start leaves no stale id.
  _bgmId = -1;

  Vorn::SoundManager* manager = Vorn::SoundManager::Instance();
  if (!manager) return;
  Vorn::Sound* sound =
      manager->PlaySound(static_cast<int>(Vorn::SoundCategory::Bgm), id, true, BGM_VOLUME_DEFAULT, 1.0f, BGM_FADE_TIME);
  // No voice (missing clip, or started twice in 0.1 s): nothing is remembered, so a later call
  // tries again instead of believing the music plays.
  if (!sound) return;
  _bgm = sound;
  _bgmOwner = manager;
  _bgmId = id;
  // Paused rather than skipped, so PauseBgm(false) can bring the music in later.
  if (!IsSoundOn()) sound->Pause();
}

void SoundManager::StopBgm(bool playFade) {
  if (Vorn::Sound* current = Bgm()) {
    if (playFade)
      current->Stop(BGM_FADE_TIME);
    else
      current->Release();
  }
  // Forgotten even while the fade is still running, so PauseBgm no longer reaches the old voice
  // and PlayBgm with the same id starts anew.
  _bgm = nullptr;
  _bgmOwner = nullptr;
  _bgmId = -1;
}

void SoundManager::PauseBgm(bool isPause) {
  Vorn::Sound* current = Bgm();
  if (!current) return;
  if (isPause)
    current->Pause();
  else
    current->Unpause();
}

}  // namespace Project
