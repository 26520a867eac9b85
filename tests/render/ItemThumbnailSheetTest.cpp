// The item pictures of the present box and the shop: every hand, bracelet and arrow built from its
// own template, lit by the sun and framed to fill a square, its background made transparent, and
// written as build/<flavour>/artefacts/thumbnails/thumbnail_<kind>_NNN.png, the names the HUD atlas
// looks them up by. scripts/make-thumbnails runs this under a virtual display, copies the pictures
// to assets/Common/UI/Thumbnails and bakes the atlas with them.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/ScreenshotFile.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/animation/Animator.h"
#include "platform/templates/Templates.h"
#include "support/RenderScene.h"
#include "support/Screenshot.h"
#include "support/WindowFixture.h"
#include "weapons/WeaponBase.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponId.h"

namespace {

using Platform::Node;
using TestSupport::Picture;

constexpr int SIZE = 256;
// A colour no item wears; it is keyed out to transparency.
const Platform::Color KEY{1.0f, 0.0f, 1.0f, 1.0f};
// How much of the square the item's outline may fill.
constexpr float FILL = 0.9f;

bool IsKey(const unsigned char* p) { return p[0] > 245 && p[1] < 10 && p[2] > 245; }

// The ids of a shipped item table (its first column).
std::vector<int> TableIds(const std::string& table) {
  std::ifstream in(std::filesystem::path(CT_TEST_SOURCE_DIR) / "assets/Common/Data" / table / (table + ".csv"));
  std::vector<int> ids;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line))
    if (!line.empty()) ids.push_back(std::atoi(line.c_str()));
  return ids;
}

struct Kind {
  const char* name;   // as in the sprite name
  const char* table;  // the item table giving the ids
  glm::vec3 euler;    // the item's turn, so its face is towards the camera
  float roll;         // the camera's roll, to lay a long item along the square's diagonal
};

class ItemThumbnailSheet : public TestSupport::WindowFixture {
 protected:
  ItemThumbnailSheet() : WindowFixture(SIZE, SIZE) {}
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped()) return;
    // Looking a little down on the item, orthographic so framing is exact.
    _camera = TestSupport::AddMainCamera({0, 0, 0}, {15, 0, 0}, KEY);
    _camera->SetOrthographic(true);
    _camera->SetClipPlanes(0.01f, 100.0f);
    TestSupport::AddSun({40, -35, 0});
    _dir = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts/thumbnails";
    std::filesystem::create_directories(_dir);
  }

  // Places the camera so the item's drawn box fills the square; false when nothing draws. The boxes
  // of posed, skinned limbs are loose, so the first guess is refined on what was really drawn.
  bool Frame(Node* item) {
    std::vector<Platform::MeshRenderer*> renderers;
    item->GetComponentsInChildren(renderers);
    Node* cam = _camera->GetNode();
    bool any = false;
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (Platform::MeshRenderer* r : renderers) {
      if (!r->GetMesh()) continue;
      const Platform::Bounds b = r->GetBounds();
      for (int c = 0; c < 8; ++c) {
        const glm::vec3 corner = b.center + b.extents * glm::vec3(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1);
        const glm::vec3 local = cam->InverseTransformPoint(corner);
        lo = glm::min(lo, local);
        hi = glm::max(hi, local);
        any = true;
      }
    }
    if (!any) return false;
    const glm::vec3 mid = (lo + hi) * 0.5f;
    // Centre the camera on the box and step back beyond its near face.
    cam->SetPosition(cam->TransformPoint({mid.x, mid.y, lo.z - 1.0f}));
    _camera->SetOrthographicSize(std::max(hi.x - lo.x, hi.y - lo.y) * 0.6f);  // room for the outline
    return true;
  }
  // Moves and scales the view so the drawn pixels' box fills FILL of the square.
  void Refine(const Picture& pic) {
    int x0 = pic.w, x1 = -1, y0 = pic.h, y1 = -1;
    for (int y = 0; y < pic.h; ++y)
      for (int x = 0; x < pic.w; ++x)
        if (!IsKey(pic.pixels.get() + (static_cast<size_t>(y) * pic.w + x) * 4)) {
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    if (x1 < 0) return;
    // Pixels to the camera's plane: the square spans twice the orthographic size, rows run down.
    const float half = _camera->OrthographicSize(), perPixel = 2.0f * half / static_cast<float>(SIZE);
    const glm::vec2 mid{(static_cast<float>(x0 + x1 + 1) * 0.5f - SIZE * 0.5f) * perPixel,
                        (SIZE * 0.5f - static_cast<float>(y0 + y1 + 1) * 0.5f) * perPixel};
    const float extent = static_cast<float>(std::max(x1 - x0 + 1, y1 - y0 + 1)) * perPixel;
    Node* cam = _camera->GetNode();
    cam->SetPosition(cam->TransformPoint({mid.x, mid.y, 0}));
    _camera->SetOrthographicSize(extent * 0.5f / FILL);
  }

  // Draws the item, keys the background out and writes the thumbnail; returns what was drawn.
  Picture Render(Node* item, const std::string& name) {
    EXPECT_TRUE(Frame(item)) << name << " draws nothing";
    const std::string path = (_dir / (name + ".png")).string();
    Picture first = TestSupport::Shoot(*_engine, path);
    if (!first) return first;
    Refine(first);
    Picture pic = TestSupport::Shoot(*_engine, path);
    if (!pic) return pic;
    unsigned char* px = pic.pixels.get();
    for (size_t i = 0; i < static_cast<size_t>(pic.w) * pic.h; ++i)
      if (IsKey(&px[i * 4])) px[i * 4 + 0] = px[i * 4 + 1] = px[i * 4 + 2] = px[i * 4 + 3] = 0;
    EXPECT_TRUE(Platform::ScreenshotFile::WritePng(path, pic.w, pic.h, px)) << path;
    return pic;
  }

  // The share of the square the item covers, and whether it touches the border (it is cut off).
  static void ExpectFramed(const Picture& pic, const std::string& name) {
    int covered = 0;
    bool onBorder = false;
    for (int y = 0; y < pic.h; ++y)
      for (int x = 0; x < pic.w; ++x)
        if (pic.pixels.get()[(static_cast<size_t>(y) * pic.w + x) * 4 + 3] != 0) {
          ++covered;
          onBorder |= x == 0 || y == 0 || x == pic.w - 1 || y == pic.h - 1;
        }
    const float share = static_cast<float>(covered) / static_cast<float>(pic.w * pic.h);
    EXPECT_GT(share, 0.08f) << name << " is lost in its square";
    EXPECT_FALSE(onBorder) << name << " is cut off at the edge";
  }

  Platform::Camera* _camera = nullptr;
  std::filesystem::path _dir;
};

// The thumbnails side by side over the grey of the present box's panel, for a person to judge.
class Sheet {
 public:
  static constexpr int COLUMNS = 8;
  explicit Sheet(int count)
      : _w(COLUMNS * SIZE), _h((count + COLUMNS - 1) / COLUMNS * SIZE), _rgba(static_cast<size_t>(_w) * _h * 4, 90) {
    for (size_t i = 3; i < _rgba.size(); i += 4) _rgba[i] = 255;
  }
  void Put(const Picture& pic, int index) {
    const int x0 = index % COLUMNS * SIZE, y0 = index / COLUMNS * SIZE;
    for (int y = 0; y < SIZE; ++y)
      for (int x = 0; x < SIZE; ++x) {
        const unsigned char* s = pic.pixels.get() + (static_cast<size_t>(y) * SIZE + x) * 4;
        unsigned char* d = &_rgba[(static_cast<size_t>(y0 + y) * _w + x0 + x) * 4];
        for (int k = 0; k < 3; ++k) d[k] = static_cast<unsigned char>((s[k] * s[3] + d[k] * (255 - s[3])) / 255);
      }
  }
  bool Write(const std::string& path) const { return Platform::ScreenshotFile::WritePng(path, _w, _h, _rgba.data()); }

 private:
  int _w, _h;
  std::vector<unsigned char> _rgba;
};

TEST_F(ItemThumbnailSheet, EveryHandBraceletAndArrowFillsItsSquare) {
  const std::vector<Kind> kinds = {{"hand", "HandData", {0, 20, 20}, -20},
                                   {"bracelet", "BraceletData", {0, 200, -20}, 0},
                                   {"arrow", "ArrowData", {-40, 90, 0}, 0}};
  int total = 0;
  for (const Kind& kind : kinds) total += static_cast<int>(TableIds(kind.table).size());
  Sheet sheet(total);
  int index = 0;
  for (const Kind& kind : kinds) {
    const std::vector<int> ids = TableIds(kind.table);
    ASSERT_FALSE(ids.empty()) << kind.table;
    for (const int id : ids) {
      const std::string name = fmt::format("thumbnail_{}_{:03}", kind.name, id);
      SCOPED_TRACE(name);
      Node* item = nullptr;
      if (std::string(kind.name) == "arrow") {
        Project::WeaponBase* weapon =
            Project::WeaponFactory::CreateWeapon(Project::WeaponId::ARROW_AND_BOW, id, nullptr, nullptr);
        item = weapon ? weapon->GetNode() : nullptr;
      } else {
        item = Platform::Templates::Instantiate(
            fmt::format("Ingame/{}/{}_{:03}", std::string(kind.name) == "hand" ? "Hands" : "Bracelet", kind.name, id));
      }
      ASSERT_NE(item, nullptr);
      // The hand in the first moment of its idle pose: a real window runs on the wall clock, and
      // the pictures must not change from one run to the next.
      std::vector<Platform::Animator*> animators;
      item->GetComponentsInChildren(animators);
      for (Platform::Animator* animator : animators) {
        animator->SetEnabled(false);
        animator->Tick(0.0f);
      }
      item->SetPosition({0, 0, 0});
      item->SetEulerAngles(kind.euler);
      _camera->GetNode()->SetEulerAngles({15, 0, kind.roll});
      _engine->RunFrame();
      const Picture pic = Render(item, name);
      ASSERT_TRUE(pic);
      ExpectFramed(pic, name);
      sheet.Put(pic, index++);
      Platform::DestroyImmediate(item);
    }
  }
  EXPECT_TRUE(sheet.Write((_dir.parent_path() / "item_thumbnails.png").string()));
}

}  // namespace
