/*
 * Turns a PNG and a JSON table into a shared, cached set of named sprites. Load looks in the cache
 * first; on a miss it reads the table and the picture, decodes and premultiplies the pixels, and
 * passes both to FromTable, which checks the entries one by one. Whatever comes out is cached,
 * empty results too, so a path that failed is not tried again until ClearCache. Each sprite holds
 * its own reference to the texture and can outlive both atlas and cache.
 */
#include "platform/ui/SpriteAtlas.h"

#include <stb_image.h>

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/device/Log.h"
#include "platform/resources/Resources.h"
#include "platform/templates/FieldReader.h"

namespace Platform::UI {
namespace {

// The key is the path exactly as the caller wrote it, so two spellings of one path load two
// atlases.
std::unordered_map<std::string, std::shared_ptr<const SpriteAtlas>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const SpriteAtlas>> cache;
  return cache;
}

// count finite numbers, each reported where it is wrong.
bool ReadNumbers(const FieldValue& v, float* out, size_t count, std::string_view shape) {
  // The comma reports the wrong shape first, then makes the returned value false.
  if (!v.IsArray() || v.Size() != count) return v.Expected(shape), false;
  for (size_t i = 0; i < count; ++i)
    if (!v.Item(i).Get(out[i])) return false;
  return true;
}

// Sprites are stored premultiplied, so that filtering at their soft edges never pulls in the colour of
// the transparent pixels around them.
void Premultiply(std::vector<uint8_t>& rgba) {
  // Adding 127 before dividing rounds to nearest: 200 at alpha 200 gives 40127 / 255 = 157, where
  // plain division gives 156. Alpha itself stays as it is. Running this twice on the same pixels
  // would darken them.
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    for (size_t k = 0; k < 3; ++k) rgba[i + k] = static_cast<uint8_t>((rgba[i + k] * a + 127) / 255);
  }
}

}  // namespace

// Never returns null. When the texture or the list is absent, the result is a new atlas with
// neither name nor texture, so IsValid is false and the caller finds the reason in error.
std::shared_ptr<SpriteAtlas> SpriteAtlas::FromTable(std::string name, std::shared_ptr<UITexture> texture,
                                                    const nlohmann::json& table, std::string* error) {
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->_name = std::move(name);
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return std::make_shared<SpriteAtlas>();
  };
  if (!texture) return fail("no texture");
  // Nothing here fails the atlas: every problem is a warning, and the rest of the atlas stays usable.
  ContentLog log(ContentLog::ResourceFile(atlas->_name));
  ContentLog ignoredTop(log, "ignored");
  const FieldValue root = FieldValue(table, log.Top()).ReportingTo(ignoredTop);
  FieldReader top(root, "a sprite atlas");
  const FieldValue list = top.Value("sprites");
  if (!root.IsObject() || !list || !list.IsArray()) return fail("the table has no \"sprites\" list");
  // Written by the atlas baker for people reading the file.
  top.Value("generator");
  top.Value("size");
  top.CheckAllRead();
  const float tw = static_cast<float>(texture->Width());
  const float th = static_cast<float>(texture->Height());
  for (size_t i = 0; i < list.Size(); ++i) {
    // A broken entry costs that sprite alone.
    ContentLog skip(log, "skipped");
    FieldValue e = list.Item(i, "sprite").ReportingTo(skip);
    const FieldValue nameValue = e.Key("name");
    if (!e.IsObject() || !nameValue || !nameValue.IsString()) {
      e.Complain("has no name");
      continue;
    }
    const std::string spriteName = nameValue.Json().get<std::string>();
    e = e.Named(fmt::format("sprite '{}'", spriteName));
    ContentLog ignored(log, "ignored");
    FieldReader fields(e.ReportingTo(ignored));
    // The name was taken through e above; asking for it again here lets CheckAllRead count it as
    // read.
    fields.Value("name");
    float rect[4];
    const FieldValue rectValue = fields.Value("rect");
    if (!rectValue) {
      e.Complain("has no \"rect\" [x, y, w, h]");
      continue;
    }
    if (!ReadNumbers(rectValue.ReportingTo(skip), rect, 4, "[x, y, w, h]")) continue;
    // Touching the edge is allowed: x 448 with width 64 fits a texture 512 wide, while width 65 is
    // skipped.
    if (rect[0] < 0 || rect[1] < 0 || rect[2] <= 0 || rect[3] <= 0 || rect[0] + rect[2] > tw ||
        rect[1] + rect[3] > th) {
      rectValue.ReportingTo(skip).Complain(
          fmt::format("lies outside the {}x{} texture", texture->Width(), texture->Height()));
      continue;
    }
    Sprite s;
    s.texture = texture;
    s.name = spriteName;
    s.size = {rect[2], rect[3]};
    // The rect counts rows from the top, so the bottom edge is y + h. In a 512x256 texture, [64,
    // 32, 128, 96] gives bottom-left (0.125, 0.5) and top-right (0.375, 0.125).
    s.uvBottomLeft = {rect[0] / tw, (rect[1] + rect[3]) / th};
    s.uvTopRight = {(rect[0] + rect[2]) / tw, rect[1] / th};
    float v[4];
    if (const FieldValue pivot = fields.Value("pivot")) {
      ContentLog centred(log, "centred instead");
      // The pivot is assigned only once both numbers have been read, so a bad one leaves the
      // default centre and the sprite is kept.
      if (ReadNumbers(pivot.ReportingTo(centred), v, 2, "[x, y]")) s.pivot = {v[0], v[1]};
    }
    if (const FieldValue border = fields.Value("border")) {
      if (ReadNumbers(border, v, 4, "four insets [left, bottom, right, top]")) {
        // Opposite insets may meet but not overlap: on a 40 pixel wide sprite, left 20 and right
        // 20 pass, 20 and 21 do not. A refused border costs only the nine-slice, not the sprite.
        if (v[0] >= 0 && v[1] >= 0 && v[2] >= 0 && v[3] >= 0 && v[0] + v[2] <= rect[2] && v[1] + v[3] <= rect[3])
          s.border = {v[0], v[1], v[2], v[3]};
        else
          border.Expected("four insets that fit the sprite");
      }
    }
    fields.CheckAllRead();
    if (!atlas->_sprites.emplace(spriteName, std::move(s)).second)
      e.Warn("has a name used twice; the first one is kept");
  }
  // Moved only after the loop, because each sprite copies the pointer; this is also what makes the
  // atlas valid, even with no sprites in it.
  atlas->_texture = std::move(texture);
  return atlas;
}

std::shared_ptr<const SpriteAtlas> SpriteAtlas::Load(std::string_view resourcePath) {
  auto& cache = Cache();
  const std::string key(resourcePath);
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  std::shared_ptr<const SpriteAtlas> result;
  auto empty = [&](const std::string& why) {
    Log::Warningf("Sprite atlas '{}' could not be loaded: {}.", key, why);
    auto a = std::make_shared<SpriteAtlas>();
    a->_name = key;
    return a;
  };
  std::string jsonError;
  const auto table = Resources::LoadJson(resourcePath, &jsonError);
  // The picture is looked for only when the table was read, so a path with neither reports the
  // table's error.
  const auto png = table ? Resources::LoadBytes(resourcePath, "png") : std::nullopt;
  if (!table) {
    result = empty(jsonError.empty() ? "no table" : jsonError);
  } else if (!png) {
    result = empty(fmt::format("no picture {}.png", key));
  } else {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which the copy below relies on for its
    // length.
    stbi_uc* pixels = stbi_load_from_memory(png->data(), static_cast<int>(png->size()), &w, &h, &channels, 4);
    if (!pixels) {
      result = empty(fmt::format("{}.png is not a readable PNG ({})", key, stbi_failure_reason()));
    } else {
      auto texture = std::make_shared<UITexture>(w, h, TextureFormat::Rgba8);
      // Widening w first keeps the whole product in size_t instead of int. The decoder's buffer is
      // freed right after, since the texture has its own copy.
      std::copy_n(pixels, static_cast<size_t>(w) * h * 4, texture->Pixels().begin());
      stbi_image_free(pixels);
      Premultiply(texture->Pixels());
      std::string error;
      std::shared_ptr<SpriteAtlas> atlas;
      ContentLog guard(ContentLog::ResourceFile(key));
      guard.Guard([&] { atlas = FromTable(key, std::move(texture), *table, &error); });
      // Still null only when the guarded call ended before FromTable could return; the guard's
      // first error then becomes the reason.
      if (!atlas) {
        atlas = std::make_shared<SpriteAtlas>();
        error = guard.FirstError();
      }
      // An invalid atlas is swapped for one that carries the path as its name, and the warning is
      // logged here.
      result = atlas->IsValid() ? std::shared_ptr<const SpriteAtlas>(atlas) : empty(error);
    }
  }
  cache.emplace(key, result);
  return result;
}

// Atlases still held elsewhere stay alive; the next Load of the same path reads the files again
// and makes a separate texture.
void SpriteAtlas::ClearCache() { Cache().clear(); }

// Returns a copy, which stays usable after the atlas is gone.
std::optional<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  if (auto it = _sprites.find(name); it != _sprites.end()) return it->second;
  return std::nullopt;
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
  std::vector<std::string> names;
  names.reserve(_sprites.size());
  for (const auto& [n, s] : _sprites) names.push_back(n);
  return names;
}

}  // namespace Platform::UI
