#pragma once
// Holds the frame rate to the display's refresh when the swap does not. The window asks for vsync, but
// some drivers (and every virtual display) ignore it, and the game would then draw hundreds of frames
// a second for nobody, a phone's battery gone. After each frame the pacer says how long to wait so
// that frames start one refresh apart; when the swap already waited (vsync honoured) or the frame was
// slow, it says not to wait at all and takes the frame's end as the new beat.
namespace Platform {

class FramePacer {
 public:
  explicit FramePacer(double refreshHz);

  // Seconds to sleep after a frame that ended at now (seconds on any steady clock).
  double WaitAfterFrame(double now);
  // Forget the beat (after a pause: the time away is not a late frame).
  void Reset() { _beat = -1.0; }
  double Period() const { return _period; }

 private:
  double _period;
  double _beat = -1.0;  // when the last frame was due to end
};

}  // namespace Platform
