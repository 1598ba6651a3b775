// The console's contract: exit statuses, quoting, names, input commands and dump.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "hunt/DragonCounter.h"
#include "platform/console/Commands.h"
#include "platform/console/Console.h"
#include "platform/render/Rendering.h"
#include "support/GameFixture.h"

using namespace rl;

namespace {

// Runs small console scripts against a headless game and checks the exit status, the printed text
// and the state left behind. A script travels through a file on disk into a fresh Console, which
// is asked before each engine frame whether there is more to do. Status 0 means that everything
// held, 1 that an expectation failed while the rest still ran, and 2 that an error stopped the
// file. What the console prints gathers in one string that is emptied at the start of each script,
// so checks on it must come before the next run. Lines typed by hand skip the file and leave the
// status at 0.
class ConsoleTest : public GameFixture {
 protected:
  // Overriding SetUp hides the fixture's own, so it is called by hand, and first. The game's names
  // and commands go in before a script can run, because a name that nobody registered ends a
  // script with status 2.
  void SetUp() override {
    GameFixture::SetUp();
    content::RegisterGameNames(Names(), Commands());
  }
  // Runs a script as the headless loop does; returns the exit status.
  int Run(const std::string& script) {
    // ctest runs tests side by side: each gets a file of its own.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterized tests are named like ExitsAndReportsAsDocumented/AllHeld, and the slash would
    // point into a folder that does not exist, so only the part after it is kept: AllHeld. Without
    // a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name. The script
    // cases match on this ending, as in FailedExpectNamesLine.cfg:3.
    const std::string path = ::testing::TempDir() + "console_test-" + std::to_string(::getpid()) + "-" +
                             std::string(test->name()).substr(std::string(test->name()).rfind('/') + 1) + ".cfg";
    // The stream is a temporary, so the script is flushed and closed by the end of this statement,
    // before LoadFile opens it. Opening also truncates, which lets one test call Run several times
    // on the same path.
    std::ofstream(path) << script;
    Console console;
    printed.clear();
    console.output = [this](const std::string& line) { printed += line + "\n"; };
    std::string error;
    // An EXPECT rather than an ASSERT, since ASSERT returns without a value and cannot be used in
    // a function that returns int.
    EXPECT_TRUE(console.LoadFile(path, &error)) << error;
    // BeforeFrame decides whether another frame is needed, so a script that takes no time, such as
    // an until that already holds, ends without running a single one. The fixed step of 1/60 s is
    // what makes run 0.5 come to exactly 30 frames.
    while (console.BeforeFrame()) {
      engine->Frame(1.0f / 60.0f);
      console.AfterFrame();
    }
    return console.exitCode();
  }
  // Everything the console printed since the last Run began, each piece ended by a line break.
  // Tests stream it into their failure messages too.
  std::string printed;
};

// One script with the outcome it must have. The name does double duty: it becomes the test's name
// and, through Run, the script's file name, so it must be unique and hold only letters, digits and
// underscores.
struct ScriptCase {
  const char* name;
  const char* script;
  int exitCode;
  const char* printedPart;  // a piece of what the console printed
  // GoogleTest finds this by argument-dependent lookup and shows the case by name; otherwise it
  // would dump the raw bytes of the struct.
  friend void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one that comes through the fixture.
class ConsoleScriptTest : public ConsoleTest, public ::testing::WithParamInterface<ScriptCase> {};

// Both checks are EXPECTs, so a wrong status does not hide a wrong message. The text is searched
// for as a part, which leaves the folder in front of the file name free to vary.
TEST_P(ConsoleScriptTest, ExitsAndReportsAsDocumented) {
  const ScriptCase& c = GetParam();
  EXPECT_EQ(Run(c.script), c.exitCode) << printed;
  EXPECT_NE(printed.find(c.printedPart), std::string::npos) << printed;
}

INSTANTIATE_TEST_SUITE_P(
    Contract, ConsoleScriptTest,
    ::testing::Values(
        ScriptCase{"AllHeld", "store Earnings 5\nexpect store.Earnings 5\nprint store.Earnings\n", 0, "store.Earnings = 5"},
        ScriptCase{"FailedExpectRunsOn", "expect store.FX 7\nprint scene\n", 1,
                   "expect failed (" /* then FILE:LINE */},
        ScriptCase{"FailedExpectNamesLine", "\n# comment\nexpect scene Level9\n", 1, "FailedExpectNamesLine.cfg:3): scene is Newmenu, expected Level9"},
        ScriptCase{"UnknownNameIsAnError", "print Nobody.field\nprint scene\n", 2, "UnknownNameIsAnError.cfg:1: error: print: no value is named Nobody.field"},
        ScriptCase{"ErrorStopsTheFile", "frobnicate\nprint scene\n", 2, "unknown command frobnicate"},
        ScriptCase{"BadNumber", "frames many\n", 2, "\"many\" is not a number"},
        ScriptCase{"UnclosedQuote", "set GUI_Controller.hint \"open\n", 2, "not closed"},
        ScriptCase{"UnknownScene", "load Level7\n", 2, "no scene named Level7"},
        ScriptCase{"NoWidget", "press nothing-here\n", 2, "nothing on the screen is labelled nothing-here"},
        ScriptCase{"NoScreenshotHeadless", "screenshot out.png\n", 2, "nothing is drawn"},
        ScriptCase{"QuotesAndLineBreaks", "set GUI_Controller.hint \"two words\\nand a \\\"line\\\"\"\nprint GUI_Controller.hint\n", 0,
                   "GUI_Controller.hint = two words\nand a \"line\""},
        ScriptCase{"ReferenceToAnotherName", "store Earnings 70\nstore Gun 70\nexpect store.Gun @store.Earnings\n", 0, ""},
        ScriptCase{"NumbersCompareWithinTolerance", "expect Time.timeScale 1.00001\nexpect pos.menu \"0 0 0.00005\"\n", 0, ""},
        ScriptCase{"TextComparesExactly", "expect scene newmenu\n", 1, "scene is Newmenu"},
        ScriptCase{"AMissingObjectIsInactive", "expect active.nobody 0\nexpect count.nobody 0\nexpect count.menu 1\n", 0, ""},
        ScriptCase{"PositionsNeedAnObject", "print pos.nobody\n", 2, "PositionsNeedAnObject.cfg:1: error: print: no scene object is named nobody"},
        ScriptCase{"FieldsNeedTheObject", "print nobody.Status.hp\n", 2, "print: no scene object is named nobody"},
        ScriptCase{"FieldsNeedTheComponent", "print menu.Status.hp\n", 2, "print: the object menu has no Status"},
        ScriptCase{"EnabledNeedsAKnownClass", "print enabled.menu.Nothing\n", 2, "no component class is named \"Nothing\""},
        ScriptCase{"FieldsOfASpawnedTarget",
                   "spawn target 0 0 10 t1\nspawn target 5 0 10 t1\nframes 1\nexpect count.t1 6\n"
                   "expect t1.Hit_Head.headshoot 0\nset t1.Hit_Head.headshoot 1\nexpect t1.Hit_Head.headshoot 1\n"
                   "expect t1.Hit_Body.bodyname \"\"\nset t1.Hit_Body.bodyshoot maybe\n",
                   2, "set: \"maybe\" is not a value of t1.Hit_Body.bodyshoot"},
        ScriptCase{"BetweenHolds", "expect-between Time.timeScale 0.5 1.5\nexpect-between pos.menu \"-1 -1 -1\" \"1 1 1\"\n", 0, ""},
        ScriptCase{"BetweenFailsNamingTheValue", "\nexpect-between Time.timeScale 2 3\nprint scene\n", 1,
                   "BetweenFailsNamingTheValue.cfg:2): Time.timeScale is 1, expected between 2 and 3\nscene = Newmenu"},
        ScriptCase{"BetweenNeedsANumber", "expect-between scene 0 1\n", 1, "scene is Newmenu, expected between 0 and 1"},
        ScriptCase{"BetweenListsElementByElement", "expect-between pos.menu \"-1 -1 -1\" \"1 1 -0.5\"\n", 1,
                   "pos.menu is 0 0 0, expected between -1 -1 -1 and 1 1 -0.5"},
        ScriptCase{"BetweenBoundsMustFit", "expect-between Time.timeScale 1 \"2 3\"\n", 2, "LO and HI must hold as many numbers"},
        ScriptCase{"BetweenBoundsInOrder", "expect-between Time.timeScale 3 2\n", 2, "LO is above HI"},
        ScriptCase{"UntilFailsNamingTheLastValue", "until scene Nowhere 0.5\nprint scene\n", 1,
                   "UntilFailsNamingTheLastValue.cfg:1): scene is Newmenu, expected Nowhere within 0.5 s\nscene = Newmenu"},
        ScriptCase{"UntilNeedsAName", "until Nobody.field 1 1\n", 2, "until: no value is named Nobody.field"},
        ScriptCase{"LogExpectations", "clear-log\nexpect-no-log \"Mission Successful\"\nexpect-log \"Mission Successful\"\n", 1,
                   "has no line \"Mission Successful\""},
        ScriptCase{"QuitStopsEarly", "quit\nexpect scene Nowhere\n", 0, ""},
        // Counts that do not fit the frame limit, and numbers that are not finite.
        ScriptCase{"FramesBeyondTheLimit", "frames 3e9\n", 2, "FramesBeyondTheLimit.cfg:1: error: frames: \"3e9\" is not a whole number of frames from 0 to 10000000"},
        ScriptCase{"FramesOfTwoBillion", "frames 2000000000\n", 2, "frames: \"2000000000\" is not a whole number of frames"},
        ScriptCase{"FramesJustAboveTheLimit", "frames 10000001\n", 2, "is not a whole number of frames"},
        ScriptCase{"FramesNegative", "frames -1\n", 2, "is not a whole number of frames"},
        ScriptCase{"FramesFractional", "frames 2.5\n", 2, "is not a whole number of frames"},
        ScriptCase{"RunBeyondTheLimit", "run 1e20\n", 2, "RunBeyondTheLimit.cfg:1: error: run: \"1e20\" is not a number of seconds from 0 to 166666.7"},
        ScriptCase{"RunNegative", "run -0.5\n", 2, "is not a number of seconds"},
        ScriptCase{"DragBeyondTheLimit", "drag 1 1 2 2 1e20\n", 2, "DragBeyondTheLimit.cfg:1: error: drag: \"1e20\" is not a whole number of frames from 1"},
        ScriptCase{"HoldBeyondTheLimit", "hold 1 1 1e20\n", 2, "HoldBeyondTheLimit.cfg:1: error: hold: \"1e20\" is not a whole number of frames from 1"},
        ScriptCase{"UntilBeyondTheLimit", "until scene Game 1e9\n", 2, "until: \"1e9\" is not a number of seconds"},
        ScriptCase{"RunNotANumber", "run nan\n", 2, "run: \"nan\" is not a finite number"},
        ScriptCase{"TapInfinite", "tap inf 10\n", 2, "tap: \"inf\" is not a finite number"},
        ScriptCase{"TapBeyondFloats", "tap 1e300 10\n", 2, "tap: \"1e300\" is too large"},
        ScriptCase{"SpawnNotFinite", "spawn target 0 nan 0\n", 2, "spawn: \"nan\" is not a finite number"},
        ScriptCase{"BetweenNotFinite", "expect-between Time.timeScale nan 2\n", 2, "LO and HI must be finite numbers"},
        ScriptCase{"AimNotFinite", "press \"SHOOTING RANGE\"\nframes 3\naim nan nan nan\n", 2, "AimNotFinite.cfg:3: error: aim: \"nan\" is not a finite number"},
        ScriptCase{"AimInfinite", "press \"SHOOTING RANGE\"\nframes 3\naim 0 -inf 0\n", 2, "aim: \"-inf\" is not a finite number"},
        ScriptCase{"SetRefusesNotFinite", "press \"SHOOTING RANGE\"\nframes 3\nset FPSController.rotationX nan\n", 2,
                   "set: \"nan\" is not a value of FPSController.rotationX"},
        ScriptCase{"SetRefusesInfinity", "set render.fogDensity inf\n", 2, "set: \"inf\" is not a value of render.fogDensity"},
        ScriptCase{"SetRefusesOverflow", "set Time.timeScale 1e39\n", 2, "set: \"1e39\" is not a value of Time.timeScale"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsoleTest, InputCommandsTakeTheirDocumentedFrames) {
  // In the last case store.A stays 3 and store.B stays 0, so until runs out its time: 0.1 s is 6
  // frames. After load Game the scene has not changed yet when until first asks, which costs the
  // one frame.
  const struct {
    const char* command;
    int frames;
  } cases[] = {{"frames 3", 3}, {"run 0.5", 30}, {"run 0.01", 1}, {"tap 10 10", 2}, {"drag 0 0 100 0 5", 7},
               {"hold 10 10 4", 5}, {"key escape", 1}, {"press WEAPONS", 2},
               // until asks before each frame: none when it already holds, at most SECONDS of frames.
               {"until scene Newmenu 1", 0}, {"load Game\nuntil scene Game 2", 1}, {"until scene Nowhere 0.5", 30},
               {"store A 3\nstore B 0\nuntil store.A @store.B 0.1", 6}};
  for (const auto& c : cases) {
    const auto before = Time::frameCount();
    // The status is dropped on purpose, because a case may end in failure and still have a frame
    // count to check: waiting for the scene Nowhere gives status 1.
    Run(std::string(c.command) + "\n");
    EXPECT_EQ(Time::frameCount() - before, c.frames) << c.command;
    // A case may leave the game in another scene, and the next one must start from the menu. The
    // load needs a frame to take effect; that frame is not counted, since the next case reads the
    // counter after it.
    SceneManager::LoadScene("Newmenu");
    Frames(1);
  }
}

// The probe is built directly in the world and read back through scripts, so a name is checked
// against values that did not come from the console.
TEST_F(ConsoleTest, ObjectNamesReadTheObjectsRotationViewAndComponents) {
  GameObject* probe = engine->world().CreateObject("probe");
  probe->transform().localRotation = Euler({10, 20, 30});
  auto* camera = probe->AddComponent<Camera>();
  camera->fieldOfView = 35;
  EXPECT_EQ(Run("expect rot.probe \"10 20 30\"\nexpect fov.probe 35\nexpect enabled.probe.Camera 1\n"), 0) << printed;
  // A disabled component is still there: its name answers 0 rather than giving the error for a
  // missing component.
  camera->SetEnabled(false);
  EXPECT_EQ(Run("expect enabled.probe.Camera 0\n"), 0) << printed;
  // Of two objects of one name, the active one answers.
  GameObject* other = engine->world().CreateObject("probe");
  // The two cameras get different angles, 35 and 50, so the answer tells which object was read.
  // Switching the first one off moves the answer to the second, while count still gives 2 because
  // it includes inactive objects.
  other->AddComponent<Camera>()->fieldOfView = 50;
  probe->SetActive(false);
  EXPECT_EQ(Run("expect fov.probe 50\nexpect count.probe 2\n"), 0) << printed;
  // The object exists but lacks the component, which is an error with status 2 and not a failed
  // expectation.
  EXPECT_EQ(Run("print fov.menu\n"), 2);
  EXPECT_NE(printed.find("the object menu has no Camera"), std::string::npos) << printed;
}

// A command added by the test must get the same argument checks and error reports as the built-in
// ones.
TEST_F(ConsoleTest, GameCommandsShareTheTableAndItsChecks) {
  int ran = 0;
  // Argument 1 is the first word after the command's name. Number reports a bad one itself, so the
  // handler only has to return false. The counter goes up after that check and so counts just the
  // calls that got a usable number.
  Commands().Add("probe-command", {"probe-command N", 1, 1, [&ran](CommandCall& call) {
                                     float n;
                                     if (!call.Number(1, n)) return false;
                                     ++ran;
                                     call.RunFrames(static_cast<std::int64_t>(n));
                                     return n != 3;  // 3: fails without saying why
                                   }});
  const auto before = Time::frameCount();
  EXPECT_EQ(Run("probe-command 2\n"), 0) << printed;
  EXPECT_EQ(Time::frameCount() - before, 2);
  EXPECT_EQ(Run("probe-command\n"), 2);
  EXPECT_NE(printed.find("usage: probe-command N"), std::string::npos) << printed;
  EXPECT_EQ(Run("probe-command inf\n"), 2);
  EXPECT_NE(printed.find("probe-command: \"inf\" is not a finite number"), std::string::npos) << printed;
  EXPECT_EQ(Run("probe-command 3\nprint scene\n"), 2) << "a command that fails in silence still fails the run";
  EXPECT_NE(printed.find("probe-command: failed"), std::string::npos) << printed;
  // Of the four scripts only those with 2 and 3 got this far: the one without an argument was
  // stopped by the usage check and the one with inf by Number.
  EXPECT_EQ(ran, 2);
}

// The same faults that end a file with status 1 or 2 must leave a typed session running with
// status 0. The last line, print scene, proves that the lines after a fault are still carried out.
TEST_F(ConsoleTest, TypedLinesShowTheirFaultsAndEndNothing) {
  Console console;
  console.output = [this](const std::string& line) { printed += line + "\n"; };
  for (const char* line : {"until scene Nowhere 0.1", "frames nan", "expect scene Nowhere", "print scene"})
    console.Submit(line);
  while (console.BeforeFrame()) engine->Frame(1.0f / 60.0f);
  EXPECT_EQ(console.exitCode(), 0);
  // Typed lines are reported under the name console and numbered in the order they were submitted,
  // across separate Submit calls.
  for (const char* part : {"expect failed (console:1): scene is Newmenu, expected Nowhere within 0.1 s",
                           "console:2: error: frames: \"nan\" is not a finite number",
                           "expect failed (console:3): scene is Newmenu, expected Nowhere", "scene = Newmenu"})
    EXPECT_NE(printed.find(part), std::string::npos) << part << "\n" << printed;
}

// Each path fails for a different reason, and the error must be exactly the path followed by that
// reason.
TEST_F(ConsoleTest, AFileThatCannotBeRunIsRefusedByName) {
  const std::string folder = ::testing::TempDir() + "console_test-folder-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  const std::string unreadable = folder + "/unreadable.cfg";
  std::ofstream(unreadable) << "print scene\n";
  // Taking away all permissions comes after the text is written, as the file could not be opened
  // for writing afterwards.
  std::filesystem::permissions(unreadable, std::filesystem::perms::none);
  const struct {
    std::string path;
    const char* why;
  } cases[] = {{folder, ": is a folder, not a file of commands"},
               {folder + "/missing.cfg", ": no such file"},
               {unreadable, ": Permission denied"}};
  for (const auto& c : cases) {
    // If the file opens in spite of its permissions, this case cannot fail as intended and is
    // skipped.
    if (c.path == unreadable && std::ifstream(unreadable)) continue;  // run as root: permissions do not bind
    Console console;
    std::string error;
    EXPECT_FALSE(console.LoadFile(c.path, &error)) << c.path;
    EXPECT_EQ(error, c.path + c.why);
  }
  // Deleting a file needs rights on its folder, not on the file, so the unreadable one goes too.
  // The checks above are EXPECTs, so a failed one does not skip this clean-up.
  std::filesystem::remove_all(folder);
}

TEST_F(ConsoleTest, DragMovesAFingerFromTopLeftPointsInStraightSteps) {
  // A probe records the touches the game sees: GUI points are top-left, touches bottom-left.
  std::vector<Touch> seen;
  // Update runs once a frame and copies that frame's touches, so the list holds the whole gesture
  // in order. The probe keeps a bare pointer to the test's local list, which must therefore
  // outlive every frame that is run.
  struct TouchProbe : Component {
    std::vector<Touch>* out = nullptr;
    void Update() override {
      for (const Touch& t : Input::touches()) out->push_back(t);
    }
  };
  // The pointer is set before the script runs its first frame, so Update does not meet it as null.
  engine->world().CreateObject("probe")->AddComponent<TouchProbe>()->out = &seen;
  Run("drag 100 700 300 700 2\n");
  // An ASSERT, because the lines below index the list. A drag over 2 frames gives four touches:
  // the press, two moves and the lift.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].phase, TouchPhase::Began);
  // The screen is 768 high, so 700 from the top is 768 - 700 = 68 from the bottom.
  EXPECT_EQ(seen[0].position, Vector2(100, 68));
  EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
  // The way from 100 to 300 is split into 2 equal steps of 100, and y does not change.
  EXPECT_EQ(seen[1].deltaPosition, Vector2(100, 0));
  EXPECT_EQ(seen[2].position, Vector2(300, 68));
  EXPECT_EQ(seen[3].phase, TouchPhase::Ended);
}

// Known values are planted first and then looked up in the dump, which is parsed as JSON rather
// than compared as text, so the order of its keys does not matter.
TEST_F(ConsoleTest, DumpShowsTheObservableState) {
  Prefs::SetInt("Earnings", 321);
  DragonCounter::totalanimals = 3;
  ASSERT_EQ(Run("frames 1\nclear-log\ndump\n"), 0);
  // The dump is a single line, and the commands before it print nothing, so the first line is the
  // whole document.
  const auto line = printed.substr(0, printed.find('\n'));
  const auto doc = nlohmann::json::parse(line);
  EXPECT_EQ(doc["scene"], "Newmenu");
  EXPECT_EQ(doc["store"]["Earnings"], 321);
  // Entries under values are text, hence "3" in quotes, while those under store are numbers.
  EXPECT_EQ(doc["values"]["DragonCounter.totalanimals"], "3");
  EXPECT_EQ(doc["values"]["GUI_Controller.timeCount"], "none") << "no conductor outside a hunt";
  bool hasButton = false;
  // The && binds tighter than |=, so one element must match both the object and the kind.
  for (const auto& e : doc["ui"]) hasButton |= e["object"] == "CAMPAIGN MAP" && e["kind"] == "button";
  EXPECT_TRUE(hasButton);
  // These depend on the run, so only their presence is checked.
  for (const char* key : {"frame", "time", "timeScale", "gui", "objects", "log"}) EXPECT_TRUE(doc.contains(key)) << key;
}

}  // namespace
