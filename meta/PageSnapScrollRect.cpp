/*
 * Turns a free horizontal scroll into whole pages. _prevPageIndex holds the page with the sign of
 * the content's x, which goes negative for later pages, while _viewPageIndex holds it counted up
 * from zero for the callback. The end of a drag starts a snap routine; a new drag or a direct page
 * change stops it.
 */
#include "meta/PageSnapScrollRect.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollPaging.h"

namespace Project {

void PageSnapScrollRect::ReadFields(Platform::FieldReader& fields) {
  ScrollRect::ReadFields(fields);
  // Without a grid on the content the page width must be authored.
  fields.Read("pageWidth", _pageWidth, Platform::AtLeast(0.0f));
}

void PageSnapScrollRect::Awake() {
  ScrollRect::Awake();
  // One grid cell and its gap is one page.
  if (Platform::UI::RectTransform* content = Content()) {
    if (const auto* grid = content->GetNode()->GetComponent<Platform::UI::GridLayoutGroup>())
      _pageWidth = grid->CellSize().x + grid->Spacing().x;
  }
  _viewPageIndex = 0;
}

void PageSnapScrollRect::OnBeginDrag(Platform::UI::PointerEventData& eventData) {
  // A snap still running would keep writing the position against the drag.
  StopRoutine(_coPlaySnap);
  ScrollRect::OnBeginDrag(eventData);
}

void PageSnapScrollRect::OnEndDrag(Platform::UI::PointerEventData& eventData) {
  ScrollRect::OnEndDrag(eventData);
  StopMovement();
  const int page =
      Platform::UI::ScrollPaging::PageAfterDrag(ContentPosition().x, _pageWidth, _prevPageIndex, eventData.delta.x);
  _prevPageIndex = page;
  StopRoutine(_coPlaySnap);
  // With 300 wide cells and a gap of 20, page -2 snaps to x = -640 and is reported as 2.
  _coPlaySnap = StartRoutine(CoPlaySnap(_pageWidth * static_cast<float>(page)));
  _viewPageIndex = std::max(0, -page);
  // Reported as the snap starts, before the content has arrived.
  ReportPage();
}

Platform::Routine PageSnapScrollRect::CoPlaySnap(float targetX) {
  while (true) {
    bool arrived = false;
    const glm::vec2 position = ContentPosition();
    const float x = Platform::UI::ScrollPaging::SnapStep(position.x, targetX, arrived);
    SetContentPosition({x, position.y});
    // Checked after the write, so the last step is applied too.
    if (arrived) co_return;
    co_await Platform::WaitFrame();
  }
}

void PageSnapScrollRect::SetViewPageIndex(int viewPageIndex) {
  StopMovement();
  StopRoutine(_coPlaySnap);
  _prevPageIndex = -viewPageIndex;
  SetContentPosition({_pageWidth * static_cast<float>(-viewPageIndex), ContentPosition().y});
  _viewPageIndex = std::max(0, viewPageIndex);
  ReportPage();
}

void PageSnapScrollRect::ReportPage() {
  // A copy: the callback may be replaced by the tab it reports to.
  if (const auto callback = _onPageChangedCallback) callback(_viewPageIndex);
}

}  // namespace Project
