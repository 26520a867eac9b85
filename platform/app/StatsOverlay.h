#pragma once
// The frame statistics drawn over the game in a window: a small label along the top of the screen on
// a canvas above every other, kept across scene changes. It never catches a touch.
#include <string>

#include "platform/core/Ref.h"

namespace Platform {

class Node;
namespace UI {
class Text;
}

class StatsOverlay {
 public:
  StatsOverlay();
  ~StatsOverlay();
  StatsOverlay(const StatsOverlay&) = delete;
  StatsOverlay& operator=(const StatsOverlay&) = delete;

  // Shows line (the " | " between figures become line breaks).
  void Show(const std::string& line);

 private:
  Ref<Node> _root;
  Ref<UI::Text> _label;
};

}  // namespace Platform
