/*
 * Plays clips through an OpenAL device, and keeps time on a PlaybackClock for voices that got no
 * OpenAL source. Open builds the device and context, and the other calls work on that current
 * context. Buffers and voices sit in two vectors and are known outside by index + 1, so 0 is no
 * valid id. Volume, pitch, loop and transport calls look the voice up first and do nothing for an
 * unknown id. A voice with a source is asked for its state directly, while one without depends on
 * Update being called to move its clock.
 */
#include "platform/audio/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#else
// The browser's OpenAL has no extension header and no device pause: the pointers stay empty there.
using LPALCDEVICEPAUSESOFT = void (*)(ALCdevice*);
using LPALCDEVICERESUMESOFT = void (*)(ALCdevice*);
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/device/Log.h"

namespace Platform {

struct OpenAlAudioBackend::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCDEVICEPAUSESOFT pause = nullptr;
  LPALCDEVICERESUMESOFT resume = nullptr;

  // Also cleans up after a half-finished Open, hence the null checks. The order matters: a context
  // must not be current when it is destroyed, and a device closes only once its contexts are gone.
  ~Device() {
    if (context) {
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }
};

namespace {
// OpenAL Soft's own "no output" device accepts everything and plays nowhere: for us that is no device.
constexpr const char* LIBRARY_NULL_DEVICE = "No Output";

// Anything but one channel counts as stereo and anything but 8 bits as 16, so the caller must pass
// only the layouts PcmData describes.
ALenum FormatOf(const PcmData& pcm) {
  if (pcm.channels == 1) return pcm.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  return pcm.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}
// On a desktop Linux machine with neither sound hardware nor a sound server, asking the library for a
// device only fills the console with the sound system's own complaints before it fails anyway.
bool DesktopHasNoSoundAtAll() {
#if defined(__linux__) && !defined(__ANDROID__)
  if (std::getenv("ALSOFT_DRIVERS") || std::getenv("PULSE_SERVER")) return false;  // chosen on purpose
  std::error_code ec;
  // The error_code overload keeps a failed lookup from throwing; it then counts as not found.
  if (std::filesystem::exists("/dev/snd", ec)) return false;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    const std::filesystem::path dir(runtime);
    // The usual socket places of PulseAudio and PipeWire; either one means a sound server may
    // answer, even without local hardware.
    if (std::filesystem::exists(dir / "pulse" / "native", ec) || std::filesystem::exists(dir / "pipewire-0", ec))
      return false;
  }
  return true;
#else
  return false;
#endif
}
}  // namespace

// On each failure the local Device goes out of scope and releases whatever was opened so far, so
// the caller gets either a working backend or nullptr with a reason.
std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(std::string& error) {
  if (DesktopHasNoSoundAtAll()) {
    error = "this machine has no sound device";
    return nullptr;
  }
  auto device = std::make_unique<Device>();
  device->device = alcOpenDevice(nullptr);
  if (!device->device) {
    error = "no audio output device could be opened";
    return nullptr;
  }
  const ALCchar* specifier = alcGetString(device->device, ALC_DEVICE_SPECIFIER);
  std::string name = specifier ? specifier : "OpenAL";
  if (name == LIBRARY_NULL_DEVICE) {
    error = "the only audio output is the library's null device";
    return nullptr;
  }
  device->context = alcCreateContext(device->device, nullptr);
  if (!device->context || alcMakeContextCurrent(device->context) != ALC_TRUE) {
    error = "the audio device opened but refused a mixing context";
    return nullptr;
  }
  // Without the extension both pointers stay null, and SetPaused checks them before calling.
  if (alcIsExtensionPresent(device->device, "ALC_SOFT_pause_device")) {
    device->pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device->device, "alcDevicePauseSOFT"));
    device->resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device->device, "alcDeviceResumeSOFT"));
  }
  // Clears any error left from the set-up, so that it is not blamed on a later call.
  alGetError();
  // The constructor is private, so make_unique could not call it.
  return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(device), std::move(name)));
}

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Device> device, std::string name)
    : _device(std::move(device)), _deviceName(std::move(name)) {}

// This body runs before the members are destroyed, so the context held by _device still exists for
// these deletes.
OpenAlAudioBackend::~OpenAlAudioBackend() {
  // Sources first: a buffer still attached to a source cannot be deleted.
  for (Voice& v : _voices)
    if (v.live && v.al) {
      alSourceStop(v.al);
      alDeleteSources(1, &v.al);
    }
  for (Buffer& b : _buffers)
    if (b.length >= 0.0f && b.al) alDeleteBuffers(1, &b.al);
}

// Always returns a usable id, even when the device refuses the data: the slot then has al 0 but
// keeps the clip's length.
AudioBufferId OpenAlAudioBackend::CreateBuffer(const PcmData& pcm) {
  Buffer b;
  b.length = static_cast<float>(pcm.Length());
  // OpenAL holds on to the first error until it is read, so an old one is cleared here; otherwise
  // it would look like a failure of alGenBuffers.
  alGetError();
  alGenBuffers(1, &b.al);
  if (alGetError() == AL_NO_ERROR) {
    alBufferData(b.al, FormatOf(pcm), pcm.bytes.data(), static_cast<ALsizei>(pcm.bytes.size()), pcm.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &b.al);
      b.al = 0;
    }
  } else {
    b.al = 0;
  }
  if (!b.al)
    Log::Warningf("The audio device refused a buffer of {} samples ({} Hz, {} channels, {} bits); that clip is silent.",
                  pcm.FrameCount(), pcm.sampleRate, pcm.channels, pcm.bitsPerSample);
  // Freed slots are taken first. After ids 1, 2 and 3 are made and 2 is destroyed, the next buffer
  // is 2 again, so an id must not be used after its destruction.
  auto freeSlot = std::find_if(_buffers.begin(), _buffers.end(), [](const Buffer& x) { return x.length < 0.0f; });
  if (freeSlot != _buffers.end()) {
    *freeSlot = b;
    return static_cast<AudioBufferId>(freeSlot - _buffers.begin() + 1);
  }
  _buffers.push_back(b);
  return static_cast<AudioBufferId>(_buffers.size());
}

void OpenAlAudioBackend::DestroyBuffer(AudioBufferId buffer) {
  if (buffer < 1 || buffer > _buffers.size() || _buffers[buffer - 1].length < 0.0f) return;
  Buffer& b = _buffers[buffer - 1];
  if (b.al) {
    // Detach it from any voice that still holds it, or the library refuses the delete.
    for (Voice& v : _voices) {
      if (!v.live || !v.al) continue;
      ALint attached = 0;
      alGetSourcei(v.al, AL_BUFFER, &attached);
      if (static_cast<ALuint>(attached) == b.al) {
        alSourceStop(v.al);
        alSourcei(v.al, AL_BUFFER, 0);
        // A length of zero also stops the clock, in step with the source.
        v.clock.SetLength(0.0f);
      }
    }
    alDeleteBuffers(1, &b.al);
  }
  // The default length of -1 marks the slot as free.
  b = Buffer{};
}

AudioSourceId OpenAlAudioBackend::CreateSource() {
  Voice v;
  v.live = true;
  alGetError();
  alGenSources(1, &v.al);
  if (alGetError() != AL_NO_ERROR) {
    v.al = 0;
    if (!_warnedNoSources) {
      Log::Warning("The audio device has no voices left; further sounds keep time silently.");
      _warnedNoSources = true;
    }
  } else {
    // Relative to the listener, at distance zero and with no rolloff, so only the gain settings
    // decide the loudness.
    alSourcei(v.al, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v.al, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(v.al, AL_ROLLOFF_FACTOR, 0.0f);
  }
  // Same reuse as for buffers, but a free voice is told by live and not by al, which is also 0 for
  // a living voice without a source.
  auto freeSlot = std::find_if(_voices.begin(), _voices.end(), [](const Voice& x) { return !x.live; });
  if (freeSlot != _voices.end()) {
    *freeSlot = v;
    return static_cast<AudioSourceId>(freeSlot - _voices.begin() + 1);
  }
  _voices.push_back(v);
  return static_cast<AudioSourceId>(_voices.size());
}

void OpenAlAudioBackend::DestroySource(AudioSourceId source) {
  Voice* v = Find(source);
  if (!v) return;
  if (v->al) {
    alSourceStop(v->al);
    alDeleteSources(1, &v->al);
  }
  *v = Voice{};
}

// The pointer is good only until CreateSource next grows _voices, so it is not to be stored.
OpenAlAudioBackend::Voice* OpenAlAudioBackend::Find(AudioSourceId source) {
  if (source < 1 || source > _voices.size() || !_voices[source - 1].live) return nullptr;
  return &_voices[source - 1];
}

const OpenAlAudioBackend::Voice* OpenAlAudioBackend::Find(AudioSourceId source) const {
  return const_cast<OpenAlAudioBackend*>(this)->Find(source);
}

// Stops the voice in any case. An unknown or destroyed buffer id detaches the current clip and
// leaves the clock with length zero.
void OpenAlAudioBackend::SetBuffer(AudioSourceId source, AudioBufferId buffer) {
  Voice* v = Find(source);
  if (!v) return;
  const bool known = buffer >= 1 && buffer <= _buffers.size() && _buffers[buffer - 1].length >= 0.0f;
  const Buffer b = known ? _buffers[buffer - 1] : Buffer{};
  v->clock.SetLength(known ? b.length : 0.0f);
  if (v->al) {
    // OpenAL refuses to change the buffer of a source that is playing or paused, so the stop has
    // to come first.
    alSourceStop(v->al);
    alSourcei(v->al, AL_BUFFER, static_cast<ALint>(b.al));
  }
}

void OpenAlAudioBackend::SetVolume(AudioSourceId source, float volume) {
  if (Voice* v = Find(source); v && v->al) alSourcef(v->al, AL_GAIN, volume);
}

// Pitch and loop go to the clock as well as to the source; the clock is what a voice without a
// source plays by.
void OpenAlAudioBackend::SetPitch(AudioSourceId source, float pitch) {
  Voice* v = Find(source);
  if (!v) return;
  v->clock.SetPitch(pitch);
  if (v->al) alSourcef(v->al, AL_PITCH, pitch);
}

void OpenAlAudioBackend::SetLoop(AudioSourceId source, bool loop) {
  Voice* v = Find(source);
  if (!v) return;
  v->clock.SetLoop(loop);
  if (v->al) alSourcei(v->al, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioBackend::Play(AudioSourceId source) {
  Voice* v = Find(source);
  if (!v) return;
  if (v->al) {
    // Play restarts from the top, also on a paused voice (the library would resume it).
    alSourceRewind(v->al);
    alSourcePlay(v->al);
  } else {
    v->clock.Play();
  }
}

void OpenAlAudioBackend::Pause(AudioSourceId source) {
  Voice* v = Find(source);
  if (!v) return;
  if (v->al) {
    ALint state = 0;
    alGetSourcei(v->al, AL_SOURCE_STATE, &state);
    // Only a playing source is paused, which matches PlaybackClock::Pause.
    if (state == AL_PLAYING) alSourcePause(v->al);
  } else {
    v->clock.Pause();
  }
}

void OpenAlAudioBackend::Resume(AudioSourceId source) {
  Voice* v = Find(source);
  if (!v) return;
  if (v->al) {
    ALint state = 0;
    alGetSourcei(v->al, AL_SOURCE_STATE, &state);
    // The check matters because alSourcePlay on a stopped source would start it from the top.
    if (state == AL_PAUSED) alSourcePlay(v->al);
  } else {
    v->clock.Resume();
  }
}

void OpenAlAudioBackend::Stop(AudioSourceId source) {
  Voice* v = Find(source);
  if (!v) return;
  if (v->al) alSourceStop(v->al);
  v->clock.Stop();
}

bool OpenAlAudioBackend::IsPlaying(AudioSourceId source) const {
  const Voice* v = Find(source);
  if (!v) return false;
  if (!v->al) return v->clock.IsPlaying();
  ALint state = 0;
  alGetSourcei(v->al, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

bool OpenAlAudioBackend::IsPaused(AudioSourceId source) const {
  const Voice* v = Find(source);
  if (!v) return false;
  if (!v->al) return v->clock.GetState() == PlaybackClock::State::Paused;
  ALint state = 0;
  alGetSourcei(v->al, AL_SOURCE_STATE, &state);
  return state == AL_PAUSED;
}

// Seconds into the clip, not time elapsed: at pitch 2, one second of listening moves it by two. A
// stopped voice reports 0.
float OpenAlAudioBackend::Time(AudioSourceId source) const {
  const Voice* v = Find(source);
  if (!v) return 0.0f;
  if (!v->al) return v->clock.Time();
  ALint state = 0;
  alGetSourcei(v->al, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING && state != AL_PAUSED) return 0.0f;
  ALfloat seconds = 0.0f;
  alGetSourcef(v->al, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlAudioBackend::SetMasterVolume(float volume) { alListenerf(AL_GAIN, volume); }

void OpenAlAudioBackend::SetPaused(bool paused) {
  // Repeated calls with the same value are dropped, so the device functions run once per change.
  if (paused == _paused) return;
  _paused = paused;
  if (paused && _device->pause) _device->pause(_device->device);
  if (!paused && _device->resume) _device->resume(_device->device);
}

// Sources advance by themselves on the device; only living voices without one are moved here, and
// they stand still while paused.
void OpenAlAudioBackend::Update(float deltaTime) {
  if (_paused) return;
  for (Voice& v : _voices)
    if (v.live && !v.al) v.clock.Advance(deltaTime);
}

}  // namespace Platform
