#pragma once
// A headless finger: pointer events at given frames, e.g. "down at frame 10 at (300, 400), move over
// 20 frames to (320, 900), up". Tests, demos and replays of recorded runs use it; the autoplay bot
// is a program-driven source.
#include <vector>

#include "platform/input/Input.h"

namespace Platform {

class ScriptedInput : public InputSource {
 public:
  struct Event {
    long long frame;
    Input::PointerAction action;
    glm::vec2 position;
    int fingerId = 0;
  };
  void Add(Event e) { _events.push_back(e); }
  void Tap(long long frame, glm::vec2 position, int holdFrames = 1);
  // Down at from, moves every frame along the line, up at the end.
  void Drag(long long frame, glm::vec2 from, glm::vec2 to, int frames);
  void Poll(long long frame, double time) override;
  bool Finished() const { return _next >= _events.size(); }

 private:
  std::vector<Event> _events;
  size_t _next = 0;
  bool _sorted = false;
};

}  // namespace Platform
