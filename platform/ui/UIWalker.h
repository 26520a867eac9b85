#pragma once
// The one walk over a canvas's tree that layout, drawing and ray casts share, so all three agree on
// what is visible, in which order, how transparent and where it is clipped. Each node: its rectangle
// takes its place, a grid arranges its children, canvas groups fold into the state, then its graphics
// are visited and its children walked in order. Inactive nodes and nested canvases (drawn on their
// own) are skipped.
#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

struct UIVisit {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  UIRect rect;                 // the graphic's rectangle in its node's own space
  float alpha = 1.0f;          // canvas groups above, multiplied
  bool blocksRaycasts = true;  // no canvas group above has turned ray casts off
  bool clipped = false;
  UIRect clip;    // screen pixels, when clipped
  int depth = 0;  // drawing index inside the canvas
};

class UIWalker {
 public:
  template <class Visitor>
  static void Walk(Canvas& canvas, Visitor&& visit) {
    State state;
    int depth = 0;
    const RectTransform::Frame frame{canvas.Size(), glm::vec2(0.5f)};
    WalkNode(canvas.GetNode(), canvas, frame, state, depth, visit, true);
  }
  static void Layout(Canvas& canvas) {
    Walk(canvas, [](const UIVisit&) {});
  }

 private:
  struct State {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool clipped = false;
    UIRect clip;
  };
  static constexpr int MAX_GRAPHICS_PER_NODE = 4;

  template <class Visitor>
  static void WalkNode(Node* node, Canvas& canvas, const RectTransform::Frame& parentFrame, State state, int& depth,
                       Visitor& visit, bool isCanvasRoot) {
    if (!node->ActiveInHierarchy()) return;
    // One look at the node's components: what shapes the state, what draws, what nests.
    Graphic* graphics[MAX_GRAPHICS_PER_NODE];
    int graphicCount = 0;
    bool extraGraphics = false;
    const RectTransform* rect = nullptr;
    GridLayoutGroup* grid = nullptr;
    bool masks = false;
    const size_t count = node->ComponentCount();
    for (size_t i = 0; i < count; ++i) {
      Component* c = node->GetComponentAt(i);
      if (c->IsDestroyRequested()) continue;
      if (auto* rt = dynamic_cast<RectTransform*>(c)) {
        rect = rt;
        continue;
      }
      if (!c->Enabled()) continue;
      if (auto* graphic = dynamic_cast<Graphic*>(c)) {
        if (graphicCount < MAX_GRAPHICS_PER_NODE)
          graphics[graphicCount++] = graphic;
        else
          extraGraphics = true;
      } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
        state.alpha = group->IgnoreParentGroups() ? group->Alpha() : state.alpha * group->Alpha();
        state.blocksRaycasts =
            group->IgnoreParentGroups() ? group->BlocksRaycasts() : state.blocksRaycasts && group->BlocksRaycasts();
      } else if (auto* g = dynamic_cast<GridLayoutGroup*>(c)) {
        grid = g;
      } else if (dynamic_cast<RectMask2D*>(c)) {
        masks = true;
      } else if (!isCanvasRoot && dynamic_cast<Canvas*>(c)) {
        return;  // a nested canvas draws on its own
      }
    }
    // The canvas node's rectangle is the screen; every other one sits in its parent's frame.
    UIRect own{-parentFrame.size * parentFrame.pivot, parentFrame.size};
    RectTransform::Frame frame = parentFrame;
    if (rect && !isCanvasRoot) {
      rect->SyncLayout(parentFrame);
      own = rect->RectIn(parentFrame);
      frame = {own.size, rect->Pivot()};
    }
    if (grid) grid->Rebuild();
    auto emit = [&](Graphic* graphic) {
      UIVisit v;
      v.graphic = graphic;
      v.canvas = &canvas;
      v.rect = own;
      v.alpha = state.alpha;
      v.blocksRaycasts = state.blocksRaycasts;
      v.clipped = state.clipped;
      v.clip = state.clip;
      v.depth = depth++;
      visit(static_cast<const UIVisit&>(v));
    };
    for (int i = 0; i < graphicCount; ++i) emit(graphics[i]);
    if (extraGraphics)
      for (size_t i = 0, seen = 0; i < count; ++i)
        if (auto* g = dynamic_cast<Graphic*>(node->GetComponentAt(i)); g && g->Enabled() && !g->IsDestroyRequested())
          if (seen++ >= MAX_GRAPHICS_PER_NODE) emit(g);
    if (masks && rect) {
      const UIRect r = rect->ScreenRect();
      state.clip = state.clipped ? state.clip.Intersect(r) : r;
      state.clipped = true;
    }
    for (size_t i = 0; i < node->ChildCount(); ++i)
      WalkNode(node->GetChild(i), canvas, frame, state, depth, visit, false);
  }
};

}  // namespace Platform::UI
