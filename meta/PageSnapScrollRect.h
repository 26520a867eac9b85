#pragma once
// The shop tab's horizontal scroll view of pages: a drag ends on a whole page (one more for a flick),
// eased there over a few frames, and the page in view is reported for the page dots.
#include <functional>
#include <string_view>

#include "platform/routine/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Project {

class PageSnapScrollRect : public Platform::UI::ScrollRect {
 public:
  static constexpr std::string_view TYPE_NAME = "PageSnapScrollRect";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;
  void Awake() override;

  void OnBeginDrag(Platform::UI::PointerEventData& eventData) override;
  void OnEndDrag(Platform::UI::PointerEventData& eventData) override;

  // Null: no page reports (a tab of one page).
  void SetPageChangedCallback(std::function<void(int)> callback) { _onPageChangedCallback = std::move(callback); }
  // Shows page viewPageIndex at once.
  void SetViewPageIndex(int viewPageIndex);
  int ViewPageIndex() const { return _viewPageIndex; }
  float PageWidth() const { return _pageWidth; }
  bool IsSnapping() const { return _coPlaySnap.IsRunning(); }

 private:
  Platform::Routine CoPlaySnap(float targetX);
  void ReportPage();

  float _pageWidth = 0.0f;
  int _prevPageIndex = 0;
  Platform::RoutineHandle _coPlaySnap;
  std::function<void(int)> _onPageChangedCallback;
  int _viewPageIndex = 0;
};

}  // namespace Project
