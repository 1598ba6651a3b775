// The paged level chooser in its scene "Menu": which slots a page draws, open or locked, by
// "LastLevel"; the build position an open slot starts; the page, home and back keys.

#include <gtest/gtest.h>

#include <climits>

#include "menus/MenuSceneTest.h"
#include "menus/levelselect.h"

using namespace rl;

namespace {

// Opens the chooser with a given "LastLevel", taps its widgets and compares what the next GUI pass
// draws or which scene starts. The stored value is written before the scene opens, so the chooser
// starts from it. Slots reads the last pass only, so after a page turn another frame has to run
// before it shows the new page.
class ChooserTest : public MenuSceneTest {
 protected:
  void OpenChooser(int lastLevel) {
    Prefs::SetInt("LastLevel", lastLevel);
    Open("Menu");
  }
  // Looked up anew at each call, since opening a scene replaces the chooser; it may be called only
  // while "Menu" is the running scene.
  levelselect& chooser() { return *engine->world().FindObjectOfType<levelselect>(); }
  // The slots of the last pass, left to right: "level3" for an open slot, "locked" for a locked one.
  std::vector<std::string> Slots() {
    std::vector<std::string> slots;
    // The slots are the buttons that carry a texture. The next and home buttons are found by their
    // style names and carry none, so an empty page yields an empty list even though both are
    // drawn.
    for (const GuiWidget& w : engine->gui().lastPass())
      if (w.kind == GuiWidget::Kind::Button && !w.texture.empty()) slots.push_back(w.texture.name);
    return slots;
  }
};

using Page = std::vector<std::string>;

// Values below 1 count as 1, and a slot is open when its number is at most that count. With 6, the
// second page shows level5 and level6 open and the last two locked. Larger values are kept in
// levels but cannot add slots beyond the eighth.
TEST_F(ChooserTest, PagesShowFourSlotsEachOpenBeforeTheLastLevel) {
  const struct {
    int lastLevel, levels;
    Page first, second;
  } cases[] = {
      {0, 1, {"level1", "locked", "locked", "locked"}, {"locked", "locked", "locked", "locked"}},
      {1, 1, {"level1", "locked", "locked", "locked"}, {"locked", "locked", "locked", "locked"}},
      {6, 6, {"level1", "level2", "level3", "level4"}, {"level5", "level6", "locked", "locked"}},
      {12, 12, {"level1", "level2", "level3", "level4"}, {"level5", "level6", "level7", "level8"}},
      // A damaged store: below zero keeps the first slot open, a huge one opens no more slots.
      {-1, 1, {"level1", "locked", "locked", "locked"}, {"locked", "locked", "locked", "locked"}},
      {INT_MIN, 1, {"level1", "locked", "locked", "locked"}, {"locked", "locked", "locked", "locked"}},
      {INT_MAX, INT_MAX, {"level1", "level2", "level3", "level4"}, {"level5", "level6", "level7", "level8"}},
  };
  for (const auto& c : cases) {
    OpenChooser(c.lastLevel);
    EXPECT_EQ(chooser().levels, c.levels);
    EXPECT_EQ(chooser().no, 1);
    EXPECT_EQ(Slots(), c.first) << "LastLevel " << c.lastLevel;
    Tap("NextButton");
    EXPECT_EQ(chooser().no, 2);
    Frames(1);  // the page turned within the pass that drew the first
    EXPECT_EQ(Slots(), c.second) << "LastLevel " << c.lastLevel;
    Tap("NextButton");
    EXPECT_EQ(chooser().no, 3);
    Frames(1);
    EXPECT_EQ(Slots(), Page{}) << "pages after the second hold nothing";
    EXPECT_TRUE(Drawn("NextButton"));
    EXPECT_TRUE(Drawn("homestyle"));
    EXPECT_FALSE(Drawn("PrevButton"));
  }
}

TEST_F(ChooserTest, SlotsSitInARowOpenOnesLargerThanLockedOnes) {
  // Two open levels put both kinds of slot on the first page, so one pass shows both sizes and
  // both spacings.
  OpenChooser(2);
  const struct {
    const char* label;
    Rect rect;
  } widgets[] = {{"chooserBg", {0, 0, 1024, 768}},
                 {"SELECT LEVEL", {1024 / 1.48f, 768 / 4.3f - 42, 300, 100}},
                 {"level1", {137, 600, 150, 150}},
                 {"level2", {137 + 204, 600, 150, 150}},
                 {"NextButton", {892, 634, 75, 75}},
                 {"homestyle", {71, 236, 90, 90}}};
  for (const auto& w : widgets) {
    const GuiWidget* drawn = Widget(w.label);
    ASSERT_NE(drawn, nullptr) << w.label;
    // Positions are computed in floating point and get a tolerance; sizes are plain constants and
    // must match exactly.
    EXPECT_NEAR(drawn->rect.x, w.rect.x, 1e-3) << w.label;
    EXPECT_NEAR(drawn->rect.y, w.rect.y, 1e-3) << w.label;
    EXPECT_EQ(drawn->rect.width, w.rect.width) << w.label;
    EXPECT_EQ(drawn->rect.height, w.rect.height) << w.label;
  }
  std::vector<float> lockedAt;
  for (const GuiWidget& w : engine->gui().lastPass())
    if (w.texture.name == "locked") {
      lockedAt.push_back(w.rect.x);
      EXPECT_EQ(w.rect.width, 140);
    }
  // Stops the test before the indexing below could read past the end.
  ASSERT_EQ(lockedAt.size(), 2u);
  // Locked slots are 200 * 1.026 = 205.2 apart, open ones 204, so the third slot starts at 137 +
  // 410.4 = 547.4.
  EXPECT_NEAR(lockedAt[0], 137 + 200 * 2 * 1.026f, 1e-3);
  EXPECT_NEAR(lockedAt[1], 137 + 200 * 3 * 1.026f, 1e-3);
}

// In these cases a slot on the first page starts the scene of its own number, while level7 and
// level8 on the second page start the scene one higher.
TEST_F(ChooserTest, AnOpenSlotStartsItsBuildPositionAndALockedOneNothing) {
  const struct {
    int lastLevel, page;
    const char* slot;
    const char* scene;
  } cases[] = {{1, 1, "level1", "Level1"}, {4, 1, "level4", "Level4"}, {8, 2, "level7", "Level8"}, {8, 2, "level8", "Level9"}};
  for (const auto& c : cases) {
    OpenChooser(c.lastLevel);
    for (int p = 1; p < c.page; ++p) Tap("NextButton");
    // Tap looks its label up in the last pass, so the turned page must have been drawn before the
    // slot can be found.
    Frames(1);
    // The probe lives in the running scene and goes with it, so each newly opened chooser needs
    // its own.
    WatchBusy();
    Tap(c.slot);
    EXPECT_EQ(busySeen, BusyStyle::Large) << c.slot;
    EXPECT_EQ(Scene(), c.scene) << c.slot;
  }
  OpenChooser(1);
  Tap("locked");
  // An extra frame, so that a scene switch following the tap with a delay would be seen too.
  Frames(1);
  EXPECT_EQ(Scene(), "Menu");
}

TEST_F(ChooserTest, TheNextButtonStopsAtTheLastPageNumber) {
  OpenChooser(8);
  // Adding one here would overflow a signed int, which is undefined behaviour, so the button has
  // to leave the number as it is.
  chooser().no = INT_MAX;  // as many presses as an int counts
  Tap("NextButton");
  EXPECT_EQ(chooser().no, INT_MAX);
  Frames(1);
  EXPECT_EQ(Slots(), Page{});
  EXPECT_TRUE(Drawn("NextButton"));
}

TEST_F(ChooserTest, HomeReopensTheChooserOnItsFirstPageAndTheBackKeyQuits) {
  OpenChooser(8);
  Tap("NextButton");
  Tap("homestyle");
  EXPECT_EQ(Scene(), "Menu");
  Frames(1);
  // The page was 2 before the tap, so 1 shows that the scene was really opened again and not
  // merely left running.
  EXPECT_EQ(chooser().no, 1);
  // Checked before the key is pressed, so the quit request below can come only from the back key
  // and not from the home button.
  EXPECT_FALSE(engine->quitRequested());
  engine->input().KeyDown(KeyCode::Escape);
  Frames(1);
  EXPECT_TRUE(engine->quitRequested());
}

}  // namespace
