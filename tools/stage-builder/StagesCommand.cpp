/*
 * Turns stage designs into JSON templates, packs each with gzip and writes them out along with a
 * CSV of what every section pays. For one stage, a writer first fixes where the player stands and
 * faces in each section, then places actors, paths and props relative to those points, so the
 * walking path has to be laid out before anything else. The command asks for packed bytes, which
 * wrap the text, which comes from the writer. Nodes find each other by path strings such as
 * "Sections/S2" or "Routes/...", so a name and the strings that refer to it must change together.
 */
#include "tools/stage-builder/StagesCommand.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/resources/Gzip.h"
#include "tools/stage-builder/InterfaceBand.h"
#include "tools/stage-builder/RowLayout.h"
#include "tools/stage-builder/StageDesigns.h"

namespace StageBuilder {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr double PI = 3.14159265358979;
// From one standing point to the next: past the farthest enemy of the section just fought.
constexpr float LEG_LENGTH = 30.0f;
// Measured along the 30-long leg from the previous stand, so the jump covers 5 and leaves 5 to
// walk before the next stand.
constexpr float JUMP_START = 20.0f, JUMP_END = 25.0f;
constexpr float BOSS_DEPTH = 14.0f;
// The game's camera rig (assets/Scenes/Ingame.json) sits this far behind and to the left of the
// player's place, in world axes (it does not turn with the player; from behind, a boss fight sees past
// the player's shoulder); the rows keep inside its frame (RowLayout).
constexpr float RIG_BACK = 2.8f, RIG_LEFT = 0.7f;
// Subtracted from the enemy's depth, so the screen is on the player's side of him: an enemy at
// depth 10 gets a screen at 8.4.
constexpr float SCREEN_AHEAD = 1.6f;
// From this stage on one enemy of some rows paces: a step towards the player, a step back, and back
// to his place, looping, until his group's turn makes him stop and throw.
constexpr int FIRST_WALKER_STAGE = 6;
constexpr float PACE_FORWARD = 1.0f, PACE_BACK = 0.6f,
                PACE_SPEED = 0.9f;  // a straw screen stands this far in front of its enemy
// Chutes start this high and their target is moved down as far, so they land on the ground; low
// enough that the rider is in the frame from the start, and lower still where that would hang what
// the chute carries behind the interface (InterfaceBand.h), though never so low it barely drops.
constexpr float PARACHUTE_HEIGHT = 4.5f, PARACHUTE_LOWEST = 2.0f;
// How far above the chute's node its load reaches: a rider's head, the top of a crate or a bomb.
constexpr float RIDER_TOP = 1.9f, CRATE_TOP = 0.95f;
// Props stay out of every section's field of play: this wide a cone, this deep, and this far off the
// walking line.
constexpr double CLEAR_CONE_DEG = 44.0, CLEAR_DEPTH = 21.0, CLEAR_PATH = 3.5;

// Unit vector on the ground for a yaw in degrees: 0 looks along +z and 90 along +x. YawTowards is
// its inverse, and the two must keep the same convention.
glm::vec3 Forward(double yawDeg) {
  const double r = yawDeg * PI / 180.0;
  return {static_cast<float>(std::sin(r)), 0.0f, static_cast<float>(std::cos(r))};
}

// x goes first into atan2 because yaw is measured from +z towards +x. Height is ignored, and the
// result lies between -180 and 180; Rotation wraps it for the file.
double YawTowards(const glm::vec3& from, const glm::vec3& to) {
  return std::atan2(static_cast<double>(to.x - from.x), static_cast<double>(to.z - from.z)) * 180.0 / PI;
}

// fmod keeps the sign of its input, so negative angles need the extra turn: -90 becomes 270 and
// 450 becomes 90.
Json Rotation(double yawDeg) {
  double y = std::fmod(yawDeg, 360.0);
  if (y < 0) y += 360.0;
  return Json::array({0, Round2(y), 0});
}

Json Place(const std::string& name, const glm::vec3& at, double yawDeg) {
  Json n;
  n["name"] = name;
  n["position"] = Vec(at);
  n["rotation"] = Rotation(yawDeg);
  return n;
}

// A section's standing point and the player's facing there, in degrees; depths and laterals in
// that section are measured from it.
struct Placed {
  glm::vec3 stand;
  double yaw;
};

std::string WeaponTemplate(int weaponId) { return fmt::format("Ingame/Characters/Enemy_{:03}", weaponId); }

// Builds the template of a single stage. Use one writer for one Build call, since LayOutPath
// appends to _places without clearing it.
class StageWriter {
 public:
  explicit StageWriter(const StageDesign& design) : _d(design) {}

  Json Build() {
    // Must come first: sections, jumps, scenery and props below read _places, which holds one
    // entry per section in the same order.
    LayOutPath();
    Json actors = Json::array();
    Json routes = Json::array();
    for (size_t i = 0; i < _d.sections.size(); ++i) AddSection(_d.sections[i], _places[i], actors, routes);

    Json records = Json::array();
    Json places = Json::array();
    for (size_t i = 0; i < _d.sections.size(); ++i) {
      const SectionDesign& s = _d.sections[i];
      const std::string name = fmt::format("S{}", s.sectionId);
      places.push_back(Place(name, _places[i].stand, _places[i].yaw));
      Json r;
      r["_battleVersion"] = s.battleVersion;
      r["_playerTrans"] = "Sections/" + name;
      // The wait is written for battle version 2 and up, so a version 1 section leaves the key out
      // even though its design carries the default of 30.
      if (s.battleVersion >= 2) r["_enemyWaitAfterCounterThrow"] = Round2(s.enemyWait);
      if (s.jumpIn) {
        // A jump needs a section before it, so the first section of a design must not set jumpIn;
        // with i at 0 this index would wrap around.
        const Placed& from = _places[i - 1];
        const glm::vec3 dir = glm::normalize(_places[i].stand - from.stand);
        // Both jump marks face along the leg, not along the new section's facing, because the
        // player turns only at the new stand.
        const double heading = YawTowards(from.stand, _places[i].stand);
        places.push_back(Place(name + "_JumpStart", from.stand + dir * JUMP_START, heading));
        places.push_back(Place(name + "_JumpEnd", from.stand + dir * JUMP_END, heading));
        r["_jumpEvent"] = {{"_jumpStartTrans", "Sections/" + name + "_JumpStart"},
                           {"_jumpEndTrans", "Sections/" + name + "_JumpEnd"}};
      }
      records.push_back(r);
    }

    Json scenery = Json::array();
    // Average of the standing points, used to centre the ground under a path that bends. The
    // division needs at least one section.
    glm::vec3 centre{0.0f};
    for (const Placed& p : _places) centre += p.stand;
    centre /= static_cast<float>(_places.size());
    scenery.push_back(GroundJson(_d.stageId, centre));
    // The path runs on from behind the camera, so the near ground is path too.
    scenery.push_back(StripJson("Path0", _d.stageId, _places[0].stand - Forward(_places[0].yaw) * 10.0f,
                                _places[0].stand, 3.0, false));
    for (size_t i = 1; i < _places.size(); ++i) {
      scenery.push_back(
          StripJson(fmt::format("Path{}", i), _d.stageId, _places[i - 1].stand, _places[i].stand, 3.0, false));
      if (_d.sections[i].jumpIn) {
        const glm::vec3 dir = glm::normalize(_places[i].stand - _places[i - 1].stand);
        // Halfway between take-off and landing, 22.5 along the leg, so the stream lies under the
        // middle of the jump.
        const glm::vec3 mid = _places[i - 1].stand + dir * ((JUMP_START + JUMP_END) * 0.5f);
        // The leg's direction turned a quarter on the ground; the stream runs 9 to each side of
        // the path along it.
        const glm::vec3 across{dir.z, 0, -dir.x};
        scenery.push_back(
            StripJson(fmt::format("Stream{}", i), _d.stageId, mid - across * 9.0f, mid + across * 9.0f, 3.0, true));
      }
    }
    std::vector<glm::vec3> stands;
    std::vector<double> facings;
    for (const Placed& p : _places) {
      stands.push_back(p.stand);
      facings.push_back(p.yaw);
    }
    // Props are handed IsClear as a test, so whatever spot is tried is judged against this stage's
    // own stands and legs.
    Json props = PropsJson(_d.stageId, stands, facings, [&](const glm::vec3& q, double r) { return IsClear(q, r); });

    Json root;
    root["name"] = fmt::format("StageMesh_{:03}", _d.stageId);
    const auto sky = SkyColour(_d.stageId);
    root["components"] = Json::array({{{"type", "StageMesh"},
                                       {"_backgroundColor", Json::array({sky[0], sky[1], sky[2], sky[3]})},
                                       {"_stageSectionDataArray", records}}});
    if (Json light = EnvironmentJson(_d.stageId); !light.is_null()) root["components"].push_back(light);
    Json children = Json::array();
    children.push_back({{"name", "Scenery"}, {"children", scenery}});
    children.push_back({{"name", "Props"}, {"children", props}});
    children.push_back({{"name", "Sections"}, {"children", places}});
    // Routes exist only when some enemy paces, so a stage without walkers gets no empty node.
    if (!routes.empty()) children.push_back({{"name", "Routes"}, {"children", routes}});
    children.push_back({{"name", "Actors"}, {"children", actors}});
    root["children"] = children;
    return root;
  }

 private:
  // Steps forward along the old facing before adding the turn, so a turn bends the leg after the
  // section, not the one leading to it. With a 90 degree turn in section 2, section 2 stands at
  // (0, 0, 30) facing +x, and section 3 at (30, 0, 30).
  void LayOutPath() {
    double yaw = 0.0;
    glm::vec3 at{0.0f};
    for (size_t i = 0; i < _d.sections.size(); ++i) {
      if (i > 0) {
        at += Forward(yaw) * LEG_LENGTH;
        yaw += _d.sections[i].turnInDeg;
      }
      _places.push_back({at, yaw});
    }
  }

  // Tells whether a prop of radius r centred at q keeps out of the view cone of every stand and
  // off every leg between stands. Distances are widened by r so that the prop's edge counts, not
  // just its centre.
  bool IsClear(const glm::vec3& q, double r) const {
    for (const Placed& p : _places) {
      const glm::vec3 v = q - p.stand;
      const double dist = glm::length(v);
      // Besides keeping props off the player, this keeps dist at 1 or more for a radius of zero or
      // above, so r / dist below is never a division by zero.
      if (dist < r + 1.0) return false;
      const double along = glm::dot(v, Forward(p.yaw));
      if (along > -r && dist < CLEAR_DEPTH + r) {
        // Rounding can make the difference slightly negative when q lies straight ahead; the max
        // keeps the square root valid.
        const double lateral = std::sqrt(std::max(0.0, dist * dist - along * along));
        const double angle = std::atan2(lateral, along) * 180.0 / PI;
        // Half the angle the prop covers as seen from the stand. With r = 1 at distance 10 it is
        // about 5.7 degrees, so the centre must be at least 49.7 degrees off the facing to clear
        // the 44 degree cone.
        const double widen = std::asin(std::min(1.0, r / dist)) * 180.0 / PI;
        if (angle - widen < CLEAR_CONE_DEG) return false;
      }
    }
    for (size_t i = 1; i < _places.size(); ++i) {
      const glm::vec3 a = _places[i - 1].stand, b = _places[i].stand;
      const glm::vec3 ab = b - a;
      // Clamping picks the nearest point on the leg itself, so past either end the distance is
      // taken to the stand and not to an endless line.
      const float t = std::clamp(glm::dot(q - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
      if (glm::length(q - (a + ab * t)) < CLEAR_PATH + r) return false;
    }
    return true;
  }

  // The first plain enemy (no screen, no pedestal over him) of every other row paces, from the stage
  // walkers begin on; bosses and the teaching stages stand still.
  bool IsWalker(const SectionDesign& s, size_t g, size_t k, const std::vector<Slot>& row) const {
    // g counts from 0, so an even-numbered section paces in its first and third groups, an odd one
    // in its second and fourth.
    if (_d.stageId < FIRST_WALKER_STAGE || (static_cast<size_t>(s.sectionId) + g) % 2 != 0) return false;
    for (size_t i = 0; i < row.size(); ++i)
      if (row[i].kind == Slot::Kind::Enemy && !row[i].underPedestal && !row[i].screened) return i == k;
    return false;
  }

  // Adds two route points and points the enemy's walking fields at them. Forward is the player's
  // facing, so subtracting it brings point A nearer to the player, and B lies behind the enemy's
  // place.
  static void AddPacing(Json& enemy, const std::string& name, const glm::vec3& foot, const glm::vec3& forward,
                        Json& routes) {
    const std::string a = name + "_WalkA", b = name + "_WalkB";
    routes.push_back(Reordered(Place(a, foot - forward * PACE_FORWARD, 0.0)));
    routes.push_back(Reordered(Place(b, foot + forward * PACE_BACK, 0.0)));
    // Relies on Enemy putting its component first in the list. This refers into enemy itself, so
    // the reassignment at the end has to follow the last write through it.
    Json& component = enemy["components"][0];
    component["_walkingSpeed"] = PACE_SPEED;
    component["_walkingRouteTransforms"] = Json::array({"Routes/" + a, "Routes/" + b});
    component["_walkingStopsAtRouteEnd"] = false;
    enemy = Reordered(enemy);
  }

  void AddSection(const SectionDesign& s, const Placed& place, Json& actors, Json& routes) {
    const glm::vec3 forward = Forward(place.yaw);
    // Forward turned a quarter to the player's right: facing +z, right is +x.
    const glm::vec3 right{forward.z, 0, -forward.x};
    const glm::vec3 eye = place.stand;
    // Where the rig's camera stands, in the player's frame: its centre line is lateral = camLateral.
    const double yawRad = place.yaw * PI / 180.0;
    const float sinYaw = static_cast<float>(std::sin(yawRad)), cosYaw = static_cast<float>(std::cos(yawRad));
    // The rig's offset is fixed in world axes, so its share to the side and to the back changes
    // with the facing. At yaw 0 the camera is 2.8 back and 0.7 to the left; at yaw 90 it is 2.8 to
    // the right and 0.7 back.
    const float camLateral = RIG_BACK * sinYaw - RIG_LEFT * cosYaw;
    const float camBack = RIG_BACK * cosYaw + RIG_LEFT * sinYaw;
    auto at = [&](float depth, float lateral) { return place.stand + forward * depth + right * lateral; };

    if (s.boss != BossKind::None) {
      // The boss fight is seen from behind the player with the rig turned along, straight down its centre.
      AddBoss(s, place, at(BOSS_DEPTH, -RIG_LEFT), actors);
      // A boss section ends here, so groups, hostages and features in its design are not placed.
      return;
    }

    const size_t groupCount = s.groups.size();
    std::vector<std::vector<Slot>> rows;
    std::vector<Row> layout;
    // Fills rows and layout side by side: rows[g][k] is what stands in a slot, layout[g] gives the
    // row's depth and the lateral of slot k.
    PlaceRows(s, camLateral, camBack, rows, layout);

    // Counts slots of every kind through the whole section, which keeps hostage names unique
    // across groups though their numbers may skip.
    int counter = 0;
    for (size_t g = 0; g < groupCount; ++g) {
      const std::vector<Slot>& row = rows[g];
      const float depth = layout[g].depth;
      int enemyIndex = 0;
      for (size_t k = 0; k < row.size(); ++k) {
        const Slot& slot = row[k];
        const float lateral = layout[g].lateral[k];
        const glm::vec3 foot = at(depth, lateral);
        const double face = YawTowards(foot, eye);
        const std::string prefix = fmt::format("S{}_G{}", s.sectionId, g + 1);
        ++counter;
        if (slot.kind == Slot::Kind::Enemy) {
          // Enemies of a group throw one after another: the first has no delay, the third waits
          // two steps. Hostages and features in the row don't count, and the index is raised only
          // when the name is made below.
          const float delay = _d.difficulty.shootDelayStep * static_cast<float>(enemyIndex);
          const glm::vec3 p = foot;
          if (slot.underPedestal) {
            actors.push_back(Obstacle("Ingame/Obstacles/Pedestal_Poles", fmt::format("{}_Pedestal{}", prefix, k + 1),
                                      foot, face, s.sectionId));
            // He stands between the poles, under the slab that falls on him when a pole is knocked out.
          }
          if (slot.screened) {
            const glm::vec3 q = at(depth - SCREEN_AHEAD, lateral);
            actors.push_back(Obstacle("Ingame/Obstacles/SoftPillar_StrawScreen",
                                      fmt::format("{}_Screen{}", prefix, k + 1), q, face, s.sectionId));
          }
          const std::string name = fmt::format("{}_E{}", prefix, ++enemyIndex);
          Json enemy = Enemy(name, slot.weaponId, p, face, s.sectionId, static_cast<int>(g + 1), delay);
          if (IsWalker(s, g, k, row)) AddPacing(enemy, name, foot, forward, routes);
          actors.push_back(enemy);
          continue;
        }
        if (slot.kind == Slot::Kind::Hostage) {
          Json h = Place(fmt::format("S{}_Hostage{}", s.sectionId, counter), foot, face);
          h["template"] = (s.sectionId % 2 == 1) ? "Ingame/Actors/Hostage_001" : "Ingame/Actors/Hostage_002";
          h["components"] = Json::array({{{"type", "Hostage"}, {"_sectionId", s.sectionId}}});
          actors.push_back(Reordered(h));
          continue;
        }
        // A slot marked as dropped adds nothing, but it keeps its index, so the names of later
        // slots don't shift.
        if (!slot.dropped) {
          RigView rig;
          rig.back = camBack;
          const float loadTop = slot.feature == Feature::EnemyParachute ? RIDER_TOP : CRATE_TOP;
          // Worked out for every feature slot, though only the parachute cases of AddFeature use
          // it.
          const float chute = ChuteStartHeight(rig, depth, lateral, loadTop, PARACHUTE_HEIGHT, PARACHUTE_LOWEST);
          AddFeature(s, g, k, slot.feature, slot.weaponId, fmt::format("{}_F{}", prefix, k + 1), foot, face, chute,
                     actors);
        }
      }
    }
  }

  void AddBoss(const SectionDesign& s, const Placed& place, const glm::vec3& p, Json& actors) const {
    const glm::vec3 eye = place.stand;
    const bool rapid = s.boss == BossKind::RapidFire;
    Json boss = Place(fmt::format("S{}_Boss", s.sectionId), p, YawTowards(p, eye));
    boss["template"] = rapid ? "Ingame/Characters/Boss_001" : "Ingame/Characters/Boss_002";
    boss["components"] = Json::array({{{"type", "Enemy"},
                                       {"_sectionId", s.sectionId},
                                       {"_groupId", 1},
                                       {"_shootInterval", Round2(_d.difficulty.bossShootInterval)},
                                       {"_shootBurstNumber", _d.difficulty.bossBurst}},
                                      {{"type", "Boss"}, {"_maxHp", _d.difficulty.bossHp}}});
    actors.push_back(Reordered(boss));
    // The previous stand is looked up as sectionId - 2, so section ids must run from 1 in design
    // order: section 3 reads _places[1]. A boss in the first section has no leg to put the bow on.
    if (rapid && s.sectionId > 1) {
      // The bow is picked up on the way in, just before the boss's arena.
      const Placed& from = _places[static_cast<size_t>(s.sectionId - 2)];
      // 27 along the leg, 3 short of the stand and past a jump's landing at 25.
      const glm::vec3 q = from.stand + glm::normalize(place.stand - from.stand) * (LEG_LENGTH - 3.0f);
      Json arrow = Place(fmt::format("S{}_ItemArrow", s.sectionId), q, YawTowards(q, eye));
      arrow["template"] = "Ingame/Actors/ItemArrow";
      arrow["components"] = Json::array({{{"type", "ItemArrow"}, {"_sectionId", s.sectionId}}});
      actors.push_back(Reordered(arrow));
    }
  }

  // riderWeapon: what a parachute's rider throws; 0: one of his group's weapons.
  // chuteHeight: where a parachute of this slot starts, above the ground.
  void AddFeature(const SectionDesign& s, size_t g, size_t k, Feature feature, int riderWeapon, const std::string& name,
                  const glm::vec3& foot, double face, float chuteHeight, Json& actors) const {
    switch (feature) {
      case Feature::HardPillar:
        actors.push_back(Obstacle(
            s.sectionId % 2 == 0 ? "Ingame/Obstacles/HardPillar_StoneColumn" : "Ingame/Obstacles/HardPillar_Crates",
            name + "_HardPillar", foot, face, s.sectionId));
        break;
      case Feature::RopePedestal:
        actors.push_back(Obstacle("Ingame/Obstacles/Pedestal_Rope", name + "_RopePedestal", foot, face, s.sectionId));
        break;
      case Feature::Barrel:
        actors.push_back(Obstacle("Ingame/Obstacles/ObstacleBomb_Barrel", name + "_Barrel", foot, face, s.sectionId));
        break;
      case Feature::HangingBomb:
        actors.push_back(Obstacle("Ingame/Obstacles/ObstacleBomb_Bomb", name + "_Bomb", foot + glm::vec3(0, 2.2f, 0),
                                  face, s.sectionId));
        break;
      case Feature::CrateParachute:
      case Feature::BombParachute:
        // The type is given outright because these paths match none of the names Obstacle looks
        // for and would otherwise become ObstacleBomb.
        actors.push_back(Obstacle(feature == Feature::CrateParachute ? "Ingame/Obstacles/ParachuteObstacle_Crate"
                                                                     : "Ingame/Obstacles/ParachuteObstacle_Bomb",
                                  name + "_Chute", foot + glm::vec3(0, chuteHeight, 0), face, s.sectionId,
                                  "ParachuteObstacle"));
        // Applies to the node just pushed, so nothing may be added to actors in between.
        actors.back()["children"] = Json::array({LowerTarget(chuteHeight)});
        break;
      case Feature::EnemyParachute: {
        const std::vector<int>& pool = s.groups[g].weaponIds;
        // Without a weapon of its own, the rider takes one from his group by slot: slot 4 with
        // three weapons gives index 1. The group must then hold at least one enemy.
        const int weapon = riderWeapon > 0 ? riderWeapon : pool[k % pool.size()];
        Json rider = Enemy(name + "_Rider", weapon, {0, 0, 0}, 0.0, s.sectionId, 1, 0.0f);
        // The rider hangs under the chute's EnemyParent part at its origin, so he carries no
        // rotation of his own and the chute's facing applies.
        rider.erase("rotation");
        Json chute = Obstacle("Ingame/Actors/Parachute_Enemy", name + "_Chute", foot + glm::vec3(0, chuteHeight, 0),
                              face, s.sectionId, "Parachute");
        chute["children"] =
            Json::array({{{"part", "EnemyParent"}, {"children", Json::array({rider})}}, LowerTarget(chuteHeight)});
        actors.push_back(chute);
        break;
      }
      case Feature::PolePedestal:
      case Feature::SoftPillar: break;  // placed with their enemy
    }
  }

  // The target is a child of the chute, so moving it down by the chute's own height puts it at
  // ground level: 4.5 up and 4.5 down gives 0.
  static Json LowerTarget(float height) {
    Json t;
    t["part"] = "MoveTarget";
    t["position"] = Vec({0, -height, 0});
    return t;
  }

  // name, template, place, then components: the order a reader expects.
  static Json Reordered(const Json& in) {
    // Json keeps keys in the order they are added, so copying them in turn sets the order. A key
    // missing from this list is lost, so a new kind of key has to be added here too.
    Json out;
    for (const char* key : {"template", "name", "position", "rotation", "components", "children"})
      if (in.contains(key)) out[key] = in[key];
    return out;
  }

  // Places an obstacle and, unless a type is passed, reads its component type from the template
  // path. A path that names no pillar or pedestal counts as ObstacleBomb, so a new kind of
  // obstacle needs its own test or an explicit type.
  static Json Obstacle(const char* path, const std::string& name, const glm::vec3& p, double face, int section,
                       const char* type = nullptr) {
    Json o = Place(name, p, face);
    o["template"] = path;
    std::string t = type ? type : "";
    if (t.empty()) {
      const std::string_view sv = path;
      if (sv.find("HardPillar") != std::string_view::npos)
        t = "HardPillar";
      else if (sv.find("SoftPillar") != std::string_view::npos)
        t = "SoftPillar";
      else if (sv.find("Pedestal") != std::string_view::npos)
        t = "Pedestal";
      else
        t = "ObstacleBomb";
    }
    o["components"] = Json::array({{{"type", t}, {"_sectionId", section}}});
    return Reordered(o);
  }

  Json Enemy(const std::string& name, int weaponId, const glm::vec3& p, double face, int section, int group,
             float delay) const {
    Json e = Place(name, p, face);
    e["template"] = WeaponTemplate(weaponId);
    e["components"] = Json::array({{{"type", "Enemy"},
                                    {"_sectionId", section},
                                    {"_groupId", group},
                                    {"_maxHp", _d.difficulty.enemyHp},
                                    {"_shootDelay", Round2(delay)}}});
    return Reordered(e);
  }

  // Held by reference, so the design must outlive the writer.
  const StageDesign& _d;
  std::vector<Placed> _places;
};

// Creates missing folders and replaces the file. Binary mode keeps the packed bytes unchanged on
// platforms that translate line ends.
bool WriteText(const fs::path& file, const std::string& text) {
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing before the check flushes the last data, so a full disk shows up as a failure here.
  out.close();
  if (error || !out) {
    std::cerr << fmt::format("stage-builder: cannot write {}\n", file.string());
    return false;
  }
  return true;
}

}  // namespace

std::string StageFileName(int stageId) { return fmt::format("Ingame/StageMesh/StageMesh_{:03}.json.gz", stageId); }

std::string StageTemplateText(int stageId) {
  static const std::vector<StageDesign> designs = BuildStageDesigns();
  // Stage ids start at 1 and the list at 0. The checked at() throws for id 0, which wraps to a
  // huge index, as well as for ids past the last stage.
  const StageDesign& design = designs.at(static_cast<size_t>(stageId - 1));
  return StageWriter(design).Build().dump() + "\n";
}

std::string StageFileBytes(int stageId) { return Platform::Gzip::Pack(StageTemplateText(stageId)); }

// One row per section, boss sections included. Stage 5 has four sections, the last with a boss at
// double pay, so its rows end with "5,4,40".
std::string StageTableText() {
  std::string text = "stage_id,section_id,coin\n";
  for (const StagePlan& stage : BuildStagePlans())
    for (const SectionPlan& section : stage.sections)
      text += fmt::format("{},{},{}\n", stage.stageId, section.sectionId, section.coin);
  return text;
}

// Stops at the first file that can't be written and returns 1, leaving the files already written
// in place. The table comes last, so it is replaced only once every template is on disk.
int RunStagesCommand(const std::string& outDir) {
  const fs::path root(outDir);
  size_t bytes = 0;
  for (const StageDesign& design : BuildStageDesigns()) {
    const std::string packed = StageFileBytes(design.stageId);
    bytes += packed.size();
    const fs::path file = root / StageFileName(design.stageId);
    if (!WriteText(file, packed)) return 1;
    // The plain text of an earlier builder would stand in front of the packed file.
    std::error_code ignored;
    fs::remove(root / fmt::format("Ingame/StageMesh/StageMesh_{:03}.json", design.stageId), ignored);
    std::cout << fmt::format("wrote {} ({}, {} sections; {})\n", file.string(), SettingName(design.setting),
                             design.sections.size(), design.note);
  }
  if (!WriteText(root / "Common/Data/StageData/StageData.csv", StageTableText())) return 1;
  std::cout << fmt::format("{} stage templates, {} bytes packed; stage table written from the same plan\n", STAGE_COUNT,
                           bytes);
  return 0;
}

}  // namespace StageBuilder
