/*
 * Builds a list of pointer events stamped with frames, and on each poll feeds those now due to
 * Input, moving an index past them.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

namespace Platform {

void ScriptedInput::Tap(long long frame, glm::vec2 position, int holdFrames) {
  Add({frame, Input::PointerAction::Down, position});
  Add({frame + std::max(1, holdFrames), Input::PointerAction::Up, position});
  _sorted = false;
}

void ScriptedInput::Drag(long long frame, glm::vec2 from, glm::vec2 to, int frames) {
  frames = std::max(1, frames);
  Add({frame, Input::PointerAction::Down, from});
  // Starts at 1 so that the last move lands on to: with 4 frames the fractions are 0.25, 0.5, 0.75
  // and 1.
  for (int i = 1; i <= frames; ++i)
    Add({frame + i, Input::PointerAction::Move,
         from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames))});
  Add({frame + frames + 1, Input::PointerAction::Up, to});
  _sorted = false;
}

void ScriptedInput::Poll(long long frame, double) {
  if (!_sorted) {
    // Events already fed stay in place, and a stable sort keeps those of one frame in the order
    // they were added.
    std::stable_sort(_events.begin() + static_cast<long>(_next), _events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    _sorted = true;
  }
  while (_next < _events.size() && _events[_next].frame <= frame) {
    const Event& e = _events[_next++];
    Input::FeedPointer(e.fingerId, e.action, e.position);
  }
}

}  // namespace Platform
