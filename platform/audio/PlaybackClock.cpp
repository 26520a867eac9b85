/*
 * Keeps a voice's play position as a small state machine: the control calls change the state, and
 * Advance moves the time on while playing, then wraps or stops at the end.
 */
#include "platform/audio/PlaybackClock.h"

#include <cmath>

namespace Platform {

void PlaybackClock::SetLength(float seconds) {
  _length = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
  Stop();
}

void PlaybackClock::Play() {
  _time = 0.0f;
  // Nothing to play: the voice never starts, as a source without samples would not.
  _state = _length > 0.0f ? State::Playing : State::Stopped;
}

void PlaybackClock::Pause() {
  if (_state == State::Playing) _state = State::Paused;
}

void PlaybackClock::Resume() {
  if (_state == State::Paused) _state = State::Playing;
}

void PlaybackClock::Stop() {
  _state = State::Stopped;
  _time = 0.0f;
}

void PlaybackClock::Advance(float deltaTime) {
  // Written as a negation so that a NaN delta is rejected too.
  if (_state != State::Playing || !(deltaTime > 0.0f)) return;
  _time += deltaTime * _pitch;
  if (_time < _length) return;
  if (_loop) {
    // Keeps the overshoot: a 2 s loop at 5 s goes on from 1 s.
    _time = std::fmod(_time, _length);
  } else {
    Stop();
  }
}

}  // namespace Platform
