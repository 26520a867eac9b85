// Grid layout: cells in child order from the chosen corner, the block aligned inside the padding,
// inactive children skipped, and the rectangle grown to hold every cell when asked.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Node.h"
#include "platform/ui/GridLayoutGroup.h"
#include "support/UiFixture.h"

namespace {
using namespace Platform::UI;

class GridLayoutTest : public UiTest::UiFixture {
 protected:
  GridLayoutTest() {
    // 500 x 400 with its pivot at the centre of the canvas: its top-left corner is (-250, 200).
    _panel = AddRect("Panel", _canvasNode, {500, 400});
    _grid = _panel->GetNode()->AddComponent<GridLayoutGroup>();
    _grid->SetCellSize({100, 50});
    _grid->SetSpacing({10, 20});
    _grid->SetPadding({5, 5, 8, 8});  // left, right, top, bottom
    for (int i = 0; i < 5; ++i) _cells.push_back(AddRect("Cell" + std::to_string(i), _panel->GetNode(), {1, 1}));
  }
  glm::vec2 Centre(int i) const { return _cells[i]->CanvasRect().Center(); }
  RectTransform* _panel = nullptr;
  GridLayoutGroup* _grid = nullptr;
  std::vector<RectTransform*> _cells;
};

TEST_F(GridLayoutTest, FixedColumnsFillRowsInChildOrder) {
  _grid->SetConstraint(GridConstraint::FixedColumnCount, 3);
  _grid->Rebuild();
  // Cell (col, row) centre: left + 5 + col * 110 + 50, top - 8 - row * 70 - 25.
  const glm::vec2 expected[5] = {{-195, 167}, {-85, 167}, {25, 167}, {-195, 97}, {-85, 97}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(Centre(i).x, expected[i].x, 1e-3f) << i;
    EXPECT_NEAR(Centre(i).y, expected[i].y, 1e-3f) << i;
    EXPECT_EQ(_cells[i]->Size(), glm::vec2(100, 50));
  }
  EXPECT_EQ(_grid->GridSize(), glm::ivec2(3, 2));

  // An inactive child takes no cell: the next one moves up into its place.
  _cells[1]->GetNode()->SetActive(false);
  _grid->Rebuild();
  EXPECT_NEAR(Centre(2).x, -85, 1e-3f);
  EXPECT_NEAR(Centre(4).x, -195, 1e-3f);
}

TEST_F(GridLayoutTest, CornerAxisAndAlignmentMoveTheBlock) {
  _grid->SetConstraint(GridConstraint::FixedColumnCount, 2);
  _grid->SetStartCorner(GridCorner::UpperRight);
  _grid->SetChildAlignment(TextAnchor::UpperRight);
  _grid->Rebuild();
  // Two columns, right-aligned: the first cell sits in the right column of the top row.
  EXPECT_NEAR(Centre(0).x, 250 - 5 - 50, 1e-3f);
  EXPECT_NEAR(Centre(1).x, 250 - 5 - 110 - 50, 1e-3f);

  _grid->SetStartCorner(GridCorner::UpperLeft);
  _grid->SetChildAlignment(TextAnchor::MiddleCenter);
  _grid->SetStartAxis(GridAxis::Vertical);
  _grid->SetConstraint(GridConstraint::FixedRowCount, 2);
  _grid->Rebuild();
  // Down first: cells 0 and 1 share the first column; three columns of 100 with 10 between, centred.
  EXPECT_NEAR(Centre(0).x, Centre(1).x, 1e-3f);
  EXPECT_NEAR(Centre(0).x, -160 + 50, 1e-3f);
  EXPECT_NEAR(Centre(0).y - Centre(1).y, 70, 1e-3f);
  EXPECT_NEAR((Centre(0).y + Centre(1).y) * 0.5f, 0, 1e-3f);
}

TEST_F(GridLayoutTest, FlexibleGridFitsItsWidthAndCanGrowToHoldItsCells) {
  // (500 - 10 + 10) / 110 = 4 columns fit.
  _grid->Rebuild();
  EXPECT_EQ(_grid->GridSize(), glm::ivec2(4, 2));
  // A one-row strip of pages that widens to hold them all, as a page view's content does.
  _grid->SetConstraint(GridConstraint::FixedRowCount, 1);
  _grid->SetFitToContent(true, false);
  _grid->Rebuild();
  EXPECT_NEAR(_panel->Size().x, 5 + 5 * 100 + 4 * 10 + 5, 1e-3f);
  EXPECT_NEAR(_panel->Size().y, 400, 1e-3f);

  // The grid also runs every frame on its own.
  AddRect("Late", _panel->GetNode(), {1, 1});
  RunFrames(1);
  EXPECT_NEAR(_panel->Size().x, 5 + 6 * 100 + 5 * 10 + 5, 1e-3f);
}

}  // namespace
