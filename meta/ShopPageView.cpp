/*
 * Spreads a run of items over a fixed set of cells, and later moves the worn frame among those
 * cells without refilling them.
 */
#include "meta/ShopPageView.h"

#include "platform/templates/FieldReader.h"

namespace Project {

void ShopPageView::ReadFields(Platform::FieldReader& fields) { fields.ReadRefList("_thumbnails", _thumbnails); }

void ShopPageView::Initialize(std::span<const ShopItem> items, int coinNumber, Vorn::SpriteCache* ingameSpriteCache,
                              const ShopEventCallback& callback) {
  // Walks the cells, not the items: with 9 cells and 4 items, cells 4 to 8 are cleared, and items
  // beyond the last cell would not appear.
  for (size_t k = 0; k < _thumbnails.size(); ++k) {
    ShopThumbnail* thumbnail = _thumbnails[k].Get();
    if (!thumbnail) continue;
    if (k < items.size()) {
      thumbnail->Initialize(&items[k], coinNumber, ingameSpriteCache, callback);
      // Must follow the cell's Initialize, because SetState reads the item stored there.
      thumbnail->SetState(items[k].Unlocked, items[k].Selected);
    } else {
      thumbnail->Initialize(nullptr, coinNumber, ingameSpriteCache, callback);
      thumbnail->SetState(false, false);
    }
  }
}

void ShopPageView::SelectItem(ItemType itemType, int itemId) {
  for (const auto& ref : _thumbnails) {
    ShopThumbnail* thumbnail = ref.Get();
    if (!thumbnail || !thumbnail->Item() || thumbnail->Item()->ItemType() != itemType) continue;
    const bool selected = thumbnail->Item()->Id() == itemId;
    // Passes the open state back unchanged, so only the frame moves. An id not on this page clears
    // the frame from that kind here.
    thumbnail->SetState(thumbnail->IsOpened(), selected);
  }
}

ShopThumbnail* ShopPageView::Thumbnail(int index) const {
  if (index < 0 || index >= ItemMaxNumber()) return nullptr;
  return _thumbnails[static_cast<size_t>(index)].Get();
}

}  // namespace Project
