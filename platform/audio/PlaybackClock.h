#pragma once
// The play position of one voice, advanced by frame time instead of by a mixer. The silent backend
// runs every voice on one of these, so a clip "plays" for exactly its length divided by the pitch,
// loops and pauses as it would aloud, and headless runs keep the timing of a run with sound.
namespace Platform {

class PlaybackClock {
 public:
  enum class State { Stopped, Playing, Paused };

  // A new length stops the voice (a new clip starts from the top).
  void SetLength(float seconds);
  void SetPitch(float pitch) { _pitch = pitch; }
  void SetLoop(bool loop) { _loop = loop; }

  void Play();    // from the start, also when already playing
  void Pause();   // only a playing voice pauses
  void Resume();  // only a paused voice resumes
  void Stop();

  void Advance(float deltaTime);

  State GetState() const { return _state; }
  bool IsPlaying() const { return _state == State::Playing; }
  float Time() const { return _time; }
  float Length() const { return _length; }

 private:
  State _state = State::Stopped;
  float _length = 0.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  float _time = 0.0f;
};

}  // namespace Platform
