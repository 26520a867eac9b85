#pragma once
// The bot's decisions, from observations alone: where the one finger goes each frame. On the home
// screen it taps; while weapons come it drags the catch marker onto the one that will arrive first;
// once weapons are held it keeps the finger down and swings the counter markers onto an enemy, with
// no marker on a hostage, holds the aim and lifts to throw. Its skill delays and spoils each move
// through its own seeded generator, so a seed and a skill always play the same way.
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <span>

#include "platform/random/Random.h"
#include "tools/autoplay/BotObservation.h"
#include "tools/autoplay/BotSkill.h"

namespace Autoplay {

struct FingerCommand {
  enum class Action { None, Down, Move, Up };
  Action action = Action::None;
  glm::vec2 position{0.0f};
};

class BotPlanner {
 public:
  // A formation point this close to a hostage (screen pixels beyond its body) counts as on it.
  static constexpr float HOSTAGE_MARGIN = 8.0f;
  // How careful an aim is about hostages. Wide: a throw keeps well clear of them. Close: when no wide
  // aim gets a weapon to an enemy, a throw may pass a hostage by less, as long as it does not meet
  // him; without it an enemy standing just behind a hostage's shoulder is never thrown at, and the
  // turn goes round for good.
  enum class Care { Wide, Close };
  // How far off a body's middle, in body half-widths, a marker may aim (aside, up or down) to get
  // its weapon there or to keep the row off a hostage.
  static constexpr float AIM_SIDE = 0.55f;
  static constexpr float AIM_RAISE = 1.5f;
  // The throw back as the bot pictures it from the screen alone, when the observation brings no
  // picture of its own: it leaves from the hand, a unit in front of the eye, towards what its
  // marker points at (or far into the sky), passing a little below that line (it starts from the
  // chest), and a flying weapon is wider than a body. Distances in world units, widths in body
  // half-widths at the weapon's depth.
  static constexpr float HAND_DEPTH = 1.0f;
  static constexpr float SKY_DEPTH = 10.0f;
  static constexpr float THROW_DROP = 1.3f;
  static constexpr float THROW_REACH = 1.6f;
  // Between two taps on a home screen that did not answer.
  static constexpr double HOME_RETAP_INTERVAL = 1.0;
  // A lift the game did not take (the aim was too short) is tried again after this long.
  static constexpr double AIM_RETRY_AFTER = 0.25;
  // How long an aim waits for the outline of the enemy it points at before it holds anyway.
  static constexpr double OUTLINE_PATIENCE = 0.5;
  // In a real-time battle a weapon due within this long is caught before any throw: the throw takes
  // the hand for almost half a second, and then the bot would have to let it through.
  static constexpr double REALTIME_CATCH_FIRST = 0.9;
  // After a real-time lift the finger stays up this long: the throw goes, the catch marker comes
  // back, and a fresh touch starts a fresh drag.
  static constexpr double REALTIME_LIFT_PAUSE = 0.8;
  // A weapon keeps being the target unless another one comes sooner by this much.
  static constexpr float TARGET_SWITCH_MARGIN = 0.15f;
  // The enemies an aim is looked for on, in the order they are seen: each candidate costs a picture
  // of the throw against every body of the section, so without a cap the aim would cost the square
  // of a crowd. A person aims at one of the few in front of them too; more than any shipped section
  // holds, so a shipped stage plays as it always did.
  static constexpr size_t MAX_AIM_CANDIDATES = 24;

  BotPlanner(const BotSkill& skill, uint32_t seed);

  FingerCommand Plan(const BotObservation& observation);

  const BotSkill& Skill() const { return _skill; }
  bool FingerDown() const { return _fingerDown; }
  glm::vec2 Finger() const { return _finger; }
  glm::vec2 DragStart() const { return _dragStart; }
  int TargetWeaponId() const { return _targetWeapon; }  // 0: none
  int AimEnemyId() const { return _aimEnemy; }          // 0: none

 private:
  struct AimChoice {
    int enemyId = 0;
    glm::vec2 finger{0.0f};
    int covered = 0;
    int side = 0;  // which aim point on the body; 0: its middle
  };

  FingerCommand PlanHome(const BotObservation& o);
  FingerCommand PlanCatch(const BotObservation& o);
  FingerCommand PlanAim(const BotObservation& o);
  // A boss fight's rapid fire (BotPlanner.RapidFire.cpp).
  FingerCommand PlanRapidFire(const BotObservation& o);
  // The aim of a real-time battle (BotPlanner.Realtime.cpp): a weapon about to arrive is caught
  // first, since nothing is caught while the hand throws.
  FingerCommand PlanRealtimeAim(const BotObservation& o);
  FingerCommand Lift();
  FingerCommand Press(glm::vec2 at);
  // The finger towards goal, no faster than the skill allows.
  FingerCommand MoveTowards(glm::vec2 goal, const BotObservation& o);
  const SeenWeapon* ChooseWeapon(const BotObservation& o) const;
  // The skill's lapses of attention: each weapon is drawn once, when it first shows, and one that
  // slipped is never gone for.
  void NoticeWeapons(const BotObservation& o);
  bool Noticed(int weaponId) const;
  // The best place for the formation: most enemies under it, none of its markers on a hostage, the
  // finger on the screen. Nothing when no enemy can be aimed at safely.
  bool ChooseAim(const BotObservation& o, AimChoice& out) const;
  // The best aim with a marker on one of points (offsets in body half-widths) of some enemy, into
  // out when there was none yet (found) or it is better; side numbers count from firstSide.
  void ChooseAimAmong(const BotObservation& o, std::span<const glm::vec2> points, int firstSide, Care care,
                      AimChoice& out, bool& found) const;
  bool ChooseAimWith(const BotObservation& o, Care care, AimChoice& out) const;
  bool Prefers(const AimChoice& a, const AimChoice& b) const;
  bool FormationIsSafe(const BotObservation& o, glm::vec2 catchMarker, Care care = Care::Wide) const;
  int FormationCovers(const BotObservation& o, glm::vec2 catchMarker) const;
  glm::vec2 ClampToScreen(glm::vec2 p, const BotObservation& o) const;
  // The direction and size of the next miss, in sizes of the target.
  glm::vec2 DrawError();
  float NextUnit();
  void ForgetTargets();

  BotSkill _skill;
  Platform::Random::Generator _random;

  double _time = 0.0;
  double _deltaTime = 0.0;
  bool _started = false;
  BotView _view = BotView::Loading;
  double _viewSince = 0.0;

  bool _fingerDown = false;
  glm::vec2 _finger{0.0f};
  glm::vec2 _dragStart{0.0f};
  double _lastTap = -1e9;

  int _targetWeapon = 0;
  double _targetSeenAt = 0.0;
  glm::vec2 _targetError{0.0f};

  int _aimEnemy = 0;
  glm::vec2 _aimError{0.0f};
  double _arrivedAt = -1.0;      // the finger reached the aim's place
  double _onTargetSince = -1.0;  // ... and an enemy showed its outline
  double _liftedAt = -1.0;

  struct Notice {
    int weaponId = 0;
    bool seen = true;
  };
  // More than the weapons of any turn; the oldest goes first, long since caught or landed.
  static constexpr size_t NOTICE_SLOTS = 64;
  std::array<Notice, NOTICE_SLOTS> _notices{};
  size_t _nextNotice = 0;
  // This turn's throw goes without waiting for what is still coming.
  bool _hasty = false;
};

}  // namespace Autoplay
