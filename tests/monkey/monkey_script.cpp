#include "tests/monkey/monkey_script.h"

#include <random>

#include "app/scene_table.h"
#include "engine/core/log.h"
#include "scenes/common/scene_content.h"

namespace monkey {
namespace {

// Design spots of the way in: the loading screen's play button once it has
// arrived (9.2 s), the title menu's play button, then the selection slots
// (pictures and play buttons, the same on every selection screen).
constexpr float slot_picture[5][2] = {{170, 530}, {510, 530}, {850, 530}, {260, 250}, {730, 250}};
constexpr float slot_play[5][2] = {{170, 500}, {510, 500}, {850, 500}, {260, 220}, {730, 220}};
constexpr const char* sizes[] = {"1024x768", "2048x1536", "1280x720", "800x600", "1920x1080"};
// The puzzle opening's continue and solve buttons, where a stage begins.
constexpr float opening_buttons[2][2] = {{512, 150}, {512, 320}};

std::string spot(const char* command, float x, float y, int id = -1) {
  std::string s = eng::format("%s %g %g", command, static_cast<double>(x), static_cast<double>(y));
  if (id >= 0) s += eng::format(" %d", id);
  return s + "\n";
}

std::string open_slot(int slot) {
  const auto k = static_cast<size_t>(slot - 1);
  return spot("tap", slot_picture[k][0], slot_picture[k][1]) + "wait 1\n" +
         spot("tap", slot_play[k][0], slot_play[k][1]) + "wait 1.5\n";
}

class Events {
 public:
  Events(uint64_t seed, const SceneContent* content) : random_(seed), content_(content) {}

  std::string next() {
    const int pick = uniform(0, 99);
    if (content_ && pick < 10) return tap_object();
    if (content_ && pick < 14) {
      const auto k = static_cast<size_t>(uniform(0, 1));
      return spot("tap", opening_buttons[k][0], opening_buttons[k][1]) + wait(0, 1);
    }
    if (pick < 40) return tap();
    if (pick < 60) return drag(1);
    if (pick < 68) return drag(2);
    if (pick < 83) return wait_a_while();
    // Rare enough that most of a run stays where it started.
    if (pick < 85) return "back\n" + wait(0.2, 1.5);
    if (pick < 90) return "background\n" + wait(0, 3) + "foreground\n";
    if (pick < 94) return "surface\n";
    return eng::format("wait %d\n", uniform(5, 40));  // long enough for countdowns and delays
  }

 private:
  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  float coordinate(float high) {
    // Mostly on the screen, a few just beyond its edges.
    return static_cast<float>(std::uniform_int_distribution<int>(-20, static_cast<int>(high) + 20)(random_));
  }
  std::string wait(double low, double high) {
    return eng::format("wait %.3f\n", std::uniform_real_distribution<double>(low, high)(random_));
  }
  std::string wait_a_while() { return wait(0, 2.5); }
  std::string tap() { return spot("tap", coordinate(1024), coordinate(768)) + wait(0, 0.6); }
  std::string tap_object() {
    const Spot s = content_->object(uniform(1, 10)).spot;
    return spot("tap", s.x, s.y) + wait(0, 1.2);
  }
  std::string drag(int fingers) {
    float x[2], y[2], dx[2], dy[2];
    std::string s;
    for (int f = 0; f < fingers; ++f) {
      x[f] = coordinate(1024);
      y[f] = coordinate(768);
      dx[f] = static_cast<float>(uniform(-40, 40));
      dy[f] = static_cast<float>(uniform(-40, 40));
      s += spot("down", x[f], y[f], f);
    }
    const int steps = uniform(1, 12);
    for (int i = 0; i < steps; ++i) {
      s += "wait 0.017\n";
      for (int f = 0; f < fingers; ++f) {
        x[f] += dx[f];
        y[f] += dy[f];
        s += spot("move", x[f], y[f], f);
      }
    }
    s += "wait 0.017\n";
    for (int f = 0; f < fingers; ++f) s += spot("up", x[f], y[f], f);
    return s + wait(0, 0.6);
  }
  std::mt19937_64 random_;
  const SceneContent* content_;
};

/// Every object tapped from the table, the find lock let go after each, and
/// the all-found check given its time.
std::string find_all(const SceneContent& c) {
  std::string s = c.intro ? "tap 512 384\nwait 0.5\n" : "";  // the info panel first
  for (int i = 1; i <= 10; ++i) s += spot("tap", c.object(i).spot.x, c.object(i).spot.y) + "wait 1.1\n";
  return s + eng::format("wait %g\n", c.all_found_delay + 0.5);
}

}  // namespace

std::vector<Target> targets() {
  std::vector<Target> out{{0, 0, "screens"}};
  for (int c = 1; c <= 5; ++c)
    for (int s = 1; s <= 5; ++s)
      if (const SceneLink& link = scene_link(c, s); link.factory)
        out.push_back({c, s, link.class_name, link.content ? &link.content() : nullptr});
  return out;
}

Run make_run(uint64_t seed, const Target& target, int events) {
  Run run{seed, target, {}, {}};
  std::mt19937_64 pick(seed);
  run.size = sizes[std::uniform_int_distribution<size_t>(0, std::size(sizes) - 1)(pick)];
  std::string& s = run.script;
  s = eng::format("# detective-monkey seed %llu: %s at %s\n", static_cast<unsigned long long>(seed),
                  target.name.c_str(), run.size.c_str());
  if (target.case_no > 0) {
    s += "wait 9.5\ntap 512 354\nwait 0.5\ntap 513 320\nwait 1.5\n" + open_slot(target.case_no) +
         open_slot(target.scene_no) + "dump\n";
    if (target.content && std::uniform_int_distribution<int>(0, 1)(pick) == 1) s += find_all(*target.content);
  } else if (std::uniform_int_distribution<int>(0, 1)(pick) == 1) {
    s += "wait 9.5\n";  // from the title menu on; otherwise from the loading screen's first frames
  }
  Events random(seed ^ 0x9e3779b97f4a7c15ull, target.content);
  for (int i = 0; i < events; ++i) s += random.next();
  return run;
}

}  // namespace monkey
