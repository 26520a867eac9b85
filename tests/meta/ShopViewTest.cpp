// The shipped shop panel on its own: page snapping and flicks on a tab's pages with the dots that
// follow, the pages rebuilt from their first page, and an open shop's frames allocating nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "meta/HudFixture.h"
#include "meta/PageSnapScrollRect.h"
#include "meta/ShopFlow.h"
#include "meta/ShopItemTabView.h"
#include "meta/ShopView.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/ui/PointerEventData.h"
#include "support/AllocationCount.h"
#include "support/TempAssets.h"

namespace {

using Project::ItemType;
using Project::ShopView;

class NoWorld final : public Project::IShopWorld {
 public:
  void WearHand(int, int) override {}
  void WearArrow(int) override {}
  void OpenRewardedAd(int, std::function<void()>, std::function<void()> onCancelled) override { onCancelled(); }
  void SetBannerShown(bool) override {}
};

class ShopViewTest : public HudTest::HudFixture {
 protected:
  Project::IngameView* OpenShop() {
    Platform::Node::Create("GameCamera")->AddComponent<Platform::Camera>()->SetMain(true);
    Project::IngameView* view = BuildView();
    if (!view) return nullptr;
    view->Initialize(1, 1, 3, false, *_data);
    view->SetHomeLayout(*_data, nullptr, nullptr, nullptr);
    _flow = std::make_unique<Project::ShopFlow>(*_data, Platform::Ref<Project::IngameView>(view), _world);
    _flow->Open();
    RunFrames(2);
    return view;
  }
  // A drag of the hands tab's pages that ends with the content at x and the pointer's last movement.
  static void EndDragAt(Project::PageSnapScrollRect* scroll, float x, float lastMovement) {
    Platform::UI::PointerEventData drag;
    drag.pressPosition = drag.position = {540.0f, 1000.0f};
    scroll->OnBeginDrag(drag);
    scroll->SetContentPosition({x, scroll->ContentPosition().y});
    drag.delta = {lastMovement, 0.0f};
    scroll->OnEndDrag(drag);
  }
  static std::vector<bool> Dots(const Project::ShopItemTabView* tab) {
    std::vector<bool> lit;
    for (int i = 0; i < tab->PageCount(); ++i) lit.push_back(tab->PageCircle(i)->IsOn());
    return lit;
  }

  NoWorld _world;
  std::unique_ptr<Project::ShopFlow> _flow;
};

TEST_F(ShopViewTest, ADragEndsOnTheNearestPageAndAFlickTurnsOneMore) {
  Project::IngameView* view = OpenShop();
  ASSERT_NE(view, nullptr);
  Project::ShopItemTabView* hands = view->GetShopView()->ItemTab(ShopView::TAB_ID_HAND);
  Project::PageSnapScrollRect* scroll = hands->ScrollRect();
  ASSERT_EQ(hands->PageCount(), 2) << "nine hands on pages of six";
  const float page = scroll->PageWidth();
  ASSERT_GT(page, 0.0f);
  EXPECT_EQ(Dots(hands), (std::vector<bool>{true, false}));

  struct Case {
    const char* name;
    int fromPage;
    float endX;  // in page widths
    float lastMovement;
    int toPage;
  };
  const Case cases[] = {
      {"a short drag snaps back", 0, -0.3f, 0.0f, 0},
      {"past half way goes on", 0, -0.6f, 0.0f, 1},
      {"a short flick turns the page", 0, -0.2f, -5.0f, 1},
      {"a flick under five units does not", 0, -0.2f, -4.9f, 0},
      {"a flick back", 1, -0.8f, 6.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scroll->SetViewPageIndex(c.fromPage);
    EndDragAt(scroll, c.endX * page, c.lastMovement);
    EXPECT_EQ(scroll->ViewPageIndex(), c.toPage);
    std::vector<bool> lit(2, false);
    lit[static_cast<size_t>(c.toPage)] = true;
    EXPECT_EQ(Dots(hands), lit) << "the dots follow at once";
    // The snap halves the distance each frame and lands once within 100 units.
    float distance = std::abs(scroll->ContentPosition().x + static_cast<float>(c.toPage) * page);
    int frames = 0;
    while (scroll->IsSnapping() && frames < 30) {
      RunFrames(1);
      const float now = std::abs(scroll->ContentPosition().x + static_cast<float>(c.toPage) * page);
      if (scroll->IsSnapping()) {
        EXPECT_NEAR(now, distance * 0.5f, 1.0f);
      }
      distance = now;
      ++frames;
    }
    EXPECT_FLOAT_EQ(scroll->ContentPosition().x, -static_cast<float>(c.toPage) * page);
  }
}

TEST_F(ShopViewTest, PagesAreCopiesOfTheFirstAndARefreshRebuildsThem) {
  Project::IngameView* view = OpenShop();
  ASSERT_NE(view, nullptr);
  Project::ShopItemTabView* hands = view->GetShopView()->ItemTab(ShopView::TAB_ID_HAND);
  ASSERT_EQ(hands->PageCount(), 2);
  const Project::ShopPageView* second = hands->PageView(1);
  ASSERT_NE(second, hands->PageView(0));
  ASSERT_EQ(second->ItemMaxNumber(), hands->PageView(0)->ItemMaxNumber());
  // The copy's thumbnails are its own, filled with the last hands and empty after them.
  EXPECT_NE(second->Thumbnail(0), hands->PageView(0)->Thumbnail(0));
  ASSERT_TRUE(second->Thumbnail(0)->Item().has_value());
  EXPECT_EQ(second->Thumbnail(0)->Item()->Id(), 7);
  EXPECT_FALSE(second->Thumbnail(5)->Item().has_value());
  EXPECT_TRUE(second->Thumbnail(5)->LockedImage()->GetNode()->ActiveInHierarchy());
  // A refresh on a worn hand of page two jumps there.
  _data->HandIds.push_back(8);
  _data->SelectedHandId = 8;
  view->RefreshShop(ItemType::Hand, 8, *_data, false);
  EXPECT_EQ(hands->PageCount(), 2);
  EXPECT_EQ(hands->ScrollRect()->ViewPageIndex(), 1);
  EXPECT_EQ(Dots(hands), (std::vector<bool>{false, true}));
  RunFrames(1);
  size_t pages = 0;
  const Platform::Node* content = hands->PageView(0)->GetNode()->Parent();
  for (size_t i = 0; i < content->ChildCount(); ++i) pages += content->GetChild(i)->ActiveInHierarchy() ? 1 : 0;
  EXPECT_EQ(pages, 2u) << "the old copies are gone";
}

TEST_F(ShopViewTest, ATabOfOnePageHidesItsDotsAndIgnoresPageChanges) {
  TestSupport::TempAssets assets;  // a catalogue of three common hands
  assets.Write("Common/Data/HandData/HandData", "id,rare,name\n1,0,Bare\n2,0,Glove\n3,0,Claw\n10,1,Rare\n", "csv");
  // Its only special offer is that rare hand (an offer of a hand the catalogue has not is refused).
  assets.Write("Common/Data/ShopRareItemData/ShopRareItemData", "id,item_type,item_id,cost_type,cost\n1,1,10,0,3000\n",
               "csv");
  Platform::Resources::ClearCache();
  _data = std::make_unique<Project::CommonData>();
  _data->LoadPlayData();
  Project::IngameView* view = OpenShop();
  ASSERT_NE(view, nullptr);
  Project::ShopItemTabView* hands = view->GetShopView()->ItemTab(ShopView::TAB_ID_HAND);
  ASSERT_EQ(hands->PageCount(), 1);
  EXPECT_FALSE(hands->PageCircleParent()->ActiveInHierarchy());
  EXPECT_FALSE(hands->PageView(0)->Thumbnail(3)->Item().has_value()) << "cells past the list stay empty";
  EndDragAt(hands->ScrollRect(), -0.8f * hands->ScrollRect()->PageWidth(), -20.0f);
  RunFrames(10);
  EXPECT_FALSE(hands->PageCircleParent()->ActiveInHierarchy());
  // The tab still unlocks from its short list.
  EXPECT_EQ(view->GetUnlockRandomPrice(ItemType::Hand), 100);
  Platform::Resources::ClearCache();
}

TEST_F(ShopViewTest, AnOpenShopsFramesAllocateNothing) {
  Project::IngameView* view = OpenShop();
  ASSERT_NE(view, nullptr);
  _flow->OnShopEvent(Project::ShopEvent::SelectTab, ShopView::TAB_ID_ARROW, 0);
  RunFrames(30);  // the preview turns, the buttons pulse, the layouts settle
  const long long before = TestSupport::AllocationCount();
  RunFrames(60);
  EXPECT_EQ(TestSupport::AllocationCount() - before, 0);
}

}  // namespace
