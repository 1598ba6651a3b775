// Animal selection through its real scene: which model and arrows a kind shows, the camera
// following the arrows, the hunt button's stored kind and delayed load, the back button, and
// the rifle setting of a first run.

#include <gtest/gtest.h>

#include "content/Sounds.h"
#include "menus/AnimalSecletion.h"
#include "menus/MenuSceneTest.h"
#include "player/CameraRotate.h"

using namespace rl;

namespace {

constexpr const char* kShowcases[] = {"stag", "rabbit", "wolf", "boar", "eagle", "duck"};

class AnimalSelectionTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    Open("AnimalSelection");
  }
  AnimalSecletion& screen() { return *engine->world().FindObjectOfType<AnimalSecletion>(); }
  int Clicks() { return Played(sounds::ButtonClick.name, "AnimalSecletion"); }
  // The one showcase switched on, or "" when not exactly one is.
  std::string Shown() {
    std::string shown;
    for (const char* name : kShowcases)
      if (Active(name)) {
        if (!shown.empty()) return "";
        shown = name;
      }
    return shown;
  }
};

TEST_F(AnimalSelectionTest, EntryShowsTheStagWithTheRightArrowOnly) {
  EXPECT_EQ(screen().counter, 0);
  EXPECT_EQ(screen().counerstring, "0");
  EXPECT_EQ(Shown(), "stag");
  EXPECT_FALSE(Drawn("LeftArrowStyle"));
  // Every widget where the screen's layout puts it on the 1024 × 768 canvas.
  const struct {
    const char* label;
    Rect rect;
  } widgets[] = {{"animalBg", {0, 0, 1024, 768}},       {"bglogo", {20, 100, 250, 100}},
                 {"huntbtn", {799, 668, 200, 75}},      {"RightArrowStyle", {944, 348.5f, 53, 71}},
                 {"backbutton", {30, 668, 200, 75}}};
  for (const auto& w : widgets) {
    const GuiWidget* drawn = Widget(w.label);
    ASSERT_NE(drawn, nullptr) << w.label;
    EXPECT_EQ(drawn->rect, w.rect) << w.label;
  }
}

TEST_F(AnimalSelectionTest, ArrowsStepToTheEndsWithAClickEachAndTheCameraFollows) {
  Prefs::SetInt("FX", 0);  // the screen's clicks do not ask the sound setting
  const CameraRotate& orbit = *CameraRotate::Instance;
  EXPECT_EQ(orbit.targetObject.get(), engine->world().FindAny("stag")) << "the authored target until an arrow is pressed";
  for (int k = 1; k <= 5; ++k) {
    Tap("RightArrowStyle");
    Frames(1);  // the next pass switches the models
    EXPECT_EQ(screen().counter, k);
    EXPECT_EQ(screen().counerstring, std::to_string(k));
    EXPECT_EQ(Shown(), kShowcases[k]);
    EXPECT_EQ(orbit.targetObject.get(), engine->world().FindAny(kShowcases[k]));
    EXPECT_EQ(Clicks(), k);
    EXPECT_TRUE(Drawn("LeftArrowStyle"));
  }
  EXPECT_FALSE(Drawn("RightArrowStyle")) << "no right arrow on the duck";
  Tap("LeftArrowStyle");
  Frames(1);
  EXPECT_EQ(screen().counter, 4);
  EXPECT_EQ(Shown(), "eagle");
  EXPECT_EQ(orbit.targetObject.get(), engine->world().FindAny("eagle"));
  EXPECT_EQ(Clicks(), 6);
}

TEST_F(AnimalSelectionTest, ACounterOutsideTheKindsSwitchesNoModelAndDrawsNoHuntButton) {
  screen().counter = 9;
  Frames(2);
  EXPECT_FALSE(Drawn("huntbtn"));
  EXPECT_FALSE(Drawn("RightArrowStyle"));
  EXPECT_TRUE(Drawn("LeftArrowStyle"));
  EXPECT_EQ(Shown(), "stag") << "the last switch stays";
}

TEST_F(AnimalSelectionTest, HuntOnTheWolfStoresTwoAndLoadsTheListsHalfASecondLater) {
  Tap("RightArrowStyle");
  Tap("RightArrowStyle");
  const int clicks = Clicks();
  Tap("HUNT");  // the press lands in the second frame of the tap
  EXPECT_EQ(Prefs::GetInt("SelectedAnimal"), 2);
  EXPECT_EQ(Clicks(), clicks + 1);
  ExpectDelayedLoad(30, "LevelSelection");
  Frames(1);
  EXPECT_TRUE(Active("wolfCanvas"));
}

TEST_F(AnimalSelectionTest, BackPlaysTheClickAndLoadsTheMainMenuAtOnce) {
  WatchBusy();
  Tap("BACK");
  EXPECT_EQ(Scene(), "Newmenu");
  EXPECT_EQ(Clicks(), 1);
  EXPECT_FALSE(busySeen.has_value());
}

using GunSettingTest = MenuSceneTest;

TEST_F(GunSettingTest, AFirstRunGetsTheFirstRifleAndAnyOtherSettingStays) {
  const struct {
    int stored, after;
  } cases[] = {{0, 1}, {1, 1}, {5, 5}, {-3, -3}};
  Frames(1);  // the first menu has written its own defaults
  for (const auto& c : cases) {
    Prefs::SetInt("Gun", c.stored);
    Open("AnimalSelection");
    EXPECT_EQ(Prefs::GetInt("Gun"), c.after) << c.stored;
  }
}

}  // namespace
