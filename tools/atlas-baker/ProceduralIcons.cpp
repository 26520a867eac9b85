/*
 * Draws the interface's icons, panels and markers from formulas instead of image files. A shape is
 * a signed distance function, negative inside and positive outside, in pixel units with the origin
 * at the canvas centre and y pointing up. Shapes are joined, cut and clipped, and subtracting a
 * number from a distance grows the shape by that much and rounds its corners. Each sprite function
 * makes a canvas and fills it from back to front, so the order of the fills decides what covers
 * what. Produce runs them all and appends the results for the packer.
 */
#include "tools/atlas-baker/ProceduralIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/atlas-baker/Sdf.h"

namespace AtlasBaker {
namespace {
using namespace Sdf;
using glm::vec2;
using Shape = std::function<float(vec2)>;

const Rgba WHITE{1, 1, 1, 1};
const Rgba OUTLINE{0.08f, 0.1f, 0.16f, 0.6f};  // keeps white markers readable over a bright sky

BakedSprite Make(std::string name, int w, int h) { return BakedSprite{std::move(name), Raster(w, h)}; }

// A white shape with a dark soft-edged rim around it.
void OutlinedWhite(Raster& r, const Shape& shape, float outline) {
  // The grown shape goes down first and the white covers its middle, leaving a rim as wide as
  // outline. In the other order the dark fill would tint the white.
  r.Fill([&](vec2 p) { return shape(p) - outline; }, OUTLINE);
  r.Fill(shape, WHITE);
}

// Clamping t keeps a gradient flat beyond its two ends instead of running past the given colours.
// Alpha is blended along with the rest.
Rgba Mix(Rgba a, Rgba b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// A pointing hand, index finger up, in a box of about 170 x 200.
float HandShape(vec2 p) {
  // Every part overlaps the palm or a neighbour, so the union reads as one silhouette with no
  // seams; HandCreases puts the dividing lines back. The coordinates here and there must move
  // together.
  float d = Capsule(p, {-8, 4}, {-8, 84}, 17);          // index finger
  d = Union(d, Box(p - vec2(12, -36), {38, 42}, 22));   // palm
  d = Union(d, Capsule(p, {18, 10}, {18, -12}, 15));    // middle finger, curled
  d = Union(d, Capsule(p, {44, 2}, {44, -18}, 14));     // ring finger
  d = Union(d, Capsule(p, {64, -10}, {64, -28}, 12));   // little finger
  d = Union(d, Capsule(p, {-20, -34}, {-50, -4}, 16));  // thumb
  return d;
}
// The folds between the fingers: short lines where they meet, drawn inside the hand.
float HandCreases(vec2 p) {
  float d = Capsule(p, {5, 2}, {5, 22}, 1.6f);            // index | middle
  d = Union(d, Capsule(p, {31, -16}, {31, 4}, 1.6f));     // middle | ring
  d = Union(d, Capsule(p, {54, -26}, {54, -8}, 1.6f));    // ring | little
  d = Union(d, Capsule(p, {-18, -22}, {-6, -40}, 1.6f));  // the thumb's fold into the palm
  return d;
}

BakedSprite WhiteSquare() {
  BakedSprite s = Make("white_square", 16, 16);
  // Half a unit larger than the canvas's half size of 8, so the shape's edge lies outside the
  // image and the border pixels are fully covered.
  s.image.Fill([](vec2 p) { return Box(p, {8.5f, 8.5f}); }, WHITE);
  return s;
}

BakedSprite PanelRound() {
  BakedSprite s = Make("panel_round", 96, 96);
  s.image.Fill([](vec2 p) { return Box(p, {47, 47}, 30); }, WHITE);
  // The corner curve ends 47 - 30 = 17 from the centre, which is 31 pixels in from the canvas
  // edge. A border of 36 takes in the whole curve and leaves the rows and columns between the
  // borders uniform.
  s.border = {36, 36, 36, 36};
  return s;
}

BakedSprite PanelFrame() {
  BakedSprite s = Make("panel_frame", 96, 96);
  s.image.Fill([](vec2 p) { return Stroke(Box(p, {43, 43}, 27), 6); }, WHITE);
  // The frame's corners end at 43 - 27 = 16 from the centre, 32 pixels in, so the same border of
  // 36 still holds them.
  s.border = {36, 36, 36, 36};
  return s;
}

// A chunky button: a white face over a darker lip, so a tinted button reads as pressable.
BakedSprite ButtonRound() {
  BakedSprite s = Make("button_round", 128, 128);
  s.image.Fill([](vec2 p) { return Box(p, {63, 63}, 40); }, Rgba(0.7f, 0.7f, 0.74f, 1));
  s.image.Fill(
      [](vec2 p) {
        // Raised by 5 and 5 shorter in half height, the face keeps its top edge at 63 but stops at
        // -53, so 10 units of the darker lip show underneath.
        return Box(p - vec2(0, 5), {63, 58}, 40);
      },
      [](vec2 p) { return Mix(Rgba(0.9f, 0.9f, 0.92f, 1), WHITE, (p.y + 50) / 90); });
  // The second value is larger because of the lip: the face's lower corners end at y = -13, 51
  // pixels above the canvas bottom, while the other sides need only 41.
  s.border = {46, 54, 46, 46};
  return s;
}

BakedSprite BarRound() {
  BakedSprite s = Make("bar_round", 64, 40);
  // The radius equals the half height, so the ends are half circles. They finish 20 pixels in,
  // exactly the border, and top and bottom borders together use up all 40 rows.
  s.image.Fill([](vec2 p) { return Box(p, {31.5f, 19.5f}, 19.5f); }, WHITE);
  s.border = {20, 20, 20, 20};
  return s;
}

BakedSprite CircleSprite() {
  BakedSprite s = Make("circle", 128, 128);
  s.image.Fill([](vec2 p) { return Circle(p, 63); }, WHITE);
  return s;
}

BakedSprite RingSprite() {
  BakedSprite s = Make("ring", 128, 128);
  s.image.Fill([](vec2 p) { return Ring(p, 56, 12); }, WHITE);
  return s;
}

BakedSprite Glow() {
  BakedSprite s = Make("glow", 128, 128);
  // Layer is given a strength from 0 to 1 here, not a distance. It reaches zero at radius 63, just
  // inside the canvas edge at 64, so the glow is not cut off in a visible square.
  s.image.Layer(
      [](vec2 p) {
        const float t = std::clamp(glm::length(p) / 63.0f, 0.0f, 1.0f);
        const float f = 1.0f - t;
        return f * f * (3.0f - 2.0f * f);  // half strength at half the radius, nothing at the edge
      },
      [](vec2) { return WHITE; });
  return s;
}

BakedSprite CatchMarker() {
  BakedSprite s = Make("marker_catch", 192, 192);
  // The outer sights end at 86 + 5 and the outline adds 4.5, which makes 95.5 of the 96 units
  // available. Lengthening them or thickening the outline needs a larger canvas.
  const Shape shape = [](vec2 p) {
    float d = Ring(p, 62, 10);
    for (int i = 0; i < 4; ++i) {
      // Turning the sample point by a quarter each time lets one pair of capsules serve all four
      // sides.
      const vec2 q = Rotate(p, static_cast<float>(i) * 90.0f);
      d = Union(d, Capsule(q, {0, 36}, {0, 52}, 5));  // sights pointing in
      d = Union(d, Capsule(q, {0, 74}, {0, 86}, 5));  // and out
    }
    return Union(d, Circle(p, 8));
  };
  OutlinedWhite(s.image, shape, 4.5f);
  return s;
}

BakedSprite CounterMarker() {
  BakedSprite s = Make("marker_counter", 160, 160);
  const Shape shape = [](vec2 p) {
    float d = Ring(p, 44, 9);
    d = Union(d, Circle(p, 13));
    for (int i = 0; i < 4; ++i) {
      // The extra 45 degrees puts the arrowheads on the diagonals. Their far corners lie about 73
      // from the centre, or 79 with rounding and outline, so they fit the half size of 80 at any
      // angle.
      const vec2 q = Rotate(p, static_cast<float>(i) * 90.0f + 45.0f);
      d = Union(d, Polygon(q, {{0, 56}, {12, 72}, {-12, 72}}) - 1.5f);  // arrowheads pointing at the centre
    }
    return d;
  };
  OutlinedWhite(s.image, shape, 4.5f);
  return s;
}

BakedSprite GuideHand() {
  BakedSprite s = Make("hand_guide", 176, 208);
  // Drawn a little to the left and up so the fingertip sits near the top centre.
  const auto at = [](vec2 p) { return p + vec2(6, 0); };
  OutlinedWhite(
      s.image, [&](vec2 p) { return HandShape(at(p)); }, 5.0f);
  // Adding 4 to the hand's distance shrinks it by 4, which stops the creases short of the edge
  // instead of letting them break the outline.
  s.image.Fill([&](vec2 p) { return Intersect(HandCreases(at(p)), HandShape(at(p)) + 4.0f); },
               Rgba(0.55f, 0.6f, 0.7f, 1));
  s.pivot = {0.46f, 0.95f};  // the fingertip
  return s;
}

BakedSprite Coin() {
  BakedSprite s = Make("coin", 128, 128);
  Raster& r = s.image;
  r.Fill([](vec2 p) { return Circle(p, 62); }, Rgba(0.55f, 0.3f, 0.02f, 1));
  r.Fill([](vec2 p) { return Circle(p, 59); },
         [](vec2 p) { return Mix(Rgba(0.85f, 0.5f, 0.04f, 1), Rgba(1.0f, 0.72f, 0.15f, 1), (p.y + 60) / 120); });
  // The face sits 2 units above the rim's centre, so more of the rim shows below than above and
  // the coin looks thick.
  r.Fill([](vec2 p) { return Circle(p - vec2(0, 2), 50); },
         [](vec2 p) { return Mix(Rgba(1.0f, 0.7f, 0.12f, 1), Rgba(1.0f, 0.9f, 0.42f, 1), (p.y + 50) / 100); });
  r.Fill([](vec2 p) { return Ring(p - vec2(0, 2), 42, 3); }, Rgba(0.88f, 0.55f, 0.05f, 0.9f));
  const auto star = StarPoints(5, 27, 12);
  // The same star is drawn twice, the dark one 2 units lower, so that only its lower edges remain
  // visible as a shadow.
  r.Fill([&](vec2 p) { return Polygon(p - vec2(0, 1), star) - 1.5f; }, Rgba(0.86f, 0.52f, 0.04f, 1));
  r.Fill([&](vec2 p) { return Polygon(p - vec2(0, 3), star) - 1.5f; }, Rgba(1.0f, 0.86f, 0.35f, 1));
  // A glint on the upper left of the rim.
  r.Fill([](vec2 p) { return Intersect(Circle(p - vec2(0, 2), 50), -Circle(p - vec2(7, -6), 50)); },
         Rgba(1, 1, 0.9f, 0.55f));
  return s;
}

BakedSprite Gear() {
  BakedSprite s = Make("icon_gear", 128, 128);
  s.image.Fill(
      [](vec2 p) {
        float d = Circle(p, 40);
        // Eight teeth 45 degrees apart. Each spans 33 to 59 from the centre, so its root is sunk
        // in the disc of radius 40 and no gap opens at the curve.
        for (int i = 0; i < 8; ++i)
          d = Union(d, Box(Rotate(p, static_cast<float>(i) * -45.0f) - vec2(0, 46), {10, 13}, 4));
        return Subtract(d, Circle(p, 17));
      },
      WHITE);
  return s;
}

// Shared by both sound icons. It stays left of the centre, from about -48 to -1, which leaves the
// right half free for the waves or the cross.
float Speaker(vec2 p) {
  const float body = Box(p - vec2(-36, 0), {12, 17}, 4);
  const float cone = Polygon(p, {{-30, 15}, {-4, 38}, {-4, -38}, {-30, -15}}) - 3.0f;
  return Union(body, cone);
}

BakedSprite SoundOn() {
  BakedSprite s = Make("icon_sound_on", 128, 128);
  s.image.Fill(
      [](vec2 p) {
        const vec2 q = p - vec2(0, 0);
        // The wedge opens to the right from the rings' common centre at (2, 0), about 45 degrees
        // each way, and trims the full rings to arcs. The speaker is joined only afterwards, or
        // the wedge would cut it away too.
        const float wedge = Polygon(q, {{2, 0}, {80, 80}, {80, -80}});
        float waves = Union(Ring(q - vec2(2, 0), 22, 8), Ring(q - vec2(2, 0), 42, 8));
        waves = Intersect(waves, wedge);
        return Union(Speaker(p), waves);
      },
      WHITE);
  return s;
}

BakedSprite SoundOff() {
  BakedSprite s = Make("icon_sound_off", 128, 128);
  s.image.Fill(
      [](vec2 p) {
        const float x = Union(Capsule(p, {14, -16}, {46, 16}, 6), Capsule(p, {14, 16}, {46, -16}, 6));
        return Union(Speaker(p), x);
      },
      WHITE);
  return s;
}

float Phone(vec2 p) {
  // The screen is cut 3 units above the centre, which leaves 8 units of frame at the top and 14 at
  // the bottom.
  const float frame = Subtract(Box(p, {22, 38}, 8), Box(p - vec2(0, 3), {15, 27}, 2));
  return Union(frame, Circle(p - vec2(0, -31), 3));
}
float Buzz(vec2 p) {
  // A huge distance means nothing is there yet, so the first union simply yields the first
  // capsule.
  float d = 1e9f;
  for (float side : {-1.0f, 1.0f}) {
    // Flipping x for one side mirrors the zigzag, so the coordinates are written only for the
    // right.
    const vec2 q(p.x * side, p.y);
    d = Union(d, Capsule(q, {34, -20}, {42, -7}, 3.5f));
    d = Union(d, Capsule(q, {42, -7}, {34, 7}, 3.5f));
    d = Union(d, Capsule(q, {34, 7}, {42, 20}, 3.5f));
  }
  return d;
}

BakedSprite VibrationOn() {
  BakedSprite s = Make("icon_vibration_on", 128, 128);
  s.image.Fill([](vec2 p) { return Union(Phone(p), Buzz(p)); }, WHITE);
  return s;
}

BakedSprite VibrationOff() {
  BakedSprite s = Make("icon_vibration_off", 128, 128);
  s.image.Fill(
      [](vec2 p) {
        const float slash = Capsule(p, {-40, 44}, {40, -44}, 6);
        // Same line as the slash but 6 wider on each side, giving a clear band around it. It is
        // cut from the phone before the slash is added; cutting last would remove the slash as
        // well.
        const float gap = Capsule(p, {-40, 44}, {40, -44}, 12);
        return Union(Subtract(Phone(p), gap), slash);
      },
      WHITE);
  return s;
}

BakedSprite PresentBox() {
  BakedSprite s = Make("icon_present_box", 160, 160);
  Raster& r = s.image;
  const Shape body = [](vec2 p) { return Box(p - vec2(0, -22), {50, 40}, 6); };
  const Shape lid = [](vec2 p) { return Box(p - vec2(0, 26), {60, 13}, 6); };
  const Shape loops = [](vec2 p) {
    // Two tilted loops of the bow and the knot between them.
    const vec2 a = Rotate(p - vec2(-20, 52), -30.0f) * vec2(1.0f, 1.7f);
    const vec2 b = Rotate(p - vec2(20, 52), 30.0f) * vec2(1.0f, 1.7f);
    // Stretching y by 1.7 flattens the rings but also inflates distances by up to that factor.
    // Dividing by 1.3, between 1 and 1.7, keeps edge softness and outline width roughly even
    // around the loops.
    return Union(Union(Ring(a, 14, 11) / 1.3f, Ring(b, 14, 11) / 1.3f), Circle(p - vec2(0, 44), 10));
  };
  const Shape all = [&](vec2 p) { return Union(Union(body(p), lid(p)), loops(p)); };
  // The rim is grown from the union of all parts, so it follows the outside only and draws no dark
  // lines between box, lid and bow.
  r.Fill([&](vec2 p) { return all(p) - 4.0f; }, Rgba(0.32f, 0.04f, 0.1f, 0.85f));
  r.Fill(body, [](vec2 p) { return Mix(Rgba(0.78f, 0.1f, 0.2f, 1), Rgba(0.96f, 0.26f, 0.32f, 1), (p.y + 60) / 80); });
  r.Fill(lid, [](vec2 p) { return Mix(Rgba(0.82f, 0.14f, 0.22f, 1), Rgba(1.0f, 0.36f, 0.4f, 1), (p.y - 13) / 26); });
  const Rgba gold(1.0f, 0.8f, 0.2f, 1);
  // The ribbon is taller than the present at the bottom, reaching y = -70 where the box ends at
  // -62, and the intersection trims it to the box and lid.
  r.Fill([&](vec2 p) { return Intersect(Box(p - vec2(0, -10), {11, 60}), Union(body(p), lid(p))); }, gold);
  r.Fill(loops, [](vec2 p) { return Mix(Rgba(0.95f, 0.66f, 0.1f, 1), Rgba(1.0f, 0.88f, 0.35f, 1), (p.y - 36) / 30); });
  // Shade where the lid overhangs the box.
  r.Fill([&](vec2 p) { return Intersect(body(p), Box(p - vec2(0, 10), {60, 3})); }, Rgba(0.3f, 0.0f, 0.05f, 0.35f));
  return s;
}

BakedSprite Lock() {
  BakedSprite s = Make("icon_lock", 128, 128);
  s.image.Fill(
      [](vec2 p) {
        // 14 - p.y is negative above y = 14, so the intersection keeps just the upper half of the
        // ring.
        float shackle = Intersect(Ring(p - vec2(0, 14), 25, 11), 14.0f - p.y);
        // The legs continue the arc: they stand at its radius of 25, and their radius of 5.5 is
        // half its width of 11. They end below y = 6, the top of the body, so they join it.
        shackle = Union(shackle, Capsule(p, {-25, 14}, {-25, -4}, 5.5f));
        shackle = Union(shackle, Capsule(p, {25, 14}, {25, -4}, 5.5f));
        float body = Box(p - vec2(0, -24), {38, 30}, 9);
        const float hole = Union(Circle(p - vec2(0, -17), 8), Box(p - vec2(0, -30), {4, 11}, 2));
        return Union(shackle, Subtract(body, hole));
      },
      WHITE);
  return s;
}

BakedSprite Arrow(std::string name, float degrees) {
  BakedSprite s = Make(std::move(name), 96, 96);
  s.image.Fill(
      [degrees](vec2 p) {
        // Turning the sample point back by degrees turns the drawn chevron forward by the same
        // angle, so one right-pointing shape serves all four directions.
        const vec2 q = Rotate(p, -degrees);
        return Union(Capsule(q, {-12, 30}, {16, 0}, 10), Capsule(q, {16, 0}, {-12, -30}, 10));
      },
      WHITE);
  return s;
}

BakedSprite Star() {
  BakedSprite s = Make("star", 128, 128);
  const auto pts = StarPoints(5, 56, 24);
  // With one point up, the star reaches 56 above its centre but only about 45 below. Lowering it
  // by 4 evens out the margins.
  s.image.Fill([&](vec2 p) { return Polygon(p - vec2(0, -4), pts) - 4.0f; }, WHITE);
  return s;
}

BakedSprite StarOutline() {
  BakedSprite s = Make("star_outline", 128, 128);
  const auto pts = StarPoints(5, 54, 23);
  // Points and rounding are both smaller than in Star, 54 + 3 against 56 + 4 at the tips, to leave
  // room for the part of the stroke that falls outside.
  s.image.Fill([&](vec2 p) { return Stroke(Polygon(p - vec2(0, -4), pts) - 3.0f, 7.0f); }, WHITE);
  return s;
}

BakedSprite Heart() {
  BakedSprite s = Make("heart", 128, 128);
  s.image.Fill(
      [](vec2 p) {
        const float lobes = Union(Circle(p - vec2(-22, 16), 28), Circle(p - vec2(22, 16), 28));
        // The rounded triangle is 46 + 4 = 50 wide on each side, the same as the lobes at 22 + 28,
        // so the sides run on without a step.
        const float tip = Polygon(p, {{-46, 6}, {46, 6}, {0, -50}}) - 4.0f;
        return Union(lobes, tip);
      },
      WHITE);
  return s;
}

BakedSprite Cross() {
  BakedSprite s = Make("icon_close", 96, 96);
  s.image.Fill(
      [](vec2 p) {
        return Union(Capsule(p, {-28, -28}, {28, 28}, 9), Capsule(p, {-28, 28}, {28, -28}, 9));
      },
      WHITE);
  return s;
}

BakedSprite Check() {
  BakedSprite s = Make("icon_check", 96, 96);
  s.image.Fill(
      [](vec2 p) {
        // Both strokes share the end (-8, -22) and the same radius, which gives the corner a round
        // join.
        return Union(Capsule(p, {-30, 2}, {-8, -22}, 9), Capsule(p, {-8, -22}, {32, 26}, 9));
      },
      WHITE);
  return s;
}

BakedSprite Video() {
  BakedSprite s = Make("icon_video", 128, 128);
  s.image.Fill(
      [](vec2 p) {
        const float body = Box(p - vec2(-12, 0), {36, 28}, 9);
        // Rounding brings the lens's tip to x = 23, just inside the body's right edge at 24, so
        // the two parts touch.
        const float lens = Polygon(p, {{26, 0}, {52, 22}, {52, -22}}) - 3.0f;
        const float play = Polygon(p - vec2(-12, 0), {{-10, 14}, {14, 0}, {-10, -14}}) - 1.5f;
        return Union(Subtract(body, play), lens);
      },
      WHITE);
  return s;
}

BakedSprite Skull() {
  BakedSprite s = Make("icon_skull", 128, 128);
  s.image.Fill(
      [](vec2 p) {
        float d = Union(Circle(p - vec2(0, 10), 44), Box(p - vec2(0, -30), {26, 20}, 7));
        d = Subtract(d, Circle(p - vec2(-17, 6), 12));
        d = Subtract(d, Circle(p - vec2(17, 6), 12));
        d = Subtract(d, Polygon(p, {{0, -4}, {7, -16}, {-7, -16}}));
        // The tooth gaps reach down to -50, the jaw's lower edge, so they open at the bottom
        // instead of forming closed slots.
        d = Subtract(d, Box(p - vec2(-9, -42), {2.5f, 8}));
        d = Subtract(d, Box(p - vec2(9, -42), {2.5f, 8}));
        return d;
      },
      WHITE);
  return s;
}

BakedSprite Triangle() {
  BakedSprite s = Make("triangle", 96, 96);
  s.image.Fill([](vec2 p) { return Polygon(p - vec2(0, -4), {{0, 30}, {34, -28}, {-34, -28}}) - 8.0f; }, WHITE);
  return s;
}

BakedSprite Badge() {
  BakedSprite s = Make("badge", 64, 64);
  s.image.Fill([](vec2 p) { return Circle(p, 30); }, WHITE);
  // The red disc is 6 units smaller than the white one beneath it, which leaves a white rim.
  s.image.Fill([](vec2 p) { return Circle(p, 24); },
               [](vec2 p) { return Mix(Rgba(0.85f, 0.08f, 0.12f, 1), Rgba(1.0f, 0.32f, 0.3f, 1), (p.y + 24) / 48); });
  // An exclamation mark.
  s.image.Fill([](vec2 p) { return Union(Capsule(p, {0, 13}, {0, 0}, 4), Circle(p - vec2(0, -11), 4)); }, WHITE);
  return s;
}

// The picture the shop falls back on until an item has a thumbnail of its own: the item's kind on a
// round plate.
BakedSprite ThumbnailPlaceholder(std::string name, const Shape& glyph) {
  BakedSprite s = Make(std::move(name), 192, 192);
  s.image.Fill([](vec2 p) { return Circle(p, 90); }, Rgba(0.62f, 0.7f, 0.84f, 1));
  s.image.Fill([](vec2 p) { return Circle(p, 84); },
               [](vec2 p) { return Mix(Rgba(0.74f, 0.8f, 0.92f, 1), Rgba(0.93f, 0.96f, 1.0f, 1), (p.y + 84) / 168); });
  // The glyph is drawn last and is not clipped to the plate, so callers must keep it within the
  // inner radius of 84.
  s.image.Fill(glyph, Rgba(0.24f, 0.3f, 0.42f, 1));
  return s;
}

// The shop's entrance: a carrier bag with its handle.
BakedSprite ShopBag() {
  BakedSprite s = Make("icon_shop", 128, 128);
  s.image.Fill(
      [](vec2 p) {
        const float body = Polygon(p, {{-40, 22}, {40, 22}, {46, -50}, {-46, -50}}) - 4.0f;
        // A hard switch at y = 24 keeps the upper half of the ring. The cut ends are hidden,
        // because the rounded body reaches up to 22 + 4 = 26.
        const float handle = Intersect(Ring(p - vec2(0, 24), 22, 9), p.y < 24.0f ? 1e3f : -1e3f);
        const float clasp = Union(Circle(p - vec2(-22, 8), 5), Circle(p - vec2(22, 8), 5));
        return Union(Subtract(body, clasp), handle);
      },
      WHITE);
  return s;
}

}  // namespace

// Appends to out without clearing it and returns true in every case. Names must stay unique across
// everything packed together, since AtlasPacker refuses duplicates; the order of the calls does
// not matter, as the packer sorts.
bool ProceduralIcons::Produce(std::vector<BakedSprite>& out) {
  out.push_back(WhiteSquare());
  out.push_back(PanelRound());
  out.push_back(PanelFrame());
  out.push_back(ButtonRound());
  out.push_back(BarRound());
  out.push_back(CircleSprite());
  out.push_back(RingSprite());
  out.push_back(Glow());
  out.push_back(CatchMarker());
  out.push_back(CounterMarker());
  out.push_back(GuideHand());
  out.push_back(Coin());
  out.push_back(Gear());
  out.push_back(SoundOn());
  out.push_back(SoundOff());
  out.push_back(VibrationOn());
  out.push_back(VibrationOff());
  out.push_back(PresentBox());
  out.push_back(Lock());
  out.push_back(Arrow("arrow_right", 0));
  out.push_back(Arrow("arrow_up", 90));
  out.push_back(Arrow("arrow_left", 180));
  out.push_back(Arrow("arrow_down", 270));
  out.push_back(Star());
  out.push_back(StarOutline());
  out.push_back(Heart());
  out.push_back(Cross());
  out.push_back(Check());
  out.push_back(Video());
  out.push_back(Skull());
  out.push_back(Triangle());
  out.push_back(Badge());
  out.push_back(ShopBag());
  // Scaling the sample point by 1.25 shrinks the hand to 80 percent, and dividing the result by
  // 1.25 turns the distance back into canvas units, so the edge stays as sharp as on the other
  // glyphs.
  out.push_back(
      ThumbnailPlaceholder("thumbnail_hand_000", [](vec2 p) { return HandShape(p * 1.25f + vec2(8, 0)) / 1.25f; }));
  out.push_back(ThumbnailPlaceholder("thumbnail_bracelet_000", [](vec2 p) {
    const vec2 q = p * vec2(1.0f, 1.8f);
    // The stretched y makes a flat ellipse of the ring; 1.4 lies between the two scales, 1 and
    // 1.8, as a compromise for the distorted distance.
    return Union(Ring(q, 46, 14) / 1.4f, Circle(p - vec2(0, -26), 12));
  }));
  out.push_back(ThumbnailPlaceholder("thumbnail_arrow_000", [](vec2 p) {
    // The arrow is laid out along the x axis, pointing right, and this turn aims it at the upper
    // right.
    const vec2 q = Rotate(p, -45.0f);
    float d = Capsule(q, {-52, 0}, {36, 0}, 5);
    d = Union(d, Polygon(q, {{62, 0}, {30, 18}, {30, -18}}) - 2.0f);
    d = Union(d, Polygon(q, {{-40, 3}, {-62, 20}, {-70, 20}, {-52, 3}}));
    d = Union(d, Polygon(q, {{-40, -3}, {-62, -20}, {-70, -20}, {-52, -3}}));
    return d;
  }));
  return true;
}

}  // namespace AtlasBaker
