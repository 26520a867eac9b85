// The people of a stage: every figure has the same skeleton, so the same ragdoll (kinematic until it
// falls), the same animator over the shared motion clips and the same mounts; they differ by model,
// idle motion and build. A broader build widens the ragdoll's limbs (not their lengths) and makes
// them heavier by the square of it. Enemies add their weapon and fighting values; bosses are drawn
// twice as large and add their battle.
#include "tools/template-builder/Characters.h"

#include <cmath>
#include <optional>
#include <string>
#include <variant>

namespace TemplateBuilder::Characters {
namespace {

struct Fighting {
  int weaponId;
  int maxHp;
  double shootSpeed;  // 0: the weapon's own
  double shootInterval;
  int shootBurstNumber;
};

struct EnemyRow {
  const char* name;
  const char* model;
  const char* idle;
  double build;
  Fighting fighting;
};

// clang-format off
const EnemyRow ENEMIES[] = {
//  name         model                   idle       build  weapon hp speed interval burst
  {"Enemy_001",  "Enemy_Archer",           "BowIdle", 1.0,  {1,     2, 0.0,  1.5,     1}},
  {"Enemy_002",  "Enemy_Axeman",           "AxeIdle", 1.0,  {2,     2, 0.0,  1.5,     1}},
  {"Enemy_003",  "Enemy_Bomber",           "AxeIdle", 1.0,  {3,     2, 0.0,  1.5,     1}},
  {"Enemy_004",  "Enemy_Sapper",           "AxeIdle", 1.0,  {4,     2, 0.0,  1.5,     1}},
  {"Enemy_005",  "Enemy_Grenadier",        "AxeIdle", 1.0,  {5,     2, 0.0,  1.5,     1}},
  {"Enemy_006",  "Enemy_Swordsman",        "AxeIdle", 1.0,  {6,     2, 0.0,  1.5,     1}},
  {"Enemy_008",  "Enemy_BoomerangThrower", "AxeIdle", 1.0,  {8,     2, 0.0,  1.5,     1}},
  {"Enemy_009",  "Enemy_ShieldBearer",     "BowIdle", 1.1,  {9,     3, 0.0,  1.5,     1}},
  {"Enemy_010",  "Enemy_Ninja",            "AxeIdle", 1.0,  {10,    2, 0.0,  1.5,     1}},
  {"Enemy_011",  "Enemy_Spearman",         "AxeIdle", 1.0,  {11,    2, 0.0,  1.5,     1}},
  {"Enemy_012",  "Enemy_Pirate",           "AxeIdle", 1.0,  {12,    2, 0.0,  1.5,     1}},
};
// clang-format on

struct BossRow {
  EnemyRow enemy;
  const char* battleType;
  int bossHp;  // the battle's own hit points; the enemy's are never worn down
};

// clang-format off
const BossRow BOSSES[] = {
//   name        model       idle       build  weapon hp  speed interval burst    battle               hp
  {{"Boss_001", "Boss_001", "BowIdle", 1.35, {1,     99, 7.0,  0.8,     3}},  "RapidFire",         30},
  {{"Boss_002", "Boss_002", "AxeIdle", 1.45, {2,     99, 6.0,  1.0,     2}},  "CatchAndRapidFire", 40},
};
// clang-format on

// Drawn this much larger than a man: as tall as his hit point gauge allows (it floats 4.5 units above
// his feet, and his crown must stay under it), so at the far end of his arena he stands well over one
// and a half times the height of his stage's enemies on screen.
constexpr double BOSS_SCALE = 2.2;

struct PersonRow {
  const char* name;
  const char* idle;
};

// The player and the hostages: a model of their own name and the usual build.
const PersonRow PEOPLE[] = {
    {"Player", "AxeIdle"},
    {"Hostage_001", "Help"},
    {"Hostage_002", "Help"},
};

// The shared motions, in the animator's order, and the state each passes on to when it ends.
struct Motion {
  const char* name;
  const char* next;
};
const Motion MOTIONS[] = {
    {"AxeIdle", nullptr},     {"BowIdle", nullptr},       {"Walk", nullptr},        {"Damage", nullptr},
    {"Provocation", nullptr}, {"ParachuteIdle", nullptr}, {"BossFall", "BossDown"}, {"BossDown", nullptr},
    {"BossGetup", nullptr},   {"BossAngry", nullptr},     {"Throw", nullptr},       {"AxeAttack", nullptr},
    {"FrontFlip", nullptr},   {"BossIdle", nullptr},      {"BossAttack", nullptr},  {"Dance18", nullptr},
    {"Lose", "Lose"},         {"Help", nullptr},          {"Happy", nullptr},
};

// The ragdoll at the usual build. Widths (a box's x and z, a capsule's radius) follow the build;
// lengths and the head do not.
struct BoxShape {
  Vec3 size;
  Vec3 center;
};
struct SphereShape {
  double radius;
  Vec3 center;
};
struct CapsuleShape {
  double radius;
  double height;
  Vec3 center;  // the capsule lies along y
};
struct Twist {  // a ball joint twisting about y
  const char* connectedBody;
  double lowTwist, highTwist, swing1, swing2;
};
struct Hinge {  // a joint bending about x
  const char* connectedBody;
  double minLimit, maxLimit;
};
struct Bone {
  const char* part;
  double mass;
  std::variant<BoxShape, SphereShape, CapsuleShape> shape;
  std::optional<std::variant<Twist, Hinge>> joint;
};

// clang-format off
const Bone BONES[] = {
  {"Hips",                            7.0, BoxShape{{0.34, 0.2, 0.2}, {0, 0, 0}},        std::nullopt},
  {"Hips/Spine",                      7.0, BoxShape{{0.4, 0.42, 0.26}, {0, 0.21, 0}},    Twist{"Hips", -15, 15, 25, 20}},
  {"Hips/Spine/Head",                 2.5, SphereShape{0.14, {0, 0.17, 0}},              Twist{"Hips/Spine", -30, 30, 35, 35}},
  {"Hips/Spine/RightArm",             2.5, CapsuleShape{0.06, 0.3, {0, -0.13, 0}},       Twist{"Hips/Spine", -30, 30, 80, 60}},
  {"Hips/Spine/LeftArm",              2.5, CapsuleShape{0.06, 0.3, {0, -0.13, 0}},       Twist{"Hips/Spine", -30, 30, 80, 60}},
  {"Hips/Spine/RightArm/RightForeArm", 1.8, CapsuleShape{0.05, 0.36, {0, -0.17, 0}},     Hinge{"Hips/Spine/RightArm", -130, 5}},
  {"Hips/Spine/LeftArm/LeftForeArm",  1.8, CapsuleShape{0.05, 0.36, {0, -0.17, 0}},      Hinge{"Hips/Spine/LeftArm", -130, 5}},
  {"Hips/RightUpLeg",                 4.0, CapsuleShape{0.08, 0.44, {0, -0.21, 0}},      Twist{"Hips", -15, 15, 70, 30}},
  {"Hips/LeftUpLeg",                  4.0, CapsuleShape{0.08, 0.44, {0, -0.21, 0}},      Twist{"Hips", -15, 15, 70, 30}},
  {"Hips/RightUpLeg/RightLeg",        3.0, CapsuleShape{0.065, 0.5, {0, -0.24, 0}},      Hinge{"Hips/RightUpLeg", -5, 130}},
  {"Hips/LeftUpLeg/LeftLeg",          3.0, CapsuleShape{0.065, 0.5, {0, -0.24, 0}},      Hinge{"Hips/LeftUpLeg", -5, 130}},
};
// clang-format on

// Masses are kept to grams.
double Mass(double mass, double build) { return std::round(mass * build * build * 100.0) / 100.0; }

Json Collider(const BoxShape& s, double build) {
  return {{"type", "BoxCollider"},
          {"size", Vec(Vec3{s.size[0] * build, s.size[1], s.size[2] * build})},
          {"center", Vec(s.center)}};
}
Json Collider(const SphereShape& s, double) {
  return {{"type", "SphereCollider"}, {"radius", Num(s.radius)}, {"center", Vec(s.center)}};
}
Json Collider(const CapsuleShape& s, double build) {
  return {{"type", "CapsuleCollider"},
          {"radius", Num(s.radius * build)},
          {"height", Num(s.height)},
          {"direction", 1},
          {"center", Vec(s.center)}};
}

Json Joint(const Twist& j) {
  return {{"type", "CharacterJoint"},     {"connectedBody", j.connectedBody}, {"axis", {0, 1, 0}},
          {"swingAxis", {1, 0, 0}},       {"lowTwistLimit", Num(j.lowTwist)}, {"highTwistLimit", Num(j.highTwist)},
          {"swing1Limit", Num(j.swing1)}, {"swing2Limit", Num(j.swing2)}};
}
Json Joint(const Hinge& j) {
  return {{"type", "HingeJoint"}, {"connectedBody", j.connectedBody}, {"axis", {1, 0, 0}},
          {"useLimits", true},    {"minLimit", Num(j.minLimit)},      {"maxLimit", Num(j.maxLimit)}};
}

Json Ragdoll(double build) {
  Json bones = Json::array();
  for (const Bone& bone : BONES) {
    Json components = Json::array();
    components.push_back(
        {{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}, {"mass", Num(Mass(bone.mass, build))}});
    components.push_back(std::visit([&](const auto& shape) { return Collider(shape, build); }, bone.shape));
    if (bone.joint) components.push_back(std::visit([](const auto& joint) { return Joint(joint); }, *bone.joint));
    bones.push_back({{"part", bone.part}, {"components", components}});
  }
  return bones;
}

Json Animator(const char* idle) {
  Json clips = Json::array(), states = Json::array();
  for (const Motion& m : MOTIONS) {
    clips.push_back(std::string("Ingame/Characters/Motions/") + m.name);
    Json state = {{"name", m.name}};
    if (m.next) state["next"] = m.next;
    states.push_back(state);
  }
  return {{"type", "Animator"}, {"defaultState", idle}, {"defaultFade", 0.12}, {"clips", clips}, {"states", states}};
}

// Where a figure holds, carries, catches and is hit, as paths in its model.
Json Character() {
  return {{"type", "Character"},
          {"_animator", ""},
          {"_leftWeaponTrans", "Hips/Spine/LeftArm/LeftForeArm/LeftHand/LeftWeaponMount"},
          {"_rightWeaponTrans", "Hips/Spine/RightArm/RightForeArm/RightHand/RightWeaponMount"},
          {"_backWeaponTrans", "Hips/Spine/BackMount"},
          {"_rightCatchTrans", "Hips/Spine/RightArm/RightForeArm/RightHand/RightCatch"},
          {"_rightCatchMarkerTrans", "Hips/Spine/RightArm/RightForeArm/RightHand/RightCatchMarker"},
          {"_arrowHitTrans", "Hips/Spine/ArrowHit"}};
}

Json Enemy(const Fighting& f) {
  return {{"type", "Enemy"},
          {"_weaponId", f.weaponId},
          {"_maxHp", f.maxHp},
          {"_shootDelay", 0.0},
          {"_shootSpeed", Num(f.shootSpeed)},
          {"_shootInterval", Num(f.shootInterval)},
          {"_shootBurstNumber", f.shootBurstNumber},
          {"_walkingSpeed", 1.2},
          {"_walkingStopsAtRouteEnd", false}};
}

TemplateFile Figure(const std::string& name, const std::string& model, const char* idle, double build,
                    std::optional<double> scale, Json extraComponents) {
  Json json = {{"name", name}};
  if (scale) json["scale"] = Vec(Vec3{*scale, *scale, *scale});
  Json components =
      Json::array({{{"type", "ModelRenderer"}, {"model", "Ingame/Models/" + model}}, Animator(idle), Character()});
  for (Json& c : extraComponents) components.push_back(std::move(c));
  json["components"] = std::move(components);
  json["children"] = Ragdoll(build);
  return {"Ingame/Characters/" + name, std::move(json), 1};
}

// The "!" over an enemy about to throw (ThrowTell shows it): hot red with a white rim, lit by nothing
// but itself, so it reads against sky, sand, snow and the night alike. It floats clear of his head and
// of anything he holds up.
constexpr double TELL_HEIGHT = 2.45;

Json TellPart(const char* name, const char* mesh, const Vec3& at, const Vec3& size) {
  return {{"name", name},
          {"position", Vec(at)},
          {"scale", Vec(size)},
          {"components", Json::array({{{"type", "MeshRenderer"},
                                       {"mesh", mesh},
                                       {"material",
                                        {{"color", {1.0, 0.22, 0.12, 1}},
                                         {"emission", 1},
                                         {"outlineWidth", 0.03},
                                         {"outlineColor", {1, 1, 1, 1}}}}}})}};
}

// The tell's own node carries its component and stays active; the mark under it comes and goes.
Json ThrowTellNode() {
  const Json mark = {{"name", "Mark"},
                     {"active", false},
                     {"children", Json::array({TellPart("Bar", "box", {0, 0.16, 0}, {0.11, 0.32, 0.11}),
                                               TellPart("Dot", "sphere", {0, -0.1, 0}, {0.13, 0.13, 0.13})})}};
  return {{"name", "ThrowTell"},
          {"position", Vec(Vec3{0, TELL_HEIGHT, 0})},
          {"components", Json::array({{{"type", "ThrowTell"}, {"_mark", "ThrowTell/Mark"}}})},
          {"children", Json::array({mark})}};
}

}  // namespace

std::vector<TemplateFile> All() {
  std::vector<TemplateFile> files;
  for (const EnemyRow& e : ENEMIES) {
    TemplateFile f = Figure(e.name, e.model, e.idle, e.build, std::nullopt, Json::array({Enemy(e.fighting)}));
    f.json["children"].push_back(ThrowTellNode());
    files.push_back(std::move(f));
  }
  for (const BossRow& b : BOSSES) {
    const EnemyRow& e = b.enemy;
    const Json boss = {{"type", "Boss"}, {"_bossBattleType", b.battleType}, {"_maxHp", b.bossHp}};
    files.push_back(Figure(e.name, e.model, e.idle, e.build, BOSS_SCALE, Json::array({Enemy(e.fighting), boss})));
  }
  for (const PersonRow& p : PEOPLE) files.push_back(Figure(p.name, p.name, p.idle, 1.0, std::nullopt, Json::array()));
  return files;
}

}  // namespace TemplateBuilder::Characters
