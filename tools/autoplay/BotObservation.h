#pragma once
// What the bot sees in one frame, as a player would: which screen is up, the enemy weapons flying at
// it (where on the screen and how soon each will arrive), the enemies and hostages on the screen and
// which enemies the aim has outlined. The observer fills it from the scene; the planner reads nothing
// else, so it can be driven by hand in tests.
#include <array>
#include <glm/vec2.hpp>
#include <vector>

#include "tools/autoplay/MarkerLayout.h"
#include "tools/autoplay/ThrowPreview.h"

namespace Autoplay {

enum class BotView {
  Loading,    // nothing to play yet (a scene change, the loading screen)
  Home,       // the home screen: a tap anywhere starts the run
  Catch,      // weapons are coming: the catch marker follows the finger
  Aim,        // weapons are held: the counter markers follow the finger until the lift
  Waiting,    // the game plays on its own (throws in flight, the next group walking up)
  Over,       // a result or failure screen
  RapidFire,  // a boss fight's rapid fire: the finger down fires arrows where the marker is
};

struct SeenWeapon {
  int id = 0;
  glm::vec2 screen{0.0f};
  float distance = 0.0f;      // world units from the camera
  float timeToArrive = 0.0f;  // seconds, from its approach over the last frames; large when unknown
  float screenRadius = 0.0f;  // how far from screen a marker still touches it
  bool inFront = true;        // ahead of the camera (a point behind it has no place on the screen)
};

struct SeenActor {
  int id = 0;
  glm::vec2 screen{0.0f};     // the middle of the body
  float screenRadius = 0.0f;  // how far from screen a marker still points at the body
  float distance = 0.0f;      // world units from the camera; 0 when unknown
  bool outlined = false;
};

// A boss weapon coming at the player in rapid fire, and where the marker must be for an arrow fired
// now to meet it.
struct SeenBossThreat {
  int id = 0;
  glm::vec2 aim{0.0f};
  float timeToArrive = 0.0f;
};

// The boss fight as the bot sees it; nothing of it outside a boss fight.
struct SeenBossFight {
  static constexpr int MAX_THREATS = 16;
  bool active = false;
  bool bossAimValid = false;
  glm::vec2 bossAim{0.0f};    // where the marker sends an arrow into the boss's body
  float bossRadius = 0.0f;    // screen pixels of the body's half-width there
  float threatRadius = 0.0f;  // screen pixels an arrow may pass a weapon by and still shoot it down
  std::array<SeenBossThreat, MAX_THREATS> threats{};
  int threatCount = 0;
};

struct BotObservation {
  double time = 0.0;  // game seconds
  glm::vec2 screenSize{540.0f, 960.0f};
  BotView view = BotView::Loading;
  int counterMarkers = 0;  // markers shown = weapons held
  // A real-time battle: the groups attack while the bot aims, so it may have to catch first.
  bool realtime = false;
  MarkerLayout layout;
  std::vector<SeenWeapon> weapons;
  std::vector<SeenActor> enemies;  // living enemies of the section being fought
  std::vector<SeenActor> hostages;
  // The throw as pictured from the scene of this frame; none: the planner pictures it from the
  // screen alone.
  const ThrowPreview* throwPreview = nullptr;
  SeenBossFight boss;
};

}  // namespace Autoplay
