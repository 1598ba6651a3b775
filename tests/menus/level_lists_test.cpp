// The mission lists through the real level-selection scene: which kind's panel opens, the
// locks a progress counter leaves, the cash, what a tap on an open or a locked mission writes
// and hands over, which scene play loads, and the back control with and without sound.

#include <gtest/gtest.h>

#include <climits>

#include "content/Sounds.h"
#include "hunt/DragonCounter.h"
#include "hunt/GUI_Controller.h"
#include "menus/LevelSelection.h"
#include "menus/MenuSceneTest.h"

using namespace rl;
using missions::AnimalKind;

namespace {

// Each test writes its choices into the settings store, opens "LevelSelection", taps by object
// name, then reads back buttons, log lines, flags and the static hand-over fields. The store has
// to be filled before the scene opens, because the list takes its kind, counter and cash from it.
// Expected mission values come from the loaded catalogue instead of being repeated here. The
// canvas order below is the order of the stored "SelectedAnimal" values, so index 2 is the wolf's
// panel.
constexpr const char* kCanvases[] = {"stagCanvas", "rabitCanvas", "wolfCanvas", "boarCanvas", "eagleCanvas", "duckCanvas"};

class LevelListsTest : public MenuSceneTest {
 protected:
  // Opens the lists for `selected` with the wolf's counter at `wolfCounter` and the cash given.
  void OpenLists(int selected, int wolfCounter = 0, int cash = 600) {
    // The wolf's counter is written even when another kind is selected, so a test of another kind
    // stores that kind's own counter itself.
    Prefs::SetInt("SelectedAnimal", selected);
    Prefs::SetInt("WolfLevelCompleted", wolfCounter);
    Prefs::SetInt("Earnings", cash);
    Open("LevelSelection");
  }
  // Looked up on every call: opening the scene again builds another list, and a pointer kept from
  // before would belong to the old one.
  KindLevelSelection* ShownList() { return engine->world().FindObjectOfType<KindLevelSelection>(); }
  // Null both when no object has the name and when the object carries no button, so callers assert
  // before reading it.
  UIButton* Mission(const std::string& name) {
    GameObject* o = engine->world().FindAny(name);
    return o ? o->GetComponent<UIButton>() : nullptr;
  }
  void ExpectHandOver(const missions::Levelinfo& info) {
    EXPECT_EQ(DragonCounter::totalanimals, info.totalanimals);
    EXPECT_EQ(GUI_Controller::time_Limit, info.timeLimit);
    EXPECT_EQ(GUI_Controller::hint, info.hint);
  }
  // Missions count from 1 and records from 0: mission 3 is record 2. n must be at least 1, since 0
  // would wrap to a huge index.
  const missions::Levelinfo& Record(AnimalKind kind, int n) {
    return missions::AuthoredLevelinfo(kind)[static_cast<std::size_t>(n - 1)];
  }
  // Matches whole lines, and lines from earlier steps count too, so a test clears the log first
  // where an old line could mislead it.
  bool Logged(const std::string& line) {
    for (std::size_t i = 0; i < log::Count(); ++i)
      if (const std::string* l = log::LineAt(i); l && *l == line) return true;
    return false;
  }
};

TEST_F(LevelListsTest, TheSelectedKindsPanelIsShownAndAnUnwrittenChoiceIsTheStag) {
  const struct {
    const char* note;
    std::optional<int> selected;
    int canvas;  // index into kCanvases
  } cases[] = {{"never written", std::nullopt, 0}, {"stag", 0, 0},   {"rabbit", 1, 1}, {"wolf", 2, 2},
               {"boar", 3, 3},                      {"eagle", 4, 4},   {"duck", 5, 5},
               // A damaged store opens the nearest kind's list, never an empty screen.
               {"past the kinds", 6, 5}, {"huge", INT_MAX, 5}, {"negative", -1, 0}, {"most negative", INT_MIN, 0}};
  for (const auto& c : cases) {
    // A new store per case keeps "never written" truly unwritten; otherwise the previous case's
    // choice would still be there.
    store = SettingsStore::OpenInMemory();
    Prefs::Use(store.get());
    if (c.selected) Prefs::SetInt("SelectedAnimal", *c.selected);
    Open("LevelSelection");
    // All six canvases are checked, so a second panel left open fails as well: a stored 6 must
    // show canvas 5 and hide 0 to 4.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Active(kCanvases[k]), k == c.canvas) << c.note << ": " << kCanvases[k];
  }
}

TEST_F(LevelListsTest, OpeningTheListsClearsEveryMissionFlagAndNothingElse) {
  for (const char* key : {"Staglevel1", "RabbitLevel5", "Wolflevel3", "Ducklevel8", "Rabbitlevel5", "Staglevel1Night"})
    Prefs::SetInt(key, 1);
  // Opening the wolf's list must clear the flags of the other kinds too.
  OpenLists(2);
  for (const char* key : {"Staglevel1", "RabbitLevel5", "Wolflevel3", "Ducklevel8"}) EXPECT_EQ(Prefs::GetInt(key), 0) << key;
  EXPECT_EQ(Prefs::GetInt("Rabbitlevel5"), 1) << "a lower-case l is another key";
  EXPECT_EQ(Prefs::GetInt("Staglevel1Night"), 1) << "a variant flag is no mission flag";
}

TEST_F(LevelListsTest, MissionsPastTheCounterAreLockedAndTheCashIsShown) {
  const struct {
    // lastOpen is the counter plus one, capped at the eight missions: 3 opens 1 to 4, while 7 and
    // 9 both open all eight.
    int counter, lastOpen;  // missions 1 … lastOpen keep their face
  } cases[] = {{0, 1}, {3, 4}, {7, 8}, {9, 8}};
  for (const auto& c : cases) {
    OpenLists(2, c.counter, 1234);
    KindLevelSelection& list = *ShownList();
    EXPECT_EQ(list.completedlevels, c.counter);
    for (int n = 1; n <= 8; ++n) {
      const bool open = n <= c.lastOpen;
      UIButton* button = Mission("WolfMission" + std::to_string(n));
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->texture.name, open ? "" : "LockImg") << "counter " << c.counter << ", mission " << n;
      EXPECT_EQ(list.levelinfo[static_cast<std::size_t>(n - 1)].locked, !open) << "counter " << c.counter << ", mission " << n;
      EXPECT_EQ(button->label, Record(AnimalKind::Wolf, n).level + "\n" + Record(AnimalKind::Wolf, n).hint);
    }
    EXPECT_EQ(Text("CashText"), "1234");
    EXPECT_FALSE(Active("playbtn")) << "play waits for an open mission";
  }
}

TEST_F(LevelListsTest, ACounterOutsideItsRangeOpensMissionsOfTheListOnlyAndCashShowsAsStored) {
  const struct {
    // The list reads the counter clamped to 0 … 9: -1 becomes 0 and leaves mission 1 open, INT_MAX
    // becomes 9 and opens all eight.
    int stored, counter, lastOpen;  // counter: as the list reads it
  } cases[] = {{-1, 0, 1}, {INT_MIN, 0, 1}, {10, 9, 8}, {INT_MAX, 9, 8}};
  for (const AnimalKind kind : missions::kAllKinds) {
    const std::string name(missions::KindInfo(kind).name);
    for (const auto& c : cases) {
      SCOPED_TRACE(name + " counter " + std::to_string(c.stored));
      store = SettingsStore::OpenInMemory();
      Prefs::Use(store.get());
      Prefs::SetInt("SelectedAnimal", missions::KindIndex(kind));
      Prefs::SetInt(missions::KindInfo(kind).progressKey, c.stored);
      // The same extreme value serves as cash, which is not clamped.
      Prefs::SetInt("Earnings", c.stored);
      Open("LevelSelection");
      KindLevelSelection* list = ShownList();
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->completedlevels, c.counter);
      for (int n = 1; n <= missions::kMissionsPerKind; ++n) {
        UIButton* button = Mission(name + "Mission" + std::to_string(n));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->texture.name, n <= c.lastOpen ? "" : "LockImg") << "mission " << n;
      }
      EXPECT_EQ(Text("CashText"), std::to_string(c.stored)) << "cash is shown as stored";
      EXPECT_EQ(Prefs::GetInt(missions::KindInfo(kind).progressKey), c.stored) << "reading keeps the store";
      // The store is new for this case, so the flag can only come from this tap.
      Press(name + "Mission1");
      EXPECT_EQ(Prefs::GetInt(missions::MissionFlagKey(kind, 1)), 1) << "the first mission is open";
    }
  }
}

TEST_F(LevelListsTest, ALockedMissionTappedFirstHandsOverItsParametersButNoFlagAndNoPlay) {
  OpenLists(2, 0);
  log::Clear();
  Press("WolfMission3");
  // levelIndex counts from 0, so it is 2 for mission 3.
  EXPECT_EQ(ShownList()->levelIndex, 2);
  EXPECT_TRUE(Logged("Level Locked"));
  EXPECT_FALSE(Active("playbtn"));
  EXPECT_EQ(Prefs::GetInt("Wolflevel3"), 0);
  ExpectHandOver(Record(AnimalKind::Wolf, 3));
}

TEST_F(LevelListsTest, TwoOpenMissionsThenPlaySetBothFlagsAndStartTheLastOne) {
  OpenLists(2, 3);
  Press("WolfMission1");
  EXPECT_TRUE(Active("playbtn"));
  Press("WolfMission3");
  EXPECT_EQ(Prefs::GetInt("Wolflevel1"), 1);
  EXPECT_EQ(Prefs::GetInt("Wolflevel3"), 1);
  EXPECT_EQ(Prefs::GetInt("Wolflevel2"), 0);
  ExpectHandOver(Record(AnimalKind::Wolf, 3));
  EXPECT_FALSE(Logged("Wolflevel1")) << "only the stag's list logs its missions";
  Press("playbtn");
  // Wolf mission 1 plays in "Level4" and mission 3 in "Level1", so the scene shows which tap
  // counted last.
  EXPECT_EQ(Scene(), "Level1");
}

TEST_F(LevelListsTest, ALockedMissionAfterAnOpenOneLeavesPlayOnAndPlayStartsTheLockedOnesScene) {
  OpenLists(2, 0);
  Press("WolfMission1");
  Press("WolfMission3");
  EXPECT_TRUE(Active("playbtn")) << "play does not check the lock";
  ExpectHandOver(Record(AnimalKind::Wolf, 3));
  Press("playbtn");
  EXPECT_EQ(Scene(), "Level1") << "wolf mission 3's scene";
  EXPECT_EQ(Prefs::GetInt("Wolflevel1"), 1);
  EXPECT_EQ(Prefs::GetInt("Wolflevel3"), 0);
}

TEST_F(LevelListsTest, TheStagListLogsEachOpenMissionItStarts) {
  // Counter 1 opens missions 1 and 2, which makes 3 the first locked one.
  Prefs::SetInt("StagLevelCompleted", 1);
  OpenLists(0);
  log::Clear();
  Press("StagMission2");
  EXPECT_TRUE(Logged("Staglevel2"));
  Press("StagMission3");  // locked
  EXPECT_FALSE(Logged("Staglevel3"));
  EXPECT_TRUE(Logged("Level Locked"));
}

TEST_F(LevelListsTest, EveryDuckMissionStartsTheLake) {
  Prefs::SetInt("DuckLevelCompleted", 9);
  for (int n = 1; n <= 8; ++n) {
    // Play has left the lists, so they are opened again for each mission; the counter of 9 stays
    // in the store.
    OpenLists(5);
    Press("DuckMission" + std::to_string(n));
    Press("playbtn");
    EXPECT_EQ(Scene(), "Level3") << "duck mission " << n;
  }
}

TEST_F(LevelListsTest, PlayWithAnIndexOutsideTheTableKeepsTheSceneLastStarted) {
  // The nearest indices on either side of the valid 0 … 7.
  for (int index : {-1, 8}) {
    OpenLists(2, 9);
    KindLevelSelection& list = *ShownList();
    EXPECT_EQ(list.scene, 4) << "authored: the first mission's scene";
    list.scene = 6;  // as if a mission of "Level6" had been started from this list
    list.levelIndex = index;
    // Called directly because the play button stays hidden until an open mission is tapped.
    list.play();
    Frames(1);
    EXPECT_EQ(Scene(), "Level6") << index;
  }
}

TEST_F(LevelListsTest, BackWithSoundClicksAndWaitsASecond) {
  Prefs::SetInt("FX", 1);
  OpenLists(2);
  Press("back");
  EXPECT_EQ(Played(sounds::ButtonClick.name, "wolflevel"), 1);
  // 60 frames make the one second the click is given.
  ExpectDelayedLoad(60, "AnimalSelection");
}

TEST_F(LevelListsTest, BackWithoutSoundLeavesAtOnceInSilence) {
  for (int fx : {0, 2}) {
    OpenLists(2);
    Prefs::SetInt("FX", fx);  // after the first menu, which turns a 0 on
    // Called without a tap so that the busy indicator can be read before the next frame loads the
    // scene.
    ShownList()->back();
    EXPECT_TRUE(engine->services().busyShown());
    EXPECT_EQ(engine->services().busyStyle(), BusyStyle::Small);
    Frames(1);
    EXPECT_EQ(Scene(), "AnimalSelection") << "FX " << fx;
    EXPECT_EQ(Played(sounds::ButtonClick.name, "wolflevel"), 0) << "FX " << fx;
  }
}

}  // namespace
