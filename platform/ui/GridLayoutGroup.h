#pragma once
// Lays the active children of its node out in a grid of equal cells, in child order: left to right
// and then down (or down and then across), from a chosen corner, the whole block aligned inside the
// padded rectangle. The grid can also resize its own rectangle to hold every cell, which is what a
// scroll view's content needs.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/ui/TextAnchor.h"

namespace Platform::UI {

enum class GridCorner : int { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis : int { Horizontal = 0, Vertical = 1 };
enum class GridConstraint : int { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup : public Component {
 public:
  std::string_view TypeName() const override { return "GridLayoutGroup"; }
  void ReadFields(FieldReader& fields) override;
  void Awake() override;
  // Before the scroll views, which measure the content this lays out.
  int ExecutionOrder() const override { return -100; }
  void LateUpdate() override { Rebuild(); }

  glm::vec2 CellSize() const { return _cellSize; }
  void SetCellSize(glm::vec2 size) { _cellSize = size; }
  glm::vec2 Spacing() const { return _spacing; }
  void SetSpacing(glm::vec2 spacing) { _spacing = spacing; }
  // left, right, top, bottom
  glm::vec4 Padding() const { return _padding; }
  void SetPadding(glm::vec4 padding) { _padding = padding; }
  GridCorner StartCorner() const { return _startCorner; }
  void SetStartCorner(GridCorner corner) { _startCorner = corner; }
  GridAxis StartAxis() const { return _startAxis; }
  void SetStartAxis(GridAxis axis) { _startAxis = axis; }
  TextAnchor ChildAlignment() const { return _childAlignment; }
  void SetChildAlignment(TextAnchor alignment) { _childAlignment = alignment; }
  GridConstraint Constraint() const { return _constraint; }
  int ConstraintCount() const { return _constraintCount; }
  void SetConstraint(GridConstraint constraint, int count);
  void SetFitToContent(bool width, bool height) {
    _fitWidth = width;
    _fitHeight = height;
  }

  // Arranges the children now (the drawing pass and LateUpdate do it each frame).
  void Rebuild();
  // Columns and rows the current children fill.
  glm::ivec2 GridSize() const;

 private:
  glm::vec2 _cellSize{100.0f, 100.0f};
  glm::vec2 _spacing{0.0f};
  glm::vec4 _padding{0.0f};
  GridCorner _startCorner = GridCorner::UpperLeft;
  GridAxis _startAxis = GridAxis::Horizontal;
  TextAnchor _childAlignment = TextAnchor::UpperLeft;
  GridConstraint _constraint = GridConstraint::Flexible;
  int _constraintCount = 2;
  bool _fitWidth = false;
  bool _fitHeight = false;
};

}  // namespace Platform::UI
