/*
 * Checks how the row of HP cells shows a hit, given the HP left and the maximum. The tests call
 * Play on the view taken from the shipped HUD, then look at the active flags and the scale of the
 * cells while the lost one shrinks and after it is done.
 */
#include "meta/PlayerDamagedHpView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/HudFixture.h"

namespace {

using HudTest::FramesFor;
using HudTest::HudFixture;
using Project::PlayerDamagedHpCellView;

using PlayerDamagedHpViewTest = HudFixture;

// A cell below the HP left is Full, the one just lost is Fading, those after it are Empty, and
// those from the maximum on are Hidden. With 2 of 3 left, cells 0 and 1 are full, 2 fades, and 3
// and 4 are hidden.
enum Cell { Hidden, Full, Fading, Empty };

struct HpCase {
  int nextValue;
  int maxValue;
  std::vector<Cell> cells;  // the shipped view has five
};

const HpCase CASES[] = {
    {2, 3, {Full, Full, Fading, Hidden, Hidden}},
    {0, 5, {Fading, Empty, Empty, Empty, Empty}},
    {4, 9, {Full, Full, Full, Full, Fading}},  // more HP than cells: every cell shows
    {5, 5, {Full, Full, Full, Full, Full}},
};

TEST_F(PlayerDamagedHpViewTest, EachCellShowsWhatIsLeft) {
  Project::IngameView* view = BuildView();
  ASSERT_NE(view, nullptr);
  Project::PlayerDamagedHpView* hp = view->GetPlayerDamagedHpView();
  hp->GetNode()->SetActive(true);
  ASSERT_EQ(hp->CellViews().size(), 5u);
  for (const HpCase& c : CASES) {
    SCOPED_TRACE("next " + std::to_string(c.nextValue) + " of " + std::to_string(c.maxValue));
    hp->Play(c.nextValue, c.maxValue);
    RunFrames(1);
    for (size_t i = 0; i < 5; ++i) {
      SCOPED_TRACE("cell " + std::to_string(i));
      PlayerDamagedHpCellView* cell = hp->CellViews()[i].Get();
      Platform::Node* filled = cell->FilledImage()->GetNode();
      EXPECT_EQ(cell->GetNode()->ActiveSelf(), c.cells[i] != Hidden);
      if (c.cells[i] == Hidden) continue;
      EXPECT_EQ(filled->ActiveSelf(), c.cells[i] != Empty);
      if (c.cells[i] == Full) {
        EXPECT_FLOAT_EQ(filled->LocalScale().x, 1.0f);
      }
      if (c.cells[i] == Fading) {
        // After one frame the shrinking must have begun but not ended, hence strictly between the
        // two scales.
        EXPECT_LT(filled->LocalScale().x, 1.0f);
        EXPECT_GT(filled->LocalScale().x, PlayerDamagedHpCellView::FADED_SCALE);
      }
    }
    // All cases share one view, so the fade has to finish before the next Play.
    RunFrames(FramesFor(PlayerDamagedHpCellView::ANIM_DURATION) + 1);
  }
}

TEST_F(PlayerDamagedHpViewTest, TheLostCellShrinksAwayAndAFullOneStopsTheShrinking) {
  Project::IngameView* view = BuildView();
  ASSERT_NE(view, nullptr);
  Project::PlayerDamagedHpView* hp = view->GetPlayerDamagedHpView();
  hp->GetNode()->SetActive(true);
  hp->Play(1, 3);
  Platform::Node* filled = hp->CellViews()[1].Get()->FilledImage()->GetNode();
  RunFrames(FramesFor(PlayerDamagedHpCellView::ANIM_DURATION) + 1);
  EXPECT_FALSE(filled->ActiveSelf());
  hp->Play(1, 3);
  RunFrames(3);
  // The running fade must be dropped here, or it would still switch the filled image off when it
  // ended.
  hp->Play(3, 3);  // healed mid-fade: the cell is full again and stays so
  RunFrames(FramesFor(PlayerDamagedHpCellView::ANIM_DURATION) + 1);
  EXPECT_TRUE(filled->ActiveSelf());
  EXPECT_FLOAT_EQ(filled->LocalScale().x, 1.0f);
}

}  // namespace
