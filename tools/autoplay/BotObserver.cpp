/*
 * Turns the scene on screen into one BotObservation for the planner and one SectionSnapshot for
 * the score card. Observe clears both, settles the view from the scene's state and phase, then,
 * given a stage and a camera, adds the weapons, the actors, the pictured throw and the boss fight.
 * Catches and hits are differences from the previous call, so the held count and the enemies' hit
 * points are kept between calls and dropped when the scene changes. The observation ends up
 * pointing at the throw preview this observer owns, so it must not be used after the observer is
 * gone.
 */
#include "tools/autoplay/BotObserver.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <span>

#include "battle/IngameScene.h"
#include "data/IngameRule.h"
#include "frame/SceneManager.h"
#include "meta/HomeView.h"
#include "meta/IngameView.h"
#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "stage/Character.h"
#include "stage/Enemy.h"
#include "stage/Hostage.h"
#include "stage/IBattleStage.h"
#include "stage/ObstacleBomb.h"
#include "stage/Player.h"
#include "weapons/ExplosionWeapon.h"
#include "weapons/FirstPersonHand.h"
#include "weapons/WeaponBase.h"

namespace Autoplay {
namespace {

using State = Project::IngameScene::State;
using Phase = Project::IngameScene::PlayingPhase;

// With no in-game view or no home view there is nothing to refuse the start, so the answer is yes
// and the bot may tap.
bool HomeOffersStart(const Project::IngameScene& scene) {
  const Project::IngameView* view = scene.GetIngameView();
  const Project::HomeView* home = view ? view->GetHomeView() : nullptr;
  return !home || home->OffersStart();
}

// The state decides first and the playing phase only matters while Playing. A state not named here
// reads as Over and a phase not named as Waiting; for both the planner lifts the finger.
BotView ViewOf(const Project::IngameScene& scene, int counterMarkers) {
  switch (scene.GetState()) {
    case State::Loading: return BotView::Loading;
    case State::Home:
      if (!scene.IsLoadFinished()) return BotView::Loading;
      // A stage the game refused says so where "Tap to start" stood: a player reads it and stops
      // tapping, and so does the bot.
      return HomeOffersStart(scene) ? BotView::Home : BotView::Waiting;
    case State::Playing: break;
    default: return BotView::Over;
  }
  switch (scene.GetPlayingPhase()) {
    case Phase::CatchControl:
    case Phase::CatchPlay: return BotView::Catch;
    case Phase::CounterControl: return BotView::Aim;
    // A real-time fight has no phases of its own on screen: counter markers up mean the aim.
    case Phase::EnemyLogic: return counterMarkers > 0 ? BotView::Aim : BotView::Catch;
    case Phase::BossControl: return BossObserver::ViewOf(scene);
    default: return BotView::Waiting;
  }
}

// A state not listed counts as a win, so a new way to lose needs its own case here. In LoseResult,
// 2 hit points left mean a lost hostage and 0 mean death by damage.
SectionSnapshot::Phase SnapshotPhaseOf(State state, int hp) {
  using P = SectionSnapshot::Phase;
  switch (state) {
    case State::Loading:
    case State::Home:
    case State::ToNextScene: return P::Before;
    case State::Playing: return P::Fighting;
    case State::CatchFailed: return P::LostToDamage;
    case State::HostageRescueFailed: return P::LostToHostage;
    // A hostage hit goes to the lose screen within its frame; hit points left tell it from a
    // catch failure, whose own screen comes first.
    case State::LoseResult: return hp > 0 ? P::LostToHostage : P::LostToDamage;
    default: return P::Won;
  }
}

// The middle of a body: its arrow-hit point where it has one, else a metre above its feet.
glm::vec3 BodyMiddle(const Project::Character* character, const Platform::Node& node) {
  if (character)
    if (const Platform::Node* hit = character->ArrowHitTrans()) return hit->Position();
  return node.Position() + glm::vec3(0.0f, BotObserver::BODY_MIDDLE, 0.0f);
}

// One renderer with a positive outline width is enough, and a missing renderer or material is
// passed over.
bool ShowsOutline(Project::Character* character) {
  if (!character) return false;
  for (const auto& ref : character->BodyRenderers()) {
    const Platform::MeshRenderer* r = ref.Get();
    if (r && r->GetSharedMaterial() && r->GetSharedMaterial()->GetFloat("_OutlineWidth") > 0.0f) return true;
  }
  return false;
}

// The box a body's meshes fill, or a standing body's size about its feet when it shows none.
Platform::Bounds BodyBox(Project::Character* character, const Platform::Node& node) {
  bool any = false;
  Platform::Bounds box;
  if (character) {
    for (const auto& ref : character->BodyRenderers()) {
      const Platform::MeshRenderer* r = ref.Get();
      // A hidden mesh would stretch the box over space where nothing is seen.
      if (!r || !r->IsActiveAndEnabled()) continue;
      const Platform::Bounds b = r->GetBounds();
      if (any) {
        box.Encapsulate(b);
      } else {
        // The first box is copied whole, so the default-constructed one never becomes part of the
        // result.
        box = b;
        any = true;
      }
    }
  }
  if (any) return box;
  // With feet at the origin this gives a box from (-0.3, 0, -0.3) to (0.3, 2, 0.3).
  const glm::vec3 feet = node.Position();
  return Platform::Bounds::FromMinMax(
      feet - glm::vec3(BotObserver::BODY_RADIUS, 0.0f, BotObserver::BODY_RADIUS),
      feet + glm::vec3(BotObserver::BODY_RADIUS, 2.0f * BotObserver::BODY_MIDDLE, BotObserver::BODY_RADIUS));
}

// How far from its line a weapon in flight reaches: it flies along its own z and turns about the
// axis it spins on, so a spear spinning about its length stays as thin as it is, while an axe
// wheeling head over handle sweeps its whole length across the way.
float FlightRadius(const glm::vec3& size, const glm::vec3& spin) {
  // For a size of (0.2, 0.6, 0.8) the halves are 0.1, 0.3 and 0.4. A turn about x sweeps y and z,
  // giving a radius of 0.5; a turn about z gives about 0.32. No spin, or a tie for the largest
  // axis, falls through to the z case.
  const glm::vec3 half = size * 0.5f;
  const glm::vec3 turn = glm::abs(spin);
  if (turn.x > turn.y && turn.x > turn.z) return std::max(half.x, glm::length(glm::vec2(half.y, half.z)));
  if (turn.y > turn.x && turn.y > turn.z) return std::max(half.y, glm::length(glm::vec2(half.x, half.z)));
  return glm::length(glm::vec2(half.x, half.y));
}

// Leaves out untouched when it returns false. The on-screen radius comes from projecting a second
// point one body radius to the camera's right, so it shrinks with distance as the body does.
bool Place(const Platform::Camera& camera, const glm::vec3& middle, SeenActor& out) {
  const glm::vec3 p = camera.WorldToScreenPoint(middle);
  if (p.z <= 0.0f) return false;  // behind the camera: not on the screen
  const Platform::Node* eye = camera.GetNode();
  const glm::vec3 side = eye ? eye->Right() : glm::vec3(1.0f, 0.0f, 0.0f);
  const glm::vec3 edge = camera.WorldToScreenPoint(middle + side * BotObserver::BODY_RADIUS);
  out.screen = {p.x, p.y};
  out.screenRadius = glm::distance(glm::vec2(edge), out.screen);
  // A camera without a node has no position to measure from, so the depth along its view stands in
  // for the distance.
  out.distance = eye ? glm::distance(eye->Position(), middle) : p.z;
  return true;
}

}  // namespace

BotObserver::BotObserver() = default;

// A primary scene of any other kind fails the cast and gives null, which Observe reports as
// Loading.
Project::IngameScene* BotObserver::CurrentIngameScene() {
  auto* manager = Vorn::SceneManagement::SceneManager::Instance();
  return manager ? dynamic_cast<Project::IngameScene*>(manager->CurrentPrimaryScene()) : nullptr;
}

void BotObserver::Observe(double time, BotObservation& out, SectionSnapshot& snapshot) {
  out.time = time;
  const glm::ivec2 screen = Platform::Input::ScreenSize();
  out.screenSize = {static_cast<float>(screen.x), static_cast<float>(screen.y)};
  // Clearing a vector keeps its capacity, so these grow only when a frame shows more than any
  // before it.
  out.weapons.clear();
  out.enemies.clear();
  out.hostages.clear();
  out.counterMarkers = 0;
  out.realtime = false;
  out.throwPreview = nullptr;
  out.boss = {};
  // Only this part of the layout is reset here; the canvas scale keeps its last value until a
  // canvas is found below.
  out.layout.bossFormation = false;
  // Reset before the early returns, so a frame without a scene or a stage reports no catches and
  // no hits.
  snapshot = {};

  Project::IngameScene* scene = CurrentIngameScene();
  // Tallies from another scene would show up as false catches or hits. Emptying the hit point list
  // also forces a new baseline when the next stage has just as many enemies.
  if (scene != _scene.Get()) {
    _scene = scene;
    _heldWeapons = 0;
    _enemyHp.clear();
  }
  if (!scene) {
    out.view = BotView::Loading;
    return;
  }
  // Every kept catch puts one weapon in the hand and one counter marker on the screen.
  const Project::FirstPersonHand* hand = scene->RightFPHand();
  const int held = hand ? hand->CountWeapons() : 0;
  const Project::IngameView* view = scene->GetIngameView();
  out.counterMarkers = view ? view->Markers().CounterMarkerVisibleCount() : held;
  // Needs the marker count set above: in a real-time fight that count alone tells the aim from the
  // catch.
  out.view = ViewOf(*scene, out.counterMarkers);
  const BattleHpReader::Reading hp = _hp.Read(*scene);
  out.realtime = hp.realtime;

  snapshot.phase = SnapshotPhaseOf(scene->GetState(), hp.hp);
  if (auto* manager = Project::SceneManager::Instance(); manager && manager->CommonData)
    snapshot.stage = manager->CommonData->StageId;
  snapshot.section = scene->CurrentSectionId();
  snapshot.hp = hp.hp;
  snapshot.maxHp = hp.maxHp;
  // Only a rise counts. Going from 2 held to 4 reports 2 catches; a throw that empties the hand
  // reports none, and the baseline drops to 0 for the next catch.
  if (held > _heldWeapons) snapshot.newCatches = held - _heldWeapons;
  _heldWeapons = held;

  if (view)
    if (const Platform::Node* node = view->GetNode())
      if (const auto* canvas = node->GetComponent<Platform::UI::Canvas>())
        out.layout.canvasScale = canvas->ScaleFactor();

  Project::IBattleStage* stage = scene->BattleStage();
  Platform::Camera* camera = Platform::Camera::Main();
  if (!stage) return;
  // Counted before the camera check, since hits need no projection and the baseline must keep up
  // on frames without a camera.
  snapshot.newHits = CountNewHits(*stage, snapshot.section);
  if (!camera) return;
  SeeWeapons(*stage, snapshot.section, *camera, out);
  SeeActors(*stage, snapshot.section, *camera, out);
  PrepareThrowPreview(*scene, *stage, *camera, out);
  // Comes after newHits is assigned, because the boss's lost hit points are counted into the same
  // snapshot and the assignment would wipe them out.
  _boss.Observe(*scene, *camera, out, snapshot);
}

void BotObserver::PrepareThrowPreview(const Project::IngameScene& scene, const Project::IBattleStage& stage,
                                      Platform::Camera& camera, BotObservation& out) {
  // Without a player's body the preview pointer stays null, and the planner judges the throw from
  // screen positions instead.
  const Project::Player* player = scene.GetPlayer();
  const Platform::Node* body = player ? player->GetNode() : nullptr;
  if (!body) return;
  // Every counter throw leaves from the player's chest.
  _preview.BeginFrame(&camera, body->Position() + glm::vec3(0.0f, Project::IngameRule::CHARACTER_CENTER_HEIGHT, 0.0f));
  _preview.SetSightThroughColliders(true);
  const int section = scene.CurrentSectionId();
  for (const auto& ref : stage.AllEnemies()) {
    Project::Enemy* enemy = ref.Get();
    const Platform::Node* node = enemy ? enemy->GetNode() : nullptr;
    // The same filter as in SeeActors, except that a body behind the camera is still added.
    if (node && node->ActiveInHierarchy() && enemy->SectionId() == section && !enemy->IsBeated() &&
        !enemy->HasParentComponent())
      _preview.AddEnemy(BodyBox(enemy->GetCharacter(), *node));
  }
  for (const auto& ref : stage.Hostages()) {
    Project::Hostage* hostage = ref.Get();
    const Platform::Node* node = hostage ? hostage->GetNode() : nullptr;
    if (node && node->ActiveInHierarchy() && hostage->SectionId() == section)
      _preview.AddHostage(BodyBox(hostage->GetCharacter(), *node));
  }
  AddHazards(stage, section);
  if (const Project::FirstPersonHand* hand = scene.RightFPHand()) {
    int i = 0;
    for (const auto& ref : hand->Weapons()) {
      if (const Project::WeaponBase* weapon = ref.Get()) {
        _preview.SetPenetrating(i, weapon->IsPenetration());
        _preview.SetWeaponRadius(i, FlightRadius(weapon->ShootColliderBounds().Size(), weapon->RotationVelocity()));
        if (const auto* bomb = dynamic_cast<const Project::ExplosionWeapon*>(weapon))
          _preview.SetBlastRadius(i, bomb->ExplosionRadius());
      }
      // Counts an empty slot too, so the index stays the weapon's place in the hand. The planner
      // asks the preview with the counter marker's index, and the two must match.
      ++i;
    }
  }
  out.throwPreview = &_preview;
}

void BotObserver::AddHazards(const Project::IBattleStage& stage, int section) {
  // A bomb whose blast would reach a hostage is as good as the hostage: no throw goes near it.
  for (const auto& ref : stage.AllObstacles()) {
    const auto* bomb = dynamic_cast<const Project::ObstacleBomb*>(ref.Get());
    const Platform::Node* node = bomb ? bomb->GetNode() : nullptr;
    // A bomb with section 0 is considered whichever section is being fought.
    if (!node || !node->ActiveInHierarchy() || (bomb->SectionId() != section && bomb->SectionId() != 0)) continue;
    const Platform::Collider* collider = node->GetComponentInChildren<Platform::Collider>();
    if (!collider) continue;
    const Platform::Bounds box = collider->GetBounds();
    for (const auto& h : stage.Hostages()) {
      const Project::Hostage* hostage = h.Get();
      const Platform::Node* body = hostage ? hostage->GetNode() : nullptr;
      if (!body || !body->ActiveInHierarchy() || hostage->SectionId() != section) continue;
      // Measured from the hostage's node to the centre of the bomb's box: a blast radius of 2
      // makes every bomb nearer than 3.5 a hazard.
      if (glm::distance(body->Position(), box.center) < bomb->ExplosionRadius() + BOMB_MARGIN) {
        _preview.AddHazard(box);
        // One hostage in reach is enough; going on would add the same box again for the next one.
        break;
      }
    }
  }
}

void BotObserver::SeeWeapons(Project::IBattleStage& stage, int section, const Platform::Camera& camera,
                             BotObservation& out) {
  // Each weapon's distance is handed to the tracker once, between BeginFrame and EndFrame, under
  // an id that must stay the same from frame to frame for an approach to be measured.
  _approach.BeginFrame(out.time);
  // The buffer is reused, so only the first count entries belong to this frame; later slots may
  // hold pointers from an earlier one.
  const int count = stage.GetEnemyShootWeaponsNonAlloc(section, std::span<Project::WeaponBase*>(_weapons));
  const Platform::Node* eye = camera.GetNode();
  const glm::vec3 eyePosition = eye ? eye->Position() : glm::vec3(0.0f);
  const glm::vec3 side = eye ? eye->Right() : glm::vec3(1.0f, 0.0f, 0.0f);
  for (int i = 0; i < count; ++i) {
    const Project::WeaponBase* weapon = _weapons[i];
    const Platform::Node* node = weapon ? weapon->GetNode() : nullptr;
    if (!node) continue;
    // The weapon is caught where its catch reach is; a weapon without one is as big as it looks.
    glm::vec3 position = node->Position();
    float reach = WEAPON_REACH;
    if (const Platform::Collider* collider = weapon->CatchCollider()) {
      const Platform::Bounds bounds = collider->GetBounds();
      position = bounds.center;
      // The longest half side serves as the reach in all directions: extents of (0.2, 0.5, 0.3)
      // give 0.5.
      reach = std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z});
    }
    const glm::vec3 p = camera.WorldToScreenPoint(position);
    SeenWeapon seen;
    seen.id = weapon->InstanceId();
    seen.screen = {p.x, p.y};
    // Unlike an actor, a weapon behind the camera is kept and only flagged, so its approach is
    // still tracked; the planner leaves it out when choosing a target.
    seen.inFront = p.z > 0.0f;
    seen.screenRadius = glm::distance(glm::vec2(camera.WorldToScreenPoint(position + side * reach)), seen.screen);
    seen.distance = glm::distance(position, eyePosition);
    seen.timeToArrive = _approach.See(seen.id, seen.distance);
    out.weapons.push_back(seen);
  }
  _approach.EndFrame();
}

void BotObserver::SeeActors(Project::IBattleStage& stage, int section, const Platform::Camera& camera,
                            BotObservation& out) {
  for (const auto& ref : stage.AllEnemies()) {
    Project::Enemy* enemy = ref.Get();
    const Platform::Node* node = enemy ? enemy->GetNode() : nullptr;
    if (!node || !node->ActiveInHierarchy() || enemy->SectionId() != section || enemy->IsBeated()) continue;
    // A rider still on his parachute takes no outline: an aim at him would throw past him.
    if (enemy->HasParentComponent()) continue;
    Project::Character* character = enemy->GetCharacter();
    SeenActor seen;
    seen.id = enemy->InstanceId();
    if (!Place(camera, BodyMiddle(character, *node), seen)) continue;
    seen.outlined = ShowsOutline(character);
    out.enemies.push_back(seen);
  }
  int index = 0;
  for (const auto& ref : stage.Hostages()) {
    const Project::Hostage* hostage = ref.Get();
    const Platform::Node* node = hostage ? hostage->GetNode() : nullptr;
    // Raised before the filter, so a hostage's id is his place in the stage's list, from 1, and
    // does not shift when another one drops out.
    ++index;
    if (!node || !node->ActiveInHierarchy() || hostage->SectionId() != section) continue;
    SeenActor seen;
    seen.id = index;
    if (Place(camera, BodyMiddle(hostage->GetCharacter(), *node), seen)) out.hostages.push_back(seen);
  }
}

// Counts enemies hit, not points lost: one that falls from 3 to 1 between two calls is a single
// hit. The first call for a stage only records the baseline and returns 0.
int BotObserver::CountNewHits(Project::IBattleStage& stage, int section) {
  const auto& enemies = stage.AllEnemies();
  // Sized once per stage: the stage gathers its enemies when it loads and keeps the list.
  if (_enemyHp.size() != enemies.size()) {
    _enemyHp.assign(enemies.size(), -1);
    for (size_t i = 0; i < enemies.size(); ++i)
      if (const Project::Enemy* e = enemies[i].Get()) _enemyHp[i] = e->IsBeated() ? 0 : e->Hp();
    return 0;
  }
  int hits = 0;
  for (size_t i = 0; i < enemies.size(); ++i) {
    const Project::Enemy* e = enemies[i].Get();
    if (!e) continue;
    // A beaten enemy reads as 0 whatever his hit points say, so his defeat counts once and later
    // frames find no further drop.
    const int hp = e->IsBeated() ? 0 : e->Hp();
    if (e->SectionId() == section && _enemyHp[i] > hp) ++hits;
    // Updated for enemies of other sections too, so that damage they took earlier is not counted
    // as a hit once their section begins.
    _enemyHp[i] = hp;
  }
  return hits;
}

}  // namespace Autoplay
