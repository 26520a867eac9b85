#pragma once
// The framework's sound manager: a pool of voices (Sound) on its node that only ever grows, a cache
// of clips by (category, id), and the per-frame clock that fades voices and returns finished ones
// to the pool. Clip paths come from one format per category ("Common/SE/SE{0:D3}").
#include <compare>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "vorn/sound/Sound.h"

namespace Platform {
class AudioClip;
}

namespace Vorn {

class SoundManager : public Platform::Component {
 public:
  static constexpr int RESERVE_AUDIO_SOURCE_NUM = 4;
  // A second start of the same id within this many seconds is refused: ten weapons landing in
  // one frame make one sound, not one ten times as loud.
  // NOLINTNEXTLINE(readability-identifier-naming): the name the game's design gives it
  static constexpr double DuplicatePlayDelta = 0.1;

  struct AudioClipKey {
    int category = 0;
    int id = 0;
    auto operator<=>(const AudioClipKey&) const = default;
  };

  // The manager, once Initialize ran; empty again when it is destroyed.
  static SoundManager* Instance();

  // Sets Instance, forgets cached clips and earlier voices, keeps the path formats (indexed by
  // category) and makes RESERVE_AUDIO_SOURCE_NUM idle voices.
  void Initialize(std::vector<std::string> categoryPathFormats);

  // The cached clip, or the one loaded now. A missing clip gives nothing and is not cached, so it
  // is looked for again next time.
  std::shared_ptr<const Platform::AudioClip> Preload(int category, int id);

  // Starts a clip on the first idle voice (a new voice when all are taken). Nothing when the clip
  // is missing or the same id started less than DuplicatePlayDelta ago.
  Sound* PlaySound(int category, int id, bool loop, float volume, float pitch, float fadeTime);

  void Update() override;

  const std::vector<std::string>& CategoryPathFormats() const { return _categoryPathFormats; }
  size_t PoolSize() const { return _audioSourcePool.size(); }
  const Sound& PoolAt(size_t index) const { return *_audioSourcePool[index]; }
  // Whether sound is one of this manager's current voices.
  bool Owns(const Sound* sound) const;

 private:
  Sound* AddVoice();

  std::vector<std::string> _categoryPathFormats;
  std::map<AudioClipKey, std::shared_ptr<const Platform::AudioClip>> _audioClips;
  std::vector<std::unique_ptr<Sound>> _audioSourcePool;
  // Voices of an earlier Initialize: silent now, but kept so that a caller still holding one
  // holds valid memory.
  std::vector<std::unique_ptr<Sound>> _retired;
};

}  // namespace Vorn
