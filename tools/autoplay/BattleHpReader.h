#pragma once
// The hit points of the fight on screen, as the HUD shows them: a real-time battle keeps its own,
// which go with it when it ends, so the last ones it showed stand for the section's end (the lose
// screen of a real-time section would otherwise read the scene's untouched full hit points).
#include "platform/core/Ref.h"

namespace Project {
class IngameScene;
}

namespace Autoplay {

class BattleHpReader {
 public:
  struct Reading {
    int hp = 0;
    int maxHp = 0;
    bool realtime = false;  // a real-time battle is being fought now
  };
  Reading Read(const Project::IngameScene& scene);

 private:
  const Project::IngameScene* _scene = nullptr;
  bool _held = false;  // the last section fought was real-time, and these are its last
  int _section = 0;
  int _hp = 0;
  int _maxHp = 0;
};

}  // namespace Autoplay
