// The engine's lifecycle, routines, handles, destroys and scene loads.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/Platform.h"

using namespace rl;

namespace {

// Lives at file scope, so hooks that run while a component is being destroyed can still be checked
// after that component is freed.
std::vector<std::string> calls;  // what the probes saw, in order

// Records every lifecycle hook it receives.
class Probe : public Component {
 public:
  // Read each time a hook runs. A probe added to an active object wakes inside AddComponent, so
  // its first two entries say "p" even if the test sets another id straight afterwards.
  std::string id = "p";
  void Awake() override { calls.push_back(id + ".Awake"); }
  void OnEnable() override { calls.push_back(id + ".OnEnable"); }
  void Start() override { calls.push_back(id + ".Start"); }
  void FixedUpdate() override { calls.push_back(id + ".FixedUpdate"); }
  void Update() override { calls.push_back(id + ".Update"); }
  void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
  void OnGUI() override { calls.push_back(id + ".OnGUI"); }
  void OnDisable() override { calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

// Waits with a routine and counts how far it got.
class Waiter : public Component {
 public:
  // Set by whichever Waiter woke last. The handle is static and outlives every Waiter, so it has
  // to notice by itself when its target goes.
  static inline Ref<Waiter> Instance;
  // Read when the routine reaches its first wait, which happens inside Begin(), so a test must set
  // it before calling Begin().
  float seconds = 1;
  // 0 means the body never ran, 1 that it is in the timed wait, 2 that the wait ended, and 3 that
  // one more frame passed.
  int stage = 0;
  void Awake() override { Instance = this; }
  // Calling Run() only creates the coroutine; its body first runs inside StartRoutine. That is why
  // a refused start leaves stage at 0.
  void Begin() { StartRoutine(Run()); }
  // Each stage is written just before the wait that follows it, so the number tells a test where
  // the routine is suspended.
  Routine Run() {
    stage = 1;
    co_await Wait(seconds);
    stage = 2;
    co_await NextFrame();
    stage = 3;
  }
};

// Gives each test its own engine with two registered scenes, already started in "First". Tests
// drive time only through Frames() or engine->Frame(), so no result depends on the real clock.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list is shared by the whole file and still holds what the previous test logged.
    calls.clear();
    BuildList scenes;
    scenes.Add("First", [](World& w) { w.CreateObject("inFirst"); });
    // The id is set after AddComponent, yet the scene load test expects "second.Awake": objects
    // made by a scene recipe wake only when the recipe has finished.
    scenes.Add("Second", [](World& w) { w.CreateObject("inSecond")->AddComponent<Probe>()->id = "second"; });
    engine = std::make_unique<Engine>(std::move(scenes), PrefabLibrary{});
    engine->Start();
    // Matches the step used by Frames(), so a started component gets one FixedUpdate per frame.
    // Tests that compare whole call lists rely on this.
    Time::SetFixedDeltaTime(1.0f / 60.0f);  // one physics step a frame
    calls.clear();
  }
  // Each frame lasts 1/60 s, so at a time scale of 1 a count of 60 is one game second.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60.0f);
  }
  World& world() { return engine->world(); }
  std::unique_ptr<Engine> engine;
};

TEST_F(EngineTest, HooksRunInFrameOrder) {
  GameObject* o = world().CreateObject("o");
  o->AddComponent<Probe>();
  // Both hooks run inside AddComponent because the object is already active; no frame is needed.
  // Start waits for the first frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  calls.clear();
  Frames(2);
  // A component created between frames misses the first frame's physics step: it starts first.
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate", "p.OnGUI", "p.FixedUpdate",
                                             "p.Update", "p.LateUpdate", "p.OnGUI"}));
}

TEST_F(EngineTest, ActivationDrivesAwakeEnableAndDisable) {
  GameObject* parent = world().CreateObject("parent");
  parent->SetActive(false);
  // The child is active in itself; only its parent holds it back. Activation therefore depends on
  // the whole chain of parents.
  GameObject* child = world().CreateObject("child", &parent->transform());
  child->AddComponent<Probe>();
  EXPECT_TRUE(calls.empty()) << "an object under an inactive parent does not wake";
  parent->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  calls.clear();
  // Both switches call their hooks before returning, since no frame runs between here and the
  // check.
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "p.OnEnable"})) << "Awake runs once";
  calls.clear();
  // No frame has run yet, so Start is still due. The check below shows that a disabled component
  // does not get that either.
  child->GetComponent<Probe>()->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable"})) << "a disabled component gets no frame calls";
}

TEST_F(EngineTest, RecipeObjectsWakeAfterTheWholeSceneIsBuilt) {
  engine->RequestScene("Second");
  // Between BeginBuild and EndBuild, new components are held asleep. Here that lets the id be set
  // before Awake, so the log reads "a.Awake" and not "p.Awake".
  world().BeginBuild();
  GameObject* a = world().CreateObject("a");
  a->AddComponent<Probe>()->id = "a";
  EXPECT_TRUE(calls.empty());
  world().EndBuild();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(EngineTest, HandlesReadEmptyOnceTheTargetIsDestroyedAtTheEndOfTheFrame) {
  GameObject* parent = world().CreateObject("parent");
  GameObject* child = world().CreateObject("child", &parent->transform());
  // The handles are taken before the destroy and read after it. The raw pointers must not be used
  // once the frame has ended.
  Ref<GameObject> parentRef = parent, childRef = child;
  Ref<Probe> probe = child->AddComponent<Probe>();
  calls.clear();
  Destroy(parent);
  // The child is now due twice, once through its parent and once by itself. The expected log holds
  // a single OnDisable and a single OnDestroy.
  Destroy(child);  // listed too: it must not be destroyed twice
  EXPECT_TRUE(parentRef) << "destroying waits for the end of the frame";
  EXPECT_FALSE(parentRef.gone());
  Frames(1);
  EXPECT_FALSE(parentRef);
  // An empty handle alone cannot tell "destroyed" from "never set"; gone() is true only for the
  // first.
  EXPECT_TRUE(parentRef.gone());
  EXPECT_FALSE(Ref<GameObject>().gone()) << "a handle never set is empty, not gone";
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probe);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
  EXPECT_EQ(world().FindAny("child"), nullptr);
}

TEST_F(EngineTest, DelayedDestroyFollowsGameTime) {
  Ref<GameObject> target = world().CreateObject("target");
  // After 29 frames 29/60 s, about 0.483 s, has passed, so the target still stands. The thirtieth
  // frame reaches 0.5 s.
  Destroy(target.get(), 0.5f);
  Frames(29);
  EXPECT_TRUE(target);
  Frames(1);
  EXPECT_FALSE(target) << "0.5 s is 30 frames at 60 a second";
  Ref<GameObject> frozen = world().CreateObject("frozen");
  Destroy(frozen.get(), 0.1f);
  // At a normal scale 0.1 s would be over in 6 frames. The scale changes after the destroy was
  // asked for, so the delay must follow game time as it passes and not a frame count fixed in
  // advance.
  Time::SetTimeScale(0);
  Frames(100);
  EXPECT_TRUE(frozen) << "a paused game does not run the delay down";
}

TEST_F(EngineTest, StaticInstanceIsClearedWhenItsComponentGoes) {
  GameObject* holder = world().CreateObject("holder");
  holder->AddComponent<Waiter>();
  // Awake has already filled the handle, because the holder was active when the component was
  // added.
  EXPECT_TRUE(Waiter::Instance);
  Destroy(holder);
  Frames(1);
  EXPECT_FALSE(Waiter::Instance);
}

TEST_F(EngineTest, ASlowFrameAdvancesGameTimeByAClampedStep) {
  const double before = Time::timeAsDouble();
  // Game time may grow by no more than maximumDeltaTime in one frame, however long the frame
  // really took.
  engine->Frame(5.0f);  // a five-second stall
  EXPECT_NEAR(Time::timeAsDouble() - before, Time::clock().maximumDeltaTime, 1e-6);
  Time::SetTimeScale(0.5f);
  // The scale applies to game time only: deltaTime is half of 1/60 s, about 0.0083, while
  // unscaledDeltaTime stays at about 0.0167.
  engine->Frame(1.0f / 60);
  EXPECT_NEAR(Time::deltaTime(), 0.5f / 60, 1e-7);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60, 1e-7);
}

// One row of the timing table: a wait length, a time scale, and the stage expected after a number
// of frames counted from Begin().
struct RoutineCase {
  const char* name;
  float waitSeconds;
  float timeScale;
  int frames;
  int stageAfter;
  // GoogleTest finds this by argument lookup and prints the case name in failure messages; without
  // it the struct would be shown as raw bytes.
  friend void PrintTo(const RoutineCase& c, std::ostream* out) { *out << c.name; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from EngineTest.
class RoutineTimingTest : public EngineTest, public ::testing::WithParamInterface<RoutineCase> {};

TEST_P(RoutineTimingTest, WaitsGameSecondsThenOneFrame) {
  const RoutineCase& c = GetParam();
  auto* waiter = world().CreateObject("w")->AddComponent<Waiter>();
  waiter->seconds = c.waitSeconds;
  // Gets the component's Start out of the way, so the frames counted below all belong to the
  // routine.
  Frames(1);
  // Set before Begin(), so the whole wait runs at the scale under test.
  Time::SetTimeScale(c.timeScale);
  waiter->Begin();
  EXPECT_EQ(waiter->stage, 1) << "a routine runs to its first wait at once";
  Frames(c.frames);
  EXPECT_EQ(waiter->stage, c.stageAfter);
}

// Most rows sit on either side of a boundary. At half speed a frame adds 1/120 s, so 119 frames
// give about 0.992 s and the wait goes on, while 120 give 1 s and end it. The zero wait row ends
// at stage 2, not 3: one frame does not carry a routine through two waits. GoogleTest builds test
// names from the lambda's result, so case names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Timing, RoutineTimingTest,
    ::testing::Values(RoutineCase{"OneSecondNotYet", 1.0f, 1, 59, 1}, RoutineCase{"OneSecondDone", 1.0f, 1, 60, 2},
                      RoutineCase{"ThenOneFrame", 1.0f, 1, 61, 3},
                      RoutineCase{"ZeroWaitsStillANextFrame", 0.0f, 1, 1, 2},
                      RoutineCase{"HalfSpeedTakesTwice", 1.0f, 0.5f, 119, 1},
                      RoutineCase{"HalfSpeedDone", 1.0f, 0.5f, 120, 2},
                      RoutineCase{"FrozenNeverEnds", 0.1f, 0, 600, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, RoutinesEndWithTheirOwnerAndWhenItsObjectGoesInactive) {
  auto* waiter = world().CreateObject("w")->AddComponent<Waiter>();
  waiter->Begin();
  EXPECT_EQ(world().runningRoutines(), 1u);
  // Deactivating ends the routine for good; it is not a pause. The 120 frames below are twice the
  // one-second wait, so a routine that had merely been held would have moved on.
  waiter->gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(world().runningRoutines(), 0u);
  waiter->gameObject().SetActive(true);
  Frames(120);
  EXPECT_EQ(waiter->stage, 1) << "a stopped routine never resumes";

  // A new routine can start now that the object is active again. It is still waiting when its
  // owner is destroyed, which is the case checked next.
  waiter->Begin();
  Destroy(&waiter->gameObject());
  Frames(1);  // the coroutine frame is freed with its owner; ASan would catch a resume after that
  EXPECT_EQ(world().runningRoutines(), 0u);
}

TEST_F(EngineTest, SceneLoadHappensAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  GameObject* keeper = world().CreateObject("keeper");
  world().DontDestroyOnLoad(keeper);
  Ref<GameObject> keeperRef = keeper;
  Ref<GameObject> old = world().Find("inFirst");
  ASSERT_TRUE(old);
  // The probe wakes here under the id "p"; the later hooks use "first".
  old->AddComponent<Probe>()->id = "first";
  // Lets the probe's Start run, so the log of the last frame begins with FixedUpdate and holds
  // only regular frame calls.
  Frames(1);
  calls.clear();
  SceneManager::LoadScene("Second");
  EXPECT_EQ(SceneManager::GetActiveScene().name, "First") << "a request waits for the end of the frame";
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
  // Build indices count from zero in the order the scenes were added, so "Second" has index 1.
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  // The keeper and this object come from the same scene; only the mark set by DontDestroyOnLoad
  // separates their fates.
  EXPECT_FALSE(old);
  EXPECT_TRUE(keeperRef);
  // The old scene ran its whole last frame, then went; the new one woke after being built.
  EXPECT_EQ(calls, (std::vector<std::string>{"first.FixedUpdate", "first.Update", "first.LateUpdate", "first.OnGUI", "first.OnDisable",
                                             "first.OnDestroy", "second.Awake", "second.OnEnable"}));
  SceneManager::LoadScene("Nowhere");
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Second") << "an unknown scene is logged, not loaded";
}

TEST_F(EngineTest, CopiesAreFreshObjectsWithTheirOwnComponents) {
  GameObject* original = world().CreateObject("original");
  world().CreateObject("part", &original->transform())->AddComponent<Probe>()->id = "part";
  // The original has no parent, so its local position is also its world position, and the copy can
  // be compared by position() directly.
  original->transform().localPosition = {1, 2, 3};
  calls.clear();
  GameObject* copy = Instantiate(*original);
  ASSERT_NE(copy, original);
  EXPECT_EQ(copy->transform().position(), Vector3(1, 2, 3));
  ASSERT_EQ(copy->transform().children().size(), 1u);
  Probe* copiedProbe = copy->transform().children()[0]->gameObject().GetComponent<Probe>();
  ASSERT_NE(copiedProbe, nullptr);
  // Together with the log below, this shows that the fields are copied before the copy wakes: its
  // Awake already says "part".
  EXPECT_EQ(copiedProbe->id, "part");
  EXPECT_EQ(calls, (std::vector<std::string>{"part.Awake", "part.OnEnable"}));
  // Reached through the original's own child list, so this is the original's probe and not the
  // copied one.
  Ref<Probe> originalProbe = original->transform().children()[0]->gameObject().GetComponent<Probe>();
  Destroy(copy);
  Frames(1);
  EXPECT_TRUE(originalProbe) << "destroying a copy leaves the original";
}

// Holds one reference into its own tree and one outside it, as a joint or a hit zone does.
class Pointer : public Component {
 public:
  Ref<GameObject> inside, outside;
  // A plain snapshot of what the handle held at Awake. Comparing it with the handle later shows
  // whether remapping came first.
  GameObject* insideAtAwake = nullptr;
  void Awake() override { insideAtAwake = inside.get(); }
  // A component that holds references must offer each one here. Remap changes a handle only if its
  // target was copied too, so it is harmless to offer one that points outside the tree.
  void RemapReferences(const CopyMap& copies) override {
    copies.Remap(inside);
    copies.Remap(outside);
  }
};

TEST_F(EngineTest, ACopyPointsItsReferencesIntoItsOwnTreeBeforeItWakes) {
  GameObject* original = world().CreateObject("original");
  GameObject* part = world().CreateObject("part", &original->transform());
  GameObject* elsewhere = world().CreateObject("elsewhere");
  auto* pointer = original->AddComponent<Pointer>();
  pointer->inside = part;
  pointer->outside = elsewhere;
  GameObject* copy = Instantiate(*original);
  auto* copied = copy->GetComponent<Pointer>();
  ASSERT_NE(copied, nullptr);
  // The copied handle must name the copy's own child. A plain member copy would still point at the
  // original's part.
  EXPECT_EQ(copied->inside.get(), &copy->transform().children()[0]->gameObject());
  EXPECT_EQ(copied->insideAtAwake, copied->inside.get()) << "remapped before Awake";
  EXPECT_EQ(copied->outside.get(), elsewhere) << "what lies outside the tree is shared";
  EXPECT_EQ(pointer->inside.get(), part) << "the original keeps its own";
}

// ---- rules the frame keeps ----

// Starts a one-frame routine from the phase it is told to, once, and notes the frames.
class PhaseStarter : public Component {
 public:
  enum class Phase { FixedUpdate, Update, LateUpdate };
  Phase phase = Phase::Update;
  bool zeroWait = false;  // Wait(0) instead of NextFrame()
  // -1 means "not yet". startedIn also serves as the guard that keeps the routine from being
  // started twice.
  std::int64_t startedIn = -1, resumedIn = -1;
  void FixedUpdate() override { MaybeStart(Phase::FixedUpdate); }
  void Update() override { MaybeStart(Phase::Update); }
  void LateUpdate() override { MaybeStart(Phase::LateUpdate); }

 private:
  // Called from all three phases; only the chosen one passes, and only the first time. The frame
  // is noted before StartRoutine because the routine runs to its first wait inside that call.
  void MaybeStart(Phase now) {
    if (now != phase || startedIn >= 0) return;
    startedIn = Time::frameCount();
    StartRoutine(Run());
  }
  Routine Run() {
    if (zeroWait)
      co_await Wait(0);
    else
      co_await NextFrame();
    resumedIn = Time::frameCount();
  }
};

TEST_F(EngineTest, ARoutineStartedInAFramePhaseResumesInTheNextFrameNotThisOne) {
  const struct {
    const char* what;
    PhaseStarter::Phase phase;
    bool zeroWait;
  } cases[] = {
      {"next frame, from an update (the routine phase follows in the same frame)", PhaseStarter::Phase::Update, false},
      {"a zero wait, from an update", PhaseStarter::Phase::Update, true},
      {"next frame, from a fixed update", PhaseStarter::Phase::FixedUpdate, false},
      {"next frame, from a late update", PhaseStarter::Phase::LateUpdate, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* starter = world().CreateObject("starter")->AddComponent<PhaseStarter>();
    starter->phase = c.phase;
    starter->zeroWait = c.zeroWait;
    // For Update and LateUpdate the routine starts in the first of these frames and resumes in the
    // second. A fixed update is missed in the first frame, so there the routine starts only in the
    // second.
    Frames(2);  // started, then the phase runs and starts the routine
    ASSERT_GE(starter->startedIn, 0);
    // Needed for the fixed update case, whose routine has just started. The other cases have
    // already resumed.
    if (starter->resumedIn < 0) Frames(1);
    EXPECT_EQ(starter->resumedIn, starter->startedIn + 1);
    Destroy(&starter->gameObject());
    Frames(1);
  }
}

// Searches the log for a piece of text, so a test need not know what else stands on the line. A
// null line is skipped.
bool LoggedPart(const std::string& part) {
  for (std::size_t i = 0; i < log::Count(); ++i)
    if (const std::string* line = log::LineAt(i); line && line->find(part) != std::string::npos) return true;
  return false;
}

TEST_F(EngineTest, ARoutineCannotStartOnAnInactiveOrDyingObject) {
  const struct {
    const char* what;
    // Exactly one flag is set in each case, so a refusal can be put down to one cause.
    bool selfInactive, parentInactive, dying;
  } cases[] = {
      {"its own object inactive", true, false, false},
      {"under an inactive parent", false, true, false},
      {"its object being destroyed", false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Otherwise the message logged by the previous case would satisfy the check for this one.
    log::Clear();
    GameObject* parent = world().CreateObject("parent");
    GameObject* object = world().CreateObject("w", &parent->transform());
    auto* waiter = object->AddComponent<Waiter>();
    // With no time to wait, a routine that started by mistake would run through all its stages
    // within the three frames below.
    waiter->seconds = 0;
    if (c.selfInactive) object->SetActive(false);
    if (c.parentInactive) parent->SetActive(false);
    // Only the parent is destroyed. The refusal shows that its child counts as dying at once,
    // although both are freed later.
    if (c.dying) Destroy(parent);
    waiter->Begin();
    EXPECT_EQ(waiter->stage, 0) << "the routine's body never runs";
    EXPECT_EQ(world().runningRoutines(), 0u);
    EXPECT_TRUE(LoggedPart("Routine could not be started because the object w is inactive"));
    // The frame frees both objects, so the pointers must not be used afterwards and the activation
    // check is skipped.
    if (c.dying) {
      Frames(1);
      continue;
    }
    // Switches both on whichever was off; for the other one this changes nothing.
    object->SetActive(true);
    parent->SetActive(true);
    Frames(3);
    EXPECT_EQ(waiter->stage, 0) << "activating the object later does not start it either";
    Destroy(parent);
    Frames(1);
  }
}

TEST_F(EngineTest, TheTimeScaleIsNeverNegativeSoGameTimeNeverRunsBack) {
  const struct {
    // Negative requests are held at 0, and others are kept as asked. There is no upper limit at 3,
    // where a 1/60 s frame adds 0.05 s of game time.
    float asked, held;
  } cases[] = {{-1, 0}, {-0.001f, 0}, {0, 0}, {0.25f, 0.25f}, {3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    Time::SetTimeScale(c.asked);
    EXPECT_EQ(Time::timeScale(), c.held);
    const double before = Time::timeAsDouble();
    Frames(1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), c.held / 60);
    EXPECT_GE(Time::timeAsDouble(), before);
  }
}

// Writes down the clock as each phase sees it.
class ClockReader : public Component {
 public:
  std::vector<float> fixedDeltas, fixedTimes, frameDeltas;
  // Recorded next to the float time, since code may read either one inside a step and both must
  // show the step's time.
  std::vector<double> fixedTimesAsDouble;
  void FixedUpdate() override {
    fixedDeltas.push_back(Time::deltaTime());
    fixedTimes.push_back(Time::time());
    fixedTimesAsDouble.push_back(Time::timeAsDouble());
  }
  void Update() override { frameDeltas.push_back(Time::deltaTime()); }
};

TEST_F(EngineTest, InsideAFixedUpdateTheFrameTimeIsTheFixedStep) {
  auto* reader = world().CreateObject("clock")->AddComponent<ClockReader>();
  Frames(1);  // started
  // Set after the first frame, so every step recorded below has the new length.
  Time::SetFixedDeltaTime(0.01f);
  // Drops what the first frame recorded. fixedTimesAsDouble needs no clearing, as a new component
  // misses the first physics step, and the indices of the three fixed lists stay aligned.
  reader->fixedDeltas.clear();
  reader->fixedTimes.clear();
  reader->frameDeltas.clear();
  const float fixedStart = Time::fixedTime();
  Frames(6);  // 0.1 s of 1/60 s frames: ten steps of 0.01 s
  ASSERT_EQ(reader->fixedDeltas.size(), 10u);
  for (std::size_t i = 0; i < reader->fixedDeltas.size(); ++i) {
    EXPECT_FLOAT_EQ(reader->fixedDeltas[i], 0.01f) << "step " << i;
    // Time inside a step is the time at its end, hence i + 1: the first step reads fixedStart +
    // 0.01 and the tenth fixedStart + 0.1.
    EXPECT_NEAR(reader->fixedTimes[i], fixedStart + 0.01f * static_cast<float>(i + 1), 1e-5) << "step " << i;
    EXPECT_NEAR(reader->fixedTimesAsDouble[i], reader->fixedTimes[i], 1e-5) << "at full precision too";
  }
  for (float delta : reader->frameDeltas) EXPECT_FLOAT_EQ(delta, 1.0f / 60) << "the update sees the frame's own";
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60) << "and so does everything after the steps";
}

// ---- finding ----

TEST_F(EngineTest, FindingSkipsWhatIsGoingAndPrefersTheActive) {
  // The inactive deer is created first, so a search that simply took the first match would return
  // the wrong one.
  GameObject* hidden = world().CreateObject("deer");
  hidden->SetActive(false);
  hidden->SetTag("Animal");
  GameObject* shown = world().CreateObject("deer");
  shown->SetTag("Animal");
  // Find sees active objects only, while FindAny falls back to an inactive one when no active
  // object has the name.
  EXPECT_EQ(world().Find("deer"), shown);
  EXPECT_EQ(world().FindAny("deer"), shown) << "an active object of the name comes before an inactive one";
  EXPECT_EQ(world().FindWithTag("Animal"), std::vector<GameObject*>{shown}) << "the inactive one is not listed";
  GameObject* parent = world().CreateObject("herd");
  world().CreateObject("calf", &parent->transform());
  Destroy(shown);
  Destroy(parent);
  // Gone at once for every search, though freed only at the end of the frame.
  EXPECT_EQ(world().Find("deer"), nullptr);
  // With the active deer on its way out, the inactive one is the best match left. Find, which
  // skips inactive objects, already returns nothing.
  EXPECT_EQ(world().FindAny("deer"), hidden);
  EXPECT_TRUE(world().FindWithTag("Animal").empty());
  EXPECT_EQ(world().Find("calf"), nullptr) << "a destroyed object's children go with it";
  EXPECT_EQ(world().FindAny("calf"), nullptr);
}

// ---- copies ----

TEST_F(EngineTest, ACopyOfAPartStandsAtItsWorldPoseWithItsLayerAndActiveState) {
  GameObject* holder = world().CreateObject("holder");
  holder->transform().localPosition = {10, 0, 0};
  // The turn matters: the part stands two units along the holder's rotated z axis. A copy that
  // took over only the local values would stand at (0, 0, 2), with no turn.
  holder->transform().localRotation = Euler({0, 90, 0});
  GameObject* part = world().CreateObject("part", &holder->transform());
  part->transform().localPosition = {0, 0, 2};
  part->layer = 8;
  GameObject* copy = Instantiate(*part);
  // The copy is a root object, so its local pose has to hold what the original gets from its
  // parent.
  EXPECT_EQ(copy->transform().parent(), nullptr);
  EXPECT_NEAR(glm::length(copy->transform().position() - part->transform().position()), 0, 1e-5);
  EXPECT_NEAR(glm::dot(copy->transform().rotation(), part->transform().rotation()), 1, 1e-5);
  EXPECT_EQ(copy->layer, 8);

  GameObject* shelved = world().CreateObject("shelved");
  shelved->SetActive(false);
  shelved->AddComponent<Probe>()->id = "shelved";
  calls.clear();
  GameObject* shelvedCopy = Instantiate(*shelved);
  EXPECT_FALSE(shelvedCopy->activeSelf()) << "a copy of a put-away template is put away too";
  EXPECT_TRUE(calls.empty()) << "and does not wake";
  // The copy's probe wakes only now, and under the copied id.
  shelvedCopy->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"shelved.Awake", "shelved.OnEnable"}));
}

// ---- destroying ----

TEST_F(EngineTest, ADestroyedComponentGetsNoMoreFrameCallsAndItsObjectGoesOn) {
  GameObject* o = world().CreateObject("o");
  auto* gone = o->AddComponent<Probe>();
  gone->id = "gone";
  Ref<Probe> stays = o->AddComponent<Probe>();
  stays->id = "stays";
  Frames(1);
  calls.clear();
  // Frame calls stop at once, but OnDisable and OnDestroy come at the end of the frame, after the
  // other probe's calls.
  Destroy(gone);
  Destroy(gone);  // twice is once
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"stays.FixedUpdate", "stays.Update", "stays.LateUpdate", "stays.OnGUI",
                                             "gone.OnDisable", "gone.OnDestroy"}));
  EXPECT_TRUE(stays);
  // The destroyed probe was added first and would have been the one found; now the lookup reaches
  // the second.
  EXPECT_EQ(o->GetComponent<Probe>(), stays.get());
}

TEST_F(EngineTest, WhatNeverWokeIsNotToldItIsDestroyed) {
  const struct {
    const char* what;
    bool destroyComponent;
  } cases[] = {{"its object", false}, {"the component alone", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* o = world().CreateObject("asleep");
    // Done before the probe is added, so its Awake never runs. Without a wake there is nothing for
    // OnDisable or OnDestroy to undo.
    o->SetActive(false);
    auto* probe = o->AddComponent<Probe>();
    if (c.destroyComponent)
      Destroy(probe);
    else
      Destroy(o);
    Frames(1);
    EXPECT_TRUE(calls.empty());
    // Destroying the component leaves its object in the world, and FindAny still sees it although
    // it is inactive.
    EXPECT_EQ(world().FindAny("asleep"), c.destroyComponent ? o : nullptr);
    if (c.destroyComponent) Destroy(o);
    Frames(1);
  }
}

TEST_F(EngineTest, WhatARecipeDestroysWhileBuildingNeverWakes) {
  world().BeginBuild();
  GameObject* dropped = world().CreateObject("dropped");
  dropped->AddComponent<Probe>()->id = "dropped";
  // One whole object and, further down, one component of an object that stays are dropped before
  // EndBuild. Neither gets any hook, not even OnDestroy.
  Destroy(dropped);
  GameObject* kept = world().CreateObject("kept");
  auto* removed = kept->AddComponent<Probe>();
  removed->id = "removed";
  kept->AddComponent<Probe>()->id = "kept";
  Destroy(removed);
  world().EndBuild();
  EXPECT_EQ(calls, (std::vector<std::string>{"kept.Awake", "kept.OnEnable"}));
}

TEST_F(EngineTest, AComponentSwitchedWhileItsSceneIsBuiltIsEnabledOnlyAfterItWakes) {
  world().BeginBuild();
  auto* probe = world().CreateObject("switched")->AddComponent<Probe>();
  // The switch is only remembered while the build goes on. OnDisable or OnEnable at this point
  // would reach a component that has not had its Awake.
  probe->SetEnabled(false);
  probe->SetEnabled(true);
  EXPECT_TRUE(calls.empty());
  world().EndBuild();
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(EngineTest, OnlyARootObjectSurvivesASceneLoad) {
  GameObject* root = world().CreateObject("root");
  GameObject* child = world().CreateObject("child", &root->transform());
  log::Clear();
  // Refused with a log line because the object has a parent.
  world().DontDestroyOnLoad(child);
  EXPECT_TRUE(LoggedPart("DontDestroyOnLoad only works for root objects: child"));
  child->transform().SetParent(nullptr, true);  // a root now, but it was never marked
  Ref<GameObject> childRef = child;
  SceneManager::LoadScene("Second");
  Frames(1);
  // The refused request is not kept for later: becoming a root afterwards does not make the object
  // persistent.
  EXPECT_FALSE(childRef);
}

TEST_F(EngineTest, ALongStallRunsAtMostEightPhysicsStepsAndForgivesTheRest) {
  auto* reader = world().CreateObject("clock")->AddComponent<ClockReader>();
  Frames(1);
  reader->fixedDeltas.clear();
  // A third of a second holds twenty steps of 1/60 s. Eight run and the other twelve are dropped,
  // which keeps a slow frame from causing more slow frames.
  engine->Frame(5.0f);  // clamped to a third of a second: twenty steps owed
  EXPECT_EQ(reader->fixedDeltas.size(), 8u);
  reader->fixedDeltas.clear();
  Frames(1);
  EXPECT_EQ(reader->fixedDeltas.size(), 1u) << "the steps not run are not owed to later frames";
}

TEST_F(EngineTest, TheFixedStepHasAFloor) {
  const struct {
    // Zero, negative and very small steps are raised to 0.0001 s; a step above that, such as 0.02
    // s, is kept.
    float asked, held;
  } cases[] = {{0, 0.0001f}, {-1, 0.0001f}, {0.00005f, 0.0001f}, {0.02f, 0.02f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    Time::SetFixedDeltaTime(c.asked);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), c.held);
  }
}

TEST_F(EngineTest, AFreshEngineStartsItsClockAtZero) {
  // Leaves the clock in an unusual state. It is reached through static functions and not through
  // the engine, so old values could carry over into the next engine.
  Time::SetTimeScale(0.5f);
  Frames(30);
  // The old engine is gone before the new one is built, so two engines never share the clock.
  engine.reset();
  BuildList scenes;
  scenes.Add("Again", [](World&) {});
  engine = std::make_unique<Engine>(std::move(scenes), PrefabLibrary{});
  engine->Start();
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::timeAsDouble(), 0);
  EXPECT_EQ(Time::unscaledTime(), 0);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(EngineTest, APauseStopsGameTimeButNotRealTime) {
  Frames(1);
  Time::SetTimeScale(0);
  const double game = Time::timeAsDouble();
  const float real = Time::unscaledTime();
  Frames(60);
  // Exact equality is intended: a frame at scale 0 adds nothing at all, not just very little.
  EXPECT_EQ(Time::timeAsDouble(), game);
  EXPECT_NEAR(Time::unscaledTime() - real, 1.0f, 1e-4);
}

// ---- routines, further ----

// Runs a routine that does `act` after one frame, then waits another; notes how far it got
// where the test can read it after the component is gone.
class SelfStopper : public Component {
 public:
  enum class Act { Nothing, StopAll, Deactivate, Destroy };
  Act act = Act::Nothing;
  // Points to a variable of the test, which must outlive the routine. Set it before Begin(), since
  // the first write happens there.
  int* reached = nullptr;
  void Begin() { StartRoutine(Run()); }
  // Between the two waits the routine may stop or destroy its own owner. It is running at that
  // moment, so its coroutine frame has to stay alive until it suspends again.
  Routine Run() {
    *reached = 1;
    co_await NextFrame();
    if (act == Act::StopAll) StopAllRoutines();
    if (act == Act::Deactivate) gameObject().SetActive(false);
    if (act == Act::Destroy) rl::Destroy(&gameObject());
    *reached = 2;  // a routine stopped from inside goes on to its next wait
    co_await NextFrame();
    *reached = 3;
  }
  // The co_return makes this a coroutine although it has no wait, so it finishes during the call
  // that starts it.
  Routine Instant() {
    *reached = 10;
    co_return;
  }
};

TEST_F(EngineTest, ARoutineStoppedFromInsideRunsToItsNextWaitAndNoFurther) {
  const struct {
    const char* what;
    SelfStopper::Act act;
    int finalStage;
  } cases[] = {
      {"left alone it finishes", SelfStopper::Act::Nothing, 3},
      {"stopping its own routines", SelfStopper::Act::StopAll, 2},
      {"putting its own object away", SelfStopper::Act::Deactivate, 2},
      {"destroying its own object", SelfStopper::Act::Destroy, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Outlives the component, which is destroyed at the end of each pass of the loop.
    int reached = 0;
    GameObject* o = world().CreateObject("stopper");
    Ref<GameObject> object = o;
    auto* stopper = o->AddComponent<SelfStopper>();
    stopper->act = c.act;
    stopper->reached = &reached;
    stopper->Begin();
    Frames(1);
    // Every case gets this far: the first frame resumes the routine, which acts and then writes 2.
    // Only the untouched one goes on to 3.
    EXPECT_EQ(reached, 2);
    // Brings back the object that put itself away, to show that its routine stays stopped.
    if (object) object->SetActive(true);
    Frames(3);
    EXPECT_EQ(reached, c.finalStage);
    EXPECT_EQ(bool(object), c.act != SelfStopper::Act::Destroy);
    EXPECT_EQ(world().runningRoutines(), 0u);
    if (object) Destroy(object.get());
    Frames(1);
  }
}

TEST_F(EngineTest, StoppingOneComponentsRoutinesLeavesTheOthers) {
  GameObject* o = world().CreateObject("pair");
  auto* stopped = o->AddComponent<Waiter>();
  auto* going = o->AddComponent<Waiter>();
  stopped->Begin();
  going->Begin();
  stopped->StopAllRoutines();
  // 60 frames for the one-second wait and one for NextFrame, with one to spare.
  Frames(62);
  EXPECT_EQ(stopped->stage, 1);
  EXPECT_EQ(going->stage, 3);
}

TEST_F(EngineTest, ARoutineThatNeverWaitsIsDoneAtOnce) {
  int reached = 0;
  auto* stopper = world().CreateObject("instant")->AddComponent<SelfStopper>();
  stopper->reached = &reached;
  // The routine has already finished when StartRoutine returns, so it must not stay listed as
  // running.
  stopper->StartRoutine(stopper->Instant());
  EXPECT_EQ(reached, 10);
  Frames(2);  // a finished routine is never resumed (ASan would see it)
  EXPECT_EQ(world().runningRoutines(), 0u);
}

TEST_F(EngineTest, AWaitLateInALongRunIsTimedAtFullPrecision) {
  // A million seconds in, a float clock would round the start of the wait by up to 1/16 s.
  Time::clock().time = 1e6 + 0.03;
  auto* waiter = world().CreateObject("w")->AddComponent<Waiter>();
  waiter->seconds = 0.5f;
  Frames(1);
  waiter->Begin();
  // A sixteenth of a second is nearly four frames, so a wait timed in floats could miss the
  // boundary between 29 and 30 frames.
  Frames(29);
  EXPECT_EQ(waiter->stage, 1);
  Frames(1);
  EXPECT_EQ(waiter->stage, 2) << "half a second is thirty frames";
}

// ---- transforms ----

TEST_F(EngineTest, ReparentingKeepsTheWorldPoseWhenAskedAndRefusesACircle) {
  GameObject* a = world().CreateObject("a");
  a->transform().localPosition = {5, 0, 0};
  a->transform().localRotation = Euler({0, 90, 0});
  GameObject* b = world().CreateObject("b");
  b->transform().localPosition = {1, 2, 3};
  b->transform().localRotation = Euler({30, 0, 0});
  const Vector3 position = b->transform().position();
  const Quaternion rotation = b->transform().rotation();
  // With true, the local pose is worked out anew under the turned and moved parent, so the world
  // pose stays the same.
  b->transform().SetParent(&a->transform(), true);
  EXPECT_NEAR(glm::length(b->transform().position() - position), 0, 1e-5);
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // ignored.
  EXPECT_NEAR(std::abs(glm::dot(b->transform().rotation(), rotation)), 1, 1e-5);
  EXPECT_EQ(a->transform().Find("b"), &b->transform());
  EXPECT_EQ(a->transform().Find("c"), nullptr);
  // Refused without changing either link. A circle would make any walk up the parents endless.
  a->transform().SetParent(&b->transform(), false);  // b is a's child: a circle
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(b->transform().parent(), &a->transform());
}

// Destroys another object when it is itself destroyed, as a level's conductor clears its helpers.
class TakesAlong : public Component {
 public:
  Ref<GameObject> other;
  // Runs while the old scene is being torn down, so the request arrives after the frame's ordinary
  // destroys were asked for.
  void OnDestroy() override { rl::Destroy(other.get()); }
};

TEST_F(EngineTest, WhatTheOldSceneDestroysOnItsWayOutIsGoneBeforeTheNewSceneRuns) {
  GameObject* keeper = world().CreateObject("keeper");
  world().DontDestroyOnLoad(keeper);
  keeper->AddComponent<Probe>()->id = "keeper";
  Ref<GameObject> keeperRef = keeper;
  // The conductor belongs to the old scene and goes with it, taking along an object that would
  // otherwise have survived the load.
  world().CreateObject("conductor")->AddComponent<TakesAlong>()->other = keeper;
  Frames(1);
  SceneManager::LoadScene("Second");
  Frames(1);
  // Already gone after the frame that loaded the scene, so the late request was not left for the
  // next one.
  EXPECT_FALSE(keeperRef);
  calls.clear();
  Frames(1);
  // The keeper had an Update in each earlier frame; a single entry here would mean it reached the
  // new scene.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "keeper.Update"), 0);
}

}  // namespace
