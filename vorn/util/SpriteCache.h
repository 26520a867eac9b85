#pragma once
// Sprites of one atlas by name, each looked up once: the shop and result views ask for the same
// thumbnails every time they open. A name the atlas lacks is remembered as missing too.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAtlas.h"

namespace Vorn {

class SpriteCache {
 public:
  // A null atlas is an empty one: every name comes back missing.
  explicit SpriteCache(std::shared_ptr<const Platform::UI::SpriteAtlas> spriteAtlas);

  // Nothing when the atlas has no such sprite. The reference stays valid as long as the cache.
  const std::optional<Platform::UI::Sprite>& GetSprite(std::string_view spriteName);

  size_t CachedEntryCount() const { return _spriteDic.size(); }

 private:
  std::shared_ptr<const Platform::UI::SpriteAtlas> _spriteAtlas;
  std::map<std::string, std::optional<Platform::UI::Sprite>, std::less<>> _spriteDic;
};

}  // namespace Vorn
