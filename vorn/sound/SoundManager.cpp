/*
 * Plays clips by taking an idle voice from the pool, or adding one, and lets Update advance the
 * taken voices until they give themselves back. A play request passes the repeat check, then the
 * clip cache, then the voice search, and returns null if either of the first two turns it down.
 * Initialize has to run first, since it supplies the path formats and the starting voices.
 */
#include "vorn/sound/SoundManager.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"

namespace Vorn {
namespace {
Platform::Ref<SoundManager> g_instance;
}  // namespace

SoundManager* SoundManager::Instance() { return g_instance.Get(); }

void SoundManager::Initialize(std::vector<std::string> categoryPathFormats) {
  g_instance = this;
  _audioClips.clear();
  for (auto& sound : _audioSourcePool) {
    // Released while its player still exists, because Release returns early without one and would
    // leave the voice marked as used.
    sound->Release();
    if (Platform::AudioPlayer* player = sound->Source()) Platform::Destroy(player);
    _retired.push_back(std::move(sound));
  }
  _audioSourcePool.clear();
  _categoryPathFormats = std::move(categoryPathFormats);
  _audioSourcePool.reserve(RESERVE_AUDIO_SOURCE_NUM);
  for (int i = 0; i < RESERVE_AUDIO_SOURCE_NUM; ++i) AddVoice();
}

Sound* SoundManager::AddVoice() {
  auto* player = GetNode()->AddComponent<Platform::AudioPlayer>();
  // The vector may move its pointers as it grows, but each Sound stays at its own address, so
  // voices handed out earlier remain valid.
  _audioSourcePool.push_back(std::make_unique<Sound>(player));
  return _audioSourcePool.back().get();
}

std::shared_ptr<const Platform::AudioClip> SoundManager::Preload(int category, int id) {
  const AudioClipKey key{category, id};
  if (auto it = _audioClips.find(key); it != _audioClips.end()) return it->second;
  if (category < 0 || static_cast<size_t>(category) >= _categoryPathFormats.size()) {
    Platform::Log::Warningf("Sound {} of category {} asked for, but the sound manager knows {} categories.", id,
                            category, _categoryPathFormats.size());
    return nullptr;
  }
  auto clip = Platform::AudioClip::Load(Platform::Resources::FormatPath(_categoryPathFormats[category], id));
  if (clip) _audioClips.emplace(key, clip);
  return clip;
}

Sound* SoundManager::PlaySound(int category, int id, bool loop, float volume, float pitch, float fadeTime) {
  const double now = Platform::Time::TimeSinceStart();
  // Checked before any clip is loaded. After a start at 10.00 seconds, a request at 10.05 is
  // refused and one at 10.20 passes; a voice already released no longer counts.
  for (const auto& sound : _audioSourcePool)
    if (sound->Used() && sound->Id() == id && now - sound->StartTime() < DuplicatePlayDelta) return nullptr;

  auto clip = Preload(category, id);
  if (!clip) return nullptr;

  auto idle = std::find_if(_audioSourcePool.begin(), _audioSourcePool.end(),
                           [](const std::unique_ptr<Sound>& s) { return !s->Used(); });
  Sound* sound = idle != _audioSourcePool.end() ? idle->get() : AddVoice();
  sound->OnInitialize(id, std::move(clip), now);
  sound->Play(loop, volume, pitch, fadeTime);
  return sound;
}

void SoundManager::Update() {
  const float deltaTime = Platform::Time::DeltaTime();
  for (const auto& sound : _audioSourcePool)
    if (sound->Used()) sound->OnUpdate(deltaTime);
}

bool SoundManager::Owns(const Sound* sound) const {
  return sound && std::any_of(_audioSourcePool.begin(), _audioSourcePool.end(),
                              [sound](const std::unique_ptr<Sound>& s) { return s.get() == sound; });
}

}  // namespace Vorn
