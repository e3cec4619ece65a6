#pragma once
// Turns wall-clock readings into frame deltas for the director.

namespace eng::sdl {

class FrameClock {
 public:
  /// `nominal`: the frame interval; `longest`: the most one frame may advance
  /// the game (a stall, a debugger stop or a window drag never jumps further).
  FrameClock(double nominal, double longest) : nominal_(nominal), longest_(longest) {}

  /// The delta for a frame that starts at `now` (seconds, any origin). The
  /// first frame, and the first after restart(), gets the nominal interval.
  double tick(double now);
  /// After the loop stood still (background): the next tick is a normal frame,
  /// never the time spent away.
  void restart() { started_ = false; }
  void set_nominal(double nominal) { nominal_ = nominal; }
  double nominal() const { return nominal_; }

 private:
  double nominal_, longest_;
  double last_ = 0;
  bool started_ = false;
};

}  // namespace eng::sdl
