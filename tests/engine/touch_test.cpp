// Touch and back-key delivery.
#include <gtest/gtest.h>

#include <functional>

#include "engine_fixture.h"

using namespace eng;

namespace {

// Checks which handlers hear a touch or the back key, in what order and with what coordinates. A
// recording layer run by the fixture logs its calls as strings, while plain delegates registered
// beside it append their names to one shared vector, so the order of calls can be compared as a
// list. Input enters through the director's touch dispatcher, in view coordinates, or through the
// fixture's driver, whose positions appear unchanged in the log. The delegates live on a test's
// stack, so they are unregistered before the test returns.
struct Recorder : Layer {
  std::vector<std::string> seen;
  // Makes one entry per handler call, not per touch: a set of two gives "began 1@10,10 2@20,20",
  // and the size of `seen` counts calls. %g prints whole coordinates without a fraction.
  void note(const char* phase, const TouchSet& set) {
    std::string s = phase;
    for (const Touch* t : set) s += format(" %d@%g,%g", t->id, double(t->location().x), double(t->location().y));
    seen.push_back(s);
  }
  void touches_began(const TouchSet& s) override { note("began", s); }
  void touches_moved(const TouchSet& s) override { note("moved", s); }
  void touches_ended(const TouchSet& s) override { note("ended", s); }
  void touches_cancelled(const TouchSet& s) override { note("cancelled", s); }
  void key_back() override { seen.push_back("back"); }
};

class TouchTest : public EngineTest {
 protected:
  // Not owned: SetUp moves the unique_ptr into run_layer and keeps the pointer it returns.
  Recorder* layer = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    auto r = std::make_unique<Recorder>();
    r->set_touch_enabled(true);
    r->set_keypad_enabled(true);
    layer = run_layer(std::move(r));
  }
};

// The view is 768 high here; y is flipped and x kept, so 768 - 68 gives 700.
TEST_F(TouchTest, ViewCoordinatesBecomeSceneCoordinates) {
  // View origin top left; scene origin bottom left.
  Director::shared().touch().touches_began({{3, 100, 68}});
  EXPECT_EQ(layer->seen, (std::vector<std::string>{"began 3@100,700"}));
}

TEST_F(TouchTest, SetsCarryIdentifiersThroughEveryPhase) {
  auto& d = Director::shared().touch();
  d.touches_began({{1, 10, 758}, {2, 20, 748}});
  d.touches_moved({{2, 25, 743}});
  d.touches_ended({{1, 10, 758}});
  d.touches_cancelled({{2, 25, 743}});
  EXPECT_EQ(layer->seen, (std::vector<std::string>{"began 1@10,10 2@20,20", "moved 2@25,25", "ended 1@10,10",
                                                    "cancelled 2@25,25"}));
  // Ending and cancelling both release a touch, so neither id still counts as active.
  EXPECT_EQ(d.active_touches(), 0u);
}

TEST_F(TouchTest, WhileOffNoHandlerRunsAndTouchesBegunThenStaySilent) {
  layer->set_touch_enabled(false);
  driver.down(50, 50, 7);
  layer->set_touch_enabled(true);
  driver.move(60, 60, 7);
  driver.up(60, 60, 7);
  // Touch 7 began while the layer was off, so its move and lift stay unheard even with touch on
  // again.
  EXPECT_TRUE(layer->seen.empty());
  driver.down(70, 70, 8);
  driver.up(70, 70, 8);
  EXPECT_EQ(layer->seen.size(), 2u);
}

TEST_F(TouchTest, ATouchBegunBeforeTouchWentOffDeliversWhatComesOnceItIsOnAgain) {
  driver.down(10, 10, 1);  // held across the off time
  driver.down(20, 20, 2);  // lifted during it
  driver.down(30, 30, 3);  // lifted during it, its id then reused by a touch begun during it
  layer->set_touch_enabled(false);
  driver.move(11, 11, 1);
  driver.up(20, 20, 2);
  driver.up(30, 30, 3);
  // A new touch under an id the layer heard before the pause: its move and lift must not pass for
  // those of the old touch 3.
  driver.down(31, 31, 3);
  layer->set_touch_enabled(true);
  driver.move(12, 12, 1);
  driver.move(32, 32, 3);
  driver.up(12, 12, 1);
  driver.up(32, 32, 3);
  // The move to 11,11 and the lifts of 2 and 3 fell in the off time and are not replayed; touch 1
  // resumes at 12,12.
  EXPECT_EQ(layer->seen, (std::vector<std::string>{"began 1@10,10", "began 2@20,20", "began 3@30,30", "moved 1@12,12",
                                                    "ended 1@12,12"}));
}

TEST_F(TouchTest, MovesOfTouchesThatNeverBeganAreIgnored) {
  driver.move(10, 10, 42);
  driver.up(10, 10, 42);
  EXPECT_TRUE(layer->seen.empty());
}

struct Delegate : TouchDelegate {
  std::vector<std::string>* out;
  std::string name;
  Delegate(std::vector<std::string>* o, std::string n) : out(o), name(std::move(n)) {}
  void touches_began(const TouchSet&) override { out->push_back(name); }
};

TEST_F(TouchTest, DelegatesHearTouchesByPriorityThenRegistration) {
  std::vector<std::string> order;
  Delegate late(&order, "late"), first(&order, "first"), second(&order, "second");
  auto& d = Director::shared().touch();
  // Registered first but with the highest number, so heard last; the two at -5 keep their order of
  // registration.
  d.add_delegate(&late, 10);
  d.add_delegate(&first, -5);
  d.add_delegate(&second, -5);
  d.touches_began({{0, 1, 1}});
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "late"}));
  EXPECT_EQ(layer->seen.size(), 1u);  // the layer (priority 0) heard it between them
  d.remove_delegate(&first);
  d.remove_delegate(&second);
  d.remove_delegate(&late);
  EXPECT_FALSE(d.has_delegate(&late));
}

TEST_F(TouchTest, BackKeyReachesKeypadLayersOnly) {
  driver.back();
  layer->set_keypad_enabled(false);
  driver.back();
  EXPECT_EQ(layer->seen, (std::vector<std::string>{"back"}));
}

/// Changes the registrations from inside its handler.
struct Meddler : TouchDelegate {
  std::vector<std::string>* out;
  std::function<void()> act;
  std::string name;
  Meddler(std::vector<std::string>* o, std::string n, std::function<void()> a = {})
      : out(o), act(std::move(a)), name(std::move(n)) {}
  void touches_began(const TouchSet&) override {
    out->push_back(name);
    // Calling an empty std::function throws, and delegates built without an action leave it empty.
    if (act) act();
  }
  void touches_ended(const TouchSet&) override { out->push_back(name + " ended"); }
};

TEST_F(TouchTest, DelegatesRemovedOrAddedDuringADispatch) {
  std::vector<std::string> order;
  auto& d = Director::shared().touch();
  Meddler removed(&order, "removed"), added(&order, "added"), readded(&order, "readded");
  Meddler first(&order, "first", [&] {
    d.remove_delegate(&removed);  // later in this dispatch: never hears it
    d.add_delegate(&added, -100);  // joins after the dispatch began: hears only later touches
    d.remove_delegate(&readded);  // back at once at another priority: still hears this touch
    d.add_delegate(&readded, 0);
  });
  // Registering the layer again at priority 0 keeps it ahead of the three at 1, 2 and 3; it still
  // hears touch 1 begin and end.
  d.remove_delegate(layer);
  d.add_delegate(&first, 1);
  d.add_delegate(&readded, 2);
  d.add_delegate(&removed, 3);
  d.add_delegate(layer, 0);
  driver.down(5, 5, 1);
  // `added` is registered by now, but it did not hear touch 1 begin and so does not hear it end.
  driver.up(5, 5, 1);
  // Re-registered at priority 0, `readded` now hears touches before `first`.
  EXPECT_EQ(order, (std::vector<std::string>{"first", "readded", "readded ended", "first ended"}));
  EXPECT_EQ(layer->seen.size(), 2u);
  order.clear();
  // With `first` gone its action does not run again, so touch 2 shows the registrations it left
  // behind: `added` at -100, then `readded` at 0.
  d.remove_delegate(&first);
  driver.down(5, 5, 2);
  EXPECT_EQ(order, (std::vector<std::string>{"added", "readded"}));
  EXPECT_FALSE(d.has_delegate(&removed));
  d.remove_delegate(&added);
  d.remove_delegate(&readded);
}

struct BackMeddler : KeypadDelegate {
  std::vector<std::string>* out;
  std::string name;
  std::function<void()> act;
  BackMeddler(std::vector<std::string>* o, std::string n) : out(o), name(std::move(n)) {}
  void key_back() override {
    out->push_back(name);
    if (act) act();
  }
};

TEST_F(TouchTest, BackKeyGoesInOrderOfRegistrationAndSkipsThoseRemovedMeanwhile) {
  std::vector<std::string> order;
  auto& k = Director::shared().keypad();
  BackMeddler a(&order, "a"), b(&order, "b"), c(&order, "c");
  // Set after construction because the action refers to `b`, which is declared after `a`.
  a.act = [&] { k.remove_delegate(&b); };
  k.add_delegate(&a);
  k.add_delegate(&b);
  k.add_delegate(&c);
  k.add_delegate(&a);  // already there: keeps its place
  driver.back();
  // Had the second add moved `a` to the end, `b` would have run before its removal, giving b, c,
  // a.
  EXPECT_EQ(order, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(layer->seen, (std::vector<std::string>{"back"}));  // registered first, heard it first
  k.remove_delegate(&a);
  k.remove_delegate(&c);
}

}  // namespace
