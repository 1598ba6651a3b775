// The routine scheduler's queue: waiting routines sit by wake time and cost nothing until due,
// yet resume exactly when a walk over every routine would have resumed them, in start order.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/EmptySceneTest.h"

using namespace rl;

namespace {

std::vector<std::string> resumed;  // "id:stage" as routines go on

// Starts routines on request; each waits its given seconds, logs, and optionally acts.
class Runner : public Component {
 public:
  std::string id;
  Routine WaitThenLog(float seconds, std::function<void()> then = nullptr) {
    co_await Wait(seconds);
    resumed.push_back(id);
    if (then) then();
  }
  Routine Loop(float seconds) {
    for (int round = 1;; ++round) {
      co_await Wait(seconds);
      resumed.push_back(id + ":" + std::to_string(round));
    }
  }
};

// Starts a short routine from its physics step, where the time read is the step's.
class StepStarter : public Component {
 public:
  bool armed = false;
  std::int64_t startedIn = -1, resumedIn = -1;
  void FixedUpdate() override {
    if (!armed) return;
    armed = false;
    startedIn = Time::frameCount();
    StartRoutine(Short());
  }
  Routine Short() {
    co_await Wait(0.001f);
    resumedIn = Time::frameCount();
  }
};

class RoutineQueueTest : public EmptySceneTest {
 protected:
  void SetUp() override {
    EmptySceneTest::SetUp();
    Time::SetFixedDeltaTime(1.0f / 60);
    resumed.clear();
  }
  Runner* AddRunner(const std::string& id) {
    auto* r = world().CreateObject(id)->AddComponent<Runner>();
    r->id = id;
    return r;
  }
};

TEST_F(RoutineQueueTest, DueRoutinesResumeInStartOrderNotWakeOrder) {
  // Both come due in the second frame (at 2/60 s); the later wake time was started first.
  Runner* a = AddRunner("a");
  Runner* b = AddRunner("b");
  a->StartRoutine(a->WaitThenLog(0.03f));
  b->StartRoutine(b->WaitThenLog(0.02f));
  Frames(1);
  EXPECT_TRUE(resumed.empty());
  Frames(1);
  EXPECT_EQ(resumed, (std::vector<std::string>{"a", "b"}));
}

TEST_F(RoutineQueueTest, AShortWaitFromAPhysicsStepResumesInTheNextFrame) {
  // Three steps a frame: the first step's time lies well before the frame's, so the wait's end
  // has passed by this frame's routine phase.
  Time::SetFixedDeltaTime(0.005f);
  auto* starter = world().CreateObject("starter")->AddComponent<StepStarter>();
  Frames(2);
  starter->armed = true;
  Frames(1);
  ASSERT_EQ(starter->startedIn, Time::frameCount());
  EXPECT_EQ(starter->resumedIn, -1) << "its wake time has come by the routine phase, but it waited in this frame";
  Frames(1);
  EXPECT_EQ(starter->resumedIn, starter->startedIn + 1);
}

TEST_F(RoutineQueueTest, APauseStretchesTimedWaitsButNotFrameWaits) {
  Runner* timed = AddRunner("timed");
  Runner* framed = AddRunner("framed");
  timed->StartRoutine(timed->Loop(0.1f));
  framed->StartRoutine(framed->Loop(0));
  Frames(1);
  Time::SetTimeScale(0);
  resumed.clear();
  Frames(30);
  EXPECT_EQ(std::count(resumed.begin(), resumed.end(), "framed:31"), 1) << "a frame wait goes on in a pause";
  EXPECT_TRUE(std::none_of(resumed.begin(), resumed.end(), [](const std::string& s) { return s.starts_with("timed"); }));
  Time::SetTimeScale(1);
  Frames(4);
  EXPECT_EQ(std::count(resumed.begin(), resumed.end(), "timed:1"), 0);
  Frames(1);
  EXPECT_EQ(std::count(resumed.begin(), resumed.end(), "timed:1"), 1) << "0.1 s of game time: one frame before the pause, five after";
}

TEST_F(RoutineQueueTest, ARoutineStoppedByAnEarlierOneInTheSameFrameDoesNotResume) {
  Runner* killer = AddRunner("killer");
  Runner* victim = AddRunner("victim");
  killer->StartRoutine(killer->WaitThenLog(0.5f, [victim] { victim->gameObject().SetActive(false); }));
  victim->StartRoutine(victim->WaitThenLog(0.5f));
  Frames(30);
  EXPECT_EQ(resumed, (std::vector<std::string>{"killer"}));
  EXPECT_EQ(world().runningRoutines(), 0u);
}

TEST_F(RoutineQueueTest, ARoutineThatStopsItsOwnerEndsAtItsNextWait) {
  Runner* self = AddRunner("self");
  self->StartRoutine(self->WaitThenLog(0.1f, [self] { self->StopAllRoutines(); }));
  self->StartRoutine(self->Loop(0.05f));
  Frames(6);
  // Both are due at 0.1 s: the one started first stops the other before its turn.
  EXPECT_EQ(resumed, (std::vector<std::string>{"self:1", "self"}));
  Frames(60);
  EXPECT_EQ(resumed.size(), 2u) << "both of its routines ended";
  EXPECT_EQ(world().runningRoutines(), 0u);
}

TEST_F(RoutineQueueTest, AnOwnersRoutinesEndInAnyOrderAndTheRestStopTogether) {
  // Five routines of one owner, started in this order; three end at their own times (the middle
  // one first, then the newest, then the oldest), and stopping the owner ends just the other two.
  Runner* owner = AddRunner("owner");
  const float waits[] = {0.3f, 10, 0.1f, 10, 0.2f};
  for (int i = 0; i < 5; ++i) owner->StartRoutine(owner->WaitThenLog(waits[i], [i] { resumed.push_back(std::to_string(i)); }));
  Frames(19);
  EXPECT_EQ(resumed, (std::vector<std::string>{"owner", "2", "owner", "4", "owner", "0"}));
  EXPECT_EQ(world().runningRoutines(), 2u);
  owner->StopAllRoutines();
  EXPECT_EQ(world().runningRoutines(), 0u);
  owner->StartRoutine(owner->WaitThenLog(0.1f, [] { resumed.push_back("after"); }));
  Frames(700);
  EXPECT_EQ(resumed.back(), "after");
  EXPECT_EQ(resumed.size(), 8u) << "the stopped ones never resume";
  EXPECT_EQ(world().runningRoutines(), 0u);
}

TEST_F(RoutineQueueTest, StoppedLongWaitsLeaveNothingBehind) {
  // Many routines waiting an hour, stopped; the queue drops them and later ones run on time.
  std::vector<Runner*> runners;
  for (int i = 0; i < 500; ++i) {
    runners.push_back(AddRunner("r" + std::to_string(i)));
    runners.back()->StartRoutine(runners.back()->WaitThenLog(3600));
  }
  EXPECT_EQ(world().runningRoutines(), 500u);
  for (Runner* r : runners) Destroy(&r->gameObject());
  Frames(1);
  EXPECT_EQ(world().runningRoutines(), 0u);
  Runner* fresh = AddRunner("fresh");
  fresh->StartRoutine(fresh->WaitThenLog(0.5f));
  EXPECT_EQ(world().runningRoutines(), 1u);
  Frames(30);
  EXPECT_EQ(resumed, (std::vector<std::string>{"fresh"}));
  EXPECT_EQ(world().runningRoutines(), 0u);
}

}  // namespace
