/*
 * Answers lookups from a map and asks the atlas only on a miss, storing the answer even when it is
 * empty.
 */
#include "vorn/util/SpriteCache.h"

namespace Vorn {

SpriteCache::SpriteCache(std::shared_ptr<const Platform::UI::SpriteAtlas> spriteAtlas)
    : _spriteAtlas(std::move(spriteAtlas)) {}

const std::optional<Platform::UI::Sprite>& SpriteCache::GetSprite(std::string_view spriteName) {
  if (auto it = _spriteDic.find(spriteName); it != _spriteDic.end()) return it->second;
  std::optional<Platform::UI::Sprite> sprite;
  if (_spriteAtlas) sprite = _spriteAtlas->GetSprite(spriteName);
  // Map elements stay put when others are inserted, so references handed out earlier remain valid.
  return _spriteDic.emplace(std::string(spriteName), std::move(sprite)).first->second;
}

}  // namespace Vorn
