// The manifest format: what a line holds, which lines are refused, and how a
// name is resolved the way the engine resolves it.
#include "assets/manifest.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using assets::Kind;
using assets::Manifest;

// The fields of a line are parted by tabs: name, kind, size or length, owner and look. Pictures
// carry WxH in the third field, sounds carry seconds, and particles and fonts carry a dash.
TEST(Manifest, ReadsEachKindOfLine) {
  Manifest m = Manifest::parse(
      "# comment\n"
      "\n"
      "back (1).png\tpicture\t100x90\tcredit_screen\tbutton colour=#e53935 text=\"GO BACK\"\n"
      "click.mp3\tsound\t0.08\tload_screen\ttone kind=click\r\n"
      "sparkles.plist\tparticles\t-\tHiddenObjectScene\temitter preset=sparkles texture=dot.png\n"
      "CHEESEBU.ttf\tfont\t-\tHiddenObjectScene\tfont source=rounded\n");
  ASSERT_EQ(m.entries().size(), 4u);
  const assets::Entry& back = m.entries()[0];
  EXPECT_EQ(back.name, "back (1).png");
  EXPECT_EQ(back.kind, Kind::picture);
  EXPECT_EQ(back.width, 100);
  EXPECT_EQ(back.height, 90);
  EXPECT_EQ(back.owner, "credit_screen");
  EXPECT_EQ(back.look.style, "button");
  // The quotes let a value hold a space and are not part of it.
  EXPECT_EQ(back.look.get("text"), "GO BACK");
  EXPECT_EQ(back.line, 3);
  EXPECT_DOUBLE_EQ(m.entries()[1].seconds, 0.08);
  // This line ends in \r\n, and the match holds only if the carriage return is dropped from the
  // last value.
  EXPECT_EQ(m.entries()[1].look.get("kind"), "click");
  EXPECT_EQ(m.entries()[2].kind, Kind::particles);
  EXPECT_EQ(m.entries()[3].kind, Kind::font);
}

TEST(Manifest, RefusesBadLinesNamingTheProblem) {
  struct Case {
    std::string text;
    // Only this part of the message must appear, so the wording around it can change freely.
    std::string fragment;
  } cases[] = {
      {"a.png\tpicture\t1x1\tX", "5 tab-separated"},
      {"a.png\timage\t1x1\tX\tbutton", "unknown kind"},
      {"a.png\tpicture\t10\tX\tbutton", "WxH"},
      {"a.png\tpicture\t0x5\tX\tbutton", "WxH"},
      {"a.png\tsound\t1\tX\ttone", "does not end in .mp3"},
      {"a.mp3\tsound\tlong\tX\ttone", "seconds"},
      {"a.plist\tparticles\t3\tX\temitter", "must be '-'"},
      {"a.png\tpicture\t1x1\t\tbutton", "no owner"},
      {"dir/a.png\tpicture\t1x1\tX\tbutton", "bad file name"},
      {"a.png\tpicture\t1x1\tX\t", "no style"},
      {"a.png\tpicture\t1x1\tX\tbutton text=\"open", "unclosed quote"},
      {"a.png\tpicture\t1x1\tX\tbutton text", "has no value"},
      {"a.png\tpicture\t1x1\tX\tbutton a=1 a=2", "given twice"},
      {"a.png\tpicture\t1x1\tX\tbutton\na.png\tpicture\t2x2\tY\tbutton", "duplicate entry a.png"},
  };
  for (const Case& c : cases) {
    try {
      Manifest::parse(c.text, "m.tsv");
      // Reached only when parse returns without throwing; the failure is recorded and the loop
      // goes on to the next case.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& err) {
      std::string what = err.what();
      EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
      // A starts-with check: the message must open with the source name that was passed to parse.
      EXPECT_EQ(what.rfind("m.tsv:", 0), 0u) << what;
    }
  }
}

TEST(Manifest, LookNumbersAndFallbacks) {
  // Runs of two spaces part some pairs here, and the dash inside the quoted title is plain text.
  assets::Look look = assets::parse_look("frames  anim=bath frame=3 count=9  title=\"Case 1 - Bath\"");
  EXPECT_EQ(look.style, "frames");
  EXPECT_DOUBLE_EQ(look.number("frame", 0), 3);
  EXPECT_DOUBLE_EQ(look.number("missing", 7), 7);
  EXPECT_EQ(look.get("title"), "Case 1 - Bath");
  EXPECT_EQ(look.get("missing", "x"), "x");
  // The fallback serves absent keys only: "bath" is present but not a number, so it throws instead
  // of giving 0.
  EXPECT_THROW(look.number("anim", 0), std::runtime_error);
}

TEST(Manifest, LookBoxesAreCentresAndSizes) {
  // Semicolons part the boxes and commas the four numbers x, y, w, h, which may be fractions. The
  // three refused values have too few numbers, a zero width, and a stray letter after the last
  // number.
  assets::Look look = assets::parse_look("strip frames=\"187,35,144,62;837.5,33,159,66\" one=1,2,3,4 bad=1,2,3 "
                                         "flat=1,2,0,4 tail=1,2,3,4x");
  auto frames = look.boxes("frames");
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_DOUBLE_EQ(frames[1].x, 837.5);
  EXPECT_DOUBLE_EQ(frames[1].y, 33);
  EXPECT_DOUBLE_EQ(frames[1].w, 159);
  EXPECT_DOUBLE_EQ(frames[1].h, 66);
  EXPECT_EQ(look.boxes("one").size(), 1u);
  // An absent key gives an empty list, while a malformed one throws.
  EXPECT_TRUE(look.boxes("missing").empty());
  for (const char* key : {"bad", "flat", "tail"}) EXPECT_THROW(look.boxes(key), std::runtime_error) << key;
}

TEST(Manifest, ResolvesNamesLikeTheEngineFontLookup) {
  // A query matches a full file name, or a font's name without its .ttf. "Hint" stays unresolved
  // because pictures get no such help, and "cheesebu" because case matters.
  Manifest m = Manifest::parse(
      "CHEESEBU.ttf\tfont\t-\tA\tfont source=rounded\n"
      "Marker Felt.ttf\tfont\t-\tA\tfont source=marker\n"
      "Hint.png\tpicture\t64x64\tA\thint part=0\n");
  struct Case {
    const char* query;
    const char* found;  // nullptr: not resolved
  } cases[] = {
      {"CHEESEBU", "CHEESEBU.ttf"},
      {"CHEESEBU.ttf", "CHEESEBU.ttf"},
      {"Marker Felt.ttf", "Marker Felt.ttf"},
      {"Marker Felt", "Marker Felt.ttf"},
      {"Hint.png", "Hint.png"},
      {"Hint", nullptr},
      {"cheesebu", nullptr},
  };
  for (const Case& c : cases) {
    const assets::Entry* e = m.resolve(c.query);
    // The null test comes before the name is read, so a failed lookup is reported rather than
    // crashing the run.
    if (c.found)
      EXPECT_TRUE(e && e->name == c.found) << c.query;
    else
      EXPECT_EQ(e, nullptr) << c.query;
  }
}

}  // namespace
