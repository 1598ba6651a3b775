// Modal panels: a panel over the screen takes every tap, and nothing painted beneath it (retained
// buttons and screen textures, immediate-mode buttons) sees the press; the topmost panel takes the
// back key.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/EmptySceneTest.h"

using namespace rl;

namespace {

using Presses = std::map<std::string, int>;

// Draws, in its GUI pass, buttons and modal panels in the order given.
class Drawer : public Component {
 public:
  struct Step {
    enum { Button, Modal } what;
    int depth;
    std::string name;  // a button's
    Rect rect;
  };
  std::vector<Step> steps;
  Presses* presses = nullptr;
  void OnGUI() override {
    const int saved = GUI::depth();
    for (const Step& step : steps) {
      GUI::depth() = step.depth;
      if (step.what == Step::Modal) GUI::Modal();
      else if (GUI::Button(step.rect, step.name)) ++(*presses)[step.name];
    }
    GUI::depth() = saved;
  }
};

// Counts the presses that reach a screen texture.
class PointerProbe : public Component {
 public:
  Presses* presses = nullptr;
  void OnPointerDown() override { ++(*presses)[gameObject().name]; }
};

// Notes whether game code saw the back key go down.
class BackKeyProbe : public Component {
 public:
  int seen = 0;
  void Update() override { seen += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0; }
};

// Each thing sits at its own spot on the screen: a modal panel covers the whole screen, not only
// the spot beneath its own picture.
Rect Spot(int n) { return {static_cast<float>(20 + 110 * n), 600, 90, 90}; }

class ModalTest : public EmptySceneTest {
 public:  // the cases' builders use these
  UIButton* Retained(const std::string& name, int spot, Transform* parent = nullptr) {
    auto* b = world().CreateObject(name, parent)->AddComponent<UIButton>();
    b->rect = Spot(spot);
    b->onClick = {[this, name] { ++presses[name]; }};
    return b;
  }
  // A panel's backdrop in the middle of the screen, where no spot lies.
  UIImage* RetainedPanel(const std::string& name) {
    auto* image = world().CreateObject(name)->AddComponent<UIImage>();
    image->rect = {300, 100, 400, 300};
    image->modal = true;
    return image;
  }
  void Picture(const std::string& name, int spot) {
    GameObject* o = world().CreateObject(name);
    o->AddComponent<ScreenTexture>()->rect = Spot(spot);
    o->AddComponent<PointerProbe>()->presses = &presses;
  }
  Drawer& Immediate(std::vector<Drawer::Step> steps) {
    auto* d = world().CreateObject("drawer")->AddComponent<Drawer>();
    d->steps = std::move(steps);
    d->presses = &presses;
    return *d;
  }
  static Drawer::Step Button(const std::string& name, int depth, int spot) { return {Drawer::Step::Button, depth, name, Spot(spot)}; }
  static Drawer::Step Modal(int depth) { return {Drawer::Step::Modal, depth, "", {}}; }

  void TapSpot(int spot) {
    const Vector2 at = Spot(spot).center();
    const Vector2 touch{at.x, static_cast<float>(Screen::height()) - at.y};
    engine->input().FingerDown(0, touch);
    Frames(1);
    engine->input().FingerUp(0, touch);
    Frames(1);
  }

  Presses presses;
};

TEST_F(ModalTest, OnlyWhatLiesOnTheTopmostPanelOrAboveItTakesATap) {
  const struct {
    const char* name;
    std::function<void(ModalTest&)> build;
    std::map<std::string, int> spots;   // each thing's spot, tapped in turn
    std::vector<std::string> pressed;   // the things that take their tap
  } cases[] = {
      {"nothing modal: every button works",
       [](ModalTest& t) {
         t.Retained("retained", 0);
         t.Immediate({Button("game", 0, 1)});
       },
       {{"retained", 0}, {"game", 1}},
       {"retained", "game"}},
      {"retained panel over retained things",
       [](ModalTest& t) {
         t.Retained("beneath", 0);
         t.Picture("picture", 1);
         Transform* panel = &t.RetainedPanel("panel")->gameObject().transform();
         t.Retained("onPanel", 2, panel);
         t.Retained("later", 3);  // created after the panel: painted above it
       },
       {{"beneath", 0}, {"picture", 1}, {"onPanel", 2}, {"later", 3}},
       {"onPanel", "later"}},
      {"retained panel over immediate buttons",
       [](ModalTest& t) {
         t.RetainedPanel("panel");
         t.Immediate({Button("game", 0, 0), Button("deep", 1, 1), Button("overlay", -5, 2)});
       },
       {{"game", 0}, {"deep", 1}, {"overlay", 2}},
       {"overlay"}},
      {"immediate panel over retained buttons",
       [](ModalTest& t) {
         t.Retained("retained", 0);
         t.Immediate({Modal(0), Button("onDialogue", 0, 1)});
       },
       {{"retained", 0}, {"onDialogue", 1}},
       {"onDialogue"}},
      {"immediate panel over buttons drawn before it and deeper",
       [](ModalTest& t) {
         t.Immediate({Button("earlier", 0, 0)});
         t.Immediate({Button("deep", 1, 1), Modal(0), Button("onDialogue", 0, 2), Button("deepAfter", 1, 3)});
         t.Immediate({Button("laterComponent", 0, 4)});
       },
       {{"earlier", 0}, {"deep", 1}, {"onDialogue", 2}, {"deepAfter", 3}, {"laterComponent", 4}},
       {"onDialogue", "laterComponent"}},
      {"immediate panel beneath the retained UI covers none of it",
       [](ModalTest& t) {
         t.Retained("retained", 0);
         t.Immediate({Modal(1), Button("onDialogue", 1, 1)});
       },
       {{"retained", 0}, {"onDialogue", 1}},
       {"retained", "onDialogue"}},
      {"retained panel over an immediate panel",
       [](ModalTest& t) {
         t.Retained("beneath", 0);
         t.Immediate({Modal(0), Button("onDialogue", 0, 1)});
         Transform* panel = &t.RetainedPanel("panel")->gameObject().transform();
         t.Retained("onPanel", 2, panel);
       },
       {{"beneath", 0}, {"onDialogue", 1}, {"onPanel", 2}},
       {"onPanel"}},
      {"an overlay's panel over a retained panel",
       [](ModalTest& t) {
         Transform* panel = &t.RetainedPanel("panel")->gameObject().transform();
         t.Retained("onPanel", 0, panel);
         t.Immediate({Modal(-5), Button("onOverlay", -5, 1)});
       },
       {{"onPanel", 0}, {"onOverlay", 1}},
       {"onOverlay"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();  // a fresh engine for each case
    SetUp();
    c.build(*this);
    Frames(2);  // a pass in which the panels are drawn
    presses.clear();
    for (const auto& [name, spot] : c.spots) TapSpot(spot);
    for (const auto& [name, spot] : c.spots) {
      const bool expected = std::find(c.pressed.begin(), c.pressed.end(), name) != c.pressed.end();
      EXPECT_EQ(presses[name], expected ? 1 : 0) << name;
    }
  }
}

TEST_F(ModalTest, ThePressThatClosesARetainedPanelReachesNothingBeneathIt) {
  // The panel's CLOSE lies right over a game button: the release closes the panel before the GUI
  // pass, which must still count the finger as the panel's.
  UIImage* panel = RetainedPanel("panel");
  UIButton* close = Retained("close", 0, &panel->gameObject().transform());
  close->onClick.push_back([panel] { panel->gameObject().SetActive(false); });
  Immediate({Button("game", 0, 0)});
  Frames(2);
  TapSpot(0);
  EXPECT_EQ(presses["close"], 1);
  EXPECT_EQ(presses["game"], 0);
  TapSpot(0);
  EXPECT_EQ(presses["game"], 1) << "with the panel gone the button works again";
}

TEST_F(ModalTest, TheBackKeyGoesToTheTopmostPanelOnly) {
  const struct {
    const char* name;
    std::function<void(ModalTest&)> build;
    std::vector<std::string> backs;  // the panels whose back operation runs
    int gameSees;                    // game code sees the key go down
  } cases[] = {
      {"no panel: the game's", [](ModalTest&) {}, {}, 1},
      {"the topmost of two retained panels",
       [](ModalTest& t) {
         t.RetainedPanel("lower")->onBack = {[&t] { t.presses["lower"]++; }};
         t.RetainedPanel("upper")->onBack = {[&t] { t.presses["upper"]++; }};
       },
       {"upper"},
       0},
      {"a panel without a back operation still keeps it from the game",
       [](ModalTest& t) { t.RetainedPanel("panel"); }, {}, 0},
      {"a retained panel over the game's immediate panel",
       [](ModalTest& t) {
         t.Immediate({Modal(0)});
         t.RetainedPanel("panel")->onBack = {[&t] { t.presses["panel"]++; }};
       },
       {"panel"},
       0},
      {"an overlay's panel over a retained one: the overlay's owner reads it",
       [](ModalTest& t) {
         t.RetainedPanel("panel")->onBack = {[&t] { t.presses["panel"]++; }};
         t.Immediate({Modal(-5)});
       },
       {},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();  // a fresh engine for each case
    SetUp();
    c.build(*this);
    auto* game = world().CreateObject("game")->AddComponent<BackKeyProbe>();
    Frames(2);
    presses.clear();
    engine->input().KeyDown(KeyCode::Escape);
    Frames(1);
    for (const char* panel : {"lower", "upper", "panel"}) {
      const bool expected = std::find(c.backs.begin(), c.backs.end(), panel) != c.backs.end();
      EXPECT_EQ(presses[panel], expected ? 1 : 0) << panel;
    }
    EXPECT_EQ(game->seen, c.gameSees);
  }
}

}  // namespace
