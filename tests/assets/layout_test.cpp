// The picture sizes against the spots where the game shows them: hidden
// objects that a tap can tell apart, panel pictures that fit their slots,
// buttons large enough to touch, locks over their slots, pieces with a fair
// drop tolerance, covers that hide the evidence and suspects kept apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "assets/layout_check.h"
#include "scenes/assembly/assembly_scenes.h"
#include "scenes/barcode/barcode_scenes.h"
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

TEST(ScreenLayout, SelectionScreensKeepSlotsCaptionsAndBarApart) {
  const eng::Vec2 slots[] = {{170, 530}, {510, 530}, {850, 530}, {260, 250}, {730, 250}};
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

}  // namespace
