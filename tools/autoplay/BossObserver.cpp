/*
 * Turns a boss fight into what the bot plans on: the kind of view, the hit points the boss just
 * lost and, during rapid fire, screen points to aim at for its body and its flying weapons.
 * Observe compares with what earlier calls left behind, the boss's last hit points and recent
 * weapon positions. Those speeds are measured against out.time, so the caller must set it first.
 */
#include "tools/autoplay/BossObserver.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <span>

#include "battle/BossBattle.h"
#include "battle/IngameScene.h"
#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "stage/Boss.h"
#include "stage/Character.h"
#include "stage/Enemy.h"
#include "stage/Player.h"
#include "weapons/WeaponBase.h"

namespace Autoplay {
namespace {

using Mode = Project::BossBattleData::Mode;
using Hand = Project::BossBattle::HandState;

// The arrow leaves this long after the shot is triggered, and flies at this speed.
constexpr float ARROW_RELEASE_DELAY = Project::Player::BOSS_ARROW_RELEASE_DELAY;
constexpr float ARROW_SPEED = Project::IngameRule::COUNTER_WEAPON_VELOCITY;
// Where the bot aims on the boss: below its arrow-hit point, at the hips, where its own arrows,
// which rise from its hands towards the camera, do not cross the line.
constexpr float BODY_AIM_DROP = 0.6f;
constexpr float BODY_HALF_WIDTH = 0.35f;

// The screen point whose camera ray runs parallel to the line from the chest to target.
bool MarkerFor(const Platform::Camera& camera, const glm::vec3& chest, const glm::vec3& target, glm::vec2& out) {
  const glm::vec3 line = target - chest;
  if (glm::dot(line, line) < 1e-8f) return false;
  const Platform::Node* eye = camera.GetNode();
  const glm::vec3 eyePosition = eye ? eye->Position() : glm::vec3(0.0f);
  // Starting from the eye makes the point's own camera ray the parallel one. In a perspective view
  // any distance along it lands on the same pixel, so the 10 units carry no meaning of their own.
  const glm::vec3 p = camera.WorldToScreenPoint(eyePosition + glm::normalize(line) * 10.0f);
  if (p.z <= 0.0f) return false;
  out = {p.x, p.y};
  return true;
}

}  // namespace

BotView BossObserver::ViewOf(const Project::IngameScene& scene) {
  const Project::BossBattle* fight = scene.GetBossBattle();
  if (!fight || fight->IsOver()) return BotView::Waiting;
  switch (fight->Data().currentMode) {
    case Mode::RapidFire: return BotView::RapidFire;
    case Mode::Catch_Knockdown: return BotView::Catch;
    case Mode::Catch:
      switch (fight->GetHandState()) {
        case Hand::CatchControl: return BotView::Catch;
        case Hand::CounterControl: return BotView::Aim;
        case Hand::CounterPlay: return BotView::Waiting;
      }
      return BotView::Waiting;
    default: return BotView::Waiting;
  }
}

glm::vec3 BossObserver::VelocityOf(int id, const glm::vec3& position, double time) {
  for (Track& t : _tracks) {
    if (t.id != id) continue;
    const double dt = time - t.time;
    // Moving from x = 2.0 to 1.5 in 0.05 s gives -10 units per second. A repeated look at the same
    // time gives zero and keeps the older sample, so nothing is divided by zero.
    const glm::vec3 velocity = dt > 1e-6 ? (position - t.position) / static_cast<float>(dt) : glm::vec3(0.0f);
    if (dt > 1e-6) {
      t.position = position;
      t.time = time;
    }
    return velocity;
  }
  // A new weapon takes the oldest place.
  _tracks[_nextTrack] = {id, position, time};
  _nextTrack = (_nextTrack + 1) % _tracks.size();
  return glm::vec3(0.0f);
}

void BossObserver::Observe(const Project::IngameScene& scene, const Platform::Camera& camera, BotObservation& out,
                           SectionSnapshot& snapshot) {
  const Project::BossBattle* fight = scene.GetBossBattle();
  const Project::Boss* theBoss = fight ? fight->Data().boss.Get() : nullptr;
  // Only a drop on the same boss counts, 5 to 3 adding 2, so a change of boss is not taken for
  // hits. It comes before the phase check below, which would otherwise lose hits seen outside boss
  // control.
  if (theBoss && theBoss == _lastBoss.Get() && theBoss->Hp() < _lastBossHp)
    snapshot.newHits += _lastBossHp - theBoss->Hp();
  _lastBoss = fight ? fight->Data().boss : Platform::Ref<Project::Boss>();
  _lastBossHp = theBoss ? theBoss->Hp() : 0;
  if (!fight || scene.GetPlayingPhase() != Project::IngameScene::PlayingPhase::BossControl) return;
  out.boss.active = true;
  out.layout.bossFormation = true;
  if (fight->Data().currentMode != Mode::RapidFire) return;
  const Project::Player* player = scene.GetPlayer();
  const Project::Enemy* boss = fight->Data().BossEnemy();
  if (!player || !boss) return;
  const glm::vec3 chest =
      player->GetNode()->Position() + glm::vec3(0.0f, Project::IngameRule::CHARACTER_CENTER_HEIGHT, 0.0f);

  const glm::vec3 facing = player->GetNode()->Forward();
  const Project::Character* body = boss->GetCharacter();
  const Platform::Node* hit = body ? body->ArrowHitTrans() : nullptr;
  // Without a hit node the aim ends up 1.2 - 0.6 = 0.6 above the boss's own position.
  const glm::vec3 middle = (hit ? hit->Position() : boss->GetNode()->Position() + glm::vec3(0.0f, 1.2f, 0.0f)) -
                           glm::vec3(0.0f, BODY_AIM_DROP, 0.0f);
  if (MarkerFor(camera, chest, middle, out.boss.bossAim)) {
    out.boss.bossAimValid = true;
    glm::vec2 edge;
    const Platform::Node* eye = camera.GetNode();
    const glm::vec3 side = eye ? eye->Right() : glm::vec3(1.0f, 0.0f, 0.0f);
    if (MarkerFor(camera, chest, middle + side * BODY_HALF_WIDTH, edge))
      out.boss.bossRadius = glm::distance(edge, out.boss.bossAim);
  }

  for (const auto& ref : boss->ShotWeapons()) {
    const Project::WeaponBase* weapon = ref.Get();
    if (!weapon || weapon->ShootState() != Project::WeaponBase::ShootStateType::ShotFromEnemy) continue;
    if (out.boss.threatCount >= SeenBossFight::MAX_THREATS) break;
    const glm::vec3 position = weapon->GetNode()->Position();
    // Measured before the horizon check, so a weapon still far off already has a track when it
    // comes within range.
    const glm::vec3 velocity = VelocityOf(weapon->InstanceId(), position, out.time);
    const float timeToArrive = weapon->TimeLeftToPlayer();
    if (timeToArrive > THREAT_HORIZON) continue;
    // Where the weapon will be when an arrow fired now meets it.
    glm::vec3 meet = position;
    // Flight time depends on the meeting point and the other way round, so each round refines the
    // last guess, always starting from the present position. With a delay of 0.1 s and a speed of
    // 20, a weapon 10 away closing at 5 gives 7, 7.75, then 7.56, near the exact 7.6.
    for (int i = 0; i < 3; ++i) {
      const float t = ARROW_RELEASE_DELAY + glm::distance(meet, chest) / ARROW_SPEED;
      meet = position + velocity * t;
    }
    // Too close already: an arrow would have to fly backwards to meet it.
    if (glm::dot(meet - chest, facing) < MEET_AHEAD) continue;
    SeenBossThreat& threat = out.boss.threats[static_cast<size_t>(out.boss.threatCount)];
    // The count rises only once a marker is found, so a weapon without one leaves its slot to the
    // next.
    if (!MarkerFor(camera, chest, meet, threat.aim)) continue;
    threat.id = weapon->InstanceId();
    threat.timeToArrive = timeToArrive;
    ++out.boss.threatCount;
    // The first threat to find the radius unset measures it on screen, and later ones share it.
    if (out.boss.threatRadius <= 0.0f) {
      glm::vec2 edge;
      const Platform::Node* eye = camera.GetNode();
      const glm::vec3 side = eye ? eye->Right() : glm::vec3(1.0f, 0.0f, 0.0f);
      if (MarkerFor(camera, chest, meet + side * SHOOT_DOWN_REACH, edge))
        out.boss.threatRadius = glm::distance(edge, threat.aim);
    }
  }
}

}  // namespace Autoplay
