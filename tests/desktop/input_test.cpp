/*
 * Feeds hand-built SDL events to the input translator and compares the calls it makes, recorded as
 * strings, with the expected list in order. The builders zero an event and fill in just the fields
 * a test needs, and the fixture passes them through handle and then flush, as one batch. Touch
 * positions are window points of an 800 by 600 window. The mouse is touch 0 and fingers are
 * numbered from 1, so both can be down together.
 */
#include "engine/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/support/recording_sink.h"

namespace {

using Recorder = desktop_test::RecordingSink;

// The defaults give a real left button; passing SDL_TOUCH_MOUSEID as which marks an event SDL made
// from a finger.
SDL_Event button(Uint32 type, int x, int y, Uint8 which_button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = which_button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event motion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// x and y are fractions of the window, not points: 0.25, 0.5 becomes 200,300 in the 800 by 600
// window. The touch device is the same for every finger, so only the finger id tells them apart.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

SDL_Event window(SDL_WindowEventID what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(what);
  return e;
}

SDL_Event of_type(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

class Input : public testing::Test {
 protected:
  // The flush ends the batch and hands on moves still held back, so several motions in one call
  // come out as a single move.
  void feed(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) input.handle(e);
    input.flush();
  }
  // Declared before the translator because members are constructed in this order and the
  // translator is given the sink.
  Recorder sink;
  eng::sdl::InputTranslator input{sink, {800, 600}};
};

TEST_F(Input, TheLeftMouseButtonIsTouchZeroInWindowPoints) {
  // The motion to 110,55 leaves no call of its own: the later one to 120,60 replaces it before the
  // release hands the move on.
  feed({button(SDL_MOUSEBUTTONDOWN, 100, 50), motion(110, 55), motion(120, 60), button(SDL_MOUSEBUTTONUP, 130, 70)});
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"began 0@100,50", "moved 0@120,60", "ended 0@130,70"}));
}

TEST_F(Input, MouseMotionWithoutTheButtonAndOtherButtonsTouchNothing) {
  // The last event is a left release with no press before it, which must not produce an end.
  feed({motion(5, 5), button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), motion(6, 6),
        button(SDL_MOUSEBUTTONUP, 6, 6, SDL_BUTTON_RIGHT), button(SDL_MOUSEBUTTONUP, 6, 6)});
  EXPECT_TRUE(sink.calls.empty());
}

TEST_F(Input, MouseEventsMadeFromFingersAreIgnoredSoNothingFiresTwice) {
  // The finger at half the window and the made-up mouse press are both at 400,300; accepting both
  // would add a touch 0 beside touch 1.
  feed({finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f), button(SDL_MOUSEBUTTONDOWN, 400, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        motion(410, 300, SDL_TOUCH_MOUSEID), finger(SDL_FINGERUP, 42, 0.5f, 0.5f),
        button(SDL_MOUSEBUTTONUP, 400, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"began 1@400,300", "ended 1@400,300"}));
}

TEST_F(Input, FingersKeepSmallStableIdsAndMoveTogether) {
  feed({finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 77, 0.75f, 0.5f)});
  // Both fingers' moves share one call, and finger 1001 reports just its last spot: 0.125 * 800 =
  // 100 and 0.25 * 600 = 150.
  feed({finger(SDL_FINGERMOTION, 1001, 0.25f, 0.25f), finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f),
        finger(SDL_FINGERMOTION, 1001, 0.125f, 0.25f)});
  // Lifting finger 1001 frees id 1, which the new finger 5 takes while finger 77 keeps id 2, so
  // two touches remain down.
  feed({finger(SDL_FINGERUP, 1001, 0.125f, 0.25f), finger(SDL_FINGERDOWN, 5, 0, 0)});
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"began 1@200,300", "began 2@600,300", "moved 1@100,150 2@400,300",
                                                  "ended 1@100,150", "began 1@0,0"}));
  EXPECT_EQ(input.touches_down(), 2u);
}

// Calls handle without flush, so the release itself has to push out the pending move; otherwise
// the end would overtake it.
TEST_F(Input, AMoveIsHandedOnBeforeTheEndThatFollowsIt) {
  input.handle(button(SDL_MOUSEBUTTONDOWN, 1, 1));
  input.handle(motion(2, 2));
  input.handle(button(SDL_MOUSEBUTTONUP, 3, 3));
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"began 0@1,1", "moved 0@2,2", "ended 0@3,3"}));
}

TEST_F(Input, AFingerNeverSeenGoingDownIsIgnored) {
  feed({finger(SDL_FINGERMOTION, 9, 0.1f, 0.1f), finger(SDL_FINGERUP, 9, 0.1f, 0.1f)});
  EXPECT_TRUE(sink.calls.empty());
}

// A nonzero repeat stands for a key held down; back says whether exactly one back call is expected
// or none.
struct KeyCase {
  const char* name;
  SDL_Keycode sym;
  Uint8 repeat;
  bool back;
};

// Input already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BackKey : public Input, public testing::WithParamInterface<KeyCase> {};

TEST_P(BackKey, EscapeAndTheAndroidBackKeyAreTheBackKey) {
  feed({key(GetParam().sym, GetParam().repeat)});
  EXPECT_EQ(sink.calls, GetParam().back ? std::vector<std::string>{"back"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Keys, BackKey,
                         testing::Values(KeyCase{"escape", SDLK_ESCAPE, 0, true}, KeyCase{"android_back", SDLK_AC_BACK, 0, true},
                                         KeyCase{"held_escape_repeats", SDLK_ESCAPE, 1, false},
                                         KeyCase{"space", SDLK_SPACE, 0, false},
                                         KeyCase{"backspace", SDLK_BACKSPACE, 0, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Input, ClosingTheWindowQuits) {
  feed({of_type(SDL_QUIT)});
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"quit"}));
}

TEST_F(Input, MinimisingCancelsTouchesGoesAwayOnceAndRestoringComesBack) {
  feed({button(SDL_MOUSEBUTTONDOWN, 10, 10), finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
  // Hidden and minimised arrive as a pair, yet one cancel and one background call are expected,
  // with the cancel first and both touches in it.
  feed({window(SDL_WINDOWEVENT_HIDDEN), window(SDL_WINDOWEVENT_MINIMIZED)});
  EXPECT_TRUE(input.in_background());
  // Nothing is touched in a window that is away.
  feed({button(SDL_MOUSEBUTTONDOWN, 10, 10), finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f)});
  // Shown and restored likewise make a single foreground call.
  feed({window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_RESTORED)});
  EXPECT_FALSE(input.in_background());
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"began 0@10,10", "began 1@400,300", "cancelled 0@10,10 1@400,300",
                                                  "background", "foreground"}));
  EXPECT_EQ(input.touches_down(), 0u);
}

TEST_F(Input, TheFirstShowingOfTheWindowIsNoReturnFromTheBackground) {
  // Losing focus alone is not going to the background either, so the sink hears nothing.
  feed({window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_EXPOSED), window(SDL_WINDOWEVENT_FOCUS_LOST),
        window(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_TRUE(sink.calls.empty());
}

TEST_F(Input, MobileLifeCycleEventsGoToTheBackgroundAndBack) {
  feed({of_type(SDL_APP_WILLENTERBACKGROUND), of_type(SDL_APP_DIDENTERFOREGROUND)});
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(Input, ARenderResetLosesTheSurface) {
  // Unlike the paired window events, each reset is reported, two events giving two calls.
  feed({of_type(SDL_RENDER_DEVICE_RESET), of_type(SDL_RENDER_TARGETS_RESET)});
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"surface lost", "surface lost"}));
}

TEST(InputHints, FingersAndMouseDoNotStandInForEachOther) {
  // SDL hints are process-wide; "0" stops SDL from making mouse events out of touches and touches
  // out of the mouse.
  eng::sdl::set_input_hints();
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
}

}  // namespace
