/*
 * Picks one shop errand per in-game scene and works out, frame by frame, where the finger should
 * go to carry it out. See draws the errand on the first call for a scene, then watches the
 * purchase serial to learn that something was bought and fills a ShopObservation with button
 * positions. NextShopTap turns that observation into one tap target and keeps no state. Once the
 * errand is done or given up, See goes on answering until the panel is closed, so the close button
 * still gets its tap.
 */
#include "tools/autoplay/ShopErrand.h"

#include <fmt/format.h>

#include <algorithm>

#include <vector>

#include "battle/IngameScene.h"
#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "frame/SceneManager.h"
#include "meta/IngameView.h"
#include "meta/ShopFlow.h"
#include "meta/ShopItemTabView.h"
#include "meta/ShopView.h"
#include "platform/core/Node.h"
#include "platform/ui/RectTransform.h"

namespace Autoplay {
namespace {

using Project::ItemType;

// A null component, a missing rectangle or an inactive node all give a point that is not shown, so
// callers can pass what a getter returned without checking it.
ShopPoint PointOf(const Platform::Component* c) {
  ShopPoint out;
  const Platform::Node* node = c ? c->GetNode() : nullptr;
  const auto* rect = node ? node->GetComponent<Platform::UI::RectTransform>() : nullptr;
  if (!rect || !node->ActiveInHierarchy()) return out;
  out.shown = true;
  out.point = rect->ScreenRect().Center();
  return out;
}

int TabOf(ItemType itemType) {
  switch (itemType) {
    case ItemType::Bracelet: return Project::ShopView::TAB_ID_BRACELET;
    case ItemType::Arrow: return Project::ShopView::TAB_ID_ARROW;
    default: return Project::ShopView::TAB_ID_HAND;
  }
}

// Unlike TabOf, which falls back to the hand tab, anything unlisted takes the arrow level here;
// Decide passes only the three listed types.
int LevelOf(const Project::CommonData& data, ItemType itemType) {
  switch (itemType) {
    case ItemType::Hand: return data.ShopUnlockRandomLevelHand;
    case ItemType::Bracelet: return data.ShopUnlockRandomLevelBracelet;
    default: return data.ShopUnlockRandomLevelArrow;
  }
}

const char* KindName(ItemType itemType) {
  switch (itemType) {
    case ItemType::Hand: return "hand";
    case ItemType::Bracelet: return "bracelet";
    case ItemType::Arrow: return "arrow";
    default: return "item";
  }
}

// The thumbnail of the item on the page in view, else nothing (the bot taps, it does not swipe).
ShopPoint VisibleThumbnail(const Project::ShopItemTabView* tab, ItemType itemType, int itemId) {
  int page = -1;
  const Project::ShopThumbnail* thumbnail = tab ? tab->FindThumbnail(itemType, itemId, &page) : nullptr;
  // A page still snapping is refused as well, because the thumbnail's position would be stale by
  // the time the finger lands.
  if (!thumbnail || !tab->ScrollRect() || page != tab->ScrollRect()->ViewPageIndex() || tab->ScrollRect()->IsSnapping())
    return {};
  return PointOf(thumbnail->NotSelectedButton());
}

}  // namespace

// The order matters: wearing comes before closing, since the thumbnail can only be tapped while
// the panel is open, and the errand's tab must be current before its button counts. A result that
// is not shown means no tap this frame.
ShopPoint NextShopTap(const ShopObservation& o) {
  if (!o.open) return o.done ? ShopPoint{} : o.entrance;
  if (o.done) return o.wear.shown ? o.wear : o.close;
  if (o.currentTab != o.errand.tab) return o.tab;
  return o.action;
}

// The top 24 bits give a value from 0 up to but not including 1, so a chance of 0 never succeeds
// and a chance of 1 always does.
bool ShopErrands::Chance(float chance) {
  return static_cast<float>(_random.NextU32() >> 8) * (1.0f / 16777216.0f) < chance;
}

ShopErrand ShopErrands::Decide(const Project::CommonData& data) {
  // The same draws on every visit, whatever is decided: later visits do not shift with earlier ones.
  const uint32_t start = _random.NextU32() % 3;
  const bool video = Chance(_videoChance);
  const uint32_t pick = _random.NextU32();
  ShopErrand errand;
  if (!_shops) return errand;
  const ItemType kinds[] = {ItemType::Hand, ItemType::Bracelet, ItemType::Arrow};
  for (uint32_t i = 0; i < 3; ++i) {
    // The random start keeps one kind from always being served first: with start 2 the order is
    // arrow, hand, bracelet.
    const ItemType itemType = kinds[(start + i) % 3];
    const int price = Project::IngameRule::CalcShopUnlockRandomPrice(itemType, LevelOf(data, itemType));
    if (data.GetRandomLockedItemId(itemType) != 0 && data.CoinNumber >= price) {
      errand.kind = ShopErrandKind::Unlock;
      errand.itemType = itemType;
      errand.tab = TabOf(itemType);
      return errand;
    }
  }
  if (!video) return errand;
  // A rare item priced in videos, not owned yet; the bonus coins when there is none.
  std::vector<const Project::ShopRareItemData*> offers;
  for (const Project::ShopRareItemData& row : data.ShopRareItemDataLoader.DataList()) {
    if (row.cost_type != static_cast<int>(Project::PriceType::Video)) continue;
    // The row's item type picks the owned list: 1 for hands, 2 for bracelets, anything else for
    // arrows.
    const auto* owned = row.item_type == 1 ? &data.HandIds : row.item_type == 2 ? &data.BraceletIds : &data.ArrowIds;
    if (std::find(owned->begin(), owned->end(), row.item_id) == owned->end()) offers.push_back(&row);
  }
  errand.tab = Project::ShopView::TAB_ID_RARE;
  if (offers.empty()) {
    errand.kind = ShopErrandKind::Bonus;
    return errand;
  }
  // The empty list has returned above, so the modulo never divides by zero; a pick of 7 among 3
  // offers takes index 1.
  const Project::ShopRareItemData* offer = offers[pick % offers.size()];
  errand.kind = ShopErrandKind::Video;
  errand.itemType = static_cast<ItemType>(offer->item_type);
  errand.itemId = offer->item_id;
  return errand;
}

bool ShopErrands::See(const Project::IngameScene& scene, double time, ShopObservation& out) {
  out = {};
  const Project::SceneManager* manager = Project::SceneManager::Instance();
  const Project::IngameView* view = scene.GetIngameView();
  if (!manager || !manager->CommonData || !view || !view->GetShopView()) return false;
  const Project::CommonData& data = *manager->CommonData;
  // The reference serves to recognise the scene. This runs before the home screen check, so the
  // errand and its time limit start at the first call that finds the play data and the shop view.
  if (_scene.Get() != &scene) {
    // A new stage attempt: one errand for its home screen.
    _scene = const_cast<Project::IngameScene*>(&scene);
    _errand = Decide(data);
    _since = time;
    _done = _errand.kind == ShopErrandKind::None;
    const Project::ShopFlow* shop = scene.GetShop();
    // Remembering the serial now keeps an earlier purchase from counting as this errand's.
    _purchaseSerial = shop ? shop->LastPurchase().serial : 0;
  }
  out.open = view->IsShopOpen();
  if (scene.GetState() != Project::IngameScene::State::Home || !scene.IsLoadFinished()) return false;
  if (_done && !out.open) return false;

  const Project::ShopFlow* shop = scene.GetShop();
  if (shop && shop->LastPurchase().serial != _purchaseSerial) {
    const Project::ShopFlow::Purchase& bought = shop->LastPurchase();
    _purchaseSerial = bought.serial;
    if (_sink) {
      if (bought.bonusCoins)
        _sink(fmt::format("shop: bonus coins for a video, coins {}", data.CoinNumber));
      else
        _sink(fmt::format("shop: {} {} for {} {}, coins {}", KindName(bought.itemType), bought.itemId, bought.price,
                          bought.priceType == Project::PriceType::Video ? "videos" : "coins", data.CoinNumber));
    }
    // An unlock's item is unknown until it is bought; the wearing step below needs this id, and
    // skips an unlock given up with the id still 0.
    if (_errand.kind == ShopErrandKind::Unlock) _errand.itemId = bought.itemId;
    // A video item takes several videos: the errand is done once the item is owned.
    if (_errand.kind != ShopErrandKind::Video || bought.itemId == _errand.itemId) _done = true;
  }
  if (!_done && time - _since > GIVE_UP_SECONDS) _done = true;

  out.active = true;
  out.done = _done;
  out.errand = _errand;
  const Project::ShopView* shopView = view->GetShopView();
  out.entrance = PointOf(view->ShopEntranceButton());
  out.close = PointOf(shopView->CloseButton());
  const Project::ShopItemTabView* tab = shopView->ItemTab(_errand.tab);
  // With no current tab this stays -1, which matches no tab index.
  for (int i = 0; i < Project::ShopView::TAB_NUMBER; ++i)
    if (shopView->CurrentTab() && shopView->CurrentTab() == shopView->ItemTab(i)) out.currentTab = i;
  if (tab) out.tab = PointOf(tab->TabButton());
  switch (_errand.kind) {
    case ShopErrandKind::Unlock:
    case ShopErrandKind::Bonus:
      // While the locked look of the button is active there is no action, and on the errand's own
      // tab that ends the errand below.
      if (tab && tab->UnlockRandomButton() &&
          !(tab->UnlockRandomButtonLocked() && tab->UnlockRandomButtonLocked()->GetNode()->ActiveInHierarchy()))
        out.action = PointOf(tab->UnlockRandomButton());
      break;
    case ShopErrandKind::Video: out.action = VisibleThumbnail(tab, _errand.itemType, _errand.itemId); break;
    case ShopErrandKind::None: break;
  }
  // The unlocked item is worn at once; should another be worn, the bot picks the new one.
  if (_done && _errand.kind == ShopErrandKind::Unlock && _errand.itemId != 0) {
    const int worn = _errand.itemType == ItemType::Hand       ? data.SelectedHandId
                     : _errand.itemType == ItemType::Bracelet ? data.SelectedBraceletId
                                                              : data.SelectedArrowId;
    if (worn != _errand.itemId) out.wear = VisibleThumbnail(tab, _errand.itemType, _errand.itemId);
  }
  // Nothing the finger can do (the video item is off the page in view): give up, close.
  if (!_done && out.open && out.currentTab == _errand.tab && !out.action.shown && tab &&
      !(tab->ScrollRect() && tab->ScrollRect()->IsSnapping()))
    out.done = _done = true;
  return true;
}

}  // namespace Autoplay
