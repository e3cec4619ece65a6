// Timers on the virtual clock, scene replacement and the frame loop.
#include <gtest/gtest.h>

#include "engine/core/action.h"
#include "engine_fixture.h"

using namespace eng;

namespace {

// Each test schedules callbacks on a node, moves the virtual clock by hand and then checks what
// the callbacks recorded. driver.advance covers a span in ordinary frames, while driver.step runs
// one frame of a chosen length, so several timers can fall due inside it. Callbacks write now() or
// a label into locals of the test, which makes both the time and the order of firing visible.
class SchedulerTest : public EngineTest {};

TEST_F(SchedulerTest, PendingOnceCallbackKeepsItsFirstTiming) {
  Node* n = run_node();
  std::vector<double> fired;
  // The key "check" identifies the timer. If the second request restarted it, it would fire at 6
  // s; if it added another, fired would hold two entries.
  auto request = [&] { n->schedule_once("check", 4.0, [&](float) { fired.push_back(now()); }); };
  request();           // first touch end at 0 s
  driver.advance(2.0);
  request();           // second touch end 2 s later: adds nothing
  driver.advance(6.0);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_NEAR(fired[0], 4.0, 1e-9);
  request();           // may be requested anew after it fired
  driver.advance(4.0);
  EXPECT_EQ(fired.size(), 2u);
}

// Each due time has to follow from the previous due time, not from the frame that noticed it.
// Otherwise a small error per tick would add up and move tick 180 off 180 s or into a neighbouring
// frame.
TEST_F(SchedulerTest, IntervalTimerDoesNotDrift) {
  Node* n = run_node();
  int ticks = 0;
  double tick180_at = -1;
  uint64_t tick180_frame = 0;
  n->schedule("tick", 1.0, [&](float) {
    if (++ticks == 180) {
      tick180_at = now();
      tick180_frame = Director::shared().frames();
    }
  });
  driver.advance(181.0);
  EXPECT_EQ(ticks, 181);
  EXPECT_DOUBLE_EQ(tick180_at, 180.0);
  EXPECT_EQ(tick180_frame, 180u * 60u);  // the frame that ends at 180 s
}

TEST_F(SchedulerTest, LongFramesFireOncePerElapsedIntervalInTimeOrder) {
  Node* n = run_node();
  std::vector<std::pair<char, double>> log;
  n->schedule("a", 1.0, [&](float) { log.push_back({'a', now()}); });
  n->schedule("b", 0.75, [&](float) { log.push_back({'b', now()}); });
  // One 2.5 s frame holds two intervals of a and three of b. During each call now() reads that
  // timer's due time, not the end of the frame, and the next due time for both, 3.0, lies beyond
  // it.
  driver.step(2.5);
  const std::vector<std::pair<char, double>> expected = {{'b', 0.75}, {'a', 1.0}, {'b', 1.5}, {'a', 2.0}, {'b', 2.25}};
  EXPECT_EQ(log, expected);
}

TEST_F(SchedulerTest, CancelledTimerNeverRunsEvenWithinTheSameFrame) {
  Node* n = run_node();
  int b_runs = 0;
  n->schedule_once("a", 0.5, [&](float) { n->unschedule("b"); });
  n->schedule("b", 1.0, [&](float) { ++b_runs; });
  // b would be due at 1, 2 and 3 s in this single frame, but a cancels it at 0.5 s. The frame
  // therefore can't work from a list of due timers fixed at its start.
  driver.step(3.0);
  EXPECT_EQ(b_runs, 0);
  EXPECT_FALSE(n->is_scheduled("b"));
}

TEST_F(SchedulerTest, EveryFrameCallbackGetsTheFrameDelta) {
  Node* n = run_node();
  std::vector<float> dts;
  n->schedule_update("update", [&](float dt) { dts.push_back(dt); });
  n->schedule_update("update", [&](float) { dts.push_back(-1); });  // already scheduled
  driver.step(0.1);
  driver.step(0.2);
  EXPECT_EQ(dts, (std::vector<float>{0.1f, 0.2f}));
}

TEST_F(SchedulerTest, StoppedFrameLoopStopsTheClock) {
  Node* n = run_node();
  int fired = 0;
  n->schedule_once("x", 1.0, [&](float) { ++fired; });
  Director::shared().stop_animation();
  driver.advance(5.0);
  EXPECT_EQ(fired, 0);
  EXPECT_DOUBLE_EQ(now(), 0.0);
  Director::shared().start_animation();
  // The 5 s spent stopped are not caught up: the timer still needs its full 1 s of running clock.
  driver.advance(1.0);
  EXPECT_EQ(fired, 1);
}

// The counter belongs to the test, so it can still be read after the layer is gone. The timer
// starts in init(), which the test calls itself.
struct Probe : Layer {
  explicit Probe(int* fires) : fires_(fires) {}
  bool init() override {
    schedule("tick", 0.5, [this](float) { ++*fires_; });
    return true;
  }
  int* fires_;
};

TEST_F(SchedulerTest, ReplaceTakesEffectNextFrameAndOldCallbacksNeverFireAgain) {
  int old_fires = 0, new_fires = 0;
  auto old_layer = std::make_unique<Probe>(&old_fires);
  old_layer->init();
  run_layer(std::move(old_layer));
  driver.advance(1.0);
  EXPECT_EQ(old_fires, 2);

  auto next = Scene::create();
  next->set_name("next");
  auto layer = std::make_unique<Probe>(&new_fires);
  layer->init();
  next->add_child(std::move(layer));
  // Ownership moves to the director below, so this pointer is kept to identify the scene.
  Scene* next_raw = next.get();
  Director::shared().replace_scene(std::move(next));
  EXPECT_NE(Director::shared().running_scene(), next_raw);  // the caller runs on in the old scene
  driver.step();
  EXPECT_EQ(Director::shared().running_scene(), next_raw);
  EXPECT_TRUE(backend.has("scene next"));
  driver.advance(5.0);
  EXPECT_EQ(old_fires, 2);
  EXPECT_GE(new_fires, 10);
}

TEST_F(SchedulerTest, FiringOrderWithinOneFrameFollowsDueTimeThenRequestAcrossNodes) {
  Node* a = run_node();
  Node* b = Director::shared().running_scene()->add_child(std::make_unique<Node>());
  std::vector<std::string> log;
  auto note = [&](std::string s) { return [&log, s](float) { log.push_back(s); }; };
  b->schedule_update("frame b", note("frame b"));
  a->schedule_update("frame a", note("frame a"));
  b->schedule_once("b 0.5", 0.5, note("b 0.5"));
  a->schedule_once("a 0.5", 0.5, note("a 0.5"));
  a->schedule_once("a 0.25", 0.25, note("a 0.25"));
  b->schedule("b every 0.25", 0.25, note("b every 0.25"));
  driver.step(0.5);
  // Every-frame callbacks come first, in request order, then timers by due time. At 0.5 s three
  // timers tie and run in the order they were requested, whichever node they belong to.
  const std::vector<std::string> expected = {"frame b", "frame a", "a 0.25", "b every 0.25",
                                             "b 0.5",   "a 0.5",   "b every 0.25"};
  EXPECT_EQ(log, expected);
}

TEST_F(SchedulerTest, CallbacksThatRequestAndCancelTimersMidFrame) {
  Node* n = run_node();
  std::vector<std::pair<std::string, double>> log;
  n->schedule_update("frame", [&](float) {
    log.push_back({"frame", now()});
    // Requested by an every-frame callback: runs from the next frame on.
    n->schedule_update("late frame", [&](float) { log.push_back({"late frame", now()}); });
  });
  n->schedule_once("first", 0.25, [&](float) {
    log.push_back({"first", now()});
    // Falls due inside this frame: fires in it, in time order.
    n->schedule_once("chained", 0.25, [&](float) { log.push_back({"chained", now()}); });
    // Asked again from its own callback: a new timer, due 1 s from now.
    n->schedule_once("first", 1.0, [&](float) { log.push_back({"first again", now()}); });
  });
  n->schedule_once("doomed", 0.75, [&](float) { log.push_back({"doomed", now()}); });
  // At 0.6 s this removes "doomed" (0.75), "first again" (1.25) and both every-frame callbacks.
  n->schedule_once("killer", 0.6, [&](float) { n->unschedule_all(); });
  driver.step(1.0);
  // "frame" is logged first yet reads 1.0, because every-frame callbacks see the time at the end
  // of the frame.
  const std::vector<std::pair<std::string, double>> first = {{"frame", 1.0}, {"first", 0.25}, {"chained", 0.5}};
  EXPECT_EQ(log, first);
  EXPECT_EQ(Director::shared().scheduler().size(), 0u);
  driver.step(1.0);
  EXPECT_EQ(log.size(), first.size());  // every timer went with unschedule_all
}

TEST_F(SchedulerTest, AReplacedSceneLeavesNoTimerOrActionBehind) {
  Node* keeper = run_node();
  Node* child = keeper->add_child(std::make_unique<Node>());
  int child_fires = 0;
  child->schedule("tick", 0.1, [&](float) { ++child_fires; });
  child->schedule_update("frame", [&](float) { ++child_fires; });
  // At 5 s the moves outlast the 1 s this test runs, so an empty action list at the end means they
  // were removed, not finished.
  child->run_action(move_to(5, {100, 100}));
  keeper->run_action(move_to(5, {100, 100}));
  keeper->schedule_once("replace", 0.05, [&](float) { Director::shared().replace_scene(Scene::create()); });
  driver.step(0.5);  // the old scene runs this frame out: one frame call, ticks at 0.1 .. 0.5
  EXPECT_EQ(child_fires, 6);
  driver.step(0.5);
  EXPECT_EQ(child_fires, 6);
  EXPECT_EQ(Director::shared().scheduler().size(), 0u);
  EXPECT_EQ(Director::shared().actions().size(), 0u);
}

}  // namespace
