#include "platform/app/FramePacer.h"

namespace Platform {
namespace {
constexpr double FALLBACK_HZ = 60.0;
// A wait shorter than this share of a refresh is left out: the swap waited for the display itself,
// and a sleep that short would only make frames miss their refresh.
constexpr double MIN_WAIT_SHARE = 0.1;
}  // namespace

FramePacer::FramePacer(double refreshHz) : _period(1.0 / (refreshHz > 1.0 ? refreshHz : FALLBACK_HZ)) {}

double FramePacer::WaitAfterFrame(double now) {
  if (_beat < 0.0) {
    _beat = now;
    return 0.0;
  }
  const double due = _beat + _period;
  const double wait = due - now;
  if (wait < MIN_WAIT_SHARE * _period) {
    _beat = now;
    return 0.0;
  }
  // The next beat counts from when this frame was due, not from when the sleep ends, so that
  // oversleeping a little does not slow the rate down.
  _beat = due;
  return wait;
}

}  // namespace Platform
