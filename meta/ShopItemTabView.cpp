/*
 * Fills one tab of the shop: pages of thumbnails, a dot for each page, and the button at the
 * bottom that unlocks a random item or offers bonus coins. The Initialize methods store the
 * callback, sprite cache and item kind, then run the same refresh that later changes use.
 * RefreshCommonTab works out items, price and badge from the play data and hands them to
 * RefreshItemTabView, which sets the button, rebuilds the pages if needed, fills them and picks
 * the page to show. _pageViews and _pageCircleViews run in parallel, with the template itself at
 * index 0.
 */
#include "meta/ShopItemTabView.h"

#include <fmt/format.h>
#include <algorithm>

#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/core/NodeClone.h"
#include "platform/core/World.h"
#include "platform/templates/FieldReader.h"
#include "vorn/util/ObjectExtensionMethods.h"

namespace Project {

namespace {

Platform::Node* NodeOf(const Platform::Component* c) { return c ? c->GetNode() : nullptr; }

// Null for a kind without an inventory; CreateShopItemData then leaves the Unlocked flag as the
// item came.
const std::vector<int>* OwnedIdsOf(const CommonData& data, ItemType itemType) {
  switch (itemType) {
    case ItemType::Hand: return &data.HandIds;
    case ItemType::Bracelet: return &data.BraceletIds;
    case ItemType::Arrow: return &data.ArrowIds;
    default: return nullptr;
  }
}

int SelectedIdOf(const CommonData& data, ItemType itemType) {
  switch (itemType) {
    case ItemType::Hand: return data.SelectedHandId;
    case ItemType::Bracelet: return data.SelectedBraceletId;
    case ItemType::Arrow: return data.SelectedArrowId;
    default: return 0;
  }
}

int UnlockLevelOf(const CommonData& data, ItemType itemType) {
  switch (itemType) {
    case ItemType::Hand: return data.ShopUnlockRandomLevelHand;
    case ItemType::Bracelet: return data.ShopUnlockRandomLevelBracelet;
    case ItemType::Arrow: return data.ShopUnlockRandomLevelArrow;
    default: return 0;
  }
}

// Drops the copies a refresh made, keeping the first (the template). Off at once, so a layout that
// runs before the end of the frame no longer counts them.
template <class T>
void DestroyCopies(std::vector<Platform::Ref<T>>& list) {
  for (size_t i = 1; i < list.size(); ++i) {
    if (Platform::Node* node = NodeOf(list[i].Get())) {
      node->SetActive(false);
      Platform::Destroy(node);
    }
  }
  // Shrinks only. Without the test, an empty list would grow to one empty ref.
  if (list.size() > 1) list.resize(1);
}

// Copies the whole node of the template and returns the component of the same type on the copy.
// Null when the template or parent is missing, so the page lists can hold empty refs and their
// users test each one.
template <class T>
T* CloneOf(const T* templateView, Platform::Node* parent) {
  if (!templateView || !parent) return nullptr;
  Platform::Node* copy = Platform::CloneNode(*templateView->GetNode(), parent);
  return copy ? copy->GetComponent<T>() : nullptr;
}

}  // namespace

void ShopItemTabView::ReadFields(Platform::FieldReader& fields) {
  ShopTabView::ReadFields(fields);
  fields.ReadRef("_scrollRect", _scrollRect);
  fields.ReadRef("_pageViewTemplate", _pageViewTemplate);
  fields.ReadRef("_pageCircleParent", _pageCircleParent);
  fields.ReadRef("_pageCircleViewTemplate", _pageCircleViewTemplate);
  fields.ReadRef("_badge", _badge);
  fields.ReadRef("_unlockRandomButton", _unlockRandomButton);
  fields.ReadRef("_unlockRandomButtonAnimation", _unlockRandomButtonAnimation);
  fields.ReadRef("_unlockRandomButtonBadge", _unlockRandomButtonBadge);
  fields.ReadRef("_unlockRandomButtonLocked", _unlockRandomButtonLocked);
  fields.ReadRef("_unlockRandomPriceTextMesh", _unlockRandomPriceTextMesh);
}

// Takes the items of one kind and rarity and marks each against the play data. With owned hands 1
// and 4 and hand 4 selected, hand 1 comes out unlocked, hand 4 unlocked and selected, and hand 2
// neither.
std::vector<ShopItem> ShopItemTabView::CreateShopItemData(const CommonData& commonData, ItemType itemType,
                                                          Rarity rarity) {
  std::vector<ShopItem> items = commonData.GetItemsByItemTypeAndRarity(itemType, rarity);
  for (ShopItem& item : items) {
    if (const std::vector<int>* owned = OwnedIdsOf(commonData, item.ItemType()))
      item.Unlocked = std::find(owned->begin(), owned->end(), item.Id()) != owned->end();
    item.Selected = item.Id() == SelectedIdOf(commonData, item.ItemType());
  }
  return items;
}

void ShopItemTabView::InitializeItemTabView(int tabId, Vorn::SpriteCache* ingameSpriteCache, ShopEventCallback callback,
                                            ItemType itemType, std::span<const ShopItem> items, bool showBadge,
                                            int unlockRandomPrice, int bonusCoinNumber, int coinNumber) {
  // The callback, sprite cache and kind must be in place before the refresh, which passes the
  // first two on to the pages.
  InitializeTab(tabId, std::move(callback));
  _ingameSpriteCache = ingameSpriteCache;
  _itemType = itemType;
  // False for keepCurrentPage: a freshly set up tab opens on the page that holds the selected
  // item.
  RefreshItemTabView(items, false, showBadge, unlockRandomPrice, bonusCoinNumber, coinNumber);
}

void ShopItemTabView::InitializeCommonTab(int tabId, const CommonData& commonData, Vorn::SpriteCache* ingameSpriteCache,
                                          ShopEventCallback callback, ItemType itemType) {
  InitializeTab(tabId, std::move(callback));
  _ingameSpriteCache = ingameSpriteCache;
  _itemType = itemType;
  RefreshCommonTab(commonData, false);
}

// A price of 0 stands for nothing left to unlock, and RefreshBottomButton hides the button for it.
// The bonus amount is passed as 0, so this path never shows the bonus coin button.
void ShopItemTabView::RefreshCommonTab(const CommonData& commonData, bool keepCurrentPage) {
  const std::vector<ShopItem> items = CreateShopItemData(commonData, _itemType, Rarity::Common);
  const int price = commonData.GetRandomLockedItemId(_itemType) != 0
                        ? IngameRule::CalcShopUnlockRandomPrice(_itemType, UnlockLevelOf(commonData, _itemType))
                        : 0;
  // The badge appears when an unlock is possible right now: at a price of 300 it is on with 300
  // coins and off with 299.
  const bool showBadge = price > 0 && commonData.CoinNumber >= price;
  RefreshItemTabView(items, keepCurrentPage, showBadge, price, 0, commonData.CoinNumber);
}

// The local copy keeps the callback alive while it runs, even if handling the event sets this tab
// up again. The item kind travels as p0.
void ShopItemTabView::RaiseEvent(ShopEvent shopEvent) {
  if (const ShopEventCallback callback = OnShopEventCallback()) callback(shopEvent, static_cast<int>(_itemType), 0);
}

// The button has three forms: bonus coins when that amount is above 0, hidden when there is no
// price, and otherwise a random unlock that is either open or locked. The bonus is tested first,
// so it wins over a price given with it.
void ShopItemTabView::RefreshBottomButton(int unlockRandomPrice, int bonusCoinNumber, int coinNumber) {
  Platform::UI::Button* button = _unlockRandomButton.Get();
  Platform::UI::UIAnimation* animation = _unlockRandomButtonAnimation.Get();
  Platform::UI::Text* priceText = _unlockRandomPriceTextMesh.Get();
  // Each refresh may add a listener, so the old ones go first. Otherwise one tap would raise the
  // event once for every refresh so far.
  if (button) button->RemoveAllListeners();
  if (bonusCoinNumber > 0) {
    _unlockRandomPrice = bonusCoinNumber;
    if (priceText) priceText->SetText(fmt::format("{}", bonusCoinNumber));
    Vorn::SetActiveSafe(NodeOf(button), true);
    if (button) button->AddListener([this] { RaiseEvent(ShopEvent::BonusCoin); });
    if (animation) animation->Play();
    Vorn::SetActiveSafe(NodeOf(_unlockRandomButtonLocked.Get()), false);
    return;
  }
  _unlockRandomPrice = unlockRandomPrice;
  if (unlockRandomPrice <= 0) {
    Vorn::SetActiveSafe(NodeOf(button), false);
    Vorn::SetActiveSafe(NodeOf(_unlockRandomButtonLocked.Get()), false);
    Vorn::SetActiveSafe(NodeOf(_unlockRandomButtonBadge.Get()), false);
    return;
  }
  if (priceText) priceText->SetText(fmt::format("{}", unlockRandomPrice));
  Vorn::SetActiveSafe(NodeOf(button), true);
  // Too few coins leave the button visible with its price but locked, still and without a
  // listener. With 250 coins and a price of 300 a tap raises nothing; with 300 the lock goes and
  // the badge and animation come on.
  const bool affordable = coinNumber >= unlockRandomPrice;
  if (animation) {
    if (affordable)
      animation->Play();
    else
      animation->Stop();
  }
  Vorn::SetActiveSafe(NodeOf(_unlockRandomButtonLocked.Get()), !affordable);
  Vorn::SetActiveSafe(NodeOf(_unlockRandomButtonBadge.Get()), affordable);
  if (affordable && button) button->AddListener([this] { RaiseEvent(ShopEvent::UnlockRandom); });
}

// Leaves both lists with pageCount entries, which the refresh relies on when it indexes them.
// pageCount must be at least 1, since the template always takes the first place.
void ShopItemTabView::RebuildPages(size_t pageCount) {
  // The same number of pages as last time (every refresh but the first): the copies are filled
  // afresh below, so making them again would only cost the opening of the panel.
  const auto alive = [](const auto& ref) { return ref.Get() != nullptr; };
  if (_pageViews.size() == pageCount && _pageCircleViews.size() == pageCount &&
      std::all_of(_pageViews.begin(), _pageViews.end(), alive) &&
      std::all_of(_pageCircleViews.begin(), _pageCircleViews.end(), alive))
    return;
  // The copies are destroyed before the lists are reset, because these refs are the tab's only
  // hold on them.
  DestroyCopies(_pageViews);
  DestroyCopies(_pageCircleViews);
  _pageViews.assign(1, _pageViewTemplate);
  _pageCircleViews.assign(1, _pageCircleViewTemplate);
  ShopPageView* pageTemplate = _pageViewTemplate.Get();
  PageCircleView* circleTemplate = _pageCircleViewTemplate.Get();
  Platform::Node* pageParent = pageTemplate ? pageTemplate->GetNode()->Parent() : nullptr;
  for (size_t i = 1; i < pageCount; ++i) {
    _pageViews.emplace_back(CloneOf(pageTemplate, pageParent));
    _pageCircleViews.emplace_back(CloneOf(circleTemplate, _pageCircleParent.Get()));
  }
}

// Refills the pages even when their number has not changed, so new locks, selection and coins
// reach the thumbnails.
void ShopItemTabView::RefreshItemTabView(std::span<const ShopItem> items, bool keepCurrentPage, bool showBadge,
                                         int unlockRandomPrice, int bonusCoinNumber, int coinNumber) {
  RefreshBottomButton(unlockRandomPrice, bonusCoinNumber, coinNumber);
  Vorn::SetActiveSafe(NodeOf(_badge.Get()), showBadge);
  PageSnapScrollRect* scroll = _scrollRect.Get();
  // -1 means not known yet: the loop below then looks for the page of the selected item. When the
  // page is to be kept, it is read here, before the pages are rebuilt.
  int targetPage = keepCurrentPage && scroll ? scroll->ViewPageIndex() : -1;

  const ShopPageView* pageTemplate = _pageViewTemplate.Get();
  const size_t perPage = pageTemplate ? static_cast<size_t>(std::max(1, pageTemplate->ItemMaxNumber())) : 1;
  // Rounds up, with one page as the least. 13 items at 6 a page give (13 + 5) / 6 = 3 pages; no
  // items still give one empty page.
  const size_t pageCount = std::max<size_t>(1, (items.size() + perPage - 1) / perPage);
  RebuildPages(pageCount);

  for (size_t i = 0; i < pageCount; ++i) {
    // Both limits keep the slice inside the list. For 13 items at 6 a page, the last page starts
    // at 12 and takes min(6, 1) = 1 item; an empty list gives an empty slice.
    const size_t first = std::min(items.size(), i * perPage);
    const std::span<const ShopItem> pageItems = items.subspan(first, std::min(perPage, items.size() - first));
    if (ShopPageView* page = _pageViews[i].Get())
      page->Initialize(pageItems, coinNumber, _ingameSpriteCache, OnShopEventCallback());
    const bool holdsSelected =
        std::any_of(pageItems.begin(), pageItems.end(), [](const ShopItem& item) { return item.Selected; });
    // Set before the dot of the same page, so one pass is enough. With the selected item on page
    // 1, page 0 compares 0 with -1 and stays off, then page 1 becomes the target and lights up.
    if (targetPage < 0 && holdsSelected) targetPage = static_cast<int>(i);
    if (PageCircleView* dot = _pageCircleViews[i].Get()) dot->SetState(static_cast<int>(i) == targetPage);
  }
  // A single page needs no dots and no page callback, so a callback left from an earlier, longer
  // list is removed.
  const bool paged = pageCount >= 2;
  Vorn::SetActiveSafe(_pageCircleParent.Get(), paged);
  if (scroll) {
    if (paged)
      scroll->SetPageChangedCallback([this](int viewPageIndex) { OnPageChanged(viewPageIndex); });
    else
      scroll->SetPageChangedCallback(nullptr);
    // With no page kept and no selected item on any page the target is still -1, and the first
    // page is shown.
    scroll->SetViewPageIndex(std::max(0, targetPage));
  }
}

// The index is clamped to the dots there are: with 3 dots, 3 lights the last one and -1 the first.
// The empty list returns early because the clamp would otherwise have an upper bound below its
// lower one.
void ShopItemTabView::OnPageChanged(int viewPageIndex) {
  if (_pageCircleViews.empty()) return;
  const int n = std::clamp(viewPageIndex, 0, static_cast<int>(_pageCircleViews.size()) - 1);
  for (size_t i = 0; i < _pageCircleViews.size(); ++i)
    if (PageCircleView* dot = _pageCircleViews[i].Get()) dot->SetState(static_cast<int>(i) == n);
}

// Goes to all pages, since the item chosen before and the new one may lie on different pages.
void ShopItemTabView::SelectItem(ItemType itemType, int itemId) {
  for (const auto& page : _pageViews)
    if (ShopPageView* view = page.Get()) view->SelectItem(itemType, itemId);
}

// Null for an index out of range as well as for an empty ref, so callers need one test for both.
ShopPageView* ShopItemTabView::PageView(int index) const {
  if (index < 0 || index >= PageCount()) return nullptr;
  return _pageViews[static_cast<size_t>(index)].Get();
}

PageCircleView* ShopItemTabView::PageCircle(int index) const {
  if (index < 0 || index >= static_cast<int>(_pageCircleViews.size())) return nullptr;
  return _pageCircleViews[static_cast<size_t>(index)].Get();
}

// Searches page by page and returns the first match. The kind is compared as well as the id, and
// slots without an item are passed over. pageIndex may be null, and it is written only when
// something is found, so the caller's value stands otherwise.
ShopThumbnail* ShopItemTabView::FindThumbnail(ItemType itemType, int itemId, int* pageIndex) const {
  for (int p = 0; p < PageCount(); ++p) {
    const ShopPageView* page = PageView(p);
    if (!page) continue;
    for (int k = 0; k < page->ItemMaxNumber(); ++k) {
      ShopThumbnail* thumbnail = page->Thumbnail(k);
      if (thumbnail && thumbnail->Item() && thumbnail->Item()->ItemType() == itemType &&
          thumbnail->Item()->Id() == itemId) {
        if (pageIndex) *pageIndex = p;
        return thumbnail;
      }
    }
  }
  return nullptr;
}

}  // namespace Project
