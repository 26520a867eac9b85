#include "data/IngameRule.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/resources/Resources.h"

namespace Project {
namespace {
constexpr int64_t SHOP_UNLOCK_PRICE_STEP = 200;
constexpr int64_t SHOP_UNLOCK_PRICE_MAX = 1000;
constexpr int64_t SHOP_UNLOCK_HAND_DISCOUNT = 100;  // hands are a notch cheaper at every level

int32_t ClampToInt32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
}  // namespace

bool IngameRule::IsHeadShot(const Platform::Collider* collider) {
  const Platform::Node* node = collider ? collider->GetNode() : nullptr;
  return node && node->Name() == "Head";
}

std::string IngameRule::GetItemThumbnailSpriteName(ItemType itemType, int32_t itemId) {
  switch (itemType) {
    case ItemType::Arrow: return Platform::Resources::FormatPath("thumbnail_arrow_{0:D3}", itemId);
    case ItemType::Bracelet: return Platform::Resources::FormatPath("thumbnail_bracelet_{0:D3}", itemId);
    case ItemType::Hand: return Platform::Resources::FormatPath("thumbnail_hand_{0:D3}", itemId);
    case ItemType::Unused: break;
  }
  return Platform::Resources::FormatPath("thumbnail_hand_{0:D3}", 0);
}

int32_t IngameRule::CalcShopUnlockRandomPrice(ItemType itemType, int32_t shopUnlockLevel) {
  // 64-bit so a damaged save with an absurd level cannot overflow; a level below 1 (also only from a
  // damaged save) would give a negative price, which would pay the player for an unlock.
  const int64_t base = SHOP_UNLOCK_PRICE_STEP * shopUnlockLevel;
  int64_t price = 0;
  switch (itemType) {
    case ItemType::Bracelet:
    case ItemType::Arrow: price = std::min(base, SHOP_UNLOCK_PRICE_MAX); break;
    case ItemType::Hand:
      price = std::min(base - SHOP_UNLOCK_HAND_DISCOUNT, SHOP_UNLOCK_PRICE_MAX - SHOP_UNLOCK_HAND_DISCOUNT);
      break;
    case ItemType::Unused: break;
  }
  return ClampToInt32(std::max<int64_t>(price, 0));
}

int32_t IngameRule::CalcResultBonusCoinDiff(int32_t sectionCoin, int32_t stageCoin, int32_t bonusCoef) {
  const int64_t target = static_cast<int64_t>(stageCoin) * bonusCoef;
  const int64_t alreadyCredited = std::max<int64_t>(static_cast<int64_t>(stageCoin) - sectionCoin, 0);
  return ClampToInt32(std::max<int64_t>(target - alreadyCredited, 0));
}

}  // namespace Project
