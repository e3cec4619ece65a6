/*
 * Feeds script text to the parser and checks the sorted events, the error text and the SDL events
 * made from them. Parsing fills a vector and returns true, or returns false and leaves a message
 * in a string. The replay test runs the whole path, from text through parsed events and SDL events
 * to the input translator, whose calls a recording sink keeps as strings.
 */
#include "desktop/script.h"

#include <gtest/gtest.h>

#include "desktop/support/recording_sink.h"
#include "engine/sdl/sdl_input.h"

namespace {

using desktop::ScriptEvent;
using Kind = ScriptEvent::Kind;

TEST(Script, EventsComeOutInFrameOrderAndAClickIsDownThenUp) {
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(desktop::parse_script("# a comment\n"
                                    "\n"
                                    "300 screenshot /tmp/x.png\n"
                                    "120 click 512 414\n"
                                    "121 back\n"
                                    "  200 finger-down 3 10 20\n",
                                    events, error))
      << error;
  // Four lines give five events because the click at 120 becomes a down at 120 and an up at 121.
  // Comment and blank lines give none, and leading spaces are skipped.
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].frame, 120);
  EXPECT_EQ(events[0].kind, Kind::mouse_down);
  EXPECT_EQ(events[0].x, 512);
  EXPECT_EQ(events[0].y, 414);
  EXPECT_EQ(events[1].frame, 121);
  EXPECT_EQ(events[1].kind, Kind::mouse_up);  // the click's up comes before the back of the same frame
  EXPECT_EQ(events[2].kind, Kind::back);
  EXPECT_EQ(events[3].kind, Kind::finger_down);
  EXPECT_EQ(events[3].finger, 3);
  EXPECT_EQ(events[4].kind, Kind::screenshot);
  EXPECT_EQ(events[4].file, "/tmp/x.png");
}

// `text` is a std::string because one row builds its line at run time; `message` need only be a
// part of the error.
struct BadLine {
  const char* name;
  std::string text;
  const char* message;
};

class BadScript : public testing::TestWithParam<BadLine> {};

TEST_P(BadScript, IsRefusedNamingTheLine) {
  std::vector<ScriptEvent> events;
  std::string error;
  EXPECT_FALSE(desktop::parse_script(GetParam().text, events, error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// A frame may be at most 9223372036854775806, but a click also needs the next frame for its up, so
// its own limit is one lower. Coordinates end at 65536 on either side, and -65536.01 is already
// refused. In the long-line row the `#` and 4096 letters make 4097 bytes, one too many, and being
// a comment does not excuse the line.
INSTANTIATE_TEST_SUITE_P(Cases, BadScript,
                         testing::Values(BadLine{"no_frame", "click 1 2\n", "line 1: expected a frame number"},
                                         BadLine{"negative_frame", "-3 back\n", "line 1: expected a frame number"},
                                         BadLine{"unknown_verb", "1 back\n2 jump\n", "line 2: unknown verb jump"},
                                         BadLine{"click_without_y", "5 click 3\n", "click needs X Y"},
                                         BadLine{"finger_without_number", "5 finger-up\n", "needs a finger number"},
                                         BadLine{"extra_word", "5 back now\n", "unexpected \"now\""},
                                         BadLine{"screenshot_without_file", "5 screenshot\n", "needs a file"},
                                         // Numbers the game cannot hold. Before, the first was a signed
                                         // overflow in the click's up frame, the next two float-to-int
                                         // casts out of range when the events were sent.
                                         BadLine{"frame_at_the_counters_end", "1 back\n9223372036854775807 click 10 10\n",
                                                 "line 2: expected a frame number from 0 to 9223372036854775806 first"},
                                         BadLine{"click_far_outside", "0 click 1e30 1e30\n",
                                                 "line 1: click needs X Y, each from -65536 to 65536"},
                                         BadLine{"press_far_outside", "0 down 3e9 3e9\n",
                                                 "line 1: down needs X Y, each from -65536 to 65536"},
                                         BadLine{"frame_past_a_long", "99999999999999999999 back\n", "line 1: expected a frame number"},
                                         BadLine{"click_up_past_the_last_frame", "9223372036854775806 click 1 1\n",
                                                 "line 1: a click's frame runs up to 9223372036854775805"},
                                         BadLine{"coordinate_just_outside", "7 move 0 -65536.01\n", "line 1: move needs X Y"},
                                         BadLine{"not_a_number", "7 finger-move 2 nan 1\n", "line 1: finger-move needs X Y"},
                                         BadLine{"infinite", "7 up inf 1\n", "line 1: up needs X Y"},
                                         BadLine{"finger_past_a_long", "7 finger-up 9223372036854775808 1 1\n",
                                                 "line 1: finger-up needs a finger number"},
                                         BadLine{"line_too_long", "1 back\n#" + std::string(4096, 'x') + "\n2 back\n",
                                                 "script line 2: longer than 4096 bytes"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Script, NumbersAtTheEdgesOfTheirRangesAreTaken) {
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(desktop::parse_script("9223372036854775806 back\n"
                                    "9223372036854775805 click -65536 65536\n"
                                    "0 finger-down -9223372036854775807 65536 -65536\n",
                                    events, error))
      << error;
  // Three lines give four events. The finger-down is last in the script but first here, as its
  // frame is 0.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].finger, -9223372036854775807);
  EXPECT_EQ(events[1].frame, 9223372036854775805);
  EXPECT_EQ(events[1].x, -65536);
  // Events of one frame keep their script order: `back` stands on the first line and the click on
  // the second, so the click's up follows it. In the first test the click's line comes before
  // `back`, and so does its up.
  EXPECT_EQ(events[2].kind, Kind::back);
  EXPECT_EQ(events[3].kind, Kind::mouse_up);  // the click's, in the last frame
  EXPECT_EQ(events[3].frame, 9223372036854775806);
  EXPECT_EQ(events[3].y, 65536);
}

TEST(Script, AnErrorQuotesOnlyTheStartOfALongLine) {
  std::vector<ScriptEvent> events;
  std::string error;
  const std::string verb(4000, 'v');
  EXPECT_FALSE(desktop::parse_script("3 " + verb + "\n", events, error));
  // Each excerpt stops after 60 characters: 60 letters of the verb, and for the line the digit and
  // space plus 58 letters. The whole line is 4002 bytes, under the 4096-byte limit, so it is the
  // verb that gets refused.
  EXPECT_EQ(error, "script line 1: unknown verb " + std::string(60, 'v') + "... (\"3 " + std::string(58, 'v') + "...\")");
}

// A replayed script reaches the game through the same translation as real input.
TEST(Script, ReplayedEventsTranslateLikeRealOnes) {
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(desktop::parse_script("1 click 100 50\n"
                                    "3 finger-down 9 512 384\n"
                                    "4 finger-move 9 600 384\n"
                                    "5 finger-up 9 600 384\n"
                                    "6 down 1 1\n7 move 2 2\n8 up 3 3\n"
                                    "9 android-back\n10 back\n11 minimize\n12 restore\n13 device-reset\n14 close\n"
                                    "15 screenshot shot.png\n",
                                    events, error))
      << error;
  desktop_test::RecordingSink sink;
  eng::sdl::InputTranslator input(sink, {1024, 768});
  size_t made = 0;
  for (const auto& e : events) {
    SDL_Event sdl;
    // A screenshot has no SDL event, so the conversion returns false for it and the translator is
    // not called.
    if (!desktop::to_sdl_event(e, 1, {1024, 768}, sdl)) continue;
    ++made;
    input.handle(sdl);
    input.flush();
  }
  EXPECT_EQ(made, events.size() - 1);  // all but the screenshot
  // Mouse touches come out as id 0, and the finger numbered 9 in the script as id 1. Both
  // `android-back` and `back` end as the same call. The 14 converted events give 14 calls, one
  // each.
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"began 0@100,50", "ended 0@100,50", "began 1@512,384", "moved 1@600,384",
                                                  "ended 1@600,384", "began 0@1,1", "moved 0@2,2", "ended 0@3,3", "back",
                                                  "back", "background", "foreground", "surface lost", "quit"}));
}

}  // namespace
