/*
 * Lays sprites out in rows on a page of fixed width and growing height, then writes the page and a
 * table of where each sprite landed. Duplicate names, a sprite that is too wide and a page that is
 * too tall are all refused before the first file is touched. After that the placements drive both
 * the pixel copy and the table entries, so the two agree. The PNG is written first, then the
 * optional preview, then the JSON, and a failure stops the ones that follow.
 */
#include "tools/atlas-baker/AtlasPacker.h"

#include <stb_image_write.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace AtlasBaker {
namespace {

// Points into the caller's vector, which must not be resized while placements are in use. x and y
// locate the sprite's own first pixel, not its padding.
struct Placement {
  const BakedSprite* sprite;
  int x, y;
};

// Smallest power of two that is at least v: 216 gives 256, 256 stays 256, and anything up to 1
// gives 1.
int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p *= 2;
  return p;
}

}  // namespace

bool AtlasPacker::Write(std::vector<BakedSprite>& sprites, const std::filesystem::path& stem, std::string* error,
                        const std::filesystem::path& preview) {
  std::set<std::string> names;
  for (const auto& s : sprites)
    if (!names.insert(s.name).second) {
      if (error) *error = "two sprites are named '" + s.name + "'";
      return false;
    }
  // Tallest first, then by name, so the same sprites always land in the same places.
  std::vector<const BakedSprite*> order;
  order.reserve(sprites.size());
  for (const auto& s : sprites) order.push_back(&s);
  // Names are unique by now, so no two sprites compare equal and the unstable sort still has just
  // one possible result.
  std::sort(order.begin(), order.end(), [](const BakedSprite* a, const BakedSprite* b) {
    if (a->image.Height() != b->image.Height()) return a->image.Height() > b->image.Height();
    return a->name < b->name;
  });

  std::vector<Placement> placed;
  int x = GAP, y = GAP, shelf = 0;
  for (const BakedSprite* s : order) {
    const int w = s->image.Width(), h = s->image.Height();
    // Both side gaps count, so the widest sprite that fits is 1024 - 8 = 1016 pixels.
    if (w + 2 * GAP > PAGE_WIDTH) {
      if (error) *error = "sprite '" + s->name + "' is wider than the page";
      return false;
    }
    // With three sprites 500 wide, the first goes at x = 4 and the second at 508, ending at 1008
    // plus the gap. The third would start at 1012, so it opens a new shelf at x = 4.
    if (x + w + GAP > PAGE_WIDTH) {
      x = GAP;
      y += shelf + GAP;
      shelf = 0;
    }
    placed.push_back({s, x, y});
    x += w + GAP;
    shelf = std::max(shelf, h);
  }
  // The open shelf has not been added to y yet. One shelf of height 208 needs 4 + 208 + 4 = 216
  // rows, rounded up to 256.
  const int height = NextPowerOfTwo(y + shelf + GAP);
  if (height > MAX_PAGE_HEIGHT) {
    if (error) *error = "the sprites need a page taller than " + std::to_string(MAX_PAGE_HEIGHT);
    return false;
  }

  std::vector<unsigned char> page(static_cast<size_t>(PAGE_WIDTH) * height * 4, 0);
  // Transparent white, like the sprites' own empty pixels.
  for (size_t i = 0; i < page.size(); i += 4) page[i] = page[i + 1] = page[i + 2] = 255;
  nlohmann::json list = nlohmann::json::array();
  for (const Placement& p : placed) {
    const BakedSprite& s = *p.sprite;
    const int w = s.image.Width(), h = s.image.Height();
    const std::vector<unsigned char> px = s.image.ToRgba8();
    // The sprite plus its edge repeated into half the gap.
    const int pad = GAP / 2;
    // Each sprite paints 2 pixels beyond its edges, so neighbours 4 apart meet in the middle of
    // the gap without overwriting each other.
    for (int dy = -pad; dy < h + pad; ++dy)
      for (int dx = -pad; dx < w + pad; ++dx) {
        const int sx = std::clamp(dx, 0, w - 1), sy = std::clamp(dy, 0, h - 1);
        const unsigned char* src = &px[(static_cast<size_t>(sy) * w + sx) * 4];
        unsigned char* dst = &page[(static_cast<size_t>(p.y + dy) * PAGE_WIDTH + p.x + dx) * 4];
        std::copy_n(src, 4, dst);
      }
    // The rectangle leaves the padding out. Pivot and border are written only when they differ
    // from the centre and zero, so a reader must assume those defaults.
    nlohmann::json e = {{"name", s.name}, {"rect", {p.x, p.y, w, h}}};
    if (s.pivot != glm::vec2(0.5f)) e["pivot"] = {s.pivot.x, s.pivot.y};
    if (s.border != glm::vec4(0.0f)) e["border"] = {s.border.x, s.border.y, s.border.z, s.border.w};
    list.push_back(std::move(e));
  }
  // Sorting by name keeps a sprite's line in place when a change of height moves it on the page.
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a["name"] < b["name"]; });

  // The error code is not examined; a folder that could not be made shows up as a failed PNG
  // write.
  std::error_code ec;
  std::filesystem::create_directories(stem.parent_path(), ec);
  const std::string png = stem.string() + ".png";
  if (!stbi_write_png(png.c_str(), PAGE_WIDTH, height, 4, page.data(), PAGE_WIDTH * 4)) {
    if (error) *error = "could not write " + png;
    return false;
  }
  if (!preview.empty()) {
    std::vector<unsigned char> view(page.size());
    for (size_t i = 0; i < page.size(); i += 4) {
      const size_t px = i / 4;
      // Squares of 16 pixels: pixel (20, 5) falls in column 1, row 0, an odd sum, and takes the
      // lighter blue.
      const bool checker = ((px % PAGE_WIDTH) / 16 + (px / PAGE_WIDTH) / 16) % 2 == 0;
      const float back[3] = {checker ? 0.32f : 0.36f, checker ? 0.5f : 0.55f, checker ? 0.72f : 0.78f};
      const float a = page[i + 3] / 255.0f;
      for (int k = 0; k < 3; ++k)
        view[i + k] = static_cast<unsigned char>(page[i + k] * a + back[k] * 255.0f * (1.0f - a));
      view[i + 3] = 255;
    }
    // Only the stem's folder is created above, so a preview elsewhere needs its folder to exist.
    if (!stbi_write_png(preview.string().c_str(), PAGE_WIDTH, height, 4, view.data(), PAGE_WIDTH * 4)) {
      if (error) *error = "could not write " + preview.string();
      return false;
    }
  }
  // One sprite per line: readable, and a change to one sprite is a one-line diff.
  std::ofstream json(stem.string() + ".json", std::ios::binary);
  json << "{\n  \"generator\": \"atlas-baker\",\n  \"size\": [" << PAGE_WIDTH << ", " << height
       << "],\n  \"sprites\": [\n";
  for (size_t i = 0; i < list.size(); ++i) json << "    " << list[i].dump() << (i + 1 < list.size() ? ",\n" : "\n");
  json << "  ]\n}\n";
  // One check is enough, since a stream that failed to open or write stays failed through the
  // later output.
  if (!json) {
    if (error) *error = "could not write " + stem.string() + ".json";
    return false;
  }
  return true;
}

}  // namespace AtlasBaker
