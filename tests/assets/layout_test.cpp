// The picture sizes against the spots where the game shows them: hidden
// objects that a tap can tell apart, panel pictures that fit their slots,
// buttons large enough to touch, locks over their slots, pieces with a fair
// drop tolerance, covers that hide the evidence, suspects kept apart, and
// captions that nothing drawn over them covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/layout_check.h"
#include "scenes/arrest/arrest_scenes.h"
#include "scenes/assembly/assembly_scenes.h"
#include "scenes/barcode/barcode_scenes.h"
#include "scenes/common/arrest_scene.h"
#include "scenes/common/assembly_scene.h"
#include "scenes/common/barcode_scene.h"
#include "scenes/common/pile_clearing_scene.h"
#include "scenes/pile/Case2_level_4.h"
#include "scenes/pile/level_2.h"
#include "scenes/pile/pile_scenes.h"
#include "support/game_manifest.h"
#include "support/scene_spots.h"

namespace {

using asset_fixture::game_manifest;
using assets::Cover;
using assets::Placed;
using assets::Shown;
using eng::Rect;

Placed at(const std::string& name, float x, float y, float scale = 1) {
  return assets::place(game_manifest(), name, x, y, scale);
}

Rect scaled(const Rect& r, float f) {
  float w = r.size.width * f, h = r.size.height * f;
  return {r.center().x - w / 2, r.center().y - h / 2, w, h};
}

bool inside(const Rect& inner, const Rect& outer) {
  return inner.min_x() >= outer.min_x() && inner.max_x() <= outer.max_x() && inner.min_y() >= outer.min_y() &&
         inner.max_y() <= outer.max_y();
}

// ------------------------------------------------------------------ the checks themselves

TEST(LayoutCheck, ReportsEveryPairOfIntersectingBoxes) {
  std::vector<Placed> items = {{"a", 0, 0, 10, 10}, {"b", 8, 0, 10, 10}, {"c", 18, 0, 10, 10}, {"d", 100, 100, 4, 4}};
  auto found = assets::overlaps(items);
  ASSERT_EQ(found.size(), 2u) << assets::describe(found);
  EXPECT_EQ(found[0].a, "a");
  EXPECT_EQ(found[0].b, "b");
  EXPECT_FLOAT_EQ(found[0].area, 20.f);
  EXPECT_EQ(found[1].a, "b");  // b and c touch at x = 13: touching boxes intersect
  EXPECT_EQ(found[1].b, "c");
  EXPECT_FLOAT_EQ(found[1].area, 0.f);
  auto across = assets::overlaps({items[0], items[3]}, {items[1], items[2]});
  ASSERT_EQ(across.size(), 1u);
  EXPECT_EQ(across[0].a + across[0].b, "ab");
}

TEST(LayoutCheck, MeasuresHowMuchOfAnAreaIsCovered) {
  Rect target{0, 0, 100, 100};
  struct Case {
    std::vector<Cover> covers;
    bool ellipse;
    float low, high;
  } cases[] = {
      {{{{-10, -10, 120, 120}, false}}, false, 1.f, 1.f},
      {{{{0, 0, 50, 100}, false}}, false, 0.49f, 0.52f},
      {{{{0, 0, 50, 100}, false}, {{50, 0, 50, 100}, false}}, false, 1.f, 1.f},
      {{{{0, 0, 100, 100}, true}}, false, 0.74f, 0.8f},  // a disc hides pi/4 of its square
      {{{{0, 0, 100, 100}, true}}, true, 1.f, 1.f},
      {{}, false, 0.f, 0.f},
  };
  for (const Case& c : cases) {
    float f = assets::covered_fraction(target, c.covers, c.ellipse);
    EXPECT_GE(f, c.low);
    EXPECT_LE(f, c.high);
  }
  EXPECT_THROW(assets::place(game_manifest(), "no such picture.png", 0, 0), std::runtime_error);
}

// ------------------------------------------------------------------ hidden objects

std::vector<Placed> page(const asset_fixture::SceneSpots& s, int first) {
  std::vector<Placed> out;
  for (int i = first; i < first + 5; ++i) {
    const auto& o = s.objects[static_cast<size_t>(i)];
    out.push_back(at(o.picture, o.x, o.y));
  }
  return out;
}

TEST(SceneLayout, ObjectsTestedOnOnePageNeverShareATap) {
  for (const auto& s : asset_fixture::scene_spots()) {
    for (int first : {0, 5}) {
      auto found = assets::overlaps(page(s, first));
      EXPECT_TRUE(found.empty()) << s.scene << " page " << first / 5 + 1 << ":\n" << assets::describe(found);
    }
  }
}

TEST(SceneLayout, ObjectsOfTheTwoPagesHideLittleOfEachOther) {
  for (const auto& s : asset_fixture::scene_spots()) {
    for (const Placed& a : page(s, 0)) {
      for (const Placed& b : page(s, 5)) {
        EXPECT_FALSE(a.box().contains({b.x, b.y})) << s.scene << ": " << a.name << " covers the spot of " << b.name;
        EXPECT_FALSE(b.box().contains({a.x, a.y})) << s.scene << ": " << b.name << " covers the spot of " << a.name;
        float smaller = std::min(a.w * a.h, b.w * b.h);
        EXPECT_LE(assets::overlap_area(a.box(), b.box()), 0.15f * smaller)
            << s.scene << ": " << a.name << " / " << b.name;
      }
    }
  }
}

TEST(SceneLayout, ObjectsLeaveTheHintButtonFreeAndAreLargeEnoughToTap) {
  Placed hint = at("Hint.png", asset_fixture::kHintButton.x, asset_fixture::kHintButton.y);
  for (const auto& s : asset_fixture::scene_spots()) {
    for (const auto& o : s.objects) {
      Placed p = at(o.picture, o.x, o.y);
      EXPECT_FALSE(p.box().intersects(hint.box())) << s.scene << ": " << o.picture;
      EXPECT_GE(std::min(p.w, p.h), 44.f) << s.scene << ": " << o.picture;
    }
  }
}

TEST(SceneLayout, PanelPicturesFitTheirSlotsOnBothPages) {
  for (const auto& s : asset_fixture::scene_spots()) {
    std::vector<Placed> first, second;
    for (size_t i = 0; i < 5; ++i) {
      first.push_back(at(s.objects[i].panel, asset_fixture::kPanelPage1[i].x, asset_fixture::kPanelPage1[i].y));
      float scale = i == 4 ? s.panel10_scale : 1.f;
      second.push_back(at(s.objects[i + 5].panel, s.page2[i].x, s.page2[i].y, scale));
    }
    for (const auto* list : {&first, &second}) {
      auto found = assets::overlaps(*list);
      EXPECT_TRUE(found.empty()) << s.scene << ":\n" << assets::describe(found);
      for (const Placed& p : *list) {
        EXPECT_LE(p.w, 144.f) << s.scene << ": " << p.name << " is wider than its slot";
        EXPECT_LE(p.h, 62.f) << s.scene << ": " << p.name << " is taller than its slot";
      }
    }
  }
}

// The object panel strip paints a frame for each of its five slots; the
// slot's panel picture sits inside it on the first page and on the second,
// whose spots lie up to 15 points aside.
TEST(SceneLayout, PanelPicturesSitInsideTheFramesOfTheStripOnBothPages) {
  const std::vector<assets::Box> frames = game_manifest().find("panel_new.png")->look.boxes("frames");
  ASSERT_EQ(frames.size(), 5u);
  for (const auto& s : asset_fixture::scene_spots()) {
    for (size_t i = 0; i < 5; ++i) {
      const assets::Box& f = frames[i];
      const Rect frame{static_cast<float>(f.x - f.w / 2), static_cast<float>(f.y - f.h / 2), static_cast<float>(f.w),
                       static_cast<float>(f.h)};
      Placed first = at(s.objects[i].panel, asset_fixture::kPanelPage1[i].x, asset_fixture::kPanelPage1[i].y);
      Placed second = at(s.objects[i + 5].panel, s.page2[i].x, s.page2[i].y, i == 4 ? s.panel10_scale : 1.f);
      EXPECT_TRUE(inside(first.box(), frame)) << s.scene << ": " << first.name << " leaves frame " << i + 1;
      EXPECT_TRUE(inside(second.box(), frame)) << s.scene << ": " << second.name << " leaves frame " << i + 1;
    }
  }
}

TEST(SceneLayout, EachSceneShowsTenDistinctObjectsThatThePanelNames) {
  const auto& m = game_manifest();
  for (const auto& s : asset_fixture::scene_spots()) {
    std::set<std::string> icons;
    for (const auto& o : s.objects) {
      const assets::Entry* obj = m.find(o.picture);
      const assets::Entry* pan = m.find(o.panel);
      ASSERT_TRUE(obj && pan) << o.picture;
      icons.insert(obj->look.style + ":" + obj->look.get("icon"));
      if (obj->look.style == "object") {
        // the panel picture shows the same thing with its name; in the scene it carries none
        EXPECT_EQ(pan->look.style, "panelpic") << o.panel;
        EXPECT_EQ(obj->look.get("icon"), pan->look.get("icon")) << o.panel;
        EXPECT_FALSE(pan->look.get("word").empty()) << o.panel;
        for (const char* key : {"word", "label", "colour"}) EXPECT_FALSE(obj->look.has(key)) << o.picture << " " << key;
      }
    }
    EXPECT_EQ(icons.size(), 10u) << s.scene << " shows two objects alike";
  }
}

// The generator draws each hidden object in the colours of the room at its
// spot and in the part of its box that the object panel strip leaves free.
TEST(SceneLayout, ObjectsAreDrawnForTheirSpotsAndShowAboveThePanelStrip) {
  const auto& m = game_manifest();
  const float strip_top = at("panel_new.png", 512, 50).box().max_y();
  for (const auto& s : asset_fixture::scene_spots()) {
    for (const auto& o : s.objects) {
      const assets::Entry* obj = m.find(o.picture);
      ASSERT_TRUE(obj) << o.picture;
      if (!obj->look.has("spot")) continue;  // a body pair's tested half
      char spot[32];
      std::snprintf(spot, sizeof spot, "%g,%g", o.x, o.y);
      EXPECT_EQ(obj->look.get("spot"), spot) << s.scene << ": " << o.picture;
      Placed p = at(o.picture, o.x, o.y);
      EXPECT_GE(std::min(p.box().max_y() - strip_top - 4, p.h), 44.f)
          << s.scene << ": " << o.picture << " is mostly under the panel strip";
    }
  }
}

// ------------------------------------------------------------------ screens

TEST(ScreenLayout, ButtonsAreLargeEnoughToTouch) {
  // the least scale at which a screen shows the picture, where it is not 1
  EXPECT_DOUBLE_EQ(game_manifest().find("back (1).png")->look.number("shown", 1), 0.8);
  EXPECT_DOUBLE_EQ(game_manifest().find("More.png")->look.number("shown", 1), 0.7);
  int buttons = 0;
  for (const assets::Entry& e : game_manifest().entries()) {
    static const std::set<std::string> touched = {"button", "codepiece", "slot", "person", "hint"};
    if (!touched.count(e.look.style) || (e.look.style == "hint" && e.name != "Hint.png")) continue;
    double scale = e.look.number("shown", 1);
    EXPECT_GE(std::min(e.width, e.height) * scale, 64.0) << e.name;
    ++buttons;
  }
  EXPECT_GT(buttons, 40);
}

TEST(ScreenLayout, LocksCoverTheirSlotPictures) {
  for (int c = 1; c <= 5; ++c) {
    for (int l = 2; l <= 5; ++l) {
      char lock[64], slot[64], case_slot[32];
      std::snprintf(lock, sizeof lock, "Case_%02d_Level_%02d_Lock.png", c, l);
      std::snprintf(slot, sizeof slot, "Case_%02d_Level_%02d.png", c, l);
      std::snprintf(case_slot, sizeof case_slot, "Case_%02d.png", l);  // case 1's locks also lock the cases
      std::vector<std::string> covered = {slot};
      if (c == 1) covered.push_back(case_slot);
      for (const std::string& s : covered) {
        EXPECT_TRUE(inside(at(s, 510, 530).box(), at(lock, 510, 530).box())) << lock << " leaves " << s << " showing";
      }
    }
  }
}

// The level-selection screens' five slots; a selected slot's play button pops up 30 points above its centre.
const eng::Vec2 level_slots[] = {{170, 530}, {510, 530}, {850, 530}, {260, 250}, {730, 250}};

TEST(ScreenLayout, SelectionScreensKeepSlotsCaptionsAndBarApart) {
  const auto& slots = level_slots;
  const eng::Vec2 titles[] = {{170, 410}, {510, 410}, {850, 410}, {260, 120}, {730, 120}};
  for (int c = 1; c <= 5; ++c) {
    std::vector<Placed> items = {at("panel_new1.png", 512, 58)};
    for (int k = 0; k < 5; ++k) {
      char slot[64], title[64];
      std::snprintf(slot, sizeof slot, "Case_%02d_Level_%02d.png", c, k + 1);
      std::snprintf(title, sizeof title, "Level_%02d_Text.png", k + 1);
      items.push_back(at(slot, slots[k].x, slots[k].y));
      items.push_back(at(title, titles[k].x, titles[k].y));
      EXPECT_TRUE(inside(at("level_Play.png", slots[k].x, slots[k].y - 30).box(), items[items.size() - 2].box()))
          << "the play button pops up on " << slot;
    }
    auto found = assets::overlaps(items);
    EXPECT_TRUE(found.empty()) << assets::describe(found);
  }
  std::vector<Placed> bar = {at("Rate_Us.png", 512, 35), at("More (2).png", 950, 35), at("back (1).png", 70, 35, 0.8f),
                             at("More.png", 920, 114, 0.7f), at("Case_05.png", 730, 250)};
  auto found = assets::overlaps(bar);
  EXPECT_TRUE(found.empty()) << assets::describe(found);
}

// ------------------------------------------------------------------ stages

TEST(StageLayout, ResultPanelButtonsSitApartOnTheirPanel) {
  struct Layout {
    eng::Vec2 panel, level, share;
  } layouts[] = {
      {{512, 390}, {430, 305}, {620, 305}}, {{512, 390}, {430, 305}, {630, 305}}, {{512, 384}, {400, 300}, {600, 300}}};
  for (const char* panel : {"Case_Solve.png", "Case_Failed.png", "Congo.png"}) {
    for (const Layout& l : layouts) {
      Placed p = at(panel, l.panel.x, l.panel.y);
      Placed level = at("Level_Button.png", l.level.x, l.level.y), share = at("Share.png", l.share.x, l.share.y);
      EXPECT_FALSE(level.box().intersects(share.box())) << panel;
      EXPECT_TRUE(inside(level.box(), p.box()) && inside(share.box(), p.box())) << panel;
    }
  }
  Placed solve_panel = at("Slove_Puzzle_Panle.png", 512, 384), solve = at("Slove_Puzzle.png", 512, 320);
  EXPECT_TRUE(inside(solve.box(), solve_panel.box()));
  EXPECT_FALSE(at("Continue.png", 512, 150).box().intersects(solve.box()));
}

struct Piece {
  const char* picture;
  eng::Vec2 outline, start;
  bool starts_on_outline = false;
};

TEST(StageLayout, PuzzlePiecesNeedADragAndLandWithAFairTolerance) {
  std::vector<Piece> pieces;
  for (const SceneEntry& e : assembly_scenes())
    for (const PuzzlePiece& p : static_cast<const AssemblyContent&>(e.content()).pieces)
      pieces.push_back({p.picture.c_str(), {p.outline.x, p.outline.y}, {p.start.x, p.start.y}});
  // Case 2's paper stage; its fourth piece starts 39 points from its outline: a tap lands it.
  const std::vector<PuzzlePiece> paper = Case2_level_4::paper_pieces();
  for (const PuzzlePiece& p : paper)
    pieces.push_back({p.picture.c_str(), {p.outline.x, p.outline.y}, {p.start.x, p.start.y}, &p == &paper.back()});
  const Rect screen{0, 0, 1024, 768};
  for (const Piece& p : pieces) {
    Placed outline = at(p.picture, p.outline.x, p.outline.y), loose = at(p.picture, p.start.x, p.start.y);
    EXPECT_GE(std::min(outline.w, outline.h), 100.f) << p.picture;
    EXPECT_EQ(loose.box().intersects(outline.box()), p.starts_on_outline) << p.picture;
    // A finger can pick the piece where it lies and drop it on its outline.
    EXPECT_TRUE(screen.contains({p.start.x, p.start.y}) && screen.contains({p.outline.x, p.outline.y})) << p.picture;
  }
}

TEST(StageLayout, CodePiecesStartHomeAwayFromTheSlotsThatTheyFit) {
  for (const SceneEntry& e : barcode_scenes()) {
    const auto& c = static_cast<const BarcodeContent&>(e.content());
    SCOPED_TRACE(c.class_name);
    const Spot bar = BarcodeScene::barcode_spot;
    Placed code = at(c.barcode, bar.x, bar.y);
    std::vector<Placed> pieces, slots;
    for (int i = 1; i <= 4; ++i) {
      const Spot home = BarcodeScene::piece_homes[static_cast<size_t>(i)];
      pieces.push_back(at(c.pieces[static_cast<size_t>(i - 1)], home.x, home.y));
    }
    for (size_t k = 0; k < 2; ++k) {
      const AnswerSlot& slot = c.slots[k];
      slots.push_back(at(slot.picture, slot.spot.x, slot.spot.y));
      EXPECT_TRUE(inside(slots[k].box(), code.box())) << slot.picture << " leaves its barcode";
      EXPECT_EQ(slots[k].w, pieces[0].w);
      EXPECT_EQ(slots[k].h, pieces[0].h);
      // the barcode's gap for the slot is drawn where the slot goes
      EXPECT_NE(game_manifest().find(c.barcode)->look.get("gaps").find(std::to_string(int(slot.spot.x))),
                std::string::npos)
          << c.barcode;
    }
    auto found = assets::overlaps(pieces);
    found = found.empty() ? assets::overlaps(pieces, slots) : found;
    EXPECT_TRUE(found.empty()) << assets::describe(found);
    // pieces A and D carry the codes of slots 1 and 2
    EXPECT_EQ(game_manifest().find(c.pieces[0])->look.get("code"), game_manifest().find(c.slots[0].picture)->look.get("code"));
    EXPECT_EQ(game_manifest().find(c.pieces[3])->look.get("code"), game_manifest().find(c.slots[1].picture)->look.get("code"));
  }
}

struct Laid {
  std::string picture;
  float x, y, scale = 1;
};

// The surely opaque part of each cover: cloths are opaque but for a 6 % frayed
// margin on each side; paper balls and leaves fill the ellipse inscribed in
// their picture, less their outline.
std::vector<Cover> covers(const std::vector<Laid>& pieces) {
  std::vector<Cover> out;
  for (const Laid& p : pieces) {
    Placed placed = at(p.picture, p.x, p.y, p.scale);
    std::string kind = game_manifest().find(p.picture)->look.get("kind");
    out.push_back(kind == "cloth" ? Cover{scaled(placed.box(), 0.88f), false}
                                  : Cover{scaled(placed.box(), 0.97f), true});
  }
  return out;
}

TEST(StageLayout, CoverPiecesHideTheEvidenceUntilTheyAreMoved) {
  for (const SceneEntry& e : pile_scenes()) {
    if (e.content().case_no == 1) continue;  // leaves, below
    const auto* pile = static_cast<const PileContent*>(&e.content());
    std::vector<Laid> pieces;
    for (const CoverPiece& p : pile->pieces)
      pieces.push_back({p.picture, p.start.x, p.start.y, static_cast<float>(p.scale.value)});
    auto c = covers(pieces);
    for (const PlacedPicture& ev : pile->evidence)
      EXPECT_FLOAT_EQ(assets::covered_fraction(at(ev.picture, ev.spot.x, ev.spot.y).box(), c), 1.f)
          << pile->class_name << ": " << ev.picture;
  }
  // case 1: seven leaves over the lens; a glint of it may show through
  std::vector<Laid> leaves;
  for (const Spot& s : level_2::fixed_leaf_spots) leaves.push_back({"Leaf.png", s.x, s.y});
  for (const Spot& s : level_2::drag_leaf_spots) leaves.push_back({"Leaf.png", s.x, s.y});
  const Spot lens = level_2::lens_spot;
  EXPECT_GE(assets::covered_fraction(at("Eye_Lence.png", lens.x, lens.y).box(), covers(leaves), true), 0.95f);
}

TEST(StageLayout, SuspectsStandApartAboveTheArrestButtonAndTheEvidence) {
  struct Lineup {
    const char* suspects[3];  // left, middle, right
    const char* evidence_prefix;
    float arrest_x;
  } lineups[] = {
      {{"Suspect_01.png", "Suspect_02.png", "Suspect_03.png"}, "evidance_Suspect_Buttomn%02d.png", 850},
      {{"case2_Suspect_01.png", "case2_Suspect_02.png", "case2_Suspect_03.png"},
       "case2_evidance_Suspect_Buttomn%02d.png",
       522},
      {{"Case_03_Suspect_01.png", "Case_03_Suspect_02.png", "Case_03_Suspect_03.png"},
       "Case_03_evidance_Suspect_Buttomn%02d.png",
       200},
      {{"Case_04_Suspect_01.png", "Case_04_Suspect_02.png", "Case_04_Suspect_03.png"},
       "Case_04_evidance_Suspect_Buttomn%02d.png",
       200},
      {{"Case_05_Suspect_02.png", "Case_05_Suspect_01.png", "Case_05_Suspect_03.png"},
       "Case_05_evidance_Suspect_Buttomn%02d.png",
       850},
  };
  const float xs[3] = {200, 522, 850}, evidence_x[4] = {230, 400, 630, 812};
  for (const Lineup& l : lineups) {
    std::vector<Placed> suspects, evidence, marks;
    for (int i = 0; i < 3; ++i) suspects.push_back(at(l.suspects[i], xs[i], 450));
    for (int i = 0; i < 4; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, l.evidence_prefix, i + 1);
      evidence.push_back(at(name, evidence_x[i], 120));
      for (const char* mark : {"Match.png", "Not_Match.png"})
        EXPECT_TRUE(inside(at(mark, evidence_x[i], 120).box(), evidence.back().box())) << mark << " on " << name;
    }
    Placed arrest = at("Arreste.png", l.arrest_x, 240);
    auto found = assets::overlaps(suspects);
    auto more = assets::overlaps(evidence);
    auto arrest_hits = assets::overlaps({arrest}, suspects);
    auto arrest_evidence = assets::overlaps({arrest}, evidence);
    for (auto* list : {&more, &arrest_hits, &arrest_evidence}) found.insert(found.end(), list->begin(), list->end());
    EXPECT_TRUE(found.empty()) << assets::describe(found);
    // the suspect's scan line (at half size) sweeps across the picture
    EXPECT_LE(at("Scan_Line.png", 0, 0, 0.5f).w, suspects[0].w);
  }
}

// The lineup panel is drawn over the lineup strip and hides it from side to side.
TEST(StageLayout, TheLineupPanelCoversTheLineupStripFromSideToSide) {
  Placed panel = at("Suspect_View_Panle.png", 512, 123), strip = at("panel_new1.png", 512, 50);
  EXPECT_LE(panel.box().min_x(), strip.box().min_x());
  EXPECT_GE(panel.box().max_x(), strip.box().max_x());
  EXPECT_TRUE(panel.box().intersects(strip.box()));
}

TEST(StageLayout, TheScanHappensInsideTheScannerFrame) {
  using S = EvidenceScan;
  Placed frame = at("Bardoce_Scaner.png", S::scanner_spot.x, S::scanner_spot.y),
         panel = at("Back_Panle.png", S::back_panel_spot.x, S::back_panel_spot.y);
  EXPECT_TRUE(inside(frame.box(), panel.box()));
  std::vector<std::string> items{"Big_kife.png", "Big_Scan_Seascer.png", "Big_Scan_Gun.png", "Rope_Scan.png"};
  for (const SceneEntry& e : barcode_scenes()) items.push_back(static_cast<const BarcodeContent&>(e.content()).scan.item);
  for (const std::string& item : items) {
    EXPECT_TRUE(inside(at(item, S::item_spot.x, S::item_spot.y).box(), frame.box())) << item;
  }
  EXPECT_TRUE(inside(at("Finger_print.png", S::fingerprint_spot.x, S::fingerprint_spot.y).box(), frame.box()));
  // the line sweeps from y 420 down to 230 within the frame
  EXPECT_TRUE(inside(at("Scan_Line.png", S::line_start.x, S::line_start.y).box(), frame.box()));
  EXPECT_TRUE(inside(at("Scan_Line.png", S::line_low.x, S::line_low.y).box(), frame.box()));
}

// ------------------------------------------------------------------ captions

TEST(LayoutCheck, FindsCaptionsUnderTheOpaquePixelsOfPicturesDrawnAfterThem) {
  // a 40 x 20 sign with a caption in its middle; a 10 px bar that is opaque in
  // its left half only; a clear picture
  assets::Opacity sign{40, 20, std::vector<uint8_t>(800, 255)};
  assets::Opacity bar{10, 40, std::vector<uint8_t>(400, 0)};
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 5; ++x) bar.alpha[size_t(y * 10 + x)] = 255;
  assets::Opacity clear{40, 40, std::vector<uint8_t>(1600, 0)};
  assets::Opacity right = bar;  // opaque in its right half only
  for (uint8_t& a : right.alpha) a = static_cast<uint8_t>(255 - a);
  const std::vector<assets::Caption> captions = {{"sign", "WORD", {10, 5, 20, 10}}};
  struct Case {
    const char* name;
    std::vector<Shown> frame;
    size_t found;
  } cases[] = {
      {"bar over the word", {{"sign", 100, 100, &sign}, {"bar", 100, 100, &bar}}, 1},
      {"bar drawn first", {{"bar", 100, 100, &bar}, {"sign", 100, 100, &sign}}, 0},
      {"clear half over the word", {{"sign", 100, 100, &sign}, {"bar", 88, 100, &bar}}, 0},
      {"bar beside the word, within the margin", {{"sign", 100, 100, &sign}, {"bar", 116, 100, &bar}}, 1},
      {"bar beside the word", {{"sign", 100, 100, &sign}, {"bar", 124, 100, &bar}}, 0},
      {"bar narrowed onto the word", {{"sign", 100, 100, &sign}, {"bar", 100, 100, &bar, 0.5f, 1}}, 1},
      {"opaque half not yet shown", {{"sign", 100, 100, &sign}, {"right", 100, 100, &right, 1, 1, 0.5f}}, 0},
      {"opaque half partly shown", {{"sign", 100, 100, &sign}, {"right", 100, 100, &right, 1, 1, 0.7f}}, 1},
      {"clear picture", {{"sign", 100, 100, &sign}, {"clear", 100, 100, &clear}}, 0},
  };
  for (const Case& c : cases) {
    auto found = assets::hidden_captions(c.frame, captions);
    EXPECT_EQ(found.size(), c.found) << c.name << "\n" << assets::describe(found);
  }
  // the sign's caption on the screen: 20 x 10 points, its top 5 px below the sign's top edge
  Shown sign_shown{"sign", 100, 100, &sign, 2, 2};
  EXPECT_EQ(sign_shown.on_screen(captions[0].box), (Rect{80, 90, 40, 20}));
}

TEST(LayoutCheck, ReadsTheCaptionTableAndNamesItsFaults) {
  const std::string path = ::testing::TempDir() + "captions_table.tsv";
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"# comment\na.png\tSOME WORDS\t1\t2\t11\t7\n", true},
      {"a.png\tSOME WORDS\t1\t2\t11\n", false},
      {"a.png\tSOME WORDS\t1\t2\tx\t7\n", false},
      {"a.png\tSOME WORDS\t11\t2\t1\t7\n", false},
  };
  for (const Case& c : cases) {
    { std::ofstream(path) << c.text; }
    if (c.ok) {
      auto read = assets::load_captions(path);
      ASSERT_EQ(read.size(), 1u);
      EXPECT_EQ(read[0].text, "SOME WORDS");
      EXPECT_EQ(read[0].box, (Rect{1, 2, 10, 5}));
    } else {
      try {
        assets::load_captions(path);
        ADD_FAILURE() << "accepted: " << c.text;
      } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path + ":1:"), std::string::npos) << e.what();
      }
    }
  }
  EXPECT_THROW(assets::load_captions(path + ".missing"), std::runtime_error);
}

// The built pictures' opacity and the generator's table of the texts on them.
const assets::Opacity& pixels(const std::string& name) {
  static std::map<std::string, assets::Opacity> cache;
  auto it = cache.find(name);
  if (it == cache.end()) it = cache.emplace(name, assets::load_opacity(asset_fixture::asset_file(name))).first;
  return it->second;
}

const std::vector<assets::Caption>& drawn_texts() {
  static const std::vector<assets::Caption> all = assets::load_captions(asset_fixture::asset_file("captions.tsv"));
  return all;
}

Shown shown(const std::string& picture, Spot s, float scale = 1) { return {picture, s.x, s.y, &pixels(picture), scale, scale}; }

/// One moment of a screen: the pictures it shows, in drawing order.
struct Moment {
  std::string name;
  std::vector<Shown> frame;
  /// Pictures whose captions must show; the other pictures only cover.
  std::set<std::string> captioned;
  /// Texts that this moment covers on purpose (a gap's mark under its answer).
  std::set<std::string> filled = {};
  /// When given, the only texts checked (a card's name, not the words of its drawing).
  std::set<std::string> only = {};
};

void expect_captions_show(const Moment& m) {
  std::vector<assets::Caption> checked;
  for (const assets::Caption& c : drawn_texts())
    if (m.captioned.count(c.picture) && !m.filled.count(c.text) && (m.only.empty() || m.only.count(c.text)))
      checked.push_back(c);
  for (const std::string& p : m.captioned)
    EXPECT_FALSE(assets::captions_of(checked, p).empty()) << m.name << ": " << p << " carries no text";
  auto found = assets::hidden_captions(m.frame, checked);
  EXPECT_TRUE(found.empty()) << m.name << ":\n" << assets::describe(found);
}

// The jail: the wall, the jailed suspects, the bars and the police once they
// are in (0.7 s after the arrest button), then under the solved panel where
// it leaves the jail undimmed.
TEST(CaptionLayout, ArrestCaptionsShowBetweenTheBarsAndBesideThePolice) {
  for (const SceneEntry& e : arrest_scenes()) {
    const auto& c = static_cast<const ArrestContent&>(e.content());
    Moment jail{std::string(c.class_name) + " jail",
                {shown("jail_And_Crminal+Back-Wall.png", {512, 384}), shown(c.jail_suspects, {512, 370}),
                 shown("jail.png", {512, 384}), shown("Police.png", {850, 285})},
                {c.jail_suspects, "Police.png"}};
    expect_captions_show(jail);
    if (c.solved_raises_backdrop) continue;
    const ResultSpots& r = c.solved_spots;
    jail.name = std::string(c.class_name) + " solved";
    for (Shown s : {shown("Case_Solve.png", r.panel), shown("Level_Button.png", r.level_button),
                    shown("Share.png", r.share_button)})
      jail.frame.push_back(s);
    expect_captions_show(jail);
  }
}

using S = EvidenceScan;

// Every scan from its sweep's end on: the panel, the item, the scan line at
// rest, the scanner, and (in an arrest scene) the fingerprint over them.
std::vector<Moment> scan_moments() {
  std::vector<Moment> out;
  auto scan = [](const std::string& name, const std::string& item) {
    return Moment{name + " scan",
                  {shown("Back_Panle.png", S::back_panel_spot), shown(item, S::item_spot),
                   shown("Scan_Line.png", S::line_low), shown("Bardoce_Scaner.png", S::scanner_spot)},
                  {"Back_Panle.png", item, "Bardoce_Scaner.png"}};
  };
  for (const SceneEntry& e : barcode_scenes()) {
    const auto& c = static_cast<const BarcodeContent&>(e.content());
    out.push_back(scan(c.class_name, c.scan.item));
  }
  for (const SceneEntry& e : arrest_scenes()) {
    const auto& c = static_cast<const ArrestContent&>(e.content());
    if (c.scan_item.empty()) continue;
    Moment m = scan(c.class_name, c.scan_item);
    m.frame.push_back(shown("Finger_print.png", S::fingerprint_spot));
    out.push_back(m);
  }
  return out;
}

TEST(CaptionLayout, ScanCaptionsShowWithTheScanLineAtRest) {
  const auto moments = scan_moments();
  EXPECT_EQ(moments.size(), 9u);
  for (const Moment& m : moments) expect_captions_show(m);
}

// The barcode puzzle over the scan: the barcode and the four pieces at home,
// then both answers placed over the gaps' marks.
TEST(CaptionLayout, BarcodeCaptionsShowAroundThePiecesAndAnswers) {
  for (const SceneEntry& e : barcode_scenes()) {
    const auto& c = static_cast<const BarcodeContent&>(e.content());
    Moment m = scan_moments()[size_t(&e - barcode_scenes().data())];
    m.name = std::string(c.class_name) + " barcode";
    m.frame.push_back(shown(c.barcode, BarcodeScene::barcode_spot));
    m.captioned.insert(c.barcode);
    for (int i = 1; i <= 4; ++i) {
      m.frame.push_back(shown(c.pieces[size_t(i - 1)], BarcodeScene::piece_homes[size_t(i)]));
      m.captioned.insert(c.pieces[size_t(i - 1)]);
    }
    expect_captions_show(m);
    m.name += ", both answers placed";
    m.filled = {"?"};
    for (const AnswerSlot& slot : c.slots) {
      m.frame.push_back(shown(slot.picture, slot.spot));
      m.captioned.insert(slot.picture);
    }
    expect_captions_show(m);
  }
}

// In the puzzle the barcode lies over the scanner's upper part; below it the
// scanner shows nothing of its own, no bar beside the lower pieces.
TEST(CaptionLayout, TheScannerShowsNothingBelowTheBarcode) {
  const Shown scanner = shown("Bardoce_Scaner.png", S::scanner_spot);
  for (const SceneEntry& e : barcode_scenes()) {
    const auto& c = static_cast<const BarcodeContent&>(e.content());
    const float bottom = at(c.barcode, BarcodeScene::barcode_spot.x, BarcodeScene::barcode_spot.y).box().min_y();
    const Rect below = scanner.on_screen({0, 0, float(scanner.pixels->w), float(scanner.pixels->h)});
    int solid = 0;
    for (float y = below.min_y() + 0.5f; y < bottom; y += 1)
      for (float x = below.min_x() + 0.5f; x < below.max_x(); x += 1) solid += scanner.opacity_at({x, y}) >= 48;
    EXPECT_EQ(solid, 0) << c.class_name << ": scanner points below y " << bottom;
  }
}

// The lineup with the culprit's four match marks and the arrest button come
// in, and with a wrong choice's mismatch mark.
TEST(CaptionLayout, EvidenceCaptionsShowUnderTheMarks) {
  for (const SceneEntry& e : arrest_scenes()) {
    const auto& c = static_cast<const ArrestContent&>(e.content());
    const LineupContent& l = c.lineup;
    Moment base{std::string(c.class_name) + " lineup",
                {shown("Suspect_View_BG.png", {512, 384}), shown("panel_new1.png", {512, 50}),
                 shown("Suspect_View_Panle.png", {512, 123})},
                {}};
    for (int i : {2, 1, 3}) base.frame.push_back(shown(l.suspects[size_t(i - 1)], {ArrestScene::suspect_x[size_t(i)], 450}));
    for (size_t k = 0; k < 4; ++k) {
      base.frame.push_back(shown(l.evidence[k], ArrestScene::evidence_spots[k]));
      base.captioned.insert(l.evidence[k]);
      base.only.insert(game_manifest().find(l.evidence[k])->look.get("word"));  // the mark covers the drawing
    }
    Moment culprit = base, wrong = base;
    for (size_t k = 0; k < 4; ++k) culprit.frame.push_back(shown("Match.png", ArrestScene::evidence_spots[k]));
    culprit.frame.push_back(shown("Arreste.png", {ArrestScene::suspect_x[size_t(l.culprit)], 240}));
    culprit.name += ", the culprit chosen";
    wrong.frame.push_back(shown("Not_Match.png", ArrestScene::evidence_spots[0]));
    wrong.name += ", a wrong suspect chosen";
    expect_captions_show(culprit);
    expect_captions_show(wrong);
  }
}

// The loading screen: the number stands on the plate, over the grey portrait
// and under the bar; nothing of the bar may reach the plate at any fill, nor
// while the four shrink away about their own spots.
TEST(CaptionLayout, TheLoadingBarLeavesTheCounterPlateFree) {
  const Spot portrait{512, 354}, plate{512, 280};
  const assets::Opacity& p = pixels("count_button.png");
  const std::vector<assets::Caption> number = {
      {"count_button.png", "the count", {0, 0, static_cast<float>(p.w), static_cast<float>(p.h)}}};
  for (float scale : {1.f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f}) {
    for (float fill : {0.04f, 0.4f, 0.6f, 1.f}) {
      Shown bar = shown("poitrat_loading_01.png", portrait, scale);
      bar.shown = fill;
      std::vector<Shown> frame = {shown("loading_screen_bg.png", {512, 384}), shown("poitrat_loading_02.png", portrait, scale),
                                  shown("count_button.png", plate, scale), bar};
      auto found = assets::hidden_captions(frame, number);
      EXPECT_TRUE(found.empty()) << "at scale " << scale << ", " << fill * 100 << " %:\n" << assets::describe(found);
    }
  }
}

// A selected slot with its play button up: the slot's name still reads (the
// words of the room drawn behind it may lie under the button).
TEST(CaptionLayout, ASelectedSlotsCaptionShowsBesideItsPlayButton) {
  for (int c = 1; c <= 5; ++c) {
    for (int k = 0; k < 5; ++k) {
      char slot[64];
      std::snprintf(slot, sizeof slot, "Case_%02d_Level_%02d.png", c, k + 1);
      const eng::Vec2 at = level_slots[k];
      expect_captions_show({std::string(slot) + " selected",
                            {shown(slot, {at.x, at.y}), shown("level_Play.png", {at.x, at.y - 30})},
                            {slot},
                            {},
                            {"SCENE " + std::to_string(k + 1)}});
    }
  }
}

}  // namespace
