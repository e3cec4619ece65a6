// Captions on the real screens: each barcode and arrest scene played to the
// moments that show its captions (the scan's end, the barcode puzzle, the
// lineup and its marks, the jail, the solved panel), its frame walked in
// drawing order as the renderer gets it, and every caption that the
// generator drew on a picture checked against the opaque pixels of all that
// the frame draws after it. A caption that a picture hides whole is not on
// show (the lineup over the scan, an answer over its gap's mark); one that
// shows in part is a fault.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/layout_check.h"
#include "engine/core/director.h"
#include "engine/core/renderer.h"
#include "engine/core/sprite.h"
#include "scenes/support/arrest_fixture.h"
#include "scenes/support/barcode_params.h"

namespace {

const assets::Opacity& picture_opacity(const std::string& name) {
  static std::map<std::string, assets::Opacity> cache;
  auto it = cache.find(name);
  if (it == cache.end()) it = cache.emplace(name, assets::load_opacity(std::string(DETECTIVE_ASSET_DIR) + "/" + name)).first;
  return it->second;
}

// A text label covers its whole box.
const assets::Opacity& solid(int w, int h) {
  static std::map<std::pair<int, int>, assets::Opacity> cache;
  auto it = cache.find({w, h});
  if (it == cache.end())
    it = cache.emplace(std::pair{w, h}, assets::Opacity{w, h, std::vector<uint8_t>(size_t(w) * size_t(h), 255)}).first;
  return it->second;
}

/// What a frame draws, in drawing order, in window points.
class FrameRecorder : public eng::Renderer {
 public:
  std::vector<assets::Shown> frame;

  void draw_sprite(const eng::Sprite& s, const eng::Affine& world) override {
    if (!s.texture() || !s.texture()->loaded() || s.opacity() == 0) return;
    add(s.texture()->name(), picture_opacity(s.texture()->name()), s.content_size(), world, 1);
  }
  void draw_progress(const eng::ProgressTimer& p, const eng::Affine& world) override {
    const eng::Sprite& s = p.sprite();
    if (!s.texture() || !s.texture()->loaded()) return;
    // a bar growing from the left shows its left part; anything else counts whole
    const bool from_left = p.type() == eng::ProgressTimer::Type::bar && p.midpoint().x == 0 &&
                           p.bar_change_rate().x == 1 && p.bar_change_rate().y == 0;
    add(s.texture()->name(), picture_opacity(s.texture()->name()), s.content_size(), world,
        from_left ? p.percentage() / 100 : 1);
  }
  void draw_label(const eng::Label& l, const eng::Affine& world) override {
    const eng::Size size = l.content_size();
    add("label \"" + l.text() + "\"", solid(int(size.width), int(size.height)), size, world, 1);
  }

 private:
  void add(const std::string& name, const assets::Opacity& pixels, eng::Size size, const eng::Affine& world, float shown) {
    if (pixels.w == 0 || pixels.h == 0) return;
    EXPECT_TRUE(world.b == 0 && world.c == 0) << name << " is drawn turned; the check takes pictures upright";
    const eng::Vec2 centre = world.apply({size.width / 2, size.height / 2});
    // the picture's pixels span its content box
    frame.push_back({name, centre.x, centre.y, &pixels, world.a * size.width / float(pixels.w),
                     world.d * size.height / float(pixels.h), shown});
  }
};

/// Every caption of the running scene's frame on the window (w x h) that
/// something drawn after it covers in part. What lies off the window (parked
/// nodes) neither shows nor covers.
std::string captions_covered_in_part(Window window) {
  static const std::vector<assets::Caption> texts =
      assets::load_captions(std::string(DETECTIVE_ASSET_DIR) + "/captions.tsv");
  FrameRecorder r;
  render_tree(*eng::Director::shared().running_scene(), r);
  const eng::Rect screen{0, 0, window.width, window.height};
  std::vector<assets::Shown> on_window;
  for (const assets::Shown& s : r.frame) {
    const eng::Rect box = s.on_screen({0, 0, float(s.pixels->w), float(s.pixels->h)});
    if (box.intersects(screen) && box.size.width > 0 && box.size.height > 0) on_window.push_back(s);
  }
  const auto all = assets::hidden_captions(on_window, texts, 2 * window.width / 1024);
  // a caption that one picture hides whole is not on show
  std::set<std::string> off_show;
  for (const assets::HiddenCaption& h : all)
    if (h.points == h.of) off_show.insert(h.picture + "\t" + h.text);
  std::vector<assets::HiddenCaption> found;
  for (const assets::HiddenCaption& h : all)
    if (!off_show.count(h.picture + "\t" + h.text)) found.push_back(h);
  return assets::describe(found);
}

void expect_captions_show(Window window, const char* moment) {
  EXPECT_EQ(captions_covered_in_part(window), "") << moment;
}

class BarcodeCaptions : public BarcodeTest {};

TEST_P(BarcodeCaptions, ShowOverTheScanAndAroundThePiecesAndTheAnswers) {
  reach_puzzle();
  expect_captions_show(window(), "the barcode puzzle laid out");
  place_answers();
  advance(0.5);
  ASSERT_TRUE(scene().answer_slot[1]->visible() && scene().answer_slot[2]->visible());
  expect_captions_show(window(), "both answers placed");
}

INSTANTIATE_FOR_BARCODE_SCENES(BarcodeScenes, BarcodeCaptions, 0, 5);

class ArrestCaptions : public ArrestSceneTest {};

TEST_P(ArrestCaptions, ShowThroughTheScanTheLineupTheJailAndTheSolvedPanel) {
  reach_opening();
  if (has_scan()) {
    const double t = press_solve();
    advance(t + EvidenceScan::sweep_end + 0.1 - now());
    ASSERT_TRUE(arrest().scan.fingerprint->visible());
    expect_captions_show(window(), "the scan's end, the fingerprint found");
  }
  open_lineup();
  expect_captions_show(window(), "the lineup open");
  choose(culprit());
  advance(10.4);
  expect_captions_show(window(), "the culprit's four marks and the arrest button in");
  tap_arrest_button();
  ASSERT_EQ(arrest().arrest_var, 1);
  advance(0.8);
  expect_captions_show(window(), "the jail");
  advance(2.0);
  expect_captions_show(window(), "the case solved");
}

TEST_P(ArrestCaptions, ShowUnderTheMismatchMark) {
  open_lineup();
  choose(wrong(1));
  advance(2.7);
  ASSERT_TRUE(arrest().mismatch_mark[1]->visible());
  expect_captions_show(window(), "a wrong suspect's mismatch mark");
}

INSTANTIATE_FOR_ARREST_SCENES(ArrestCaptions);

}  // namespace
