/*
 * Turns a stage number into sky colours and ordered JSON nodes for the light, ground, path strips
 * and props. The number picks a setting and so a palette, and the stage's place within that
 * setting blends the palette's low and high colours. Prim builds the coloured pieces, and
 * worked-out numbers pass through Round2 before they are written. PropsJson runs one Dice through
 * the whole stage and MakeProp draws from it too, so a draw added, dropped or moved in either
 * changes the props that follow.
 */
#include "tools/stage-builder/Scenery.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace StageBuilder {
namespace {

using Json = nlohmann::ordered_json;
using Rgb = std::array<double, 3>;

struct Palette {
  Rgb skyLow, skyHigh;  // the sky runs from one to the other across the setting's stages
  Rgb groundLow, groundHigh;
  Rgb path, water;
};

// The enum's value is the row index, so the rows must keep the order of Setting. A new setting
// needs a row here, a name in SettingName and a new count in place of the 6 in SettingOf and
// SkyColour; without the row the index runs past the end.
const Palette& PaletteOf(Setting s) {
  static const Palette palettes[] = {
      {{0.45, 0.74, 0.96},
       {0.62, 0.84, 0.98},
       {0.44, 0.72, 0.32},
       {0.56, 0.78, 0.36},
       {0.72, 0.62, 0.42},
       {0.25, 0.5, 0.85}},  // meadow
      {{0.92, 0.78, 0.55},
       {0.98, 0.66, 0.42},
       {0.94, 0.85, 0.64},
       {0.91, 0.79, 0.57},
       {0.78, 0.64, 0.44},
       {0.2, 0.6, 0.7}},  // desert: pale sand, so the warm shirts stand off it
      {{0.74, 0.84, 0.94},
       {0.6, 0.7, 0.86},
       {0.68, 0.73, 0.8},
       {0.63, 0.68, 0.77},
       {0.5, 0.55, 0.65},
       {0.45, 0.65, 0.85}},  // snow: the sun lifts it to a blue-white, so the player's arm and the
                             // white shirts do not lie on white
      {{0.55, 0.78, 0.9},
       {0.96, 0.72, 0.56},
       {0.52, 0.48, 0.44},
       {0.6, 0.52, 0.42},
       {0.5, 0.36, 0.24},
       {0.12, 0.36, 0.6}},  // harbour
      {{0.66, 0.7, 0.82},
       {0.5, 0.56, 0.74},
       {0.46, 0.5, 0.36},
       {0.52, 0.5, 0.46},
       {0.58, 0.56, 0.52},
       {0.2, 0.36, 0.42}},  // castle
      {{0.1, 0.12, 0.28},
       {0.2, 0.12, 0.32},
       {0.18, 0.24, 0.29},
       {0.21, 0.22, 0.3},
       {0.3, 0.3, 0.36},
       {0.1, 0.16, 0.36}},  // night: moonlit ground, a shade under the figures that stand on it
  };
  return palettes[static_cast<int>(s)];
}

// Blends each channel in a straight line: t = 0 gives a, t = 1 gives b. t is not clamped, so a
// value outside that range runs past the end colours.
Rgb Mix(const Rgb& a, const Rgb& b, double t) {
  return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

constexpr Rgb DUSK{0.52, 0.46, 0.78};
// Share of the way to DUSK added by each pass through the six settings, 30 stages long: 0 for
// stages 1 to 30, 0.22 for 31 to 60, 0.44 for 61 to 90. The share stays below 1 up to stage 150.
constexpr double DUSK_PER_ROUND = 0.22;

// Gives 0, 0.25, 0.5, 0.75 and 1 over the five stages of a setting. Stage 8: (8 - 1) % 5 = 2, and
// 2 / 4 = 0.5. The cast comes before the division to keep the fraction, and STAGES_PER_SETTING
// must stay above 1 or the divisor is zero.
double StageInSetting(int stageId) {
  return static_cast<double>((stageId - 1) % STAGES_PER_SETTING) / (STAGES_PER_SETTING - 1);
}

Json Colour(const Rgb& c) { return Json::array({Round2(c[0]), Round2(c[1]), Round2(c[2])}); }

Json Prim(const std::string& name, const char* mesh, const glm::vec3& pos, const glm::vec3& scale, const Rgb& c,
          double yaw = 0.0) {
  Json n;
  n["name"] = name;
  n["position"] = Vec(pos);
  // Only a yaw of exactly 0 leaves the key out. StripJson rounds before it calls, so a yaw of
  // 0.003 degrees arrives as 0 and writes no rotation either.
  if (yaw != 0.0) n["rotation"] = Json::array({0, Round2(yaw), 0});
  n["scale"] = Vec(scale);
  // The explicit array call keeps a list of one component a list. The inner braces hold nothing
  // but pairs led by a string, which the JSON library reads as an object.
  n["components"] = Json::array({{{"type", "MeshRenderer"}, {"mesh", mesh}, {"material", {{"color", Colour(c)}}}}});
  return n;
}

// One prop: a node at its place holding its primitives.
struct Prop {
  Json node;
  // Room the prop needs around its place; it goes to isClear and is not written to the stage.
  double radius;
};

// Builds the prop around its own origin, with y = 0 as the ground; PropsJson adds place and turn.
// Where a piece stands on the ground, a box's y scale is twice its centre height and a cylinder's
// is equal to it, so change the two together or the piece floats or sinks.
Prop MakeProp(Setting s, Dice& dice, const std::string& name) {
  Json parts = Json::array();
  // Height and kind are drawn before the switch, even for props that ignore the height, so each
  // prop takes exactly two draws whatever it turns out to be.
  const double h = dice.Range(0.8, 1.25);
  const float fh = static_cast<float>(h);
  double radius = 1.5;
  const int kind = dice.Below(3);
  const Rgb wood{0.45, 0.3, 0.18}, stone{0.55, 0.55, 0.53};
  switch (s) {
    case Setting::Meadow:
      if (kind == 0) {  // broadleaf tree
        parts.push_back(Prim("Trunk", "cylinder", {0, 1.2f * fh, 0}, {0.4f, 1.2f * fh, 0.4f}, wood));
        parts.push_back(
            Prim("Crown", "sphere", {0, 3.2f * fh, 0}, {2.6f * fh, 2.4f * fh, 2.6f * fh}, {0.24, 0.55, 0.2}));
      } else if (kind == 1) {  // fence
        // Posts stand at x = -1.4, 0 and 1.4. The rail is 3.1 long and so reaches 1.55 each way,
        // just past the outer posts and inside the radius of 1.7.
        for (int i = 0; i < 3; ++i)
          parts.push_back(Prim(fmt::format("Post{}", i), "box", {static_cast<float>(i - 1) * 1.4f, 0.5f, 0},
                               {0.15f, 1.0f, 0.15f}, wood));
        parts.push_back(Prim("Rail", "box", {0, 0.75f, 0}, {3.1f, 0.12f, 0.08f}, {0.6, 0.44, 0.28}));
        radius = 1.7;
      } else {  // rock and bush
        parts.push_back(Prim("Rock", "sphere", {0, 0.3f, 0}, {1.4f * fh, 0.8f * fh, 1.1f * fh}, stone));
        parts.push_back(Prim("Bush", "sphere", {0.9f, 0.4f, 0.3f}, {1.1f, 0.9f, 1.1f}, {0.3, 0.6, 0.25}));
      }
      break;
    case Setting::Desert:
      if (kind == 0) {  // cactus
        parts.push_back(Prim("Stem", "cylinder", {0, 1.3f * fh, 0}, {0.5f, 1.3f * fh, 0.5f}, {0.3, 0.55, 0.3}));
        parts.push_back(Prim("Arm", "cylinder", {0.5f, 1.5f * fh, 0}, {0.3f, 0.5f, 0.3f}, {0.32, 0.58, 0.3}));
      } else if (kind == 1) {  // sandstone block
        parts.push_back(Prim("Block", "box", {0, 0.8f * fh, 0}, {2.0f * fh, 1.6f * fh, 1.6f}, {0.78, 0.56, 0.38}, 15));
      } else {  // dune
        parts.push_back(Prim("Dune", "sphere", {0, 0, 0}, {4.0f * fh, 1.6f * fh, 3.0f}, {0.9, 0.78, 0.52}));
        radius = 2.2;
      }
      break;
    case Setting::Snow:
      // Two of the three kinds give a pine, so snowmen are the rarer prop.
      if (kind == 0 || kind == 2) {  // pine with a snowy top
        parts.push_back(Prim("Trunk", "cylinder", {0, 0.5f, 0}, {0.3f, 0.5f, 0.3f}, wood));
        parts.push_back(
            Prim("Needles", "cone", {0, 2.2f * fh, 0}, {2.0f * fh, 3.0f * fh, 2.0f * fh}, {0.16, 0.4, 0.26}));
        parts.push_back(Prim("Snow", "cone", {0, 3.3f * fh, 0}, {1.0f * fh, 1.0f * fh, 1.0f * fh}, {0.97, 0.98, 1.0}));
      } else {  // snowman
        parts.push_back(Prim("Body", "sphere", {0, 0.6f, 0}, {1.2f, 1.2f, 1.2f}, {0.98, 0.98, 1.0}));
        parts.push_back(Prim("Head", "sphere", {0, 1.5f, 0}, {0.75f, 0.75f, 0.75f}, {0.98, 0.98, 1.0}));
        parts.push_back(Prim("Nose", "cone", {0, 1.5f, -0.4f}, {0.12f, 0.3f, 0.12f}, {0.95, 0.5, 0.15}));
      }
      break;
    case Setting::Harbour:
      if (kind == 0) {  // warehouse with a pitched roof
        parts.push_back(Prim("Walls", "box", {0, 1.5f * fh, 0}, {4.0f, 3.0f * fh, 3.0f}, {0.78, 0.66, 0.5}));
        parts.push_back(Prim("Roof", "box", {0, 3.0f * fh + 0.3f, 0}, {4.3f, 0.5f, 3.3f}, {0.66, 0.22, 0.18}));
        // The wall's front face is at z = -1.5. The door is 0.05 thick and centred at -1.52, so it
        // shows about 0.045 in front of the wall; at -1.47 it would be hidden inside.
        parts.push_back(Prim("Door", "box", {0, 0.9f, -1.52f}, {1.2f, 1.8f, 0.05f}, wood));
        // The walls measure 4 by 3, so their corners lie 2.5 from the centre, within this radius
        // at whatever turn the prop gets.
        radius = 2.6;
      } else if (kind == 1) {  // stacked crates and a barrel
        parts.push_back(Prim("Crate", "box", {0, 0.5f, 0}, {1.0f, 1.0f, 1.0f}, {0.62, 0.46, 0.26}));
        parts.push_back(Prim("Crate2", "box", {1.05f, 0.5f, 0.2f}, {1.0f, 1.0f, 1.0f}, {0.58, 0.42, 0.24}, 12));
        parts.push_back(Prim("Barrel", "cylinder", {-1.0f, 0.5f, 0}, {0.7f, 0.5f, 0.7f}, {0.4, 0.28, 0.2}));
      } else {  // mooring post with a lamp
        parts.push_back(Prim("Post", "cylinder", {0, 1.5f, 0}, {0.25f, 1.5f, 0.25f}, {0.3, 0.3, 0.32}));
        parts.push_back(Prim("Lamp", "sphere", {0, 3.1f, 0}, {0.45f, 0.45f, 0.45f}, {1.0, 0.9, 0.55}));
      }
      break;
    case Setting::Castle:
      if (kind == 0) {  // tower
        parts.push_back(Prim("Tower", "cylinder", {0, 2.5f * fh, 0}, {2.2f, 2.5f * fh, 2.2f}, {0.62, 0.6, 0.56}));
        parts.push_back(Prim("Roof", "cone", {0, 5.0f * fh + 1.0f, 0}, {2.8f, 2.0f, 2.8f}, {0.62, 0.16, 0.16}));
        radius = 2.0;
      } else {  // wall with battlements
        parts.push_back(Prim("Wall", "box", {0, 1.4f * fh, 0}, {5.0f, 2.8f * fh, 0.9f}, {0.6, 0.58, 0.54}));
        // The wall's top is at 2.8 * fh, and the added 0.3 is half a merlon's height, so the
        // merlons rest on the wall at every drawn height.
        for (int i = 0; i < 3; ++i)
          parts.push_back(Prim(fmt::format("Merlon{}", i), "box",
                               {static_cast<float>(i - 1) * 1.8f, 2.8f * fh + 0.3f, 0}, {0.8f, 0.6f, 0.9f},
                               {0.56, 0.54, 0.5}));
        radius = 2.7;
      }
      break;
    case Setting::Night:
      if (kind == 0) {  // house with lit windows
        // The house has fixed sizes and leaves fh out, so the roof and windows fit the walls
        // without scaling.
        parts.push_back(Prim("Walls", "box", {0, 1.4f, 0}, {3.2f, 2.8f, 2.8f}, {0.36, 0.32, 0.4}));
        parts.push_back(Prim("Roof", "cone", {0, 3.6f, 0}, {3.4f, 1.6f, 3.4f}, {0.3, 0.16, 0.2}));
        // Same step forward as the harbour door: the wall ends at z = -1.4 and the pane's front
        // lies at -1.445.
        parts.push_back(Prim("WindowL", "box", {-0.8f, 1.6f, -1.42f}, {0.6f, 0.6f, 0.05f}, {1.0, 0.85, 0.4}));
        parts.push_back(Prim("WindowR", "box", {0.8f, 1.6f, -1.42f}, {0.6f, 0.6f, 0.05f}, {1.0, 0.85, 0.4}));
        radius = 2.3;
      } else if (kind == 1) {  // street lamp
        parts.push_back(Prim("Pole", "cylinder", {0, 1.6f, 0}, {0.18f, 1.6f, 0.18f}, {0.2, 0.2, 0.22}));
        parts.push_back(Prim("Light", "sphere", {0, 3.35f, 0}, {0.6f, 0.6f, 0.6f}, {1.0, 0.92, 0.6}));
        radius = 1.0;
      } else {  // dark tree
        parts.push_back(Prim("Trunk", "cylinder", {0, 1.1f * fh, 0}, {0.4f, 1.1f * fh, 0.4f}, {0.24, 0.18, 0.14}));
        parts.push_back(
            Prim("Crown", "sphere", {0, 3.0f * fh, 0}, {2.4f * fh, 2.4f * fh, 2.4f * fh}, {0.12, 0.28, 0.2}));
      }
      break;
  }
  Json node;
  node["name"] = name;
  node["children"] = parts;
  return {node, radius};
}

}  // namespace

// Each call changes the state and returns it. A state of 0 would stay 0 for good, as shifts and
// xors of 0 give 0, so the constructor's result must not be 0.
unsigned Dice::Next() {
  // xorshift32: small, and the same on every compiler and library.
  _state ^= _state << 13;
  _state ^= _state >> 17;
  _state ^= _state << 5;
  return _state;
}

// Cuts the span into 10000 even steps, the last one just short of hi. Range(-1.5, 1.5) moves in
// steps of 0.0003, from -1.5 to 1.4997. It takes one draw, even when lo equals hi.
double Dice::Range(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(Next() % 10000u) / 10000.0; }

// Rounds to hundredths, halves away from zero. -0.001 rounds to negative zero, which compares
// equal to 0.0 and is replaced by a plain zero.
double Round2(double v) {
  const double r = std::round(v * 100.0) / 100.0;
  return r == 0.0 ? 0.0 : r;  // never "-0.0"
}

// Sizes and offsets finer than a hundredth do not survive this: 0.004 becomes 0. The thin strips,
// door and windows rely on steps of 0.01 or more.
Json Vec(const glm::vec3& v) { return Json::array({Round2(v.x), Round2(v.y), Round2(v.z)}); }

// Stage numbers count from 1. Stage 12: 11 / 5 = 2, snow; stage 31: 30 / 5 = 6, and 6 % 6 = 0,
// meadow again.
Setting SettingOf(int stageId) { return static_cast<Setting>(((stageId - 1) / STAGES_PER_SETTING) % 6); }

std::string_view SettingName(Setting setting) {
  static constexpr std::string_view NAMES[] = {"meadow", "desert", "snow", "harbour", "castle", "night"};
  return NAMES[static_cast<int>(setting)];
}

std::array<double, 4> SkyColour(int stageId) {
  const Palette& p = PaletteOf(SettingOf(stageId));
  Rgb c = Mix(p.skyLow, p.skyHigh, StageInSetting(stageId));
  // Each later round of the settings comes back under a later sky, towards dusk, so no two stages share
  // one. Towards a violet dusk rather than darker: a darkened desert sky went a flat brown.
  const double round = static_cast<double>((stageId - 1) / (STAGES_PER_SETTING * 6));
  // Stage 31 starts from the first meadow sky (0.45, 0.74, 0.96) and, with round = 1, ends at
  // (0.47, 0.68, 0.92).
  c = Mix(c, DUSK, DUSK_PER_ROUND * round);
  return {Round2(c[0]), Round2(c[1]), Round2(c[2]), 1.0};
}

Json EnvironmentJson(int stageId) {
  if (SettingOf(stageId) != Setting::Night) return nullptr;  // the day's light, as the scene has it
  // Moonlight: a cool, lower sky light keeps the mood, and a strong pale rim draws every figure's
  // outline against the dark ground and sky, the dark-clad ones most of all.
  Json e;
  e["type"] = "Environment";
  e["skyAmbient"] = Json::array({0.46, 0.52, 0.74, 1});
  e["groundAmbient"] = Json::array({0.26, 0.26, 0.34, 1});
  e["rimColor"] = Json::array({0.72, 0.84, 1, 1});
  e["rimStrength"] = 0.7;
  e["rimPower"] = 2.0;
  return e;
}

Json GroundJson(int stageId, const glm::vec3& centre) {
  const Palette& p = PaletteOf(SettingOf(stageId));
  const Rgb c = Mix(p.groundLow, p.groundHigh, StageInSetting(stageId));
  Json ground;
  ground["name"] = "Ground";
  // The slab is 0.2 thick, so a centre at -0.1 puts its top at y = 0, the level strips and props
  // are placed against. The height of centre is ignored.
  ground["position"] = Vec({centre.x, -0.1f, centre.z});
  ground["components"] = Json::array({{{"type", "BoxCollider"}, {"size", Json::array({300, 0.2, 300})}}});
  ground["children"] = Json::array({Prim("Look", "box", {0, 0, 0}, {300, 0.2f, 300}, c)});
  return ground;
}

// Lays a box of length |b - a| at the midpoint and turns its z axis towards b. From (0, 0, 0) to
// (3, 0, 3) it is 4.24 long with a yaw of 45. Heights of a and b play no part.
Json StripJson(const std::string& name, int stageId, const glm::vec3& a, const glm::vec3& b, double width, bool water) {
  const Palette& p = PaletteOf(SettingOf(stageId));
  const glm::vec3 d = b - a;
  const double length = std::sqrt(static_cast<double>(d.x * d.x + d.z * d.z));
  const double yaw = std::atan2(static_cast<double>(d.x), static_cast<double>(d.z)) * 180.0 / 3.14159265358979;
  const glm::vec3 mid = (a + b) * 0.5f;
  // The path is centred at 0.01 and water at 0.02, both 0.02 thick, so water lies 0.01 higher and
  // covers the path where they cross.
  return Prim(name, "box", {mid.x, water ? 0.02f : 0.01f, mid.z},
              {static_cast<float>(width), 0.02f, static_cast<float>(length)}, water ? p.water : p.path, Round2(yaw));
}

// Tries 16 places around each stand point: four distances along the facing, both sides, two
// distances out. facingsDeg needs an entry for every stand point, as both are read with the same
// index.
Json PropsJson(int stageId, const std::vector<glm::vec3>& standPoints, const std::vector<double>& facingsDeg,
               const std::function<bool(const glm::vec3&, double)>& isClear) {
  const Setting setting = SettingOf(stageId);
  Dice dice(static_cast<unsigned>(stageId) * 7919u);
  Json props = Json::array();
  int count = 0;
  for (size_t s = 0; s < standPoints.size(); ++s) {
    const double yaw = facingsDeg[s] * 3.14159265358979 / 180.0;
    const glm::vec3 forward{static_cast<float>(std::sin(yaw)), 0, static_cast<float>(std::cos(yaw))};
    // Yaw 0 faces +z with right at +x; yaw 90 faces +x with right at -z.
    const glm::vec3 right{forward.z, 0, -forward.x};
    for (double along : {-6.0, 4.0, 14.0, 24.0}) {
      for (double side : {-1.0, 1.0}) {
        for (double out : {11.0, 18.0}) {
          // The jitter keeps the two bands apart: 9.5 to 12.5 out for the near one, 16.5 to 19.5
          // for the far one.
          const double jitterA = dice.Range(-1.5, 1.5), jitterO = dice.Range(-1.5, 1.5);
          const glm::vec3 at = standPoints[s] + forward * static_cast<float>(along + jitterA) +
                               right * static_cast<float>(side * (out + jitterO));
          // The prop is built and its turn drawn before the check, so a refused place uses up the
          // same five draws as a kept one. A change in what isClear allows then leaves the other
          // props as they were, apart from their numbers.
          Prop prop = MakeProp(setting, dice, fmt::format("Prop{}", count));
          const double turn = dice.Range(0.0, 360.0);
          if (!isClear(at, prop.radius)) continue;
          prop.node["position"] = Vec(at);
          prop.node["rotation"] = Json::array({0, Round2(turn), 0});
          // Keep the key order readable: name, place, then parts.
          Json ordered;
          // MakeProp sets name and children first, and ordered_json keeps the order of insertion,
          // so the node is copied into a fresh one.
          ordered["name"] = prop.node["name"];
          ordered["position"] = prop.node["position"];
          ordered["rotation"] = prop.node["rotation"];
          ordered["children"] = prop.node["children"];
          props.push_back(ordered);
          // Counts kept props only, so a refused prop's name passes to the next and the numbers
          // have no gaps.
          ++count;
        }
      }
    }
  }
  return props;
}

}  // namespace StageBuilder
