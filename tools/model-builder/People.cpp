/*
 * Builds low-poly people as part trees, from one shared body plan and a set of options per
 * character. Person lays down hips and spine, then Head, Arm and Leg hang their own parts from the
 * indices it passes them, all reading the same look. Joint heights are fixed, while bulk changes
 * widths and depths, so stout and lean figures share their vertical proportions. The list of
 * figures holds a name and a closure with its own copy of the look, so a tree is made only when
 * that closure is called. Parents must be added before their children, because a child refers to
 * its parent by index.
 */
#include "tools/model-builder/People.h"

#include "tools/model-builder/Palette.h"

namespace ModelBuilder::People {
namespace {

using Platform::Color;

// Head has a case for each value and no default, so a value added here without a case there leaves
// a bare skull. NinjaMask also changes how the skull itself is coloured, before the switch is
// reached.
enum class Headgear {
  Hair,
  Cap,
  Hood,
  HornedHelmet,
  MinerHelmet,
  KnightHelmet,
  Bandana,
  Turban,
  NinjaMask,
  CrestHelmet,
  Tricorn,
  Crown,
  HornedCrown
};

// The first three colours have no default here, which is why Enemy takes them as arguments; the
// other members can be left alone for an ordinary figure.
struct Look {
  Color shirt;
  Color trousers;
  Color accent;  // belt, hat, trim
  Color skin = Palette::SKIN;
  Color hair = Palette::HAIR;
  Color shoes = Palette::SHOES;
  Headgear headgear = Headgear::Hair;
  bool beard = false;
  bool shoulderPads = false;
  bool bandolier = false;  // a strap of dynamite across the chest
  // A cape from the shoulders to the knees: the outline nobody but a boss has, wide behind him.
  bool cape = false;
  // Read only when cape is set, so a look that turns the cape on has to choose this as well.
  Color capeColour{};
  float bulk = 1.0f;  // chest and limb thickness
};

// Chosen so the soles land on y = 0: the leg drops 0.05 to the hip joint, 0.42 to the knee, 0.4 to
// the ankle and 0.08 through the foot, 0.95 in all. Change any of those lengths in Leg or Person
// and this must follow.
constexpr float HIP_HEIGHT = 0.95f;
// Also used directly by Head for the ninja's mask, the visor slit, the tricorn and the brute's
// horns, so a new value here alters more than clothes.
constexpr Color DARK{0.12f, 0.11f, 0.13f, 1.0f};
constexpr Color CRIMSON{0.75f, 0.08f, 0.12f, 1.0f};
constexpr Color RUST{0.72f, 0.3f, 0.1f, 1.0f};
constexpr Color MUSTARD{0.9f, 0.68f, 0.1f, 1.0f};
constexpr Color OLIVE_BROWN{0.42f, 0.3f, 0.16f, 1.0f};
constexpr Color MAROON{0.45f, 0.08f, 0.12f, 1.0f};
constexpr Color MAGENTA{0.8f, 0.15f, 0.45f, 1.0f};
constexpr Color SAND{0.85f, 0.72f, 0.48f, 1.0f};
constexpr Color TEAL{0.1f, 0.6f, 0.65f, 1.0f};
constexpr Color SKY{0.45f, 0.75f, 1.0f, 1.0f};
constexpr Color NAVY{0.12f, 0.18f, 0.42f, 1.0f};
constexpr Color MINT{0.45f, 0.9f, 0.7f, 1.0f};
constexpr Color BLOND{0.95f, 0.8f, 0.35f, 1.0f};
constexpr Color DARK_SKIN{0.62f, 0.42f, 0.28f, 1.0f};
constexpr Color BRICK{0.62f, 0.2f, 0.08f, 1.0f};
constexpr Color SOOT{0.32f, 0.3f, 0.33f, 1.0f};
// The hostages' own colours, worn by nobody else: a pink shirt over white trousers reads at fifteen
// units among the enemies' warm shirts and dark trousers, and away from the player's blue.
constexpr Color HOSTAGE_PINK{1.0f, 0.5f, 0.72f, 1.0f};
constexpr Color HOSTAGE_WHITE{0.98f, 0.98f, 1.0f, 1.0f};

void Head(PartTree& t, int spine, const Look& look) {
  const int head = t.Add("Head", spine, {0, 0.45f, 0});
  ShapeBuilder& s = t.Shapes(head);
  s.Cylinder(0.055f, 0.055f, 0.08f, 6, Place({0, 0.03f, 0}), look.skin);
  // The mask is the skull painted dark, with a skin-coloured strip laid over the eyes. The strip's
  // front is at z 0.125 and the eyes' at 0.13, so the eyes still stand proud of it.
  const bool masked = look.headgear == Headgear::NinjaMask;
  s.Sphere(0.125f, 8, 6, Place({0, 0.17f, 0}, {0, 0, 0}, {1, 1.08f, 1}), masked ? DARK : look.skin);
  if (masked) s.Box({0.2f, 0.05f, 0.06f}, Place({0, 0.185f, 0.095f}), look.skin);
  for (float x : {-0.045f, 0.045f}) s.Box({0.032f, 0.045f, 0.03f}, Place({x, 0.185f, 0.115f}), Palette::EYE);
  // Takes the hair colour, which therefore matters even under headgear that draws no hair.
  if (look.beard) s.Box({0.2f, 0.1f, 0.08f}, Place({0, 0.08f, 0.09f}, {-15, 0, 0}), look.hair);

  const glm::vec3 crown{0, 0.26f, 0};
  switch (look.headgear) {
    // Squashed to 0.6 of its height and raised, the cap of hair tops out near 0.314, just over the
    // skull's 0.305, and its lower edge stays around 0.156.
    case Headgear::Hair: s.Sphere(0.132f, 8, 6, Place({0, 0.235f, -0.015f}, {0, 0, 0}, {1, 0.6f, 1}), look.hair); break;
    case Headgear::Cap:
      s.Sphere(0.135f, 8, 6, Place({0, 0.24f, -0.01f}, {0, 0, 0}, {1, 0.55f, 1}), look.accent);
      s.Box({0.2f, 0.02f, 0.12f}, Place({0, 0.245f, 0.14f}), look.accent);
      break;
    case Headgear::Hood:
      s.Sphere(0.155f, 8, 6, Place({0, 0.2f, -0.035f}, {0, 0, 0}, {1, 1.1f, 1}), look.accent);
      s.Cylinder(0.05f, 0.0f, 0.14f, 6, Place({0, 0.18f, -0.2f}, {-70, 0, 0}), look.accent);
      break;
    case Headgear::HornedHelmet:
      s.Sphere(0.14f, 8, 6, Place({0, 0.23f, 0}, {0, 0, 0}, {1, 0.7f, 1}), Palette::STEEL);
      // x is both the side and the mirror sign: at +1 the horn sits at +0.15 and rolls -40
      // degrees, tipping its point outward, and -1 gives the mirror image.
      for (float x : {-1.0f, 1.0f})
        s.Cylinder(0.035f, 0.0f, 0.18f, 6, Place({0.15f * x, 0.3f, 0}, {0, 0, -40 * x}), Palette::BONE);
      break;
    case Headgear::MinerHelmet:
      s.Sphere(0.145f, 8, 6, Place({0, 0.23f, 0}, {0, 0, 0}, {1, 0.65f, 1}), MUSTARD);
      s.Cylinder(0.17f, 0.17f, 0.02f, 8, Place({0, 0.215f, 0}), MUSTARD);
      s.Box({0.06f, 0.05f, 0.04f}, Place({0, 0.28f, 0.13f}), Palette::WHITE);
      break;
    case Headgear::KnightHelmet:
      s.Cylinder(0.145f, 0.135f, 0.22f, 8, Place({0, 0.2f, 0}), Palette::STEEL);
      // The slit's front face at z 0.15 clears the shell's widest radius of 0.145; set any deeper,
      // it would sink into the steel.
      s.Box({0.2f, 0.025f, 0.02f}, Place({0, 0.19f, 0.14f}), DARK);
      s.Box({0.03f, 0.14f, 0.2f}, Place({0, 0.36f, -0.02f}), look.accent);
      break;
    case Headgear::Bandana:
      s.Sphere(0.132f, 8, 6, Place({0, 0.235f, -0.015f}, {0, 0, 0}, {1, 0.6f, 1}), look.hair);
      s.Cylinder(0.135f, 0.135f, 0.05f, 8, Place({0, 0.23f, 0}), look.accent);
      s.Box({0.06f, 0.1f, 0.03f}, Place({0.03f, 0.18f, -0.14f}, {0, 0, 20}), look.accent);
      break;
    case Headgear::Turban:
      s.Cylinder(0.14f, 0.15f, 0.08f, 8, Place({0, 0.25f, 0}), look.accent);
      s.Cylinder(0.15f, 0.11f, 0.08f, 8, Place({0, 0.32f, 0}), look.accent);
      s.Sphere(0.03f, 6, 4, Place({0, 0.29f, 0.15f}), Palette::GOLD);
      break;
    case Headgear::NinjaMask:
      // Only the knot's loose tail is left to draw here, as the mask was made with the skull.
      s.Box({0.04f, 0.12f, 0.02f}, Place({0.04f, 0.2f, -0.14f}, {0, 0, 25}), look.accent);
      break;
    case Headgear::CrestHelmet:
      s.Sphere(0.142f, 8, 6, Place({0, 0.22f, 0}, {0, 0, 0}, {1, 0.8f, 1}), Palette::GOLD);
      s.Box({0.04f, 0.12f, 0.3f}, Place({0, 0.37f, -0.02f}), look.accent);
      break;
    case Headgear::Tricorn:
      s.Sphere(0.132f, 8, 6, Place({0, 0.235f, -0.015f}, {0, 0, 0}, {1, 0.6f, 1}), look.hair);
      // Three segments turn the cylinder into a triangular plate, which gives the hat its three
      // corners.
      s.Cylinder(0.22f, 0.22f, 0.025f, 3, Place({0, 0.27f, 0}, {0, 180, 0}), DARK);
      s.Cylinder(0.12f, 0.1f, 0.1f, 8, Place({0, 0.32f, 0}), DARK);
      s.Box({0.06f, 0.05f, 0.01f}, Place({0, 0.32f, 0.11f}), Palette::WHITE);
      break;
    // Both crowns share the hair, band, points and gem; the horned one then adds its horns.
    case Headgear::Crown:
    case Headgear::HornedCrown:
      s.Sphere(0.132f, 8, 6, Place({0, 0.235f, -0.015f}, {0, 0, 0}, {1, 0.6f, 1}), look.hair);
      s.Cylinder(0.14f, 0.15f, 0.08f, 8, Place(crown), Palette::GOLD);
      for (int i = 0; i < 5; ++i) {
        // Measured from straight ahead (+z), giving -60, -30, 0, 30 and 60 degrees, so the points
        // stand across the front only. The first lands at x = -0.121, z = 0.07.
        const float a = glm::radians(-60.0f + 30.0f * static_cast<float>(i));
        s.Cylinder(0.03f, 0.0f, 0.09f, 4, Place({0.14f * std::sin(a), 0.34f, 0.14f * std::cos(a)}), Palette::GOLD);
      }
      s.Sphere(0.025f, 6, 4, Place({0, 0.27f, 0.155f}), Palette::RED);
      if (look.headgear == Headgear::HornedCrown)
        for (float x : {-1.0f, 1.0f})
          s.Cylinder(0.04f, 0.0f, 0.22f, 6, Place({0.16f * x, 0.3f, -0.02f}, {0, 0, -35 * x}), DARK);
      break;
  }
}

// Bulk thickens the limb but leaves its lengths alone, so elbows and wrists hang at the same
// height on each figure.
void Arm(PartTree& t, int spine, bool right, const Look& look) {
  const std::string side = right ? "Right" : "Left";
  const float x = right ? 1.0f : -1.0f;
  const float b = look.bulk;
  // The shoulder moves out by only part of the bulk: 0.26 at bulk 1, 0.287 at 1.45.
  const int shoulder = t.Add(side + "Arm", spine, {(0.2f + 0.06f * b) * x, 0.38f, 0});
  // This reference points into the tree's vector of parts, which may move when a part is added.
  // Finish drawing on it before the next Add, as the forearm below does too.
  ShapeBuilder& upper = t.Shapes(shoulder);
  upper.Cylinder(0.05f * b, 0.062f * b, 0.28f, 6, Place({0, -0.13f, 0}), look.shirt);
  if (look.shoulderPads)
    upper.Sphere(0.1f * b, 6, 4, Place({0.02f * x, -0.01f, 0}, {0, 0, 0}, {1.1f, 0.7f, 1.1f}), look.accent);
  const int elbow = t.Add(side + "ForeArm", shoulder, {0, -0.28f, 0});
  ShapeBuilder& fore = t.Shapes(elbow);
  fore.Cylinder(0.042f * b, 0.05f * b, 0.25f, 6, Place({0, -0.125f, 0}), look.skin);
  fore.Cylinder(0.052f * b, 0.052f * b, 0.06f, 6, Place({0, -0.2f, 0}), look.accent);  // cuff
  const int wrist = t.Add(side + "Hand", elbow, {0, -0.25f, 0});
  t.Shapes(wrist).Box({0.075f * b, 0.1f, 0.065f * b}, Place({0, -0.05f, 0}), look.skin);
  // An empty part: with no shapes it yields no mesh and serves as a named place on the hand that
  // moves with the wrist.
  t.Add(side + "WeaponMount", wrist, {0, -0.07f, 0.01f});
  // The catch points exist on the right hand alone, so code looking for them must not expect a
  // left pair.
  if (right) {
    t.Add("RightCatch", wrist, {0, -0.06f, 0.04f});
    t.Add("RightCatchMarker", wrist, {0, -0.06f, 0.06f});
  }
}

void Leg(PartTree& t, int hips, bool right, const Look& look) {
  const std::string side = right ? "Right" : "Left";
  const float x = right ? 1.0f : -1.0f;
  const float b = look.bulk;
  // The sideways offset scales with bulk along with the thigh radius, so thick legs stay apart:
  // 0.1 against 0.085 at bulk 1, 0.145 against about 0.123 at 1.45.
  const int hip = t.Add(side + "UpLeg", hips, {0.1f * x * b, -0.05f, 0});
  t.Shapes(hip).Cylinder(0.07f * b, 0.085f * b, 0.42f, 6, Place({0, -0.21f, 0}), look.trousers);
  const int knee = t.Add(side + "Leg", hip, {0, -0.42f, 0});
  ShapeBuilder& shin = t.Shapes(knee);
  shin.Cylinder(0.055f * b, 0.07f * b, 0.4f, 6, Place({0, -0.2f, 0}), look.trousers);
  shin.Cylinder(0.062f * b, 0.064f * b, 0.1f, 6, Place({0, -0.33f, 0}), look.shoes);  // boot top
  const int ankle = t.Add(side + "Foot", knee, {0, -0.4f, 0});
  // Set forward of the ankle, reaching from z -0.065 at the heel to 0.155 at the toe.
  t.Shapes(ankle).Box({0.1f * b, 0.08f, 0.22f}, Place({0, -0.04f, 0.045f}), look.shoes);
}

PartTree Person(const Look& look) {
  PartTree t;
  const float b = look.bulk;
  const int hips = t.Add("Hips", PartTree::ROOT, {0, HIP_HEIGHT, 0});
  ShapeBuilder& pelvis = t.Shapes(hips);
  pelvis.Box({0.34f * b, 0.16f, 0.2f * b}, Place({0, 0, 0}), look.trousers);
  // A little larger than the pelvis so it stands proud of it, and its top at 0.1 meets the bottom
  // of the chest, where the spine begins.
  pelvis.Box({0.36f * b, 0.05f, 0.215f * b}, Place({0, 0.075f, 0}), look.accent);
  // The depth follows bulk to stay on the belt. Held at 0.11, the buckle would end at 0.12 and
  // vanish inside a belt whose face is at about 0.156 for bulk 1.45.
  pelvis.Box({0.07f, 0.05f, 0.02f}, Place({0, 0.075f, 0.11f * b}), Palette::GOLD);  // buckle

  const int spine = t.Add("Spine", hips, {0, 0.1f, 0});
  ShapeBuilder& chest = t.Shapes(spine);
  chest.Cylinder(0.19f * b, 0.24f * b, 0.42f, 6, Place({0, 0.21f, 0}, {0, 30, 0}, {1, 1, 0.62f}), look.shirt);
  // A stripe down the front tells the families apart from behind a crowd.
  chest.Box({0.08f * b, 0.36f, 0.02f}, Place({0, 0.2f, 0.135f * b}), look.accent);
  if (look.bandolier) {
    chest.Box({0.05f, 0.52f, 0.02f}, Place({0, 0.22f, 0.14f * b}, {0, 0, 38}), Palette::LEATHER);
    for (int i = -1; i <= 1; ++i) {
      // Steps of -0.11, 0 and 0.11 along the strap. The factors -0.62 and 0.79 are -sin 38 and cos
      // 38, the strap's own direction, so the last stick sits at about x -0.068, y 0.307. Its roll
      // of -52 is 38 less 90, square to the strap; alter the strap's angle and all three numbers
      // must change.
      const float along = 0.11f * static_cast<float>(i);
      // Across the strap (which runs up to the figure's right at 38 degrees), like sticks in loops.
      chest.Cylinder(0.022f, 0.022f, 0.13f, 6, Place({-0.62f * along, 0.22f + 0.79f * along, 0.16f * b}, {0, 0, -52}),
                     Palette::DYNAMITE);
    }
  }
  // Drawn as part of the spine, so the cape turns stiffly with the torso and does not follow the
  // legs.
  if (look.cape) {
    // Hangs from the shoulders and flares a little towards its hem, clear of the legs.
    chest.Box({0.5f * b, 0.95f, 0.03f}, Place({0, -0.07f, -0.15f * b}, {-8, 0, 0}), look.capeColour);
    chest.Box({0.54f * b, 0.06f, 0.05f}, Place({0, 0.38f, -0.13f * b}), Palette::GOLD);  // the clasp bar
  }
  // Empty places on the back and chest, pushed out with bulk so they keep to the surface of a
  // stout body.
  t.Add("BackMount", spine, {0, 0.25f, -0.14f * b});
  t.Add("ArrowHit", spine, {0, 0.25f, 0.14f * b});

  // Head and arms hang from the spine and the legs from the hips, so bending the spine carries the
  // upper body and leaves the legs where they stand.
  Head(t, spine, look);
  Arm(t, spine, true, look);
  Arm(t, spine, false, look);
  Leg(t, hips, true, look);
  Leg(t, hips, false, look);
  return t;
}

// The common start for all the looks below, the player and hostages included. It returns a copy,
// so callers can adjust theirs freely.
Look Enemy(Color shirt, Color trousers, Color accent, Headgear headgear) {
  Look l;
  l.shirt = shirt;
  l.trousers = trousers;
  l.accent = accent;
  l.headgear = headgear;
  return l;
}

const std::vector<Figure>& Figures() {
  // Filled once, on the first call, and kept until the program ends, so references to it stay
  // valid.
  static const std::vector<Figure> figures = [] {
    std::vector<Figure> f;
    // The closure copies the look as it is at this moment, so every adjustment has to come before
    // add; later ones would not reach the figure.
    auto add = [&f](std::string name, Look look) { f.push_back({std::move(name), [look] { return Person(look); }}); };
    {
      Look player = Enemy(TEAL, NAVY, Palette::WHITE, Headgear::Cap);
      // Person reads the accent as it stands when added, so the cap, belt, stripe and cuffs come
      // out in this blue.
      player.accent = Palette::BLUE;
      add("Player", player);
    }
    add("Enemy_Archer", Enemy(Palette::GREEN, OLIVE_BROWN, RUST, Headgear::Hood));
    {
      Look axe = Enemy(CRIMSON, OLIVE_BROWN, Palette::LEATHER, Headgear::HornedHelmet);
      axe.beard = true;
      // Shows only in the beard, since the horned helmet draws no hair.
      axe.hair = RUST;
      add("Enemy_Axeman", axe);
    }
    // The three blasters share a trade but not a look: the dynamite thrower in his miner's helmet, the
    // stout sapper with the bundle in a cap and beard, the lean grenadier with the bomb, hooded in soot.
    // The dynamite thrower alone wears violet, with his sticks in a strap across it: the warm shirts
    // of the axeman, the boomerang thrower and the spearman made him one more of them at a distance.
    {
      Look bomber = Enemy(Palette::VIOLET, Palette::LEATHER, DARK, Headgear::MinerHelmet);
      bomber.bandolier = true;
      add("Enemy_Bomber", bomber);
    }
    {
      Look sapper = Enemy(BRICK, SAND, Palette::GOLD, Headgear::Cap);
      sapper.beard = true;
      sapper.hair = DARK;
      sapper.bulk = 1.2f;
      add("Enemy_Sapper", sapper);
    }
    {
      Look grenadier = Enemy(SOOT, MAROON, Palette::ORANGE, Headgear::Hood);
      grenadier.bulk = 0.9f;
      add("Enemy_Grenadier", grenadier);
    }
    add("Enemy_Swordsman", Enemy(MAROON, DARK, Palette::GOLD, Headgear::KnightHelmet));
    {
      Look boomerang = Enemy(MUSTARD, RUST, Palette::RED, Headgear::Bandana);
      boomerang.skin = DARK_SKIN;
      add("Enemy_BoomerangThrower", boomerang);
    }
    {
      Look shield = Enemy(RUST, SAND, Palette::GOLD, Headgear::Turban);
      shield.accent = Palette::WHITE;
      shield.bulk = 1.1f;
      add("Enemy_ShieldBearer", shield);
    }
    add("Enemy_Ninja", Enemy(DARK, DARK, CRIMSON, Headgear::NinjaMask));
    add("Enemy_Spearman", Enemy(Palette::RED, Palette::LEATHER, CRIMSON, Headgear::CrestHelmet));
    {
      Look pirate = Enemy(Palette::WHITE, MAROON, Palette::RED, Headgear::Tricorn);
      pirate.beard = true;
      pirate.hair = DARK;
      add("Enemy_Pirate", pirate);
    }
    {
      Look king = Enemy(MAGENTA, MAROON, Palette::GOLD, Headgear::Crown);
      king.bulk = 1.35f;
      king.shoulderPads = true;
      king.beard = true;
      king.hair = BLOND;
      king.cape = true;
      king.capeColour = CRIMSON;
      add("Boss_001", king);
    }
    {
      Look brute = Enemy(CRIMSON, DARK, Palette::STEEL_DARK, Headgear::HornedCrown);
      brute.bulk = 1.45f;
      brute.shoulderPads = true;
      brute.skin = DARK_SKIN;
      brute.hair = DARK;
      brute.cape = true;
      brute.capeColour = SOOT;
      add("Boss_002", brute);
    }
    {
      // The two hostages wear the same shirt and trousers and are told apart by accent and hair
      // colour.
      Look hostage = Enemy(HOSTAGE_PINK, HOSTAGE_WHITE, MINT, Headgear::Hair);
      hostage.hair = BLOND;
      add("Hostage_001", hostage);
    }
    {
      Look hostage = Enemy(HOSTAGE_PINK, HOSTAGE_WHITE, SKY, Headgear::Hair);
      hostage.hair = Palette::HAIR;
      add("Hostage_002", hostage);
    }
    return f;
  }();
  return figures;
}

}  // namespace

const std::vector<Figure>& All() { return Figures(); }

}  // namespace ModelBuilder::People
