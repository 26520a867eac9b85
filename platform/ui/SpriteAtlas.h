#pragma once
// A sheet of sprites: one PNG and a JSON table naming the rectangles in it. Loaded by resource path
// ("Common/UI/Atlas/UIAtlas" is UIAtlas.png beside UIAtlas.json) and cached, so every image that names
// the same atlas shares one texture.
//
// Table: {"sprites": [{"name": "coin", "rect": [x, y, w, h], "pivot": [0.5, 0.5],
//                      "border": [left, bottom, right, top]}, ...]}
// with rect in pixels from the top-left corner of the PNG; pivot and border are optional.
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Sprite.h"

namespace Platform::UI {

class SpriteAtlas {
 public:
  // The atlas at resourcePath, loaded once. Never null: a missing or malformed atlas logs one warning
  // naming the path and comes back empty, so its images draw as plain colour.
  static std::shared_ptr<const SpriteAtlas> Load(std::string_view resourcePath);
  static void ClearCache();
  // Builds an atlas from pixels already in memory (the baker and tests). Entries that do not fit the
  // texture are skipped with a warning; error is set when the table itself is unusable.
  static std::shared_ptr<SpriteAtlas> FromTable(std::string name, std::shared_ptr<UITexture> texture,
                                                const nlohmann::json& table, std::string* error = nullptr);

  const std::string& Name() const { return _name; }
  bool IsValid() const { return _texture != nullptr; }
  const std::shared_ptr<const UITexture>& Texture() const { return _texture; }

  // Nothing when the atlas has no sprite of that name; deliberately silent, the caller decides
  // whether that deserves a warning.
  std::optional<Sprite> GetSprite(std::string_view name) const;
  size_t SpriteCount() const { return _sprites.size(); }
  std::vector<std::string> SpriteNames() const;

 private:
  std::string _name;
  std::shared_ptr<const UITexture> _texture;
  std::map<std::string, Sprite, std::less<>> _sprites;
};

// The atlas an image takes its sprite from when its template names no other.
inline constexpr std::string_view DEFAULT_UI_ATLAS = "Common/UI/Atlas/UIAtlas";

}  // namespace Platform::UI
