#pragma once
// Paging for a scroll view whose content is a row of equal pages: page k rests with the content at
// x = -k * pageWidth. A drag that ends rounds to the nearest page; a quick last movement turns one
// page more; the snap then closes half the remaining distance each frame.
namespace Platform::UI::ScrollPaging {

// The movement (pointer units in the last frame) from which a drag reads as a flick.
constexpr float FLICK_DISTANCE = 5.0f;
// The distance at which a snap stops easing and lands.
constexpr float SNAP_LAND_DISTANCE = 100.0f;

// The page offset (0, -1, -2 ...; not limited to the pages there are) nearest to contentX; halves
// round to the even page. 0 when pageWidth is not positive.
int NearestPage(float contentX, float pageWidth);
// Where a drag that ends at contentX comes to rest: the nearest page, or one more in the direction
// of the last movement when the drag ended on previousPage with a movement of at least
// flickDistance.
int PageAfterDrag(float contentX, float pageWidth, int previousPage, float lastMovement,
                  float flickDistance = FLICK_DISTANCE);
// One frame of a snap from current towards target: halfway, or onto the target once within
// landDistance (arrived is then true).
float SnapStep(float current, float target, bool& arrived, float landDistance = SNAP_LAND_DISTANCE);

}  // namespace Platform::UI::ScrollPaging
