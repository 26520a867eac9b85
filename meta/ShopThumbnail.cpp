/*
 * Shows one shop item in a cell and turns taps on it into shop events. Initialize stores a copy of
 * the item, picks the event for its kind and sets up the picture and the price or video label;
 * SetState then decides between picture and lock and shows the frame. A tap reads what both have
 * stored, so a cell needs the two calls in that order.
 */
#include "meta/ShopThumbnail.h"

#include <fmt/format.h>

#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"
#include "vorn/util/ObjectExtensionMethods.h"

namespace Project {

namespace {
// Lets an unassigned image or button through as a null node instead of dereferencing it.
Platform::Node* NodeOf(const Platform::Component* c) { return c ? c->GetNode() : nullptr; }
}  // namespace

void ShopThumbnail::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_notSelectedButton", _notSelectedButton);
  fields.ReadRef("_selectedButton", _selectedButton);
  fields.ReadRef("_disabledObj", _disabledObj);
  fields.ReadRef("_itemImage", _itemImage);
  fields.ReadRef("_lockedImage", _lockedImage);
  fields.ReadRef("_priceBgObj", _priceBgObj);
  fields.ReadRef("_priceText", _priceText);
  fields.ReadRef("_videoBgObj", _videoBgObj);
  fields.ReadRef("_videoNumText", _videoNumText);
}

void ShopThumbnail::Initialize(const ShopItem* item, int coinNumber, Vorn::SpriteCache* ingameSpriteCache,
                               ShopEventCallback callback) {
  _item.reset();
  // Copied, because the caller's list may be gone by the time the cell is tapped.
  if (item) _item.emplace(*item);
  _onShopEventCallback = std::move(callback);
  const ItemType itemType = item ? item->ItemType() : ItemType::Unused;
  switch (itemType) {
    case ItemType::Arrow: _shopEventType = ShopEvent::SelectArrow; break;
    case ItemType::Bracelet: _shopEventType = ShopEvent::SelectBracelet; break;
    default: _shopEventType = ShopEvent::SelectHand; break;
  }

  if (Platform::UI::Image* image = _itemImage.Get(); image && ingameSpriteCache) {
    const auto& sprite =
        ingameSpriteCache->GetSprite(IngameRule::GetItemThumbnailSpriteName(itemType, item ? item->Id() : 0));
    // When the item has no sprite of its own, the one named for the Unused kind with id 0 stands
    // in. Empty cells ask for that name from the start.
    image->SetSprite(
        sprite ? sprite : ingameSpriteCache->GetSprite(IngameRule::GetItemThumbnailSpriteName(ItemType::Unused, 0)));
  }
  if (Platform::UI::Button* button = _notSelectedButton.Get()) {
    button->RemoveAllListeners();
    button->AddListener([this] { OnClickNotSelected(); });
  }
  // The selected button gets no listener, so pressing it raises nothing from here.
  if (Platform::UI::Button* button = _selectedButton.Get()) button->RemoveAllListeners();

  const bool locked = item && !item->Unlocked;
  if (Platform::Node* priceBg = _priceBgObj.Get()) {
    const bool shown = locked && item->PriceType == PriceType::Money && item->Price > 0;
    Vorn::SetActiveSafe(priceBg, shown);
    if (shown && _priceText.Get()) _priceText->SetText(fmt::format("{}", item->Price));
    // Dims only a visible coin offer the player can't pay: at a price of 300 it is on with 299
    // coins and off with 300.
    Vorn::SetActiveSafe(_disabledObj.Get(), shown && coinNumber < item->Price);
  } else {
    Vorn::SetActiveSafe(_disabledObj.Get(), false);
  }
  if (Platform::Node* videoBg = _videoBgObj.Get()) {
    const bool shown = locked && item->PriceType == PriceType::Video && item->Price > 0;
    Vorn::SetActiveSafe(videoBg, shown);
    if (shown && _videoNumText.Get()) _videoNumText->SetText(fmt::format("{}/{}", item->ProgressForPrice, item->Price));
  }
}

void ShopThumbnail::SetState(bool isOpened, bool isSelected) {
  _isOpened = isOpened;
  _isSelected = isSelected;
  // AlwaysVisible keeps a locked item's picture up in place of the lock image, yet the cell still
  // counts as not opened for taps.
  const bool pictureShown = isOpened || (_item && _item->AlwaysVisible);
  Vorn::SetActiveSafe(NodeOf(_itemImage.Get()), pictureShown);
  Vorn::SetActiveSafe(NodeOf(_lockedImage.Get()), !pictureShown);
  Vorn::SetActiveSafe(NodeOf(_selectedButton.Get()), isSelected);
}

void ShopThumbnail::OnClickNotSelected() {
  // A copy: the event rebuilds the panel, which hands this cell a new callback while this one runs.
  const ShopEventCallback callback = _onShopEventCallback;
  if (!callback) return;
  if (_isOpened) {
    // Selection events carry the item id first, as the event itself tells the kind.
    callback(_shopEventType, _item ? _item->Id() : 0, 0);
    return;
  }
  // A locked item without a positive price has no offer, so the tap does nothing.
  if (!_item || _item->Price <= 0) return;
  const ShopEvent shopEvent = _item->PriceType == PriceType::Video ? ShopEvent::ClickVideo : ShopEvent::ClickBuy;
  // Here the kind comes first and the id second, unlike the selection events above.
  callback(shopEvent, static_cast<int>(_item->ItemType()), _item->Id());
}

}  // namespace Project
