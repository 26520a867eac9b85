// What images hand to the renderer: the filled part of a gauge and nothing more, nine-slice borders
// that keep their size, aspect kept when asked, and batches that only break where the texture does.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIMeshBuilder.h"
#include "support/UiFixture.h"

namespace {
using namespace Platform::UI;

// Checks the triangles that images produce, without drawing anything to a screen. Draw empties the
// shared mesh builder, sets an identity transform, lets one graphic fill the mesh and passes it to
// Measure, which reduces it to area, bounds and centroid. The mesh keeps its contents until the
// next Draw, so a test can go on to inspect vertices, colours and texture coordinates. The batch
// test fills the builder by hand instead, because its graphics have to pile up in one mesh.
struct Coverage {
  float area = 0.0f;
  // The bounds start inside out so that the first vertex replaces both. An empty mesh leaves them
  // infinite, so check the area or the vertices before relying on them.
  glm::vec2 lo{std::numeric_limits<float>::infinity()}, hi{-std::numeric_limits<float>::infinity()};
  glm::vec2 centroid{0.0f};
};

// Area, bounds and centroid of the triangles, in screen pixels relative to the screen centre.
Coverage Measure(const UIMeshBuilder& mesh) {
  Coverage c;
  const auto& v = mesh.Vertices();
  // Three vertices in a row make one triangle, with no index list.
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const glm::vec2 a = v[i].position - glm::vec2(540, 960), b = v[i + 1].position - glm::vec2(540, 960),
                    d = v[i + 2].position - glm::vec2(540, 960);
    // Half the cross product, taken as absolute so that winding does not matter. Overlapping
    // triangles are counted twice, which lets an area check reveal parts that fold over each
    // other.
    const float area = std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
    c.area += area;
    // Each triangle's centre is weighted by its area, so the result does not depend on how a shape
    // is cut up.
    c.centroid += (a + b + d) / 3.0f * area;
    for (const glm::vec2& p : {a, b, d}) {
      c.lo = glm::min(c.lo, p);
      c.hi = glm::max(c.hi, p);
    }
  }
  // An empty mesh has no area to divide by, and its centroid stays at zero.
  if (c.area > 0) c.centroid /= c.area;
  return c;
}

class ImageMeshTest : public UiTest::UiFixture {
 protected:
  Coverage Draw(const Graphic& g, float alpha = 1.0f) {
    // Clearing first keeps the previous graphic's triangles out of the measurement.
    _mesh.Clear();
    _mesh.SetTransform(glm::mat4(1.0f), *_canvas);
    g.Populate(_mesh, alpha);
    return Measure(_mesh);
  }
  static Sprite MakeSprite(std::shared_ptr<UITexture> texture, glm::vec2 size, glm::vec4 border = glm::vec4(0.0f)) {
    Sprite s;
    s.texture = std::move(texture);
    s.size = size;
    s.border = border;
    return s;
  }
  UIMeshBuilder _mesh;
};

// NaN needs its own case because it fails every ordered comparison, so a plain clamp can let it
// through; here it must become 0.
TEST_F(ImageMeshTest, FillAmountIsClampedToZeroToOne) {
  Image* image = AddImage("Gauge", _canvasNode, {100, 100});
  const struct {
    float in, out;
  } cases[] = {
      {0.5f, 0.5f}, {1.5f, 1.0f}, {-2.0f, 0.0f}, {std::nanf(""), 0.0f}, {std::numeric_limits<float>::infinity(), 1.0f}};
  for (const auto& c : cases) {
    image->SetFillAmount(c.in);
    EXPECT_EQ(image->FillAmount(), c.out) << c.in;
  }
}

// The image spans -200..200 by -100..100, so a left quarter is 100 wide and ends at x = -100. The
// radial sweep follows the rectangle's proportions: clockwise from the bottom, three eighths cover
// the lower-left quadrant (20000) and half of the upper-left one (10000), ending at the corner. A
// true 45 degrees past the left would cover 15000 of that second quadrant instead.
TEST_F(ImageMeshTest, FilledImagesCoverOnlyTheFilledPart) {
  Image* image = AddImage("Gauge", _canvasNode, {400, 200});
  image->SetType(ImageType::Filled);
  const struct {
    const char* what;
    FillMethod method;
    int origin;
    float amount;
    float area;
    glm::vec2 lo, hi;
  } cases[] = {
      {"left quarter", FillMethod::Horizontal, FillOrigin::LEFT, 0.25f, 100 * 200, {-200, -100}, {-100, 100}},
      {"right quarter", FillMethod::Horizontal, FillOrigin::RIGHT, 0.25f, 100 * 200, {100, -100}, {200, 100}},
      {"bottom half", FillMethod::Vertical, FillOrigin::BOTTOM, 0.5f, 400 * 100, {-200, -100}, {200, 0}},
      {"top tenth", FillMethod::Vertical, FillOrigin::TOP, 0.1f, 400 * 20, {-200, 80}, {200, 100}},
      {"radial full", FillMethod::Radial360, FillOrigin::RADIAL_TOP, 1.0f, 400 * 200, {-200, -100}, {200, 100}},
      {"radial quarter from the top, clockwise",
       FillMethod::Radial360,
       FillOrigin::RADIAL_TOP,
       0.25f,
       200 * 100,
       {0, 0},
       {200, 100}},
      {"radial three eighths from the bottom",
       FillMethod::Radial360,
       FillOrigin::RADIAL_BOTTOM,
       0.375f,
       400 * 200 * 0.375f,
       {-200, -100},
       {0, 100}},
  };
  // One image serves all cases, so each sets method, origin and amount and inherits nothing from
  // the one before.
  for (const auto& c : cases) {
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    const Coverage cov = Draw(*image);
    EXPECT_NEAR(cov.area, c.area, 1.0f) << c.what;
    EXPECT_NEAR(cov.lo.x, c.lo.x, 1e-2f) << c.what;
    EXPECT_NEAR(cov.lo.y, c.lo.y, 1e-2f) << c.what;
    EXPECT_NEAR(cov.hi.x, c.hi.x, 1e-2f) << c.what;
    EXPECT_NEAR(cov.hi.y, c.hi.y, 1e-2f) << c.what;
  }
  // The radial method is still set from the last case, but its origin was the bottom and has to be
  // put back to the top.
  image->SetFillClockwise(false);
  image->SetFillOrigin(FillOrigin::RADIAL_TOP);
  image->SetFillAmount(0.25f);
  EXPECT_LT(Draw(*image).centroid.x, 0.0f) << "counter-clockwise from the top goes left";
  image->SetFillAmount(0.0f);
  EXPECT_EQ(Draw(*image).area, 0.0f);
  // Zero area could also come from flat triangles; an empty mesh shows that none were made.
  EXPECT_TRUE(_mesh.Vertices().empty());
}

TEST_F(ImageMeshTest, SlicedSpritesKeepTheirBordersAndAspectCanBeKept) {
  auto texture = std::make_shared<UITexture>(64, 64, TextureFormat::Rgba8);
  Image* panel = AddImage("Panel", _canvasNode, {300, 100});
  panel->SetSprite(MakeSprite(texture, {64, 64}, {16, 16, 16, 16}));
  panel->SetType(ImageType::Sliced);
  Draw(*panel);
  // Nine patches of two triangles, three vertices each: 54.
  EXPECT_EQ(_mesh.Vertices().size(), 9u * 6u);
  bool innerEdgeFound = false;
  // The panel's left edge is at 540 - 150 = 390 on screen, so the left border must end at 406,
  // where u is 16 / 64 = 0.25.
  for (const auto& v : _mesh.Vertices())
    if (std::abs(v.position.x - (540 - 150 + 16)) < 1e-3f) {
      innerEdgeFound = true;
      EXPECT_NEAR(v.uv.x, 16.0f / 64.0f, 1e-5f) << "the border's texels end where the border ends";
    }
  // Without this, the test would pass even if no vertex lay on that edge.
  EXPECT_TRUE(innerEdgeFound);

  // A rectangle smaller than both borders shrinks them together instead of folding over.
  panel->GetRectTransform()->SetSizeDelta({20, 100});
  // The two side borders ask for 16 + 16 = 32 units but only 20 are there. If they overlapped, the
  // summed area would exceed 2000.
  const Coverage small = Draw(*panel);
  EXPECT_NEAR(small.hi.x - small.lo.x, 20, 1e-3f);
  EXPECT_NEAR(small.area, 20 * 100, 0.5f);

  Image* icon = AddImage("Icon", _canvasNode, {100, 100});
  // The sprite is 64 x 32 although its texture is square, so the 2:1 shape must come from the
  // sprite's size: 100 wide gives 50 high.
  icon->SetSprite(MakeSprite(texture, {64, 32}));
  icon->SetPreserveAspect(true);
  const Coverage c = Draw(*icon);
  EXPECT_NEAR(c.hi.x - c.lo.x, 100, 1e-3f);
  EXPECT_NEAR(c.hi.y - c.lo.y, 50, 1e-3f);
}

TEST_F(ImageMeshTest, ColourAlphaAndTextureModeReachTheVertices) {
  Image* plain = AddImage("Plain", _canvasNode, {10, 10});
  plain->SetColor({1, 0, 0, 0.5f});
  Draw(*plain, 0.5f);
  ASSERT_FALSE(_mesh.Vertices().empty());
  const UIVertex& v = _mesh.Vertices()[0];
  EXPECT_EQ(v.mode, static_cast<float>(VertexMode::Solid)) << "no sprite: plain colour";
  EXPECT_EQ(v.color[0], 255);
  EXPECT_EQ(v.color[1], 0);
  // 0.5 * 0.5 * 255 = 63.75, which rounds to 64.
  EXPECT_EQ(v.color[3], 64) << "its alpha times the canvas groups'";
  Draw(*plain, 0.0f);
  EXPECT_TRUE(_mesh.Vertices().empty()) << "invisible draws nothing";
}

TEST_F(ImageMeshTest, BatchesBreakOnlyWhereTheSpriteTextureChanges) {
  auto atlasA = std::make_shared<UITexture>(8, 8, TextureFormat::Rgba8);
  auto atlasB = std::make_shared<UITexture>(8, 8, TextureFormat::Rgba8);
  Image* a1 = AddImage("A1", _canvasNode, {50, 50});
  a1->SetSprite(MakeSprite(atlasA, {8, 8}));
  Image* plain = AddImage("Plain", _canvasNode, {50, 50});
  Text* label = AddRect("Label", _canvasNode, {300, 80})->GetNode()->AddComponent<Text>();
  label->SetText("Coins 120");
  Image* a2 = AddImage("A2", _canvasNode, {50, 50});
  a2->SetSprite(MakeSprite(atlasA, {8, 8}));
  Image* b = AddImage("B", _canvasNode, {50, 50});
  b->SetSprite(MakeSprite(atlasB, {8, 8}));

  _mesh.Clear();
  _mesh.SetTransform(glm::mat4(1.0f), *_canvas);
  // The order of the list is the order of drawing, with the plain image and the label between two
  // sprites of the same atlas. The element type is spelled out because Image and Text pointers
  // have no common type to deduce.
  for (const Graphic* g : std::initializer_list<const Graphic*>{a1, plain, label, a2, b}) g->Populate(_mesh, 1.0f);
  ASSERT_EQ(_mesh.Batches().size(), 2u) << "sprites, colour and text of one atlas share a batch";
  EXPECT_EQ(_mesh.Batches()[0].texture, atlasA.get());
  EXPECT_EQ(_mesh.Batches()[1].texture, atlasB.get());

  // A clip rectangle (a scroll view's mask) is its own batch.
  _mesh.SetClip(true, UIRect{{0, 0}, {100, 100}});
  // The image covers 515..565 by 935..985 on screen, far from a clip rectangle that ends at 100.
  a2->Populate(_mesh, 1.0f);
  EXPECT_EQ(_mesh.Batches().size(), 2u) << "culled: entirely outside its clip rectangle";
  _mesh.SetClip(true, UIRect{{500, 900}, {100, 100}});
  // This clip rectangle spans 500..600 by 900..1000 and holds the whole image, so it is drawn and
  // adds a third batch.
  a2->Populate(_mesh, 1.0f);
  EXPECT_EQ(_mesh.Batches().size(), 3u);
}

}  // namespace
