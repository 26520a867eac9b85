#pragma once
// The bot's eyes on a boss fight: which part of the fight is on (the catch, the aim, rapid fire) and,
// in rapid fire, where the marker must be for an arrow fired now to strike the boss or to meet each
// boss weapon on its way. Arrows leave from the player's chest along the marker's camera ray, so the
// marker for a point is where the line from the chest to it crosses the screen, not the point itself.
// Its buffers are fixed, so a frame allocates nothing.
#include <array>

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"

#include "tools/autoplay/BotObservation.h"
#include "tools/autoplay/SectionTracker.h"

namespace Platform {
class Camera;
}

namespace Project {
class Boss;
class IngameScene;
}  // namespace Project

namespace Autoplay {

class BossObserver {
 public:
  // A boss weapon that arrives later than this is not yet worth an arrow: one into the boss keeps
  // it from throwing again, which is worth more.
  static constexpr float THREAT_HORIZON = 1.0f;
  // An arrow meets a weapon only ahead of the chest it leaves from (world units along the facing).
  static constexpr float MEET_AHEAD = 0.5f;
  // How far an arrow may pass a boss weapon and still knock it away (world units).
  static constexpr float SHOOT_DOWN_REACH = 0.25f;

  // The view the boss fight shows now; Waiting when it is not the player's move.
  static BotView ViewOf(const Project::IngameScene& scene);
  // Also counts the boss's lost hit points as the section's hits.
  void Observe(const Project::IngameScene& scene, const Platform::Camera& camera, BotObservation& out,
               SectionSnapshot& snapshot);

 private:
  struct Track {
    int id = 0;
    glm::vec3 position{0.0f};
    double time = -1.0;
  };
  // The velocity seen since the last frame (none the first time a weapon is seen).
  glm::vec3 VelocityOf(int id, const glm::vec3& position, double time);

  std::array<Track, SeenBossFight::MAX_THREATS> _tracks{};
  size_t _nextTrack = 0;
  Platform::Ref<Project::Boss> _lastBoss;
  int _lastBossHp = 0;
};

}  // namespace Autoplay
