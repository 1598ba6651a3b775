// Touch phases, the immediate-mode GUI's press decisions and paint order, the retained UI's buttons
// and the authored looks.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/Platform.h"

using namespace rl;

namespace {

TEST(InputStateTest, FingersGoThroughTheirPhasesOneFrameEach) {
  InputState input;
  // Each call stands for one frame: BeginFrame takes in the events sent since the last call, then
  // the phases are read.
  auto phases = [&] {
    input.BeginFrame();
    std::vector<TouchPhase> p;
    for (const Touch& t : input.touches()) p.push_back(t.phase);
    return p;
  };
  input.FingerDown(3, {10, 10});
  EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Began});
  EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Stationary});
  input.FingerMove(3, {15, 10});
  EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Moved});
  // The movement since the previous frame: from (10, 10) to (15, 10).
  EXPECT_EQ(input.touches()[0].deltaPosition, Vector2(5, 0));
  input.FingerUp(3, {15, 10});
  EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Ended});
  EXPECT_TRUE(phases().empty());
  // A tap quicker than a frame still shows both its beginning and its end.
  input.FingerDown(1, {1, 1});
  // Both events arrive before a frame begins, so the end is held back for the frame after.
  input.FingerUp(1, {1, 1});
  EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Began});
  EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Ended});
  input.KeyDown(KeyCode::Escape);
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape)) << "a key is down for one frame";
}

// Draws two overlapping buttons and a scaled one each GUI pass and counts their presses.
class ButtonPanel : public Component {
 public:
  // Counts of presses, not of GUI passes. The test sets them to zero before each gesture.
  int first = 0, second = 0, scaled = 0;
  void OnGUI() override {
    if (GUI::Button({100, 100, 200, 100}, "first")) ++first;
    if (GUI::Button({150, 150, 200, 100}, "second")) ++second;
    // The matrix is shared drawing state; without the restore below, whatever is drawn next would
    // be scaled as well.
    const Matrix4x4 saved = GUI::matrix();
    GUI::matrix() = glm::scale(Matrix4x4(1), Vector3(2, 2, 1));
    if (GUI::Button({300, 200, 50, 50}, "scaled")) ++scaled;  // (600, 400) to (700, 500) on screen
    GUI::matrix() = saved;
  }
};

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildList scenes;
    scenes.Add("Panel", [](World& w) { w.CreateObject("panel")->AddComponent<ButtonPanel>(); });
    engine = std::make_unique<Engine>(std::move(scenes), PrefabLibrary{});
    engine->Start();
    // The world owns the component; this pointer is valid only while the engine and its scene
    // live.
    panel = engine->world().FindObjectOfType<ButtonPanel>();
    // Starts the panel and draws its buttons once before any finger goes down.
    engine->Frame(1.0f / 60);
  }
  // A finger goes down at `from` (GUI points), moves to `to`, and lifts there.
  void Gesture(Vector2 from, Vector2 to) {
    // Touches count y from the bottom and the GUI from the top. On a screen 768 high, GUI y 120
    // becomes touch y 648. Each of the three events gets its own frame, so the GUI sees the press,
    // the move and the lift one after another.
    const float h = static_cast<float>(Screen::height());
    engine->input().FingerDown(0, {from.x, h - from.y});
    engine->Frame(1.0f / 60);
    engine->input().FingerMove(0, {to.x, h - to.y});
    engine->Frame(1.0f / 60);
    engine->input().FingerUp(0, {to.x, h - to.y});
    engine->Frame(1.0f / 60);
  }
  std::unique_ptr<Engine> engine;
  ButtonPanel* panel = nullptr;
};

TEST_F(GuiTest, AButtonIsPressedWhenAFingerGoesDownAndUpInsideIt) {
  const struct {
    Vector2 from, to;
    int first, second, scaled;
  } cases[] = {
      {{120, 120}, {130, 130}, 1, 0, 0},  // inside the first only
      {{320, 230}, {330, 240}, 0, 1, 0},  // inside the second only
      {{200, 170}, {210, 180}, 1, 0, 0},  // where they overlap the first drawn takes it
      {{120, 120}, {500, 500}, 0, 0, 0},  // dragged off before lifting
      {{650, 450}, {650, 450}, 0, 0, 1},  // the drawing matrix scales the hit area too
      {{325, 300}, {325, 300}, 0, 0, 0},  // the scaled button's unscaled rectangle is not it
  };
  for (const auto& c : cases) {
    // The panel lives through all the cases, so its counts would otherwise add up.
    panel->first = panel->second = panel->scaled = 0;
    Gesture(c.from, c.to);
    EXPECT_EQ(panel->first, c.first) << c.from.x << "," << c.from.y;
    EXPECT_EQ(panel->second, c.second) << c.from.x << "," << c.from.y;
    EXPECT_EQ(panel->scaled, c.scaled) << c.from.x << "," << c.from.y;
  }
  // The third widget the panel draws is the scaled button. Its rect is the one passed in, and
  // screenRect is the same after the matrix: every number doubled.
  const GuiWidget& scaled = engine->gui().lastPass()[2];
  EXPECT_EQ(scaled.rect, (Rect{300, 200, 50, 50})) << "recorded as drawn";
  EXPECT_EQ(scaled.screenRect, (Rect{600, 400, 100, 100}));
}

TEST_F(GuiTest, RetainedButtonsRunTheirOperationsInOrderAndTheTopmostTakesThePress) {
  World& world = engine->world();
  std::vector<std::string> ran;
  auto* below = world.CreateObject("below")->AddComponent<UIButton>();
  below->rect = {0, 0, 400, 400};
  // The operations write to a local list by reference, so no gesture may reach these buttons after
  // the test body ends.
  below->onClick = {[&] { ran.push_back("below"); }};
  // Created later than the other button and therefore on top of it. The point (150, 150) lies in
  // both, and only this one reacts.
  auto* above = world.CreateObject("above")->AddComponent<UIButton>();
  above->rect = {100, 100, 100, 100};
  above->onClick = {[&] { ran.push_back("above.1"); }, [&] { ran.push_back("above.2"); }};
  Gesture({150, 150}, {150, 150});
  EXPECT_EQ(ran, (std::vector<std::string>{"above.1", "above.2"}));
  ran.clear();
  above->gameObject().SetActive(false);
  Gesture({150, 150}, {150, 150});
  EXPECT_EQ(ran, (std::vector<std::string>{"below"})) << "a hidden button takes nothing";
  ran.clear();
  // Both points lie in the 400 by 400 button, however far apart they are. The next gesture lifts
  // outside it and runs nothing.
  Gesture({50, 50}, {390, 390});
  EXPECT_EQ(ran, (std::vector<std::string>{"below"})) << "lifted anywhere on the same button";
  ran.clear();
  Gesture({50, 50}, {700, 700});
  EXPECT_TRUE(ran.empty());
}

TEST_F(GuiTest, ScreenTextureHitTestUsesTouchCoordinatesFromTheBottom) {
  auto* fire = engine->world().CreateObject("FireButton")->AddComponent<ScreenTexture>();
  fire->rect = {900, 600, 100, 100};  // near the bottom-right corner
  // The rectangle covers y 600 to 700 from the top. A touch at 768 - 650 = 118 from the bottom is
  // 650 from the top, so it hits; a touch at 650 from the bottom is 118 from the top and misses.
  EXPECT_TRUE(fire->HitTest({950, 768 - 650}));
  EXPECT_FALSE(fire->HitTest({950, 650}));
}

}  // namespace

TEST(GuiPaintOrderTest, DeeperWidgetsArePaintedFirstAndEqualsKeepTheirDrawingOrder) {
  GuiCore core;
  core.BeginPass({}, 768);
  const struct {
    const char* text;
    int depth;
  } drawn[] = {{"hud", 0}, {"scope", 1}, {"button", 0}, {"backdrop", 2}, {"label", 0}};
  for (const auto& d : drawn) {
    // The depth is a setting of the core that applies to the widgets drawn after it, not an
    // argument of the draw call.
    core.depth = d.depth;
    core.Label({0, 0, 10, 10}, d.text, nullptr);
  }
  core.EndPass();
  std::vector<std::string> order;
  // A greater depth is painted earlier and so lies underneath: 2, then 1, then the three widgets
  // at 0 as they were drawn. The pass itself is not reordered, which the last check relies on.
  for (const GuiWidget* w : PaintOrder(core.lastPass())) order.push_back(w->text);
  EXPECT_EQ(order, (std::vector<std::string>{"backdrop", "scope", "hud", "button", "label"}));
  EXPECT_EQ(core.lastPass()[1].depth, 1) << "each widget keeps the depth it was drawn at";
}

TEST(LooksTest, PatternsAreReadByNameAndAnUnknownOneNamesItsFileAndKey) {
  const struct {
    const char* pattern;
    bool loads;
    TexturePattern read;
  } cases[] = {{"scope", true, TexturePattern::Scope},
               {"none", true, TexturePattern::None},
               {"padlock", true, TexturePattern::Padlock},
               {"cornerPadlock", true, TexturePattern::CornerPadlock},
               {"sniper", false, TexturePattern::None}};
  for (const auto& c : cases) {
    const std::string file = ::testing::TempDir() + "/looks.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load reads it. Every case overwrites the same file.
    std::ofstream(file) << R"({"textures": {"lens": {"color": [0, 0, 0, 1], "lineColor": [1, 0, 0, 1], "pattern": ")"
                        << c.pattern << R"("}}, "styles": {}})";
    std::string error;
    EXPECT_EQ(Looks::Load(file, &error), c.loads) << c.pattern;
    if (!c.loads) {
      // The message leads from the file through the key path to the bad value and lists the
      // accepted names, so an author can mend the file without reading code.
      EXPECT_EQ(error, file + ": textures.lens.pattern: unknown pattern \"sniper\" (none, scope, padlock, cornerPadlock)");
      // The load failed, so there is no texture from this case to look at.
      continue;
    }
    const Texture& lens = Looks::GetTexture("lens");
    EXPECT_EQ(lens.pattern, c.read) << c.pattern;
    EXPECT_EQ(lens.lineColor.r, 1);
  }
}
