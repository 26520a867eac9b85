// The weapon templates: one row per weapon, in three families (the thrown blades and arrows that
// fly straight, the explosives with a burning fuse, and the archer's bow). Colliders are in the
// weapon's own space; the catch sphere is how near a hand must come to take it, the shoot box what
// it hits in flight, the blow-off sphere what it knocks away.
#include "tools/template-builder/Weapons.h"

#include <optional>
#include <string>

namespace TemplateBuilder::Weapons {
namespace {

// Written to the root node of the straight and explosive weapons; the bow goes without it.
constexpr int WEAPON_LAYER = 11;
// The table rows give a trail's red, green and blue only; this is the alpha they all share.
constexpr double TRAIL_ALPHA = 0.9;

// The rows below fill these fields by position, so the order here is the column order. Swapping
// two fields of one type, such as catchCenter and shootCenter, would still compile and quietly
// misplace the colliders.
struct Straight {
  // Names the root node, the output file and the model alike: Weapon_002 is written to
  // Ingame/Weapon/Weapon_002 and draws Ingame/Models/Weapon_002. Two rows with one id would yield
  // two files with the same path.
  const char* id;
  // A single number here, because All() puts it on z and leaves x and y at 0; 720 is two full
  // turns a second.
  double spin;  // degrees a second about z in flight
  // In the hand, whose model is drawn at 1.8 times its size: a held weapon should read about as big
  // as the fist, not fill the screen the player aims across.
  double catchScale;
  int damage;
  bool penetrates;
  // Turns the Model child only. The colliders are its siblings and don't turn with it, so their
  // centres and sizes must fit the model as it stands after this rotation. Without a value the
  // rotation key is left out.
  std::optional<Vec3> modelRotation;
  Vec3 catchCenter;
  double catchRadius;
  Vec3 shootCenter;
  // Weapon_011 and the arrows are longest along z, the axis they spin about, so their length keeps
  // its direction as they turn. Weapon_002 is longest along y, so its spin sweeps that 0.95 round
  // in a circle.
  Vec3 shootSize;
  Vec3 blowOffCenter;
  // Smaller than the catch radius in every row.
  double blowOffRadius;
  Vec3 trail;  // the trail's colour
};

// clang-format off
const Straight STRAIGHT[] = {
//  id                spin  catch dmg pierce model rotation    catch centre       r     shoot centre         shoot size           blow-off centre     r     trail colour
  {"Weapon_002",      720,  0.32, 1, false, Vec3{0, 90, 0},   {0.08, 0.05, 0},   0.6,  {0.09, 0.035, 0},    {0.5, 0.95, 0.12},   {0.08, 0.05, 0},   0.45, {0.85, 0.9, 1}},
  {"Weapon_006",      720,  0.3,  1, false, Vec3{0, 90, 0},   {0, 0.2, 0},       0.65, {0, 0.22, 0},        {0.3, 1.04, 0.1},    {0, 0.2, 0},       0.5,  {0.85, 0.9, 1}},
  {"Weapon_008",      900,  0.36, 1, false, Vec3{0, 90, 0},   {0, 0, 0},         0.55, {0, 0, 0},           {0.34, 0.66, 0.06},  {0, 0, 0},         0.4,  {1, 0.75, 0.4}},
  {"Weapon_009",      540,  0.28, 1, false, std::nullopt,     {0, 0, 0},         0.6,  {0, 0, 0.01},        {0.68, 0.7, 0.2},    {0, 0, 0},         0.45, {1, 0.9, 0.5}},
  {"Weapon_010",      1080, 0.5,  1, false, Vec3{-90, 0, 0},  {0, 0, 0},         0.45, {0, 0, 0},           {0.34, 0.34, 0.08},  {0, 0, 0},         0.3,  {0.85, 0.9, 1}},
  {"Weapon_011",      120,  0.24, 2, true,  std::nullopt,     {0, 0, 0.2},       0.6,  {0, 0, 0.03},        {0.16, 0.18, 2.04},  {0, 0, 0.4},       0.4,  {1, 0.85, 0.7}},
  {"Weapon_012",      720,  0.3,  1, false, Vec3{0, 90, 0},   {-0.05, 0.25, 0},  0.65, {-0.06, 0.25, 0},    {0.42, 1.1, 0.1},    {-0.05, 0.25, 0},  0.5,  {0.85, 0.9, 1}},
  // The archer's arrows: one shape, a trail colour each.
  {"Weapon_001_001",  180,  0,    1, false, std::nullopt,     {0, 0, 0.1},       0.5,  {0, 0, 0.1},         {0.16, 0.16, 1.16},  {0, 0, 0.15},      0.35, {1, 1, 1}},
  {"Weapon_001_002",  180,  0,    1, false, std::nullopt,     {0, 0, 0.1},       0.5,  {0, 0, 0.1},         {0.16, 0.16, 1.16},  {0, 0, 0.15},      0.35, {0.8, 0.9, 1}},
  {"Weapon_001_003",  180,  0,    1, false, std::nullopt,     {0, 0, 0.1},       0.5,  {0, 0, 0.1},         {0.16, 0.16, 1.16},  {0, 0, 0.15},      0.35, {1, 1, 1}},
  {"Weapon_001_004",  180,  0,    1, false, std::nullopt,     {0, 0, 0.1},       0.5,  {0, 0, 0.1},         {0.16, 0.16, 1.16},  {0, 0, 0.15},      0.35, {0.7, 1, 0.6}},
  {"Weapon_001_005",  180,  0,    1, false, std::nullopt,     {0, 0, 0.1},       0.5,  {0, 0, 0.1},         {0.16, 0.16, 1.16},  {0, 0, 0.15},      0.35, {1, 0.95, 0.85}},
  {"Weapon_001_006",  180,  0,    1, false, std::nullopt,     {0, 0, 0.1},       0.5,  {0, 0, 0.1},         {0.16, 0.16, 1.16},  {0, 0, 0.15},      0.35, {0.7, 0.95, 1}},
  {"Weapon_001_007",  180,  0,    1, false, std::nullopt,     {0, 0, 0.1},       0.5,  {0, 0, 0.1},         {0.16, 0.16, 1.16},  {0, 0, 0.15},      0.35, {1, 0.5, 0.15}},
  {"Weapon_001_008",  180,  0,    1, false, std::nullopt,     {0, 0, 0.1},       0.5,  {0, 0, 0.1},         {0.16, 0.16, 1.16},  {0, 0, 0.15},      0.35, {0.55, 0.85, 1}},
  {"Weapon_001_009",  180,  0,    1, false, std::nullopt,     {0, 0, 0.1},       0.5,  {0, 0, 0.1},         {0.16, 0.16, 1.16},  {0, 0, 0.15},      0.35, {1, 0.85, 0.3}},
  {"Weapon_001_010",  180,  0,    1, false, std::nullopt,     {0, 0, 0.1},       0.5,  {0, 0, 0.1},         {0.16, 0.16, 1.16},  {0, 0, 0.15},      0.35, {0.75, 0.7, 1}},
};
// clang-format on

struct Explosive {
  // Also filled by position. There is no damage, piercing, blow-off or trail column: All() gives
  // every explosive a damage of 1 and no piercing, and the fuse stands where the trail would be.
  const char* id;
  // A full vector, unlike the straight weapons' single number, so that an explosive can tumble
  // about more than one axis: Weapon_003 turns 300 about x and 90 about z.
  Vec3 spin;
  double catchScale;
  double explosionRadius;
  std::optional<Vec3> modelRotation;
  Vec3 catchCenter;
  double catchRadius;
  Vec3 shootCenter;
  Vec3 shootSize;
  // Measured from the weapon's root, not from the model, so modelRotation does not carry it along;
  // it must be placed against the model as turned.
  Vec3 fuse;  // where the fuse burns
};

// clang-format off
const Explosive EXPLOSIVES[] = {
//  id            spin            catch blast model rotation   catch centre      r     shoot centre      shoot size         fuse
  {"Weapon_003",  {300, 0, 90},   0.42, 1.6,  std::nullopt,    {0, 0.1, 0.02},   0.55, {0, 0.1, 0.02},   {0.14, 0.6, 0.18}, {0, 0.34, 0.05}},
  {"Weapon_004",  {300, 0, 60},   0.36, 2.0,  Vec3{0, 90, 0},  {0, 0.1, 0},      0.6,  {0, 0.11, 0},     {0.36, 0.62, 0.14}, {0.05, 0.36, 0}},
  {"Weapon_005",  {240, 0, 0},    0.34, 2.5,  std::nullopt,    {0, 0.05, 0},     0.6,  {0, 0.05, 0},     {0.4, 0.6, 0.4},   {0, 0.37, 0.05}},
};
// clang-format on

struct BowRow {
  // The bow's row has no model rotation, piercing or blow-off fields, because its template writes
  // none of those keys.
  const char* id;
  Vec3 spin;
  double catchScale;
  int damage;
  Vec3 catchCenter;
  double catchRadius;
  Vec3 shootCenter;
  Vec3 shootSize;
  Vec3 trail;
};

// Being a single row with no column headings, it names its fields; they must still follow the
// order of the struct.
const BowRow BOW = {.id = "Weapon_001_bow",
                    .spin = {0, 240, 0},
                    .catchScale = 0.3,
                    .damage = 1,
                    .catchCenter = {0, 0, -0.1},
                    .catchRadius = 0.75,
                    .shootCenter = {0, 0, -0.13},
                    .shootSize = {0.1, 1.3, 0.46},
                    .trail = {1, 0.95, 0.8}};

// The child's name is fixed because WeaponComponent() points its _renderer at "Model"; renaming
// one means renaming the other.
Json Model(const std::string& id, const std::optional<Vec3>& rotation) {
  Json model = {{"name", "Model"},
                {"components", Json::array({{{"type", "ModelRenderer"},
                                             {"model", "Ingame/Models/" + id},
                                             {"material", {{"floats", {{"_OutlineWidth", 0.02}}}}}}})}};
  // Added last, so it follows the components in the file, as keys keep the order they are set in.
  if (rotation) model["rotation"] = Vec(*rotation);
  return model;
}

// The name is the link to the weapon: the component's _catchCollider and _blowOffCollider fields
// hold the same strings that All() passes here.
Json Sphere(const char* name, const Vec3& center, double radius) {
  return {{"name", name},
          {"components",
           Json::array(
               {{{"type", "SphereCollider"}, {"isTrigger", true}, {"center", Vec(center)}, {"radius", Num(radius)}}})}};
}

// Gives every family its ShootCollider, which the component finds by that name.
Json Box(const char* name, const Vec3& center, const Vec3& size) {
  return {
      {"name", name},
      {"components",
       Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"center", Vec(center)}, {"size", Vec(size)}}})}};
}

// A star of light at the weapon's middle, half a unit across. Head-on from fifteen units an
// arrow or a spear is a few pixels of shaft and its trail hides behind it; the glint keeps a dozen
// pixels on a 540 x 960 screen, twinkling so it reads as something coming. Added light: it brightens
// sky and ground alike. It lives under the trail, so it flies and stops with it.
Json Glint() {
  return {{"name", "Glint"},
          {"components", Json::array({{{"type", "ParticleSystem"},
                                       {"duration", 1},
                                       {"looping", true},
                                       {"playOnAwake", true},
                                       {"rateOverTime", 10},
                                       // One at once, so a weapon glints from the frame it leaves the hand.
                                       {"bursts", Json::array({{{"count", 1}}})},
                                       {"simulationSpace", "Local"},
                                       {"shape", {{"type", "Point"}}},
                                       {"startLifetime", 0.3},
                                       {"startSpeed", 0},
                                       {"startSize", {0.4, 0.5}},
                                       {"startColor", {1, 0.85, 0.4, 1}},
                                       {"colorOverLifetime", {{0, 1, 1, 1, 1}, {0.5, 1, 1, 1, 0.8}, {1, 1, 1, 1, 0}}},
                                       {"sizeOverLifetime", {{0, 1}, {0.5, 1.2}, {1, 0.7}}},
                                       {"blend", "Additive"},
                                       {"sprite", "Star"},
                                       {"maxParticles", 4}}})}};
}

// Fades from white to clear and thins to a point behind the weapon.
Json Trail(const Vec3& colour, bool withGlint) {
  Json trail = {{"name", "Trail"},
                {"components", Json::array({{{"type", "ParticleSystem"},
                                             {"duration", 1},
                                             {"looping", true},
                                             {"playOnAwake", false},
                                             {"rateOverTime", 0},
                                             {"simulationSpace", "World"},
                                             {"renderMode", "Trail"},
                                             {"startLifetime", 0.25},
                                             {"startSize", 0.16},
                                             {"startColor", Vec(Colour{colour[0], colour[1], colour[2], TRAIL_ALPHA})},
                                             {"colorOverLifetime", {{0, 1, 1, 1, 1}, {1, 1, 1, 1, 0}}},
                                             {"sizeOverLifetime", {{0, 1}, {1, 0.15}}},
                                             {"blend", "Additive"},
                                             {"minVertexDistance", 0.04},
                                             {"maxParticles", 24}}})}};
  if (withGlint) trail["children"] = Json::array({Glint()});
  return trail;
}

// Sparks thrown off the fuse, with a soft glow about it.
Json Fuse(const Vec3& position) {
  // Local space keeps the glow on the fuse as the weapon flies, whereas the sparks below are left
  // behind in world space. At 12 a second, each living 0.2, about 2.4 are alive at once, under the
  // cap of 4; raising the rate or the lifetime means raising maxParticles too.
  const Json glow = {{"name", "Glow"},
                     {"components", Json::array({{{"type", "ParticleSystem"},
                                                  {"duration", 0.3},
                                                  {"looping", true},
                                                  {"rateOverTime", 12},
                                                  {"simulationSpace", "Local"},
                                                  {"shape", {{"type", "Point"}}},
                                                  {"startLifetime", 0.2},
                                                  {"startSpeed", 0},
                                                  {"startSize", {0.22, 0.3}},
                                                  {"startColor", {1, 0.8, 0.35, 0.9}},
                                                  {"colorOverLifetime", {{0, 1, 1, 1, 1}, {1, 1, 1, 1, 0}}},
                                                  {"blend", "Additive"},
                                                  {"sprite", "Soft"},
                                                  {"maxParticles", 4}}})}};
  // Even if every spark lived the longest 0.35, 45 a second would keep about 16 alive, within the
  // cap of 24. Unlike the trail, this sets a steady rate and no playOnAwake key. The glow is a
  // child, so it takes its place from the position here.
  return {{"name", "Fuse"},
          {"position", Vec(position)},
          {"components", Json::array({{{"type", "ParticleSystem"},
                                       {"duration", 1},
                                       {"looping", true},
                                       {"rateOverTime", 45},
                                       {"simulationSpace", "World"},
                                       {"shape", {{"type", "Sphere"}, {"radius", 0.02}}},
                                       {"startLifetime", {0.15, 0.35}},
                                       {"startSpeed", {0.6, 1.8}},
                                       {"startSize", {0.05, 0.11}},
                                       {"gravityModifier", 0.4},
                                       {"startColor", {{1, 0.95, 0.5, 1}, {1, 0.55, 0.1, 1}}},
                                       {"colorOverLifetime", {{0, 1, 1, 1, 1}, {1, 1, 0.4, 0.1, 0}}},
                                       {"sizeOverLifetime", {{0, 1}, {1, 0.3}}},
                                       {"blend", "Additive"},
                                       {"sprite", "Star"},
                                       {"maxParticles", 24}}})},
          {"children", Json::array({glow})}};
}

// The fields every weapon names first: which children are its parts, how it spins, how it is caught.
Json WeaponComponent(const char* type, const char* particle, const Vec3& spin, double catchScale, int damage) {
  // The strings are names of child nodes, so each template must have children called Model,
  // CatchCollider and ShootCollider, plus the one given as particle. Callers add their family's
  // own fields afterwards, which puts them after these in the file.
  return {{"type", type},
          {"_renderer", "Model"},
          {"_particle", particle},
          {"_catchCollider", "CatchCollider"},
          {"_shootCollider", "ShootCollider"},
          {"_rotationVelocity", Vec(spin)},
          {"_catchScale", Num(catchScale)},
          {"_damage", damage}};
}

// Wraps one component and its children into a file. The component and children are taken by value
// and moved into the tree, so a caller that has finished with them can hand them over without a
// copy.
TemplateFile Weapon(const std::string& id, bool onWeaponLayer, Json component, Json children) {
  Json json = {{"name", id}};
  // The key is left out, not set to 0, for a weapon off the layer.
  if (onWeaponLayer) json["layer"] = WEAPON_LAYER;
  // The explicit array keeps a lone component a list, as in the templates of the other families.
  json["components"] = Json::array({std::move(component)});
  json["children"] = std::move(children);
  return {"Ingame/Weapon/" + id, std::move(json), 2};
}

}  // namespace

std::vector<TemplateFile> All() {
  std::vector<TemplateFile> files;
  for (const Straight& w : STRAIGHT) {
    Json component = WeaponComponent("LinearShootWeapon", "Trail", {0, 0, w.spin}, w.catchScale, w.damage);
    component["_isPenetration"] = w.penetrates;
    component["_blowOffCollider"] = "BlowOffCollider";
    files.push_back(Weapon(w.id, true, std::move(component),
                           {Model(w.id, w.modelRotation), Sphere("CatchCollider", w.catchCenter, w.catchRadius),
                            Box("ShootCollider", w.shootCenter, w.shootSize),
                            Sphere("BlowOffCollider", w.blowOffCenter, w.blowOffRadius), Trail(w.trail, true)}));
  }
  for (const Explosive& w : EXPLOSIVES) {
    Json component = WeaponComponent("ExplosionWeapon", "Fuse", w.spin, w.catchScale, 1);
    component["_isPenetration"] = false;
    component["_explosionRadius"] = Num(w.explosionRadius);
    files.push_back(Weapon(w.id, true, std::move(component),
                           {Model(w.id, w.modelRotation), Sphere("CatchCollider", w.catchCenter, w.catchRadius),
                            Box("ShootCollider", w.shootCenter, w.shootSize), Fuse(w.fuse)}));
  }
  // The bow is held, never thrown at anyone, so it stays off the weapons' layer and blows nothing off.
  files.push_back(Weapon(BOW.id, false, WeaponComponent("Bow", "Trail", BOW.spin, BOW.catchScale, BOW.damage),
                         {Model(BOW.id, std::nullopt), Sphere("CatchCollider", BOW.catchCenter, BOW.catchRadius),
                          Box("ShootCollider", BOW.shootCenter, BOW.shootSize), Trail(BOW.trail, false)}));
  return files;
}

}  // namespace TemplateBuilder::Weapons
