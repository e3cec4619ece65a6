/*
 * Each callback appends one string to a shared list, so a test can compare both the order and the
 * content of the calls with plain text. The four touch callbacks go through one formatter; the
 * other five push a fixed word.
 */
#pragma once
// An input sink that writes down what reaches the platform side, one line per
// call: "began 1@200,300 2@600,300", "back", "background", ...
#include <string>
#include <vector>

#include "engine/sdl/sdl_input.h"

namespace desktop_test {

struct RecordingSink : eng::sdl::InputSink {
  static std::string line(const char* phase, const std::vector<eng::RawTouch>& touches) {
    // An empty touch list leaves the bare phase, such as "ended" with no trailing space.
    // Coordinates are cut toward zero, not rounded, so a touch at 200.9 is written as 200.
    std::string s = phase;
    for (const auto& t : touches)
      s += " " + std::to_string(t.id) + "@" + std::to_string(int(t.x)) + "," + std::to_string(int(t.y));
    return s;
  }
  void touches_began(const std::vector<eng::RawTouch>& t) override { calls.push_back(line("began", t)); }
  void touches_moved(const std::vector<eng::RawTouch>& t) override { calls.push_back(line("moved", t)); }
  void touches_ended(const std::vector<eng::RawTouch>& t) override { calls.push_back(line("ended", t)); }
  void touches_cancelled(const std::vector<eng::RawTouch>& t) override { calls.push_back(line("cancelled", t)); }
  void back_key() override { calls.push_back("back"); }
  void quit() override { calls.push_back("quit"); }
  void enter_background() override { calls.push_back("background"); }
  void enter_foreground() override { calls.push_back("foreground"); }
  void surface_lost() override { calls.push_back("surface lost"); }
  // Grows in call order and is not emptied here.
  std::vector<std::string> calls;
};

}  // namespace desktop_test
