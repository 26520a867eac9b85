#pragma once
// The band across the top of the screen that the playing interface covers (the stage number, the
// coins, the section dots), and how high a parachute may start so that what it carries (a rider, a
// crate, a bomb) hangs below that band when the section starts: a rider drawn behind "STAGE 40" or
// between the dots is a target the player cannot read. The canopy may reach up behind the panels;
// it is not a target and the panels cover it.
#include <glm/vec3.hpp>

namespace StageBuilder {

// The game's camera rig as the shipped scene places it, in the player's frame: back, left and up from
// the player's place, pitched down, with its vertical field of view on a portrait screen.
struct RigView {
  float back = 2.8f;
  float left = 0.7f;
  float height = 2.1f;
  float pitchDeg = 10.0f;
  float verticalFovDeg = 60.0f;
};

// How much of the screen's height, from its top, the playing interface covers: the section dots end
// at 17 % (326 of 1920 canvas units), and a little room below them keeps a rider's head off their rim.
constexpr float INTERFACE_BAND = 0.19f;

// Whether a point, given in the player's frame (x to the right, y up, z ahead), shows below the band.
bool BelowInterfaceBand(const RigView& rig, const glm::vec3& pointInPlayerFrame);

// The start height (above the ground) for a chute standing at (depth ahead, lateral to the right) in
// the player's frame whose load reaches loadTop above the chute's node: the preferred height, or the
// highest below it that keeps the load under the band, but never under lowest (it must still drop in).
float ChuteStartHeight(const RigView& rig, float depth, float lateral, float loadTop, float preferred, float lowest);

}  // namespace StageBuilder
