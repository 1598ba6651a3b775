// The campaign map through the real "CampaignMap" scene: which background and level buttons the
// progress shows, the description panel's texts, buying a level (cash, popup, flag), the box for
// too little cash, the way back to the main menu, and the hand-over of a play.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hunt/DragonCounter.h"
#include "hunt/GUI_Controller.h"
#include "menus/MissionCatalogue.h"
#include "menus/SelectLevelScript.h"
#include "support/GameFixture.h"

using namespace rl;

namespace {

// Counts the large busy indicators shown; the opened scene takes each down at once.
class BusyWatch : public PlatformServices {
 public:
  void ShowBusyIndicator(BusyStyle style) override {
    if (style == BusyStyle::Large) ++largeShown;
    // Forwarding to the base keeps the normal service behaviour, so counting doesn't change what
    // the menu does.
    PlatformServices::ShowBusyIndicator(style);
  }
  int largeShown = 0;
};

// Tests read the widgets of the last drawn pass and act through simulated touches, so a press goes
// through the same input and GUI code as in play. The usual order is OpenMap, then Tap, then
// checks on the new pass, on the map's fields and on Prefs.
class SelectLevelScriptTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    auto watch = std::make_unique<BusyWatch>();
    busy = watch.get();
    // The engine takes ownership here. The raw pointer has to be taken before the move, because
    // the unique_ptr is null afterwards, and it may be used only while the engine holds the
    // service.
    engine->SetServices(std::move(watch));
  }
  void TearDown() override {
    handover::campaignLevel = 0;  // the hand-over outlives the engine
    GameFixture::TearDown();
  }

  // Opens the map with the campaign progress and cash a player would have.
  void OpenMap(int lastLevel, int cash = 0) {
    // Both values must be stored before the scene opens: the map reads its progress once at the
    // start, so a later write to LastLevel would not change the buttons.
    Prefs::SetInt("LastLevel", lastLevel);
    Prefs::SetInt("Earnings", cash);
    Open("CampaignMap");
  }
  // Looked up on each call rather than kept, because tests that loop over cases open the scene
  // again and need the object of the current one. The result is dereferenced unchecked, so call it
  // only while the map scene is open.
  SelectLevelScript& map() { return *engine->world().FindObjectOfType<SelectLevelScript>(); }

  const std::vector<GuiWidget>& pass() { return engine->gui().lastPass(); }
  // The first widget of the last pass drawn with this style or texture, or showing this text.
  const GuiWidget* Find(const std::string& label) {
    // The search follows drawing order and compares whole strings, so "levelstyle1" does not match
    // "levelstyle10". A short text such as "1" finds whichever widget shows it first, which
    // matters when cash and counts could read the same.
    for (const GuiWidget& w : pass())
      if (w.style.name == label || w.texture.name == label || w.text == label) return &w;
    return nullptr;
  }
  bool Drawn(const std::string& label) { return Find(label) != nullptr; }
  // An absent widget gives nullopt, which never equals a Rect, so a comparison fails with a
  // message instead of dereferencing null.
  std::optional<Rect> RectOf(const std::string& label) {
    const GuiWidget* w = Find(label);
    return w ? std::optional<Rect>(w->rect) : std::nullopt;
  }
  // Each label of the last pass stands at its rectangle of the reference canvas.
  void ExpectDrawnAt(std::initializer_list<std::pair<std::string, Rect>> expected) {
    for (const auto& [label, rect] : expected) EXPECT_EQ(RectOf(label), rect) << label;
  }
  // A finger taps the GUI button drawn with this style, as a player would, and `after` more
  // frames run: the view a press chooses is drawn by the pass after it.
  void Tap(const std::string& style, int after = 1) {
    const GuiWidget* w = Find(style);
    // A fatal assertion returns from this helper only; the calling test carries on after a failed
    // tap.
    ASSERT_NE(w, nullptr) << "nothing drawn in " << style;
    const Vector2 c = w->screenRect.center();
    // GUI rectangles count y from the top and touches from the bottom, hence the flip. On a screen
    // 768 high, a button centred at y 653 is touched at y 115.
    const Vector2 touch{c.x, static_cast<float>(Screen::height()) - c.y};
    engine->input().FingerDown(0, touch);
    // Press and release need a frame each, so that the GUI sees both. A default tap therefore runs
    // three frames, and one with `after` 0 runs two and stops before the chosen view is drawn.
    Frames(1);
    engine->input().FingerUp(0, touch);
    Frames(1 + after);
  }
  // Chooses level 2 on the map and presses its buy button.
  void BuyLevelTwo() {
    // Needs progress that puts level 2 on the map, such as LastLevel 3, and a Level2 flag that is
    // not set, or the panel shows play instead of buy.
    Tap("levelstyle2");
    Tap("buytyle");
  }
  std::string SceneName() { return SceneManager::GetActiveScene().name; }
  static bool Logged(const std::string& line) {
    for (std::size_t i = 0; i < log::Count(); ++i)
      if (const std::string* at = log::LineAt(i); at && *at == line) return true;
    return false;
  }

  BusyWatch* busy = nullptr;
};

// --- The map ---

TEST_F(SelectLevelScriptTest, ProgressPicksTheBackgroundAndTheLevelButtons) {
  struct Case {
    int lastLevel;
    const char* background;
    int buttons;  // levels 1 to buttons are on the map
  };
  // The number of buttons is LastLevel minus one, held between 1 and 25: 0 still gives 1, 7 gives
  // 6, and 40 stops at 25. The pairs 6 and 7, 16 and 17, 21 and 22 stand on both sides of each
  // background change.
  const Case cases[] = {{0, "map1", 1},   {3, "map1", 2},   {6, "map1", 5},   {7, "map2", 6},   {16, "map2", 15},
                        {17, "map3", 16}, {21, "map3", 20}, {22, "map4", 21}, {26, "map4", 25}, {40, "map4", 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "LastLevel " << c.lastLevel);
    OpenMap(c.lastLevel);
    EXPECT_EQ(RectOf(c.background), (Rect{0, 0, 1024, 768}));
    for (const char* other : {"map1", "map2", "map3", "map4"}) {
      if (std::string(other) != c.background) {
        EXPECT_FALSE(Drawn(other)) << other;
      }
    }
    for (int k = 1; k <= missions::kCampaignLevelCount; ++k)
      EXPECT_EQ(Drawn("levelstyle" + std::to_string(k)), k <= c.buttons) << "level " << k;
  }
}

TEST_F(SelectLevelScriptTest, ProgressIsReadOnceWhenTheMapStarts) {
  OpenMap(3);
  // With 26 read afresh, the button of level 3 would appear; its absence after two frames shows
  // that the stored value is not polled.
  Prefs::SetInt("LastLevel", 26);
  Frames(2);
  EXPECT_EQ(map().completedlevels, 3);
  EXPECT_FALSE(Drawn("levelstyle3"));
}

TEST_F(SelectLevelScriptTest, MapDrawsBackgroundCashAndButtonsInOrderAtTheirPlaces) {
  OpenMap(26, 4321);
  ASSERT_GE(pass().size(), 4u);
  // Background first, so that everything after it lies on top.
  EXPECT_EQ(pass()[0].texture.name, "map4");
  EXPECT_EQ(pass()[1].style.name, "coinstyle");
  EXPECT_EQ(pass()[1].text, "4321");
  EXPECT_EQ(pass()[1].rect, (Rect{814, 25, 158, 36}));
  ExpectDrawnAt({{"Select Level", {312, 5, 300, 80}}, {"menustyle", {5, 5, 91, 78}}});
  EXPECT_EQ(pass().back().style.name, "menustyle");
  const std::pair<int, Rect> spots[] = {{1, {20, 184, 72, 98}},   {5, {180, 364, 72, 98}},  {6, {272, 274, 72, 98}},
                                        {15, {947, 294, 72, 98}}, {17, {332, 64, 72, 98}},  {20, {382, 184, 72, 98}},
                                        {21, {242, 429, 67, 93}}, {25, {322, 614, 67, 93}}};
  for (const auto& [level, rect] : spots) EXPECT_EQ(RectOf("levelstyle" + std::to_string(level)), rect) << level;
  for (const GuiWidget& w : pass()) {
    // Finding the prefix at position 0 picks out the level buttons whatever their number.
    if (w.style.name.rfind("levelstyle", 0) == 0) {
      EXPECT_EQ(w.text, "") << w.style.name << " carries no text";
    }
  }
}

// --- The description panel ---

TEST_F(SelectLevelScriptTest, DescriptionShowsTheChosenLevelsRow) {
  struct Case {
    int level;
    const char* text;
    float lineWidth;
    const char* reward;
    const char* animals;
    const char* price;  // the buy button's text
    const char* limit;  // the level's time limit in minutes and seconds
  };
  // The price texts begin with a space, and Find compares whole strings, so the space is part of
  // what is checked.
  const Case cases[] = {{2, "Hunt One Rabbit by Sniper Gun.", 740, "400", "1", " 1000", "01 : 30"},
                        {7, "Hunt Two Wolf's by Sniper Gun.", 600, "1200", "2", " 2200", "02 : 00"},
                        {18, "Hunt Four Duck's by Sniper Gun.", 600, "3200", "4", " 6500", "02 : 40"},
                        {19, "Hunt Four Stag's by Sniper Gun.", 740, "4000", "4", " 7500", "03 : 00"},
                        {25, "Hunt Four Lion's by Sniper Gun.", 740, "6000", "4", " 15000", "04 : 00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Cash stays at 0 so that the cash text cannot be mistaken for an animal count of 1, 2 or 4.
    OpenMap(26);
    Tap("levelstyle" + std::to_string(c.level));
    EXPECT_EQ(map().levelchoose, c.level);
    EXPECT_TRUE(map().leveldes);
    EXPECT_EQ(RectOf("lvldestex"), (Rect{0, 0, 1024, 768}));
    EXPECT_FALSE(Drawn("Select Level")) << "the map is down";
    ExpectDrawnAt({{"Level " + std::to_string(c.level), {292, 204, 300, 100}},
                   {c.text, {80, 304, 600, 100}},
                   {"Complete in time to get more reward.", {80, 344, c.lineWidth, 100}},
                   {"Reward : " + std::string(c.reward) + ".", {80, 384, 600, 100}},
                   {c.animals, {889, 214, 130, 20}},
                   {"$ " + std::string(c.reward), {889, 247, 130, 20}},
                   {c.limit, {889, 282, 130, 20}},
                   {c.price, {764, 618, 220, 70}}});
    EXPECT_EQ(Find(c.price)->style.name, "buytyle");
  }
}

TEST_F(SelectLevelScriptTest, TimeLimitReadsAsMinutesAndSeconds) {
  // Minutes and seconds are padded to two digits, so 605 gives 10 and 5, shown as "10 : 05".
  // Minutes never roll over into hours: 36000 seconds reads "600 : 00".
  const struct {
    int seconds;
    const char* shown;
  } cases[] = {{90, "01 : 30"}, {45, "00 : 45"}, {60, "01 : 00"}, {605, "10 : 05"}, {36000, "600 : 00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    OpenMap(26);
    // LevelTime counts from 0, so entry 0 belongs to level 1. The reward text stays at 300
    // whatever the limit.
    map().LevelTime[0] = c.seconds;
    Tap("levelstyle1");
    EXPECT_TRUE(Drawn(c.shown));
    EXPECT_TRUE(Drawn("Reward : 300."));
  }
}

TEST_F(SelectLevelScriptTest, OnlyLevelOneAndBoughtLevelsShowPlay) {
  // The flag stays set across the reopened maps. Cash is 0 in each case, so play for level 5
  // depends on the flag alone, while level 1 needs none.
  Prefs::SetInt("Level5", 1);
  struct Case {
    int level;
    bool play;
  };
  for (const Case c : {Case{1, true}, Case{5, true}, Case{6, false}}) {
    SCOPED_TRACE(c.level);
    OpenMap(26, 0);
    Tap("levelstyle" + std::to_string(c.level));
    EXPECT_EQ(Drawn("playstyle"), c.play);
    EXPECT_EQ(Drawn("buytyle"), !c.play);
    if (c.play) {
      EXPECT_EQ(RectOf("playstyle"), (Rect{764, 618, 220, 70}));
      EXPECT_EQ(Find("playstyle")->text, "");
    }
  }
}

TEST_F(SelectLevelScriptTest, DescriptionBackButtonBringsTheMapBack) {
  OpenMap(26);
  Tap("levelstyle4");
  ASSERT_TRUE(map().leveldes);
  // The map and the panel both draw their back button in this style; which one is pressed depends
  // on the view showing at the time.
  Tap("menustyle");
  EXPECT_FALSE(map().leveldes);
  EXPECT_TRUE(Drawn("Select Level"));
  EXPECT_EQ(SceneName(), "CampaignMap") << "this back button only lowers the panel";
  EXPECT_EQ(map().levelchoose, 4);
}

// --- Buying a level ---

TEST_F(SelectLevelScriptTest, CashMustExceedThePrice) {
  struct Case {
    int cash;
    bool bought;
    int cashAfter;
  };
  // Level 2 costs 1000. A purchase is stored in the pass that raises its popup.
  for (const Case c : {Case{1000, false, 1000}, Case{1001, true, 1}, Case{0, false, 0}}) {
    SCOPED_TRACE(c.cash);
    OpenMap(3, c.cash);
    // The flag is cleared for each case because the purchase at 1001 sets it. Otherwise the last
    // case would show play, and the tap on the buy button would find nothing.
    Prefs::SetInt("Level2", 0);
    BuyLevelTwo();
    EXPECT_EQ(map().buypopup, c.bought);
    EXPECT_EQ(map().coinbox, !c.bought);
    EXPECT_EQ(Prefs::GetInt("Earnings"), c.cashAfter);
    EXPECT_EQ(Prefs::GetInt("Level2"), c.bought ? 1 : 0);
    EXPECT_EQ(Drawn("warningpopup"), c.bought);
    EXPECT_EQ(Drawn("inappbox"), !c.bought);
  }
}

TEST_F(SelectLevelScriptTest, BoxForTooLittleCashSaysWhyAndOffersCashPacks) {
  OpenMap(3, 1000);
  BuyLevelTwo();
  ExpectDrawnAt({{"inappbox", {47.5f, 154, 929, 460}},
                 {"You have insufficent cash.", {145, 294, 300, 100}},
                 {"Hunt more to earn cash or", {145, 344, 300, 100}},
                 {"Buy from Store. ", {145, 379, 300, 100}},
                 {"closestyle", {914, 131, 74, 78}},
                 {"get400coins", {734, 304, 223, 90}},
                 {"get800coins", {734, 399, 223, 90}},
                 {"get1200coins", {734, 494, 223, 90}}});
  EXPECT_FALSE(Drawn("lvldestex")) << "the box replaces the description";
  // The description flag stays up beneath the box, so the box must take precedence when both are
  // set.
  EXPECT_TRUE(map().leveldes);
}

TEST_F(SelectLevelScriptTest, ClosingTheBoxShowsTheMapAndClearsIt) {
  OpenMap(3, 0);
  BuyLevelTwo();
  ASSERT_TRUE(map().coinbox);
  Tap("closestyle");
  // Both flags have to drop: clearing only the box would bring the description back instead of the
  // map.
  EXPECT_FALSE(map().leveldes);
  EXPECT_FALSE(map().coinbox);
  EXPECT_TRUE(Drawn("Select Level"));
  EXPECT_FALSE(Drawn("inappbox"));
}

TEST_F(SelectLevelScriptTest, CashPackButtonsCallTheHookWithTheirPack) {
  OpenMap(3, 0);
  BuyLevelTwo();
  Tap("get800coins");  // no hook yet: nothing happens
  EXPECT_TRUE(map().coinbox);
  std::vector<int> bought;
  // The hook holds a reference to the local vector, so no pack button may be tapped once this test
  // body has ended.
  map().buyCashPack = [&bought](int pack) { bought.push_back(pack); };
  Tap("get400coins");
  Tap("get1200coins");
  Tap("get800coins");
  // Tapping out of order shows that each button passes its own number, 1 for 400, 2 for 800 and 3
  // for 1200, and not a running count. The tap made before the hook was set left no entry.
  EXPECT_EQ(bought, (std::vector<int>{1, 3, 2}));
  EXPECT_TRUE(map().coinbox) << "a cash pack leaves the box up";
}

TEST_F(SelectLevelScriptTest, PopupStandsTwoSecondsThenTheLevelShowsItsPlayButton) {
  OpenMap(3, 1001);
  BuyLevelTwo();
  ExpectDrawnAt({{"warningpopup", {287, 234, 450, 300}},
                 {"success", {352, 244, 300, 40}},
                 {"Level unlocked successfully.", {337, 314, 300, 100}},
                 {"Play previous Levels to ", {337, 354, 300, 100}},
                 {"earn more cash.", {337, 374, 300, 100}}});
  EXPECT_FALSE(map().leveldes);
  EXPECT_FALSE(Drawn("Select Level")) << "the map stays down under the popup";
  EXPECT_EQ(Find("coinstyle")->text, "1");

  // The two waits bracket the two seconds: the popup is still up after 1.8 and gone after 2.1.
  Seconds(1.8f);
  EXPECT_TRUE(map().buypopup);
  Seconds(0.3f);
  EXPECT_FALSE(map().buypopup);
  EXPECT_TRUE(map().leveldes);
  EXPECT_EQ(map().levelchoose, 2);
  EXPECT_TRUE(Drawn("playstyle"));
  EXPECT_FALSE(Drawn("buytyle"));
  EXPECT_EQ(Prefs::GetInt("Earnings"), 1) << "paid once";
}

TEST_F(SelectLevelScriptTest, RoutinesOfLaterPopupPassesRaiseTheDescriptionAgain) {
  OpenMap(3, 5000);
  BuyLevelTwo();
  Seconds(2.1f);
  ASSERT_TRUE(map().leveldes);
  // No extra frame runs here, so the lowered flag can be seen before the next waiting routine
  // raises it again.
  Tap("menustyle", 0);  // back to the map while the routines of later passes still wait
  EXPECT_FALSE(map().leveldes);
  Frames(1);
  EXPECT_TRUE(map().leveldes) << "raised again";
  // Once the popup is down no pass starts another routine, so a little over two seconds lets the
  // last of them finish.
  Seconds(2.1f);
  Tap("menustyle");
  Seconds(2.1f);
  EXPECT_FALSE(map().leveldes) << "the popup's routines have all finished";
}

// --- Leaving ---

TEST_F(SelectLevelScriptTest, BackWithSoundClicksAndLeavesASecondLater) {
  OpenMap(0);
  // Set after the map has opened, so the sound setting must be read at the press and not at the
  // start.
  Prefs::SetInt("FX", 1);
  Tap("menustyle");
  Seconds(0.9f);
  EXPECT_EQ(SceneName(), "CampaignMap");
  EXPECT_EQ(busy->largeShown, 0);
  Seconds(0.2f);
  EXPECT_EQ(SceneName(), "Newmenu");
  EXPECT_EQ(busy->largeShown, 1);
}

TEST_F(SelectLevelScriptTest, BackWithoutSoundLeavesAtOnce) {
  // Only the value 1 gives the delayed exit; 2 behaves like 0.
  for (int fx : {0, 2}) {
    SCOPED_TRACE(fx);
    OpenMap(0);
    Prefs::SetInt("FX", fx);
    // The same counter serves both rounds, so it restarts to let each expect exactly one
    // indicator.
    busy->largeShown = 0;
    Tap("menustyle");
    EXPECT_EQ(SceneName(), "Newmenu");
    EXPECT_EQ(busy->largeShown, 1);
  }
}

TEST_F(SelectLevelScriptTest, PlayHandsOverTheLevelWithOnlyItsOwnFlagsAndOpensItsScene) {
  // Flags left from earlier hunts: an animal mission, campaign level 8's variant (an animal
  // mission's key too) and another variant of the same scene.
  Prefs::SetInt("Wolflevel3", 1);
  Prefs::SetInt("Staglevel1", 1);
  Prefs::SetInt("Lionlevel2", 1);
  // Marks level 9 as bought; without it the panel would offer buy and the tap on play would fail.
  Prefs::SetInt("Level9", 1);
  OpenMap(26);
  Tap("levelstyle9");
  Tap("playstyle");
  // The scene's number is not the level's: campaign level 9 is played in "Level8". Its time limit
  // sits at index 8 because the table counts from 0.
  EXPECT_EQ(SceneName(), "Level8");
  EXPECT_EQ(busy->largeShown, 1);
  EXPECT_EQ(DragonCounter::totalanimals, 2);
  EXPECT_EQ(GUI_Controller::time_Limit, missions::LevelTime()[8]);
  EXPECT_EQ(GUI_Controller::hint, "Hunt Two Stag's by sniper gun.");
  EXPECT_EQ(GUI_Controller::campaignLevel, 9);
  EXPECT_EQ(Prefs::GetInt("Staglevel2"), 1);
  for (const char* stale : {"Wolflevel3", "Staglevel1", "Lionlevel2"}) EXPECT_EQ(Prefs::GetInt(stale), 0) << stale;
}

TEST_F(SelectLevelScriptTest, LevelWithoutATimeLimitDoesNotStart) {
  OpenMap(26);
  // An empty table leaves level 1 without an entry. The panel must still draw its play button, and
  // the press must be refused with a log line before the indicator shows or the scene changes.
  map().LevelTime.clear();
  Tap("levelstyle1");
  Tap("playstyle");
  Frames(1);
  EXPECT_EQ(SceneName(), "CampaignMap");
  EXPECT_TRUE(Logged("No time limit for level 1"));
  EXPECT_EQ(busy->largeShown, 0);
}

}  // namespace
