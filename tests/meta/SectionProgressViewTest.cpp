/*
 * Checks the section bar of the shipped HUD, taken from the view that the fixture builds.
 * Initialize makes the cells from the section numbers and from the present box values held in the
 * play data at that moment, so the tests set those values first. RefreshProgress then moves only
 * the highlights and leaves the boxes alone. A new Initialize replaces the earlier cells, which
 * lets one bar serve several cases in a row.
 */
#include "meta/SectionProgressView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/HudFixture.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using HudTest::HudFixture;
using Project::SectionProgressView;

using SectionProgressViewTest = HudFixture;

// A box appears where the count, rising by one per section from currSectionId, meets the level's
// need. With two points saved at level 0, section 1 makes three and opens a box; the count
// restarts, and sections 2, 3 and 4 make the next three. Both vectors need sectionNumber entries,
// since the loop indexes them by section.
struct ProgressCase {
  const char* name;
  int currSectionId;
  int sectionNumber;
  // The boss is the last of sectionNumber sections, not one added to them.
  bool existsBoss;
  int presentPoint;
  // Picks the need from the list below, counted from 0: level 3 needs four points, so one saved
  // point and three sections reach it.
  int presentLevel;
  std::vector<bool> boxes;       // per section, the boss cell last
  std::vector<bool> highlights;  // per section
};

// The shipped present box needs 3, 3, 3, then 4 points per level.
const ProgressCase CASES[] = {
    {"fresh five sections: the third opens a box", 1, 5, true, 0, 0, {0, 0, 1, 0, 0}, {1, 0, 0, 0, 0}},
    {"from the third section the count starts there", 3, 5, false, 0, 0, {0, 0, 0, 0, 1}, {1, 1, 1, 0, 0}},
    {"two points saved: the first and the fourth", 1, 5, false, 2, 0, {1, 0, 0, 1, 0}, {1, 0, 0, 0, 0}},
    {"the boss cell carries its own box", 1, 3, true, 1, 3, {0, 0, 1}, {1, 0, 0}},
};

TEST_F(SectionProgressViewTest, CellsBoxesAndHighlightsPerSection) {
  Project::IngameView* view = BuildView();
  ASSERT_NE(view, nullptr);
  SectionProgressView* bar = view->GetSectionProgressView();
  for (const ProgressCase& c : CASES) {
    SCOPED_TRACE(c.name);
    _data->PresentBoxPoint = c.presentPoint;
    _data->PresentBoxLevel = c.presentLevel;
    bar->Initialize(c.currSectionId, c.sectionNumber, c.existsBoss, *_data);
    const auto& cells = bar->TriangleViewInstances();
    // The boss has a view of its own, so five sections with a boss give four triangle cells.
    ASSERT_EQ(static_cast<int>(cells.size()), c.sectionNumber - (c.existsBoss ? 1 : 0));
    ASSERT_EQ(bar->BossViewInstance() != nullptr, c.existsBoss);
    for (int i = 0; i < c.sectionNumber; ++i) {
      SCOPED_TRACE("section " + std::to_string(i + 1));
      // The triangle cells end before the boss section, so this must be settled before cells[i] is
      // read: with five sections and a boss, i = 4 lies past the end.
      const bool isBoss = c.existsBoss && i == c.sectionNumber - 1;
      Platform::Node* box = isBoss ? bar->BossViewInstance()->TreasureBoxObj() : cells[i].Get()->TreasureBoxObj();
      Platform::Node* lit = isBoss ? bar->BossViewInstance()->HighlightObj() : cells[i].Get()->HighlightObj();
      EXPECT_EQ(box->ActiveSelf(), c.boxes[i]);
      EXPECT_EQ(lit->ActiveSelf(), c.highlights[i]);
      if (!isBoss) {
        EXPECT_EQ(cells[i].Get()->SectionIdText()->GetText(), std::to_string(i + 1));
      }
    }
  }
  // The last case has three sections, two triangle cells and the boss cell, which makes the three
  // children expected once a frame has passed.
  RunFrames(1);
  // Each set-up replaced the last: only the last case's cells are left under the bar.
  EXPECT_EQ(bar->GetNode()->ChildCount(), 3u);
}

TEST_F(SectionProgressViewTest, NoSectionsNoCellsAndRefreshMovesTheLight) {
  Project::IngameView* view = BuildView();
  ASSERT_NE(view, nullptr);
  SectionProgressView* bar = view->GetSectionProgressView();
  // The boss flag is set on purpose: with zero sections there is no last one for the boss to take,
  // so no boss cell may appear either.
  bar->Initialize(1, 0, true, *_data);
  EXPECT_TRUE(bar->TriangleViewInstances().empty());
  EXPECT_EQ(bar->BossViewInstance(), nullptr);
  bar->RefreshProgress(3);  // nothing to light, nothing to break

  bar->Initialize(1, 4, true, *_data);
  const bool boxBefore = bar->TriangleViewInstances()[2].Get()->TreasureBoxObj()->ActiveSelf();
  // Section 4 is the last, and highlights run from the first section up to the current one, so
  // this must light the three triangles and the boss cell.
  bar->RefreshProgress(4);
  for (const auto& cell : bar->TriangleViewInstances()) EXPECT_TRUE(cell.Get()->HighlightObj()->ActiveSelf());
  EXPECT_TRUE(bar->BossViewInstance()->HighlightObj()->ActiveSelf());
  EXPECT_EQ(bar->TriangleViewInstances()[2].Get()->TreasureBoxObj()->ActiveSelf(), boxBefore)
      << "boxes are settled when the bar is made";
}

}  // namespace

namespace {

// The bar's plate lies behind its dots, as wide as they are with a margin, so nothing of the stage
// shows between them; without cells there is no plate at all.
TEST_F(SectionProgressViewTest, ThePlateSpansTheCellsAndGoesWithThem) {
  Project::IngameView* view = BuildView();
  ASSERT_NE(view, nullptr);
  SectionProgressView* bar = view->GetSectionProgressView();
  // Both components sit on the bar's own node, not on a cell, so the pointers stay good while
  // Initialize replaces the cells.
  const auto* rect = bar->GetNode()->GetComponent<Platform::UI::RectTransform>();
  const auto* grid = bar->GetNode()->GetComponent<Platform::UI::GridLayoutGroup>();
  ASSERT_NE(bar->GetNode()->GetComponent<Platform::UI::Image>(), nullptr) << "the bar draws its plate";
  ASSERT_TRUE(rect && grid);
  for (int sections : {3, 6}) {
    bar->Initialize(1, sections, true, *_data);
    RunFrames(1);
    const float first = bar->TriangleViewInstances()
                            .front()
                            .Get()
                            ->GetNode()
                            ->GetComponent<Platform::UI::RectTransform>()
                            ->AnchoredPosition()
                            .x;
    // Taken from the section count because the boss cell fills a grid place too, though
    // TriangleViewInstances leaves it out.
    const float cells = static_cast<float>(sections);
    // Three sections give three cell widths, two gaps and a margin at either end.
    EXPECT_FLOAT_EQ(rect->SizeDelta().x, cells * grid->CellSize().x + (cells - 1) * grid->Spacing().x +
                                             2.0f * SectionProgressView::PLATE_MARGIN);
    // The position is the middle of the first cell, so half a cell further left is its edge. The
    // plate's own edge lies half its width left of the centre.
    EXPECT_GT(first - grid->CellSize().x * 0.5f, -rect->SizeDelta().x * 0.5f) << "the first dot lies on the plate";
  }
  bar->Initialize(1, 0, false, *_data);
  // No cells is a case of its own: the sum above would give two margins less one gap, not zero. No
  // frame runs in between, so Initialize itself must set the width.
  EXPECT_EQ(rect->SizeDelta().x, 0.0f);
}

}  // namespace
