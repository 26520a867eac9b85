/*
 * Places the active children of a node in equal cells. GridSize turns the child count and the
 * constraint into columns and rows; Rebuild uses that to resize its own rectangle if asked, aligns
 * the block of cells inside it and writes each child's anchors, size and position. No result is
 * stored, so a change to the settings or children shows after the next Rebuild.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {
namespace {

// Must skip the same children as the loop in Rebuild, or the indices there would run past the grid
// or leave a gap in it.
int CountLaidOut(const Node* node) {
  int n = 0;
  for (size_t i = 0; i < node->ChildCount(); ++i) {
    const Node* c = node->GetChild(i);
    if (c->ActiveSelf() && c->GetComponent<RectTransform>()) ++n;
  }
  return n;
}

// Rounds up: 7 cells in lines of 3 give (7 + 2) / 3 = 3 lines.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }

}  // namespace

void GridLayoutGroup::ReadFields(FieldReader& fields) {
  fields.Read("cellSize", _cellSize);
  fields.Read("spacing", _spacing);
  fields.Read("padding", _padding);
  fields.ReadEnum("startCorner", _startCorner,
                  {{"UpperLeft", GridCorner::UpperLeft},
                   {"UpperRight", GridCorner::UpperRight},
                   {"LowerLeft", GridCorner::LowerLeft},
                   {"LowerRight", GridCorner::LowerRight}});
  fields.ReadEnum("startAxis", _startAxis, {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
  fields.ReadEnum("childAlignment", _childAlignment, TEXT_ANCHOR_NAMES);
  fields.ReadEnum("constraint", _constraint,
                  {{"Flexible", GridConstraint::Flexible},
                   {"FixedColumnCount", GridConstraint::FixedColumnCount},
                   {"FixedRowCount", GridConstraint::FixedRowCount}});
  fields.Read("constraintCount", _constraintCount, AtLeast(1));
  fields.Read("fitWidth", _fitWidth);
  fields.Read("fitHeight", _fitHeight);
  if (_cellSize.x < 0 || _cellSize.y < 0) fields.Error("cellSize", "must not be negative");
}

void GridLayoutGroup::Awake() { RectTransform::Ensure(GetNode()); }

void GridLayoutGroup::SetConstraint(GridConstraint constraint, int count) {
  _constraint = constraint;
  // GridSize divides by the count, so it is held at 1 or more.
  _constraintCount = std::max(1, count);
}

glm::ivec2 GridLayoutGroup::GridSize() const {
  const Node* node = GetNode();
  const int n = CountLaidOut(node);
  if (n == 0) return {0, 0};
  int columns = 1, rows = 1;
  if (_constraint == GridConstraint::FixedColumnCount) {
    // Capped at the child count so alignment sees the real block: 2 children under a count of 3
    // give 2 columns and 1 row, while 7 give 3 and 3.
    columns = std::min(_constraintCount, n);
    rows = CeilDiv(n, _constraintCount);
  } else if (_constraint == GridConstraint::FixedRowCount) {
    rows = std::min(_constraintCount, n);
    columns = CeilDiv(n, _constraintCount);
  } else {
    // As many cells as fit across (or down) the padded rectangle, at least one.
    const RectTransform* rt = node->GetComponent<RectTransform>();
    const glm::vec2 size = rt ? rt->Size() : glm::vec2(0.0f);
    // Padding is left, right, top, bottom. One spacing is added because n cells have n - 1 gaps.
    // Width 320, cells of 100 and spacing 10 give 330 / 110 = 3 columns; without it 320 / 110
    // would give 2.
    const glm::vec2 room(size.x - _padding.x - _padding.y + _spacing.x, size.y - _padding.z - _padding.w + _spacing.y);
    const glm::vec2 step = _cellSize + _spacing;
    // The 0.001 keeps an exact fit from rounding down to one cell fewer. A step of zero or less
    // cannot be divided by, so all cells go on one line.
    const int fitX = step.x > 0 ? std::max(1, static_cast<int>(std::floor(room.x / step.x + 0.001f))) : n;
    const int fitY = step.y > 0 ? std::max(1, static_cast<int>(std::floor(room.y / step.y + 0.001f))) : n;
    if (_startAxis == GridAxis::Horizontal) {
      columns = std::min(fitX, n);
      rows = CeilDiv(n, columns);
    } else {
      rows = std::min(fitY, n);
      columns = CeilDiv(n, rows);
    }
  }
  return {columns, rows};
}

// Order matters: the grid is counted from the size on entry, then the rectangle is fitted, then
// the cells are aligned in the new size.
void GridLayoutGroup::Rebuild() {
  Node* node = GetNode();
  RectTransform* self = node ? node->GetComponent<RectTransform>() : nullptr;
  if (!self) return;
  const glm::ivec2 grid = GridSize();
  const glm::vec2 required(
      grid.x > 0 ? static_cast<float>(grid.x) * _cellSize.x + static_cast<float>(grid.x - 1) * _spacing.x : 0.0f,
      grid.y > 0 ? static_cast<float>(grid.y) * _cellSize.y + static_cast<float>(grid.y - 1) * _spacing.y : 0.0f);
  // Comes before the empty return, so a fitted side shrinks to its padding when no child is left.
  if (_fitWidth || _fitHeight) {
    glm::vec2 size = self->Size();
    if (_fitWidth) size.x = required.x + _padding.x + _padding.y;
    if (_fitHeight) size.y = required.y + _padding.z + _padding.w;
    self->SetSize(size);
  }
  if (grid.x == 0) return;
  const glm::vec2 size = self->Size();
  // Where the block starts, from the top-left corner of the rectangle, y down.
  const int align = static_cast<int>(_childAlignment);
  // Negative when the cells need more than the rectangle has; a centred block then hangs over both
  // sides equally.
  const glm::vec2 surplus(size.x - required.x - _padding.x - _padding.y, size.y - required.y - _padding.z - _padding.w);
  // The remainder picks the column and the quotient the row, each as 0, half or all of the
  // surplus. A value of 4 gives 1 and 1, the centre; 8 gives 2 and 2, the far corner.
  const glm::vec2 start(_padding.x + surplus.x * static_cast<float>(align % 3) * 0.5f,
                        _padding.z + surplus.y * static_cast<float>(align / 3) * 0.5f);
  const bool fromRight = _startCorner == GridCorner::UpperRight || _startCorner == GridCorner::LowerRight;
  const bool fromBottom = _startCorner == GridCorner::LowerLeft || _startCorner == GridCorner::LowerRight;

  int index = 0;
  for (size_t i = 0; i < node->ChildCount(); ++i) {
    Node* child = node->GetChild(i);
    RectTransform* rt = child->ActiveSelf() ? child->GetComponent<RectTransform>() : nullptr;
    if (!rt) continue;
    // Index 5 lands at x 2, y 1 when filling across 3 columns, and at x 1, y 2 when filling down 3
    // rows.
    int x = _startAxis == GridAxis::Horizontal ? index % grid.x : index / grid.y;
    int y = _startAxis == GridAxis::Horizontal ? index / grid.x : index % grid.y;
    ++index;
    // Mirrors the cell within the grid: with 3 columns, 0 becomes 2. An incomplete last line
    // therefore gathers at the starting side.
    if (fromRight) x = grid.x - 1 - x;
    if (fromBottom) y = grid.y - 1 - y;
    const glm::vec2 cellTopLeft(start.x + static_cast<float>(x) * (_cellSize.x + _spacing.x),
                                start.y + static_cast<float>(y) * (_cellSize.y + _spacing.y));
    // Anchored at the top-left corner, sized to the cell, its pivot where the cell puts it.
    const glm::vec2 topLeft(0.0f, 1.0f);
    if (rt->AnchorMin() != topLeft || rt->AnchorMax() != topLeft) rt->SetAnchors(topLeft, topLeft);
    rt->SetSizeDelta(_cellSize);
    const glm::vec2 pivot = rt->Pivot();
    // Cell space runs down and anchored space up, hence the signs. A 100 x 100 cell at (110, 0)
    // with a centred pivot gives (160, -50).
    const glm::vec2 anchored(cellTopLeft.x + _cellSize.x * pivot.x, -cellTopLeft.y - _cellSize.y * (1.0f - pivot.y));
    if (rt->AnchoredPosition() != anchored) rt->SetAnchoredPosition(anchored);
  }
}

}  // namespace Platform::UI
