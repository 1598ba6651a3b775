// The console's contract: exit statuses, quoting, names, input commands and dump.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "hunt/DragonCounter.h"
#include "platform/console/Console.h"
#include "support/GameFixture.h"

using namespace rl;

namespace {

class ConsoleTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    content::RegisterGameNames(Names());
  }
  // Runs a script as the headless loop does; returns the exit status.
  int Run(const std::string& script) {
    // ctest runs tests side by side: each gets a file of its own.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string path = ::testing::TempDir() + "console_test-" + std::to_string(::getpid()) + "-" +
                             std::string(test->name()).substr(std::string(test->name()).rfind('/') + 1) + ".cfg";
    std::ofstream(path) << script;
    Console console(*engine);
    printed.clear();
    console.output = [this](const std::string& line) { printed += line + "\n"; };
    std::string error;
    EXPECT_TRUE(console.LoadFile(path, &error)) << error;
    while (console.BeforeFrame()) {
      engine->Frame(1.0f / 60.0f);
      console.AfterFrame();
    }
    return console.exitCode();
  }
  std::string printed;
};

struct ScriptCase {
  const char* name;
  const char* script;
  int exitCode;
  const char* printedPart;  // a piece of what the console printed
  friend void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }
};

class ConsoleScriptTest : public ConsoleTest, public ::testing::WithParamInterface<ScriptCase> {};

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
        ScriptCase{"NumbersCompareWithinTolerance", "expect Time.timeScale 1.00001\nexpect pos.title \"0 0 0.00005\"\n", 0, ""},
        ScriptCase{"TextComparesExactly", "expect scene newmenu\n", 1, "scene is Newmenu"},
        ScriptCase{"ObjectsMustExist", "expect active.nobody 0\n", 2, "no scene object is named nobody"},
        ScriptCase{"LogExpectations", "clear-log\nexpect-no-log \"Mission Successful\"\nexpect-log \"Mission Successful\"\n", 1,
                   "has no line \"Mission Successful\""},
        ScriptCase{"QuitStopsEarly", "quit\nexpect scene Nowhere\n", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsoleTest, InputCommandsTakeTheirDocumentedFrames) {
  const struct {
    const char* command;
    int frames;
  } cases[] = {{"frames 3", 3}, {"run 0.5", 30}, {"run 0.01", 1}, {"tap 10 10", 2}, {"drag 0 0 100 0 5", 7},
               {"hold 10 10 4", 5}, {"key escape", 1}, {"press Level2", 2}};
  for (const auto& c : cases) {
    const auto before = Time::frameCount();
    Run(std::string(c.command) + "\n");
    EXPECT_EQ(Time::frameCount() - before, c.frames) << c.command;
    SceneManager::LoadScene("Newmenu");
    Frames(1);
  }
}

TEST_F(ConsoleTest, DragMovesAFingerFromTopLeftPointsInStraightSteps) {
  // A probe records the touches the game sees: GUI points are top-left, touches bottom-left.
  std::vector<Touch> seen;
  struct TouchProbe : Component {
    std::vector<Touch>* out = nullptr;
    void Update() override {
      for (const Touch& t : Input::touches()) out->push_back(t);
    }
  };
  engine->world().CreateObject("probe")->AddComponent<TouchProbe>()->out = &seen;
  Run("drag 100 700 300 700 2\n");
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].phase, TouchPhase::Began);
  EXPECT_EQ(seen[0].position, Vector2(100, 68));
  EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
  EXPECT_EQ(seen[1].deltaPosition, Vector2(100, 0));
  EXPECT_EQ(seen[2].position, Vector2(300, 68));
  EXPECT_EQ(seen[3].phase, TouchPhase::Ended);
}

TEST_F(ConsoleTest, DumpShowsTheObservableState) {
  Prefs::SetInt("Earnings", 321);
  DragonCounter::totalanimals = 3;
  ASSERT_EQ(Run("frames 1\nclear-log\ndump\n"), 0);
  const auto line = printed.substr(0, printed.find('\n'));
  const auto doc = nlohmann::json::parse(line);
  EXPECT_EQ(doc["scene"], "Newmenu");
  EXPECT_EQ(doc["store"]["Earnings"], 321);
  EXPECT_EQ(doc["values"]["DragonCounter.totalanimals"], "3");
  EXPECT_EQ(doc["values"]["GUI_Controller.timeCount"], "none") << "no conductor outside a hunt";
  bool hasButton = false;
  for (const auto& e : doc["ui"]) hasButton |= e["object"] == "Level1" && e["kind"] == "button";
  EXPECT_TRUE(hasButton);
  for (const char* key : {"frame", "time", "timeScale", "gui", "objects", "log"}) EXPECT_TRUE(doc.contains(key)) << key;
}

}  // namespace
