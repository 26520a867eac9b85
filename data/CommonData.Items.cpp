#include "data/CommonData.h"

#include <algorithm>
#include <utility>

#include "data/IngameRule.h"
#include "data/PriceType.h"
#include "data/ShopItem.h"
#include "platform/random/Random.h"

// What the player owns, what the present box and the shop offer next.
namespace Project {
namespace {

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The present box walks a catalogue in table order and gives the first common item that the player
// does not own and that passes the kind's own rule about items turned down before.
template <class TRecord, class TPasses>
int FirstCommonNotOwned(const std::vector<TRecord>& rows, const std::vector<int>& owned, TPasses passes) {
  for (const TRecord& row : rows) {
    if (row.rare == static_cast<int>(Rarity::Common) && !Contains(owned, row.id) && passes(row.id)) {
      return row.id;
    }
  }
  return 0;
}

template <class TRecord>
void AppendItems(std::vector<CommonData::CatalogueItem>& items, ItemType itemType, const std::vector<TRecord>& rows,
                 Rarity rarity) {
  for (const TRecord& row : rows) {
    if (row.rare == static_cast<int>(rarity)) items.push_back({itemType, row.id});
  }
}

template <class TRecord>
std::vector<int> LockedCommonIds(const std::vector<TRecord>& rows, const std::vector<int>& owned) {
  std::vector<int> ids;
  for (const TRecord& row : rows) {
    if (row.rare == static_cast<int>(Rarity::Common) && !Contains(owned, row.id)) {
      ids.push_back(row.id);
    }
  }
  return ids;
}

template <class TRecord>
bool HasLockedCommon(const std::vector<TRecord>& rows, const std::vector<int>& owned) {
  for (const TRecord& row : rows) {
    if (row.rare == static_cast<int>(Rarity::Common) && !Contains(owned, row.id)) return true;
  }
  return false;
}

}  // namespace

// A declined hand is never offered again (only ids above it), while a declined bracelet or arrow
// comes back in the next box (only ids below it are passed over).
int CommonData::GetNextHandIdBySequencial() const {
  return FirstCommonNotOwned(HandDataLoader.DataList(), HandIds, [this](int id) { return id > LostPresentHandId; });
}

int CommonData::GetNextBraceletIdBySequencial() const {
  return FirstCommonNotOwned(BraceletDataLoader.DataList(), BraceletIds,
                             [this](int id) { return id >= LostPresentBraceletId; });
}

int CommonData::GetNextArrowIdBySequencial() const {
  return FirstCommonNotOwned(ArrowDataLoader.DataList(), ArrowIds, [this](int id) { return id >= LostPresentArrowId; });
}

std::vector<CommonData::CatalogueItem> CommonData::GetCatalogueItems(ItemType itemType, Rarity rarity) const {
  std::vector<CatalogueItem> items;
  const bool all = itemType == ItemType::Unused;
  if (all || itemType == ItemType::Hand) {
    AppendItems(items, ItemType::Hand, HandDataLoader.DataList(), rarity);
  }
  if (all || itemType == ItemType::Bracelet) {
    AppendItems(items, ItemType::Bracelet, BraceletDataLoader.DataList(), rarity);
  }
  if (all || itemType == ItemType::Arrow) {
    AppendItems(items, ItemType::Arrow, ArrowDataLoader.DataList(), rarity);
  }
  return items;
}

void CommonData::LoseReward(ItemType itemType, int itemId) {
  switch (itemType) {
    case ItemType::Hand: LostPresentHandId = std::max(LostPresentHandId, itemId); break;
    case ItemType::Bracelet: LostPresentBraceletId = std::max(LostPresentBraceletId, itemId); break;
    case ItemType::Arrow: LostPresentArrowId = std::max(LostPresentArrowId, itemId); break;
    default: break;
  }
}

int CommonData::GetRandomLockedItemId(ItemType itemType) const {
  std::vector<int> locked;
  switch (itemType) {
    case ItemType::Hand: locked = LockedCommonIds(HandDataLoader.DataList(), HandIds); break;
    case ItemType::Bracelet: locked = LockedCommonIds(BraceletDataLoader.DataList(), BraceletIds); break;
    case ItemType::Arrow: locked = LockedCommonIds(ArrowDataLoader.DataList(), ArrowIds); break;
    default: return 0;
  }
  if (locked.empty()) return 0;
  const int index = Platform::Random::Range(0, static_cast<int>(locked.size()));
  return locked[static_cast<size_t>(index)];
}

// A kind only counts while it still has a locked common item: the shop's own tabs hide the unlock
// button once everything is owned, and the home badge must not promise a purchase the shop then
// does not offer.
bool CommonData::IsUnlockRandomEnabled() const {
  const auto affordable = [this](ItemType itemType, int level) {
    return CoinNumber >= IngameRule::CalcShopUnlockRandomPrice(itemType, level);
  };
  if (affordable(ItemType::Hand, ShopUnlockRandomLevelHand) && HasLockedCommon(HandDataLoader.DataList(), HandIds)) {
    return true;
  }
  if (affordable(ItemType::Bracelet, ShopUnlockRandomLevelBracelet) &&
      HasLockedCommon(BraceletDataLoader.DataList(), BraceletIds)) {
    return true;
  }
  return affordable(ItemType::Arrow, ShopUnlockRandomLevelArrow) &&
         HasLockedCommon(ArrowDataLoader.DataList(), ArrowIds);
}

bool CommonData::IsBuyingRareItemEnabled() const {
  for (const ShopRareItemData& row : ShopRareItemDataLoader.DataList()) {
    if (row.cost_type != static_cast<int>(PriceType::Money)) continue;
    const std::vector<int>* owned = OwnedIds(static_cast<ItemType>(row.item_type));
    if (owned == nullptr || Contains(*owned, row.item_id)) continue;
    if (row.cost <= CoinNumber) return true;
  }
  return false;
}

const std::vector<int>* CommonData::OwnedIds(ItemType itemType) const {
  switch (itemType) {
    case ItemType::Hand: return &HandIds;
    case ItemType::Bracelet: return &BraceletIds;
    case ItemType::Arrow: return &ArrowIds;
    default: return nullptr;
  }
}

std::vector<int>* CommonData::OwnedItemIds(ItemType itemType) {
  return const_cast<std::vector<int>*>(std::as_const(*this).OwnedIds(itemType));
}

int* CommonData::SelectedItemId(ItemType itemType) {
  switch (itemType) {
    case ItemType::Hand: return &SelectedHandId;
    case ItemType::Bracelet: return &SelectedBraceletId;
    case ItemType::Arrow: return &SelectedArrowId;
    default: return nullptr;
  }
}

}  // namespace Project

namespace Project {

std::vector<ShopItem> CommonData::GetItemsByItemTypeAndRarity(ItemType itemType, Rarity rarity) const {
  std::vector<ShopItem> items;
  for (const CatalogueItem& item : GetCatalogueItems(itemType, rarity)) {
    items.emplace_back(item.Type, item.Id);
  }
  return items;
}

}  // namespace Project
