// Every asset name written in the game's sources has its manifest line, and
// every manifest line of a class that exists is used by some source.
#include "support/source_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_manifest.h"

namespace {

using asset_scan::SourceFile;

// Order and repeats are kept, so comparing the result with a list also checks how often and in
// what order the literals turn up.
std::vector<std::string> texts(const std::vector<asset_scan::Literal>& lits) {
  std::vector<std::string> out;
  for (const auto& l : lits) out.push_back(l.text);
  return out;
}

// The fourth source is the tricky one: escaped quotes come back unescaped, and neither the quote
// in the character literal '"' nor the digit separator in 1'000 may open a string.
TEST(SourceScan, FindsStringLiteralsButNotComments) {
  struct Case {
    std::string source;
    std::vector<std::string> literals;
  } cases[] = {
      {"sprite(\"Hint.png\");", {"Hint.png"}},
      {"// sprite(\"old.png\");\nplay(\"click.mp3\");", {"click.mp3"}},
      {"/* \"a.png\"\n \"b.png\" */ f(\"back (1).png\")", {"back (1).png"}},
      {"f(\"say \\\"hi\\\".png\", '\"', 1'000, \"x\")", {"say \"hi\".png", "x"}},
      {"auto s = R\"(raw.png)\";", {"raw.png"}},
      {"label(\"CHEESEBU\", 20); // \"Marker Felt.ttf\"", {"CHEESEBU"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(texts(asset_scan::string_literals({"f.cpp", c.source})), c.literals) << c.source;
  auto lits = asset_scan::string_literals({"f.cpp", "a();\n\n  b(\"x.png\");"});
  ASSERT_EQ(lits.size(), 1u);
  EXPECT_EQ(lits[0].line, 3);
}

TEST(SourceScan, ReportsMissingNamesAndUnusedEntries) {
  // The engine owns both dot.png and stray.png, but the texture of star.plist names dot.png, which
  // leaves stray.png as the one orphan.
  assets::Manifest m = assets::Manifest::parse(
      "Hint.png\tpicture\t64x64\tHiddenObjectScene\thint part=0\n"
      "like.mp3\tsound\t0.4\tHiddenObjectScene\ttone kind=sparkle\n"
      "CHEESEBU.ttf\tfont\t-\tHiddenObjectScene\tfont source=rounded\n"
      "BG.png\tpicture\t1024x768\tlevel_1\troom place=bathroom\n"
      "star.plist\tparticles\t-\tHiddenObjectScene\temitter preset=sine_star texture=dot.png\n"
      "dot.png\tpicture\t32x32\tengine\tparticle shape=star\n"
      "stray.png\tpicture\t32x32\tengine\tparticle shape=star\n");
  // Defines the owner class and names its four files. The font goes without its extension, so
  // "CHEESEBU" must count as a use of CHEESEBU.ttf.
  const std::string skeleton =
      "class HiddenObjectScene : public Layer {};\n"
      "void build() { sprite(\"Hint.png\"); play(\"like.mp3\"); label(\"CHEESEBU\"); effect(\"star.plist\"); }\n";
  // BG.png is reported only once a level_1.cpp is among the sources; until then its owner counts
  // as not written yet.
  struct Case {
    const char* what;
    std::vector<SourceFile> sources;
    std::vector<std::string> missing;
    std::vector<std::string> unused;
  } cases[] = {
      {"no game code yet: nothing is unused", {}, {}, {}},
      {"the skeleton uses all its files", {{"scenes/common/skeleton.cpp", skeleton}}, {}, {}},
      {"a file name that the manifest lacks",
       {{"scenes/common/skeleton.cpp", skeleton + "void more() { sprite(\"Hint_9.png\"); }"}},
       {"Hint_9.png"},
       {}},
      {"an owner's file exists but does not load its picture",
       {{"scenes/common/skeleton.cpp", skeleton}, {"scenes/find/level_1.cpp", "void level_1::init() {}"}},
       {},
       {"BG.png"}},
      {"an owner whose class lives in a differently named file",
       {{"scenes/common/other.h", "struct HiddenObjectScene {\n};"}},
       {},
       {"Hint.png", "like.mp3", "CHEESEBU.ttf", "star.plist"}},
      {"a mention of the owner is not its definition",
       {{"app/x.cpp", "// HiddenObjectScene builds it\nclass HiddenObjectSceneTable;"}},
       {},
       {}},
  };
  for (const Case& c : cases) {
    asset_scan::Report r = asset_scan::check_sources(m, c.sources);
    EXPECT_EQ(texts(r.missing), c.missing) << c.what;
    std::vector<std::string> unused;
    // Names are compared in the order reported, which the expected lists give as manifest order.
    for (const auto* e : r.unused) unused.push_back(e->name);
    EXPECT_EQ(unused, c.unused) << c.what;
    // Orphans hang on the manifest alone here, so each case expects the same one, even with no
    // sources. The assertion stops the test before [0] could read an empty list.
    ASSERT_EQ(r.orphans.size(), 1u) << c.what;
    EXPECT_EQ(r.orphans[0]->name, "stray.png");
  }
}

// The real tree: run on every build, so a name added to the code without its
// asset, or an asset that its class stopped loading, fails at once.
TEST(SourceScan, TheGameSourcesAndTheManifestAgree) {
  // Only these four folders are read, so made-up names in the tests, such as Hint_9.png, do not
  // count as uses.
  auto sources = asset_scan::read_tree(DETECTIVE_SOURCE_DIR, {"app", "screens", "scenes", "zoom"});
  asset_scan::Report r = asset_scan::check_sources(asset_fixture::game_manifest(), sources);
  // The three lists share one expectation, so a single failure prints the whole report.
  EXPECT_TRUE(r.missing.empty() && r.unused.empty() && r.orphans.empty()) << asset_scan::describe(r);
}

}  // namespace
