#include "platform/ui/ScrollPaging.h"

#include <cmath>
#include <limits>

namespace Platform::UI::ScrollPaging {

int NearestPage(float contentX, float pageWidth) {
  if (!(pageWidth > 0.0f) || !std::isfinite(contentX)) return 0;
  // nearbyint rounds halves to even in the default rounding mode; the clamp keeps a wild offset
  // from overflowing the conversion.
  const double page = std::nearbyint(static_cast<double>(contentX) / static_cast<double>(pageWidth));
  constexpr double LIMIT = static_cast<double>(std::numeric_limits<int>::max() / 2);
  return static_cast<int>(std::fmax(-LIMIT, std::fmin(LIMIT, page)));
}

int PageAfterDrag(float contentX, float pageWidth, int previousPage, float lastMovement, float flickDistance) {
  int page = NearestPage(contentX, pageWidth);
  if (page == previousPage && std::fabs(lastMovement) >= flickDistance) page += lastMovement > 0.0f ? 1 : -1;
  return page;
}

float SnapStep(float current, float target, bool& arrived, float landDistance) {
  arrived = !(std::fabs(target - current) > landDistance);
  if (arrived) return target;
  return current + (target - current) * 0.5f;
}

}  // namespace Platform::UI::ScrollPaging
