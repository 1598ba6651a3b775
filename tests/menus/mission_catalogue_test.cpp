// The mission catalogue: which flag names a mission, which missions a success opens, what a
// mission start hands to the hunt, how the campaign is bought and started, and that the
// designer's mission file loads (or says exactly where it is wrong).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "hunt/DragonCounter.h"
#include "hunt/GUI_Controller.h"
#include "menus/MissionCatalogue.h"
#include "platform/core/Services.h"
#include "platform/store/Prefs.h"
#include "platform/store/SettingsStore.h"

namespace fs = std::filesystem;
using missions::AnimalKind;
using missions::AnimalMission;

namespace {

// Calls the catalogue's free functions directly, without opening a scene, and checks what they
// leave behind: flags, counters and cash in the settings store, and the hunt's parameters in the
// static fields of DragonCounter and GUI_Controller. Those statics and the loaded mission tables
// outlive a test, so SetUp loads the shipped campaign and resets the fields every time. Cases that
// need an empty store point Prefs at one of their own and must point it back before that store is
// destroyed. The file tests at the end add a temporary directory and feed the loaders spoilt
// copies of valid data.
class MissionCatalogueTest : public ::testing::Test {
 protected:
  rl::ServiceLocator running;  // the catalogue needs only the store of a running engine
  void SetUp() override {
    std::string error;
    // A failed assertion here keeps the test body from running, so no test works on a campaign
    // that did not load.
    ASSERT_TRUE(missions::LoadCampaign(missions::DefaultCampaignFile(), &error)) << error;
    rl::Prefs::Use(store.get());
    // Set to values no mission hands over, so a later match proves that the tested call wrote
    // them.
    DragonCounter::totalanimals = 0;
    GUI_Controller::time_Limit = 0;
    GUI_Controller::hint.clear();
    GUI_Controller::campaignLevel = 0;
  }
  void TearDown() override {
    // Prefs must let go of the store here, because the store is destroyed with the fixture right
    // after TearDown.
    rl::Prefs::Use(nullptr);
    GUI_Controller::campaignLevel = 0;
  }

  // A key that was never written reads as 0, which the tests rely on when they expect an unset
  // flag or an untouched counter.
  static int Get(const std::string& key) { return rl::Prefs::GetInt(key); }
  static void Set(const std::string& key, int value) { rl::Prefs::SetInt(key, value); }

  // Created with the fixture, so it exists before SetUp hands it to Prefs, and every test starts
  // with an empty one.
  std::unique_ptr<rl::SettingsStore> store = rl::SettingsStore::OpenInMemory();
};

// --- Kinds and flag keys ---

TEST_F(MissionCatalogueTest, KindsKeepTheirSelectionOrderKeysAndListClasses) {
  // The number is what "SelectedAnimal" stores and the strings are keys in saved settings.
  // Changing one of them would cut players off from their progress or open another animal's list.
  struct Row {
    int selected;
    const char* progressKey;
    const char* flagOfMission3;
    const char* listClass;
  };
  const Row rows[] = {
      {0, "StagLevelCompleted", "Staglevel3", "StagLevelSelection"},
      {1, "RabbitLevelCompleted", "RabbitLevel3", "RabbitLevelSelection"},
      {2, "WolfLevelCompleted", "Wolflevel3", "WolfLevelSelection"},
      {3, "BoarLevelCompleted", "Boarlevel3", "BoarLevelSelection"},
      {4, "EagleLevelCompleted", "Eaglelevel3", "EagleLevelSelection"},
      {5, "DuckLevelCompleted", "Ducklevel3", "DuckLevelSelection"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.listClass);
    const auto kind = missions::KindFromSelection(row.selected);
    ASSERT_TRUE(kind.has_value());
    EXPECT_EQ(missions::KindInfo(*kind).progressKey, row.progressKey);
    EXPECT_EQ(missions::KindInfo(*kind).listClass, row.listClass);
    EXPECT_EQ(missions::MissionFlagKey(*kind, 3), row.flagOfMission3);
  }
  // The nearest values outside 0 … 5 give no kind here; the clamping seen when the lists open is
  // not done by this function.
  EXPECT_FALSE(missions::KindFromSelection(-1));
  EXPECT_FALSE(missions::KindFromSelection(6));
  EXPECT_EQ(missions::MissionFlagKey(AnimalKind::Duck, 8), "Ducklevel8");  // no leading zeros, last mission
}

TEST_F(MissionCatalogueTest, RabbitFlagNeedsItsCapitalL) {
  // Rabbit mission 5 is hosted by "Level2"; only the capital-L key counts as its flag.
  Set("Rabbitlevel5", 1);
  // The key with the small l must not count, so the counter stays at 0 although the scene does
  // host mission 5.
  missions::RaiseProgressAfterSuccess("Level2");
  EXPECT_EQ(Get("RabbitLevelCompleted"), 0);

  Set("RabbitLevel5", 1);
  missions::RaiseProgressAfterSuccess("Level2");
  // Success in mission 5 sets the counter to 5 + 1 = 6.
  EXPECT_EQ(Get("RabbitLevelCompleted"), 6);
}

// --- Scenes ---

TEST_F(MissionCatalogueTest, EachHuntingSceneHostsItsMissionsInCheckingOrder) {
  // Builds the missions of one kind in the order of the numbers given.
  auto run = [](AnimalKind kind, std::vector<int> numbers) {
    std::vector<AnimalMission> out;
    for (int n : numbers) out.push_back({kind, n});
    return out;
  };
  // Takes the first list by value and appends to that copy. The order of joining matters, because
  // the comparison below is by position and not just by content.
  auto join = [](std::vector<AnimalMission> a, const std::vector<AnimalMission>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // The six hunting scenes together hold 8 + 6 + 11 + 11 + 8 + 4 = 48 missions, which is six kinds
  // times eight, each mission in exactly one scene. Moving a mission means changing two of these
  // rows.
  const std::map<std::string, std::vector<AnimalMission>> expected = {
      {"Level1", join(run(AnimalKind::Wolf, {3, 4, 6, 8}), run(AnimalKind::Boar, {3, 5, 6, 7}))},
      {"Level2", join(run(AnimalKind::Rabbit, {3, 5, 8}), run(AnimalKind::Eagle, {5, 6, 8}))},
      {"Level3", join(run(AnimalKind::Stag, {2, 5, 8}), run(AnimalKind::Duck, {1, 2, 3, 4, 5, 6, 7, 8}))},
      {"Level4", join(join(run(AnimalKind::Wolf, {1, 2}), run(AnimalKind::Boar, {1, 2, 4, 8})),
                      run(AnimalKind::Eagle, {1, 2, 3, 4, 7}))},
      {"Level5", join(run(AnimalKind::Stag, {3, 4, 7}), run(AnimalKind::Rabbit, {1, 2, 4, 6, 7}))},
      {"Level6", join(run(AnimalKind::Stag, {1, 6}), run(AnimalKind::Wolf, {5, 7}))},
      {"Level8", {}},
      {"Level9", {}},
      {"level1", {}},  // scene names are case-sensitive too
      {"LevelSelection", {}},
  };
  for (const auto& [scene, missionsThere] : expected) {
    SCOPED_TRACE(scene);
    // The hosted range is copied into a vector so that it can be compared as a whole with the
    // expected one.
    const auto hosted = missions::MissionsHostedBy(scene);
    EXPECT_EQ(std::vector<AnimalMission>(hosted.begin(), hosted.end()), missionsThere);
    // The way back must agree: looking up the scene of each hosted mission has to lead to the
    // scene that listed it.
    for (const AnimalMission& mission : hosted)
      EXPECT_EQ(missions::SceneName(*missions::MissionSceneNumber(mission.kind, mission.number)), scene);
  }
  // Mission numbers run from 1 to 8, so both neighbours have no scene.
  EXPECT_FALSE(missions::MissionSceneNumber(AnimalKind::Wolf, 0));
  EXPECT_FALSE(missions::MissionSceneNumber(AnimalKind::Wolf, 9));
}

// --- Progress ---

TEST_F(MissionCatalogueTest, CounterOpensMissionsUpToOneBeyondIt) {
  // Mission n is open while n is at most the counter plus one: counter 0 opens just mission 1, and
  // 7 opens all eight.
  const std::map<int, std::vector<int>> openAt = {{0, {1}}, {2, {1, 2, 3}}, {7, {1, 2, 3, 4, 5, 6, 7, 8}}};
  for (const auto& [counter, expectedOpen] : openAt) {
    SCOPED_TRACE(counter);
    std::vector<int> open;
    for (int n = 1; n <= missions::kMissionsPerKind; ++n)
      if (missions::IsMissionOpen(counter, n)) open.push_back(n);
    EXPECT_EQ(open, expectedOpen);
  }
}

// For every hosted mission whose flag is set, the kind's counter rises to the mission number plus
// one, unless it is already higher. Flags of missions hosted elsewhere do not count.
TEST_F(MissionCatalogueTest, SuccessRaisesOnlyTheCountersOfFlagsItsSceneHosts) {
  // flags are written as 1 and before holds the counters at the start. after also lists counters
  // that must not move.
  struct Case {
    const char* name;
    const char* scene;
    std::vector<std::string> flags;
    std::map<std::string, int> before;
    std::map<std::string, int> after;
  };
  // With wolf flags 3 and 6 both set the larger one decides, 6 + 1 = 7. With flag 2 and counter 7
  // the result stays 7, since 2 + 1 = 3 would be a step back. Mission 8 gives 9, the highest value
  // a counter reaches this way.
  const Case cases[] = {
      {"wolf 3 with counter 2", "Level1", {"Wolflevel3"}, {{"WolfLevelCompleted", 2}}, {{"WolfLevelCompleted", 4}}},
      {"only eagle 3 in its scene",
       "Level4",
       {"Eaglelevel3"},
       {{"WolfLevelCompleted", 1}, {"BoarLevelCompleted", 5}},
       {{"EagleLevelCompleted", 4}, {"WolfLevelCompleted", 1}, {"BoarLevelCompleted", 5}}},
      {"never lowered", "Level4", {"Wolflevel2"}, {{"WolfLevelCompleted", 7}}, {{"WolfLevelCompleted", 7}}},
      {"counter equal to the mission", "Level1", {"Wolflevel8"}, {{"WolfLevelCompleted", 8}}, {{"WolfLevelCompleted", 9}}},
      {"largest of several flags", "Level1", {"Wolflevel6", "Wolflevel3"}, {}, {{"WolfLevelCompleted", 7}}},
      {"two kinds in one scene",
       "Level3",
       {"Staglevel5", "Ducklevel2"},
       {},
       {{"StagLevelCompleted", 6}, {"DuckLevelCompleted", 3}}},
      {"flag of another scene", "Level4", {"Wolflevel3"}, {}, {{"WolfLevelCompleted", 0}}},
      // The campaign writes these mission-named keys for its own scenes; no counter may move.
      {"campaign scene Level8",
       "Level8",
       {"Staglevel1", "Staglevel4", "RabbitLevel1"},
       {},
       {{"StagLevelCompleted", 0}, {"RabbitLevelCompleted", 0}}},
      {"campaign scene Level9", "Level9", {"Staglevel2", "Wolflevel1"}, {}, {{"StagLevelCompleted", 0}, {"WolfLevelCompleted", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Flags left over from an earlier case would raise counters in this one, so each case gets an
    // empty store.
    auto fresh = rl::SettingsStore::OpenInMemory();
    rl::Prefs::Use(fresh.get());
    for (const auto& flag : c.flags) Set(flag, 1);
    for (const auto& [key, value] : c.before) Set(key, value);
    missions::RaiseProgressAfterSuccess(c.scene);
    for (const auto& [key, value] : c.after) EXPECT_EQ(Get(key), value) << key;
    // The case's store is destroyed at the end of this pass, so Prefs has to return to the
    // fixture's store first.
    rl::Prefs::Use(store.get());
  }
}

// --- Hand-over of animal missions ---

TEST_F(MissionCatalogueTest, SecondTapKeepsTheFirstFlagAndHandsOverTheSecondMission) {
  // The records are made up here because the function hands over what its caller passes and does
  // not look the mission up. The values are level, animals, time limit, hint and locked.
  const missions::Levelinfo first{"Level 1", 1, 90, "Hunt One Wolf by Sniper Gun.", false};
  const missions::Levelinfo second{"Level 2", 2, 100, "Hunt Two Wolf's by Sniper Gun.", false};

  missions::HandOverAnimalMission(AnimalKind::Wolf, 1, first);
  // The second call replaces the animals, the time limit and the hint, but it does not take back
  // the flag of the first.
  const auto scene = missions::HandOverAnimalMission(AnimalKind::Wolf, 2, second);

  EXPECT_EQ(scene, "Level4");
  EXPECT_EQ(Get("Wolflevel1"), 1);
  EXPECT_EQ(Get("Wolflevel2"), 1);
  EXPECT_EQ(DragonCounter::totalanimals, 2);
  EXPECT_EQ(GUI_Controller::time_Limit, 100);
  EXPECT_EQ(GUI_Controller::hint, "Hunt Two Wolf's by Sniper Gun.");
}

TEST_F(MissionCatalogueTest, MissionBeyondTheEighthHandsOverWithoutAScene) {
  // A mission file may list more than eight missions, while the scene table ends at eight. Such a
  // mission still hands over its parameters, and the empty result tells the caller that there is
  // no scene to load.
  const missions::Levelinfo extra{"Level 9", 3, 150, "Hunt Three Boar's by Sniper Gun.", false};
  EXPECT_FALSE(missions::HandOverAnimalMission(AnimalKind::Boar, 9, extra).has_value());
  EXPECT_EQ(DragonCounter::totalanimals, 3);
  EXPECT_EQ(GUI_Controller::time_Limit, 150);
}

TEST_F(MissionCatalogueTest, ClearingMissionFlagsLeavesCampaignFlagsAlone) {
  for (AnimalKind kind : missions::kAllKinds)
    for (int n = 1; n <= missions::kMissionsPerKind; ++n) Set(missions::MissionFlagKey(kind, n), 1);
  // This key begins like a wolf mission flag but has no mission number. A clearing that went by
  // the beginning of the key would wipe it.
  Set("WolflevelNight", 1);
  // This key records that campaign level 7 has been bought; clearing it would take a paid level
  // away from the player.
  Set("Level7", 1);

  missions::ClearAllMissionFlags();

  for (AnimalKind kind : missions::kAllKinds)
    for (int n = 1; n <= missions::kMissionsPerKind; ++n)
      EXPECT_EQ(Get(missions::MissionFlagKey(kind, n)), 0) << missions::MissionFlagKey(kind, n);
  EXPECT_EQ(Get("WolflevelNight"), 1);
  EXPECT_EQ(Get("Level7"), 1);
}

// --- Campaign ---

TEST_F(MissionCatalogueTest, CampaignTableIsConsistentWithItsVariantGroups) {
  // Checks that table and variant groups fit together, level by level, because starting a level
  // clears the scene's whole group and leaves the level's own flag set.
  for (int k = 1; k <= missions::kCampaignLevelCount; ++k) {
    SCOPED_TRACE(k);
    const missions::CampaignLevel* level = missions::FindCampaignLevel(k);
    ASSERT_NE(level, nullptr);
    // Levels are looked up by a number that starts at 1, so the number stored in the level has to
    // agree with the one asked for.
    EXPECT_EQ(level->number, k);
    const auto group = missions::VariantGroup(level->scene);
    // The flag has to be in the group of the level's scene exactly once; a flag from another
    // scene's group counts 0 and fails.
    EXPECT_EQ(std::count(group.begin(), group.end(), level->variantFlag), 1) << level->variantFlag;
    // From level 11 on the hunt's hint is the text shown on the map. Earlier levels may word the
    // two differently, as levels 3 and 9 do.
    if (k >= 11) {
      EXPECT_EQ(level->hint, level->text);
    }
  }
  // 0 and 26 lie just outside the 25 levels and give null, so callers have to check before they
  // read a level.
  EXPECT_EQ(missions::FindCampaignLevel(0), nullptr);
  EXPECT_EQ(missions::FindCampaignLevel(26), nullptr);
  // "Level2" hosts animal missions but no campaign level, so its group is empty.
  EXPECT_TRUE(missions::VariantGroup(2).empty());
}

// Cash equal to the price is not enough, so a purchase always leaves at least 1.
TEST_F(MissionCatalogueTest, BuyingNeedsMoreCashThanThePrice) {
  struct Case {
    int level;
    int cash;
    bool bought;
    int cashAfter;
  };
  // Level 25 costs 15000: with exactly 15000 it is refused, with 15001 it is bought and 1 is left.
  // Level 1 is refused because it is owned from the start, and 26 because it does not exist.
  const Case cases[] = {{25, 15000, false, 15000}, {25, 15001, true, 1}, {2, 1000, false, 1000},
                        {2, 1001, true, 1},        {1, 5000, false, 5000}, {26, 99999, false, 99999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " with cash " << c.cash);
    auto fresh = rl::SettingsStore::OpenInMemory();
    rl::Prefs::Use(fresh.get());
    Set("Earnings", c.cash);
    EXPECT_EQ(missions::TryBuyCampaignLevel(c.level), c.bought);
    EXPECT_EQ(Get("Earnings"), c.cashAfter);
    // The ownership key is "Level" followed by the number. A refused purchase must leave it
    // unwritten.
    EXPECT_EQ(Get("Level" + std::to_string(c.level)), c.bought ? 1 : 0);
    // Level 1 counts as owned although its key still reads 0.
    EXPECT_EQ(missions::IsCampaignLevelOwned(c.level), c.bought || c.level == 1);
    rl::Prefs::Use(store.get());
  }
}

TEST_F(MissionCatalogueTest, OwnedLevelIsNeverChargedAgain) {
  // Enough for several purchases of level 12, so the second refusal comes from ownership and not
  // from lack of cash.
  Set("Earnings", 20000);
  ASSERT_TRUE(missions::TryBuyCampaignLevel(12));
  EXPECT_FALSE(missions::TryBuyCampaignLevel(12));
  // One payment of 4000 has been taken, not two.
  EXPECT_EQ(Get("Earnings"), 16000);
}

// The order is pay, call back, set the flag. A caller that acts in the callback finds the cash
// already reduced while the level does not yet count as owned.
TEST_F(MissionCatalogueTest, PurchaseCallsBackBetweenPayingAndTheFlag) {
  Set("Earnings", 3000);
  // The -1 values cannot come from the store here, so they would show that the callback never ran.
  int cashSeen = -1, flagSeen = -1, calls = 0;
  auto paid = [&] {
    ++calls;
    cashSeen = Get("Earnings");
    flagSeen = Get("Level7");
  };
  ASSERT_TRUE(missions::TryBuyCampaignLevel(7, paid));
  EXPECT_EQ(calls, 1);
  // 3000 less the price of 2200.
  EXPECT_EQ(cashSeen, 800);
  EXPECT_EQ(flagSeen, 0);
  EXPECT_EQ(Get("Level7"), 1);
  EXPECT_FALSE(missions::TryBuyCampaignLevel(7, paid));
  EXPECT_FALSE(missions::TryBuyCampaignLevel(8, paid)) << "800 is too little for 2200";
  EXPECT_EQ(calls, 1) << "no call without a purchase";
}

TEST_F(MissionCatalogueTest, StartingLevel19WritesOnlyItsOwnVariantAsSet) {
  // Setting the whole group first makes sure that the zeros below come from the hand-over and not
  // from an empty store.
  for (std::string_view flag : missions::VariantGroup(8)) Set(std::string(flag), 1);
  Set("BearLevel1", 1);  // a flag of another scene's group

  // The time limit is the caller's argument, while the animals, the hint and the scene come from
  // the level itself.
  const auto scene = missions::HandOverCampaignLevel(19, 180);

  EXPECT_EQ(scene, "Level8");
  for (const char* cleared : {"Staglevel1", "Staglevel2", "Staglevel3", "Lionlevel1", "Lionlevel2", "RabbitLevel1"})
    EXPECT_EQ(Get(cleared), 0) << cleared;
  EXPECT_EQ(Get("Staglevel4"), 1);
  // Only the group of the level's own scene is cleared. "BearLevel1" belongs to "Level1" and is no
  // animal mission flag either, so it stays set.
  EXPECT_EQ(Get("BearLevel1"), 1);
  EXPECT_EQ(DragonCounter::totalanimals, 4);
  EXPECT_EQ(GUI_Controller::time_Limit, 180);
  EXPECT_EQ(GUI_Controller::hint, "Hunt Four Stag's by Sniper Gun.");
}

// These three levels show the player the same text, so the level number has to decide which
// variant starts. A lookup by text would start the same variant for all of them.
TEST_F(MissionCatalogueTest, SameTextLevelsStartTheirOwnVariants) {
  struct Case {
    int level;
    const char* scene;
    const char* ownFlag;
    std::vector<std::string> clearedFlags;
    const char* hint;
  };
  const Case cases[] = {
      {9, "Level8", "Staglevel2", {"Staglevel1", "Staglevel3", "Staglevel4", "RabbitLevel1"}, "Hunt Two Stag's by sniper gun."},
      {10, "Level8", "Staglevel3", {"Staglevel1", "Staglevel2", "Lionlevel2"}, "Hunt Two Stag's by sniper gun."},
      {20, "Level9", "Stag_Snow_Level1", {"Stag_Snow_Level2", "Lion_Snow_Level2"}, "Hunt Two Stag by Sniper Gun."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    auto fresh = rl::SettingsStore::OpenInMemory();
    rl::Prefs::Use(fresh.get());
    // The neighbouring variants are set beforehand, as if their levels had been started earlier;
    // left set, they would stay on beside the level's own.
    for (const auto& flag : c.clearedFlags) Set(flag, 1);
    EXPECT_EQ(missions::FindCampaignLevel(c.level)->text, "Hunt Two Stag by Sniper Gun.");
    EXPECT_EQ(missions::HandOverCampaignLevel(c.level, 120), c.scene);
    EXPECT_EQ(Get(c.ownFlag), 1);
    for (const auto& flag : c.clearedFlags) EXPECT_EQ(Get(flag), 0) << flag;
    EXPECT_EQ(DragonCounter::totalanimals, 2);
    // Levels 9 and 10 pass on a hint that differs from the shown text even in its wording, so the
    // hint cannot be derived from the text.
    EXPECT_EQ(GUI_Controller::hint, c.hint);
    rl::Prefs::Use(store.get());
  }
}

TEST_F(MissionCatalogueTest, EarlyLevelsHandOverTheirOwnHint) {
  // The shown text keeps its odd spellings; the hunt gets the level's own hint.
  const auto* duck = missions::FindCampaignLevel(3);
  EXPECT_EQ(duck->text, "Hunt One Flyying Duck by Sniper Gun.");
  missions::HandOverCampaignLevel(3, 100);
  EXPECT_EQ(GUI_Controller::hint, "Hunt One Flying Duck by sniper gun.");
  // This variant flag has a capital L and is therefore not the flag of duck mission 1, which is
  // "Ducklevel1".
  EXPECT_EQ(Get("DuckLevel1"), 1);
  EXPECT_EQ(Get("Ducklevel1Night"), 0);

  // An unknown level is refused before anything is written, so the hint of level 3 is still in
  // place.
  EXPECT_FALSE(missions::HandOverCampaignLevel(26, 100).has_value());
  EXPECT_EQ(GUI_Controller::hint, "Hunt One Flying Duck by sniper gun.");
}

TEST_F(MissionCatalogueTest, StartingACampaignLevelLeavesNoAnimalMissionFlagButItsOwnVariant) {
  // Nine variant flags are animal mission flags too: a flag left set by an earlier hunt, animal
  // or campaign, would put that mission's animals into the level's scene.
  for (int k = 1; k <= missions::kCampaignLevelCount; ++k) {
    SCOPED_TRACE(k);
    // All 48 flags are set again for each level, because the previous start has cleared them.
    for (AnimalKind kind : missions::kAllKinds)
      for (int n = 1; n <= missions::kMissionsPerKind; ++n) Set(missions::MissionFlagKey(kind, n), 1);
    ASSERT_TRUE(missions::HandOverCampaignLevel(k, 100).has_value());
    const std::string& own = missions::FindCampaignLevel(k)->variantFlag;
    for (AnimalKind kind : missions::kAllKinds)
      for (int n = 1; n <= missions::kMissionsPerKind; ++n) {
        const std::string flag = missions::MissionFlagKey(kind, n);
        // Level 9's own flag is "Staglevel2", so that one stays 1 and the other 47 must be 0. For
        // level 3, whose flag "DuckLevel1" is no mission flag, all 48 must be 0.
        EXPECT_EQ(Get(flag), flag == own ? 1 : 0) << flag;
      }
    // Checked apart from the loop, since the loop does not reach an own flag that is not also a
    // mission flag.
    EXPECT_EQ(Get(own), 1);
  }
}

TEST_F(MissionCatalogueTest, CampaignLevelEightsStagFlagDoesNotFollowIntoALaterLevel) {
  missions::HandOverCampaignLevel(8, 100);
  // Without this flag set first, the zero expected below would prove nothing.
  ASSERT_EQ(Get("Staglevel1"), 1);
  // Level 4 hunts an eagle in "Level6", the scene that hosts the first stag mission.
  EXPECT_EQ(missions::HandOverCampaignLevel(4, 100), "Level6");
  // "Staglevel1" belongs to the variants of "Level8", so clearing the group of "Level6" would miss
  // it. The start has to clear the animal mission flags as well.
  EXPECT_EQ(Get("Staglevel1"), 0);
  EXPECT_EQ(Get("Eaglelevel2"), 1);
}

// campaignLevel is 0 when the hunt does not come from the campaign. Every other way of starting
// has to reset it, or the hunt would still be taken for the last campaign level.
TEST_F(MissionCatalogueTest, HandOverNamesTheCampaignLevelOnlyForACampaignStart) {
  const missions::Levelinfo wolf{"Level 1", 1, 90, "Hunt One Wolf by Sniper Gun.", false};
  missions::HandOverCampaignLevel(17, 130);
  EXPECT_EQ(GUI_Controller::campaignLevel, 17);
  missions::HandOverAnimalMission(AnimalKind::Wolf, 1, wolf);
  EXPECT_EQ(GUI_Controller::campaignLevel, 0) << "an animal mission after a campaign level";
  missions::HandOverCampaignLevel(3, 100);
  // Handing over bare parameters resets the level too, even without a kind or a mission number.
  missions::HandOverParameters(1, 60, "Hunt One Boar by Sniper Gun.");
  EXPECT_EQ(GUI_Controller::campaignLevel, 0);
  missions::HandOverCampaignLevel(5, 100);
  EXPECT_FALSE(missions::HandOverCampaignLevel(26, 100).has_value());
  EXPECT_EQ(GUI_Controller::campaignLevel, 5) << "no such level: nothing is handed over";
}

// A level shows when its number is below LastLevel, and level 1 shows regardless. So 7 leaves
// level 7 hidden and shows 6, and level 25 needs 26. Numbers outside 1 … 25 stay hidden whatever
// the progress.
TEST_F(MissionCatalogueTest, MapShowsALevelOnlyWhileProgressIsBeyondIt) {
  struct Case {
    int level;
    int lastLevel;
    bool shown;
  };
  const Case cases[] = {{1, 0, true},   {2, 0, false},  {2, 2, false},  {2, 3, true},   {6, 7, true},
                        {7, 7, false},  {25, 25, false}, {25, 26, true}, {0, 30, false}, {26, 30, false}};
  for (const Case& c : cases)
    EXPECT_EQ(missions::IsCampaignLevelShown(c.level, c.lastLevel), c.shown)
        << "level " << c.level << " with LastLevel " << c.lastLevel;
}

// --- The mission file ---

const char* const kNumberWords[] = {"", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"};

TEST_F(MissionCatalogueTest, ShippedMissionFileLoadsPlayableMissions) {
  std::string error;
  // Loads the file that ships with the game, so a slip made while editing the mission data fails
  // here with the loader's own message.
  ASSERT_TRUE(missions::LoadMissionCatalogue(missions::DefaultMissionCatalogueFile(), &error)) << error;
  ASSERT_TRUE(missions::IsMissionCatalogueLoaded());
  // One time for each of the 25 campaign levels.
  EXPECT_EQ(missions::LevelTime().size(), 25u);

  // Animal groups the scene's set-up switches on for each mission; a mission may not ask for more.
  const std::map<AnimalKind, std::vector<int>> groupsOn = {
      {AnimalKind::Stag, {2, 4, 2, 8, 5, 4, 8, 7}},  {AnimalKind::Rabbit, {2, 5, 3, 5, 5, 9, 11, 8}},
      {AnimalKind::Wolf, {2, 3, 2, 4, 5, 6, 6, 7}},  {AnimalKind::Boar, {2, 3, 3, 5, 4, 5, 6, 8}},
      {AnimalKind::Eagle, {4, 4, 6, 8, 5, 7, 12, 10}}, {AnimalKind::Duck, {3, 4, 6, 4, 6, 10, 8, 12}}};
  for (AnimalKind kind : missions::kAllKinds) {
    const auto& records = missions::AuthoredLevelinfo(kind);
    // Stops the test before the loop below could read past the end of a short list.
    ASSERT_EQ(records.size(), 8u) << missions::KindInfo(kind).listClass;
    for (int i = 0; i < 8; ++i) {
      const missions::Levelinfo& info = records[i];
      SCOPED_TRACE(std::string(missions::KindInfo(kind).listClass) + " " + info.level);
      EXPECT_EQ(info.level, "Level " + std::to_string(i + 1));
      EXPECT_GE(info.totalanimals, 1);
      // The groups are listed by mission from index 0: stag mission 4 is entry 3 and may ask for
      // at most 8 animals. A mission asking for more than its scene switches on could not be
      // completed.
      EXPECT_LE(info.totalanimals, groupsOn.at(kind)[i]);
      EXPECT_GE(info.timeLimit, 60);
      EXPECT_LE(info.timeLimit, 180);
      // The hint tells the player the same number the kill counter waits for.
      EXPECT_EQ(info.hint.rfind(std::string("Hunt ") + kNumberWords[info.totalanimals] + " ", 0), 0u) << info.hint;
      // The file leaves every mission unlocked, since the locks are worked out from the progress
      // counter when a list opens.
      EXPECT_FALSE(info.locked);
    }
  }
}

// A valid mission file built in memory, which each case then spoils in one place.
nlohmann::json ValidMissionFile() {
  // Starts as null and turns into an object with the first key written to it.
  nlohmann::json doc;
  for (AnimalKind kind : missions::kAllKinds) {
    nlohmann::json records = nlohmann::json::array();
    // The time limits run from 61 to 68, so each record can be told apart by its time.
    for (int n = 1; n <= 8; ++n)
      records.push_back({{"level", "Level " + std::to_string(n)},
                         {"totalanimals", 1},
                         {"timeLimit", 60 + n},
                         {"hint", "Hunt One by Sniper Gun."},
                         {"locked", false}});
    doc[std::string(missions::KindInfo(kind).listClass)]["levelinfo"] = records;
  }
  // Round brackets make this 25 values of 120; braces would make a list of the two numbers 25 and
  // 120.
  doc["SelectLevelScript"]["LevelTime"] = std::vector<int>(25, 120);
  return doc;
}

// Adds a directory of its own to the catalogue fixture, so loaders can be given files written by
// the test.
class MissionFileTest : public MissionCatalogueTest {
 protected:
  void SetUp() override {
    MissionCatalogueTest::SetUp();
    // The process number and the test's name keep test programs running at the same time out of
    // each other's files.
    dir = fs::temp_directory_path() /
          ("rl_missions_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override {
    // Removes the directory with everything the test wrote, before the base class detaches the
    // store.
    fs::remove_all(dir);
    MissionCatalogueTest::TearDown();
  }
  std::string Write(const std::string& name, const std::string& text) {
    // A second file of the same name replaces the first, so the case loops can use one name
    // throughout.
    const fs::path file = dir / name;
    // The stream is a temporary and closes at the end of this statement, so the text is completely
    // written before a loader opens the file.
    std::ofstream(file) << text;
    return file.string();
  }
  fs::path dir;
};

TEST_F(MissionFileTest, BadDataNamesTheFileAndTheKeyAndKeepsWhatWasLoaded) {
  std::string error;
  nlohmann::json good = ValidMissionFile();
  // A mark for the good file. ValidMissionFile gives this mission 60 + 2 = 62, and every spoilt
  // copy carries that 62, so a 77 at the end shows that none of them was taken over.
  good["WolfLevelSelection"]["levelinfo"][1]["timeLimit"] = 77;
  ASSERT_TRUE(missions::LoadMissionCatalogue(Write("good.json", good.dump()), &error)) << error;

  // spoil changes a fresh valid document in one place, and where is the message expected after the
  // file name. Its indices count from 0, so levelinfo[2] is mission 3.
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> spoil;
    const char* where;
  };
  // The cases cover keys that are absent, values of the wrong type, values out of range, lists
  // that are too short and keys the loader does not know. A new rule in the loader belongs here
  // together with its exact message.
  const Case cases[] = {
      {"missing key", [](nlohmann::json& d) { d["WolfLevelSelection"]["levelinfo"][2].erase("hint"); },
       "WolfLevelSelection.levelinfo[2].hint: missing key"},
      {"wrong type", [](nlohmann::json& d) { d["BoarLevelSelection"]["levelinfo"][0]["timeLimit"] = "90"; },
       "BoarLevelSelection.levelinfo[0].timeLimit: expected an integer, found string"},
      {"fraction", [](nlohmann::json& d) { d["StagLevelSelection"]["levelinfo"][4]["totalanimals"] = 2.5; },
       "StagLevelSelection.levelinfo[4].totalanimals: expected an integer, found a fractional number"},
      {"no animals", [](nlohmann::json& d) { d["EagleLevelSelection"]["levelinfo"][7]["totalanimals"] = 0; },
       "EagleLevelSelection.levelinfo[7].totalanimals: must be at least 1, found 0"},
      {"locked as text", [](nlohmann::json& d) { d["RabbitLevelSelection"]["levelinfo"][3]["locked"] = "no"; },
       "RabbitLevelSelection.levelinfo[3].locked: expected true or false, found string"},
      {"too few records", [](nlohmann::json& d) { d["DuckLevelSelection"]["levelinfo"].erase(7); },
       "DuckLevelSelection.levelinfo: expected at least 8 records, found 7"},
      {"missing list", [](nlohmann::json& d) { d.erase("EagleLevelSelection"); }, "EagleLevelSelection: missing key"},
      {"short LevelTime", [](nlohmann::json& d) { d["SelectLevelScript"]["LevelTime"].erase(24); },
       "SelectLevelScript.LevelTime: expected at least 25 values, found 24"},
      {"bad LevelTime", [](nlohmann::json& d) { d["SelectLevelScript"]["LevelTime"][10] = -5; },
       "SelectLevelScript.LevelTime[10]: must be from 1 to 36000, found -5"},
      // A time beyond ten hours is a slip, and near the int limit it overflowed the time bonus.
      {"huge timeLimit", [](nlohmann::json& d) { d["WolfLevelSelection"]["levelinfo"][5]["timeLimit"] = 2147483647; },
       "WolfLevelSelection.levelinfo[5].timeLimit: must be from 1 to 36000, found 2147483647"},
      {"timeLimit just over", [](nlohmann::json& d) { d["DuckLevelSelection"]["levelinfo"][0]["timeLimit"] = 36001; },
       "DuckLevelSelection.levelinfo[0].timeLimit: must be from 1 to 36000, found 36001"},
      {"huge LevelTime", [](nlohmann::json& d) { d["SelectLevelScript"]["LevelTime"][24] = 2147483647; },
       "SelectLevelScript.LevelTime[24]: must be from 1 to 36000, found 2147483647"},
      {"zero LevelTime", [](nlohmann::json& d) { d["SelectLevelScript"]["LevelTime"][0] = 0; },
       "SelectLevelScript.LevelTime[0]: must be from 1 to 36000, found 0"},
      // A misspelt key would be silently ignored: the designer's change would never show.
      {"misspelt list", [](nlohmann::json& d) { d["BearLevelSelection"] = d["WolfLevelSelection"]; },
       "BearLevelSelection: unknown key"},
      {"key beside a list's records", [](nlohmann::json& d) { d["StagLevelSelection"]["levelInfo"] = nlohmann::json::array(); },
       "StagLevelSelection.levelInfo: unknown key"},
      {"misspelt record key", [](nlohmann::json& d) { d["RabbitLevelSelection"]["levelinfo"][6]["timelimit"] = 60; },
       "RabbitLevelSelection.levelinfo[6].timelimit: unknown key"},
      {"key beside LevelTime", [](nlohmann::json& d) { d["SelectLevelScript"]["levelTime"] = 5; },
       "SelectLevelScript.levelTime: unknown key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so exactly one fault is present and the message can have only one
    // cause.
    nlohmann::json doc = ValidMissionFile();
    c.spoil(doc);
    const std::string file = Write("bad.json", doc.dump(2));
    // Without this, the message of the previous case could stand in for one the loader failed to
    // write.
    error.clear();
    EXPECT_FALSE(missions::LoadMissionCatalogue(file, &error));
    // The whole message is compared, with the path first, so that a designer can find the place
    // from the text alone.
    EXPECT_EQ(error, file + ": " + c.where);
  }
  // None of the bad files replaced the good one.
  EXPECT_EQ(missions::AuthoredLevelinfo(AnimalKind::Wolf).at(1).timeLimit, 77);
  // The short and spoilt LevelTime lists have not replaced the good one either.
  EXPECT_EQ(missions::LevelTime().size(), 25u);
}

// Both ends of 1 … 36000 are allowed; the values one step outside, 0 and 36001, are among the
// refused cases above.
TEST_F(MissionFileTest, TimeLimitsOfTheWholeRangeLoad) {
  nlohmann::json doc = ValidMissionFile();
  doc["StagLevelSelection"]["levelinfo"][0]["timeLimit"] = 1;
  doc["StagLevelSelection"]["levelinfo"][1]["timeLimit"] = 36000;
  doc["SelectLevelScript"]["LevelTime"][3] = 36000;
  std::string error;
  ASSERT_TRUE(missions::LoadMissionCatalogue(Write("edges.json", doc.dump()), &error)) << error;
  EXPECT_EQ(missions::AuthoredLevelinfo(AnimalKind::Stag)[0].timeLimit, 1);
  EXPECT_EQ(missions::AuthoredLevelinfo(AnimalKind::Stag)[1].timeLimit, 36000);
  EXPECT_EQ(missions::LevelTime()[3], 36000);
}

// --- The campaign file ---

nlohmann::json ShippedCampaign() {
  // The file is read again on each call, so every case spoils its own copy and the shipped file is
  // never written.
  std::ifstream in(missions::DefaultCampaignFile());
  return nlohmann::json::parse(in);
}

// The levels loaded by SetUp are the ones that have to survive, which is why this test loads no
// good file first.
TEST_F(MissionFileTest, BadCampaignNamesTheKeyAndKeepsTheLevelsLoaded) {
  using nlohmann::json;
  struct Case {
    const char* name;
    std::function<void(json&)> spoil;
    const char* where;
  };
  // The swap puts level 9 at index 7, where the loader wants number 8. The scene and flag cases
  // keep a level from naming a variant that its scene does not have.
  const Case cases[] = {
      {"missing text", [](json& d) { d["campaign"][4].erase("text"); }, "campaign[4].text: missing key"},
      {"price as text", [](json& d) { d["campaign"][6]["price"] = "2200"; },
       "campaign[6].price: expected an integer, found string"},
      {"negative price", [](json& d) { d["campaign"][6]["price"] = -1; }, "campaign[6].price: must be at least 0, found -1"},
      {"no animals", [](json& d) { d["campaign"][2]["animals"] = 0; }, "campaign[2].animals: must be at least 1, found 0"},
      {"out of order", [](json& d) { std::swap(d["campaign"][7], d["campaign"][8]); },
       "campaign[7].number: must be 8, its place in the list"},
      {"24 levels", [](json& d) { d["campaign"].erase(24); }, "campaign: expected 25 levels, found 24"},
      {"a scene without variants", [](json& d) { d["campaign"][0]["scene"] = 2; },
       "campaign[0].scene: Level2 has no campaign variants (1, 3, 6, 8 or 9)"},
      {"a flag of another scene", [](json& d) { d["campaign"][0]["variantFlag"] = "DuckLevel1"; },
       "campaign[0].variantFlag: \"DuckLevel1\" is not a variant of Level1"},
      {"misspelt key", [](json& d) { d["campaign"][3]["rewrad"] = 5; }, "campaign[3].rewrad: unknown key"},
      {"empty hint", [](json& d) { d["campaign"][10]["hint"] = ""; }, "campaign[10].hint: must not be empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json doc = ShippedCampaign();
    c.spoil(doc);
    const std::string file = Write("campaign.json", doc.dump(2));
    std::string error;
    EXPECT_FALSE(missions::LoadCampaign(file, &error));
    EXPECT_EQ(error, file + ": " + c.where);
  }
  // The shipped levels are still the ones in use.
  ASSERT_NE(missions::FindCampaignLevel(1), nullptr);
  EXPECT_EQ(missions::FindCampaignLevel(1)->variantFlag, "BearLevel1");
  // Levels 1 and 25 are changed or removed by some of the cases above, so their old values show
  // that none of those files was taken over.
  EXPECT_EQ(missions::FindCampaignLevel(25)->price, 15000);
}

TEST_F(MissionFileTest, UnreadableFilesSayWhy) {
  std::string error;
  // The directory was created for this test and nothing writes this name, so the file is certain
  // not to exist.
  const std::string missing = (dir / "absent.json").string();
  EXPECT_FALSE(missions::LoadMissionCatalogue(missing, &error));
  EXPECT_EQ(error, missing + ": cannot be read");

  // The stray comma stands in the third line of the text, which the message has to name.
  const std::string broken = Write("broken.json", "{\n  \"StagLevelSelection\": {\n    \"levelinfo\": [,]\n");
  EXPECT_FALSE(missions::LoadMissionCatalogue(broken, &error));
  // Only the beginning is compared, because the rest is the JSON parser's own wording.
  EXPECT_EQ(error.rfind(broken + ": not valid JSON:", 0), 0u) << error;
  EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

// Eight records are the least a list needs, not the most.
TEST_F(MissionFileTest, ListMayHoldMoreThanEightMissions) {
  nlohmann::json doc = ValidMissionFile();
  doc["WolfLevelSelection"]["levelinfo"].push_back(
      {{"level", "Level 9"}, {"totalanimals", 2}, {"timeLimit", 200}, {"hint", "Hunt Two Wolf's by Sniper Gun."}, {"locked", true}});
  std::string error;
  ASSERT_TRUE(missions::LoadMissionCatalogue(Write("nine.json", doc.dump()), &error)) << error;
  ASSERT_EQ(missions::AuthoredLevelinfo(AnimalKind::Wolf).size(), 9u);
  // The ninth mission is record 8, and its locked value arrives as written in the file.
  EXPECT_TRUE(missions::AuthoredLevelinfo(AnimalKind::Wolf)[8].locked);
}

}  // namespace
