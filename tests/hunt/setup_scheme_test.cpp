// The hunting scenes' set-ups on small scenes of named empty objects: for each scene its rows
// and chains (or its flags that stand alone), the player's spot, night or day, and the
// night-vision button; then the button's toggle, the flags read once, and missing objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/DesignerData.h"
#include "content/PlayerRig.h"
#include "hunt/DuckLevelController.h"
#include "hunt/GUI_Controller.h"
#include "hunt/LevelController.h"
#include "hunt/Level_2_Controller.h"
#include "hunt/Level_Controller_Snow.h"
#include "hunt/StagInstantiate.h"
#include "hunt/WolfInstantiate.h"
#include "platform/console/Commands.h"
#include "platform/console/Names.h"
#include "platform/render/Rendering.h"
#include "platform/store/SettingsStore.h"
#include "player/NightVision.h"
#include "progress/Missions.h"
#include "support/EmptySceneTest.h"

using namespace rl;

namespace {

// Wakes one set-up component at a time in a small made-up scene and compares groups, light, player
// and night-vision widgets with tables of expected states. Build stores the mission flags, creates
// the objects the member's own scheme names, and adds the set-up last, because it reads flags and
// objects as it wakes. Check repeats this for each Case in a fresh world. The conductor's gameover
// holds the widgets back, so Hunting has to run before they are looked at. Widgets are then read
// from the last GUI pass, and taps go in as finger input.
constexpr Color kAuthoredAmbient{0.5f, 0.4f, 0.3f, 1};
constexpr Color kNightAmbient{0.074f, 0.073f, 0.073f, 1};
constexpr Color kDayAmbient{0.64f, 0.665f, 0.687f, 1};
// It matches none of the spots Build lays out, which have y at 5, so a player who was moved can be
// told from one who stayed.
constexpr Vector3 kPlayerStart{1, 2, 3};

// Authored means sky, ambient light and sun are as Build left them. Night also switches the sun
// object off, while Day changes sky and ambient light and keeps the sun on.
enum class Look { Authored, Night, Day };

// One mission entering one scene, and what the scene should then be.
struct Case {
  const char* what;
  std::vector<std::string> flags;  // stored as 1
  // When this is true, the list of groups below is ignored and the alternating pattern from Build
  // is expected instead.
  bool authored;                   // no row applies: every group as authored
  std::vector<std::string> on;     // otherwise exactly these groups on
  Look look;                       // sky, ambient light and the sun
  std::string spot;                // where the player stands; empty: where it started
  // Only the sizes vary; Check expects each button at the same place, so two buttons lie on top of
  // each other.
  std::vector<Vector2> buttons;    // night-vision buttons drawn (sizes), in order
  // This is separate from the number of buttons, since Level6 draws a button without a label.
  int labels;                      // night-vision labels drawn
};

// Both ends are included: Span("boar", 1, 5) names boar1 to boar5.
std::vector<std::string> Span(const std::string& stem, int first, int last) { return setup::Span(stem, first, last); }
// The first list is taken by value, so the caller's list stays as it was and the extended copy is
// returned.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// The key comes from the game's own function, so the tests store flags under the names the set-ups
// read.
std::string Flag(missions::AnimalKind kind, int n) { return missions::MissionFlagKey(kind, n); }
using K = missions::AnimalKind;
const Vector2 kButton{112, 112};

class SetupSchemeTest : public EmptySceneTest {
 protected:
  // Check and some tests call this again within one test, so it has to put back everything a case
  // can change outside the world: the stored flags, the log and the static conductor pointer.
  void SetUp() override {
    EmptySceneTest::SetUp();
    store = SettingsStore::OpenInMemory();
    Prefs::Use(store.get());
    log::Clear();
    // The static would otherwise still point at the conductor of the world before.
    GUI_Controller::Instance = nullptr;
  }
  void TearDown() override {
    // The world goes first, while Prefs still has a store behind it; only then is Prefs detached.
    // The store object itself lives on until the next SetUp replaces it.
    EmptySceneTest::TearDown();
    Prefs::Use(nullptr);
  }

  // A scene of named empty objects: every group, scenery and spot of the member (groups on
  // and off by turns, so a change from the authored state shows), the sun, the player and the
  // hunt's conductor; then the set-up, which applies its rows as it wakes.
  template <class Member>
  Member* Build(const std::vector<std::string>& flags, bool withObjects = true) {
    // The flags must be stored before the set-up exists, because it reads them once and ignores
    // later changes.
    for (const std::string& flag : flags) Prefs::SetInt(flag, 1);
    RenderSettingsState& settings = RenderSettings();
    settings.skybox = "authored";
    settings.ambientLight = kAuthoredAmbient;
    settings.fog = true;
    World& w = world();
    // This instance belongs to no object and serves only to read the scheme, so the scene is built
    // from the same names the set-up will look for.
    Member probe;
    if (withObjects) {
      int i = 0;
      // Groups with an even index start on and the others off: the first is on, the second off,
      // the third on. A set-up that touched nothing is thus told apart from one that switched
      // everything one way.
      for (const std::string& group : probe.scheme().groups) w.CreateObject(group)->SetActive(i++ % 2 == 0);
      for (const std::string& scenery : probe.scheme().scenery) w.CreateObject(scenery)->SetActive(true);
      float x = 10;
      for (const std::string& spot : probe.scheme().spots) {
        GameObject* o = w.CreateObject(spot);
        // Each spot gets its own place and heading, so standing at the wrong one shows: the first
        // is at (10, 5, -10) turned by 10 degrees, the second at (20, 5, -20) turned by 20.
        o->transform().localPosition = {x, 5, -x};
        o->transform().localRotation = Euler({0, x, 0});
        x += 10;
      }
      w.CreateObject("mainlight");
      GameObject* player = w.CreateObject("Player");
      player->SetTag("Player");
      player->transform().localPosition = kPlayerStart;
    }
    conductor = w.CreateObject("GUI")->AddComponent<GUI_Controller>();
    // The set-up comes after the objects and the conductor, since it applies its rows as it wakes.
    // The world owns the returned member, so the pointer must not be used after TearDown.
    Member* member = w.CreateObject("Setup")->AddComponent<Member>();
    Frames(1);
    return member;
  }

  // The member with every flag of its rows at 1 and none of its objects in the scene.
  template <class Member>
  void BuildBare() {
    // Setting the flag of each row in each chain makes the set-up reach for as many objects as it
    // can, while the scene holds only the conductor and the set-up itself.
    Member probe;
    std::vector<std::string> flags;
    for (const setup::Chain& chain : probe.scheme().chains)
      for (const setup::Row& row : chain) flags.push_back(row.flag);
    Build<Member>(flags, false);
  }
  void TapButtonIfAny() {
    // Some scenes, such as Level4 and Level5, offer no button, and TapButton would fail there.
    if (!Widgets(GuiWidget::Kind::Button).empty()) TapButton();
  }

  // The hunt is running: the buttons show from the next pass.
  void Hunting() {
    // gameover is true both in the hint phase and after an outcome, and the widgets are drawn in
    // neither.
    conductor->gameover = false;
    Frames(1);
  }
  // The night-vision button is known by its empty text and the label by its exact words, so other
  // widgets in the pass are passed over. The pointers lead into the last pass; fetch them again
  // after running a frame.
  std::vector<const GuiWidget*> Widgets(GuiWidget::Kind kind) {
    std::vector<const GuiWidget*> found;
    for (const GuiWidget& w : engine->gui().lastPass())
      if (w.kind == kind && (kind == GuiWidget::Kind::Button ? w.text.empty() : w.text == "equip nightvision goggles"))
        found.push_back(&w);
    return found;
  }
  void TapButton() {
    const auto buttons = Widgets(GuiWidget::Kind::Button);
    ASSERT_FALSE(buttons.empty());
    const Vector2 p = buttons.front()->screenRect.center();
    // Widget rectangles count y from the top and touches count it from the bottom, so y is
    // flipped: on a screen 768 high, 296 becomes 472.
    const Vector2 touch{p.x, static_cast<float>(Screen::height()) - p.y};
    engine->input().FingerDown(0, touch);
    // A frame between down and up lets the GUI see the press and the release as two separate
    // events.
    Frames(1);
    engine->input().FingerUp(0, touch);
    Frames(2);  // the pass that took the press drew what came before it
  }
  // An object that does not exist counts as inactive here, just like one that is switched off.
  // Only the object's own switch is read, not that of its parents.
  bool Active(const std::string& name) {
    GameObject* o = world().FindAny(name);
    return o && o->activeSelf();
  }

  // Runs each case in its own world and checks groups, look and player before the hunt starts,
  // then the widgets once it runs. The groups are taken from the scheme, so a group that is on
  // without being listed in the case is caught too.
  template <class Member>
  void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // The framework has already called SetUp once, so the world is torn down before a new one is
      // made; otherwise groups and flags of the case before would leak into this one.
      TearDown();
      SetUp();
      Build<Member>(c.flags);
      Member probe;
      int i = 0;
      for (const std::string& group : probe.scheme().groups) {
        const bool expected = c.authored ? i % 2 == 0 : std::count(c.on.begin(), c.on.end(), group) > 0;
        EXPECT_EQ(Active(group), expected) << group;
        ++i;
      }
      const RenderSettingsState& settings = RenderSettings();
      switch (c.look) {
        case Look::Authored:
          EXPECT_EQ(settings.skybox, "authored");
          EXPECT_EQ(settings.ambientLight, kAuthoredAmbient);
          EXPECT_TRUE(Active("mainlight"));
          break;
        case Look::Night:
          EXPECT_EQ(settings.skybox, "night");
          EXPECT_EQ(settings.ambientLight, kNightAmbient);
          EXPECT_FALSE(Active("mainlight"));
          break;
        case Look::Day:
          EXPECT_EQ(settings.skybox, "day");
          EXPECT_EQ(settings.ambientLight, kDayAmbient);
          EXPECT_TRUE(Active("mainlight"));
          break;
      }
      const Transform& player = world().FindAny("Player")->transform();
      if (c.spot.empty()) {
        EXPECT_EQ(player.position(), kPlayerStart);
      } else {
        const Transform& spot = world().FindAny(c.spot)->transform();
        EXPECT_EQ(player.position(), spot.position()) << c.spot;
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared: it is 1 when both face the same way.
        EXPECT_NEAR(std::abs(glm::dot(player.rotation(), spot.rotation())), 1.0f, 1e-5f) << c.spot;
      }
      Hunting();
      const auto buttons = Widgets(GuiWidget::Kind::Button);
      // The sizes must match before the loop below indexes both lists; a mismatch ends Check and
      // leaves the remaining cases unrun.
      ASSERT_EQ(buttons.size(), c.buttons.size());
      for (std::size_t b = 0; b < buttons.size(); ++b)
        EXPECT_EQ(buttons[b]->rect, (Rect{874, 240, c.buttons[b].x, c.buttons[b].y}));
      const auto labels = Widgets(GuiWidget::Kind::Label);
      EXPECT_EQ(static_cast<int>(labels.size()), c.labels);
      for (const GuiWidget* label : labels) EXPECT_EQ(label->rect, (Rect{864, 300, 150, 100}));
    }
  }

  // Prefs is handed a plain pointer to this store, so it must outlive its use there.
  std::unique_ptr<SettingsStore> store;
  // The world owns the conductor; Build sets this anew for each scene, and Hunting needs it set.
  GUI_Controller* conductor = nullptr;
};

// Within a chain the lowest set flag decides, so wolf 4 beats wolf 8. The chains run one after the
// other, wolf before boar: with wolf 6 and boar 3 only boar1 to boar3 stay on, yet each chain adds
// its own button and label.
TEST_F(SetupSchemeTest, Level1RowsAndChains) {
  const auto wolves = Span("wolfnight", 1, 7);
  Check<LevelController>({
      {"wolf 3", {Flag(K::Wolf, 3)}, false, Span("wolfnight", 1, 2), Look::Night, "", {kButton}, 1},
      {"wolf 8", {Flag(K::Wolf, 8)}, false, wolves, Look::Night, "", {kButton}, 1},
      {"boar 6 alone: five boar groups, the tall button",
       {Flag(K::Boar, 6)}, false, Span("boar", 1, 5), Look::Night, "", {{116, 155}}, 1},
      {"boar 7", {Flag(K::Boar, 7)}, false, Span("boar", 1, 6), Look::Night, "", {kButton}, 1},
      {"wolf 4 and wolf 8: the lower one", {Flag(K::Wolf, 4), Flag(K::Wolf, 8)}, false, Span("wolfnight", 1, 4),
       Look::Night, "", {kButton}, 1},
      {"wolf 6 and boar 3: the boar row's switch-offs win, a button for each chain",
       {Flag(K::Wolf, 6), Flag(K::Boar, 3)}, false, Span("boar", 1, 3), Look::Night, "", {kButton, kButton}, 2},
      {"no flag: as authored, no button", {}, true, {}, Look::Authored, "", {}, 0},
      {"a flag another scene hosts", {Flag(K::Wolf, 1), Flag(K::Boar, 2)}, true, {}, Look::Authored, "", {}, 0},
  });
}

// Build starts with fog on, so finding it still on shows that this night look leaves it alone,
// unlike the night rows of Level3.
TEST_F(SetupSchemeTest, Level1TakesTheRocksAwayAndLeavesTheFog) {
  Build<LevelController>({Flag(K::Boar, 5)});
  EXPECT_FALSE(Active("rocks"));
  EXPECT_TRUE(RenderSettings().fog);
}

// Several rows name groups with gaps, such as 1, 2, 3, 6 and 8 for rabbit 5, so these lists are
// written out instead of built as a span.
TEST_F(SetupSchemeTest, Level2RowsAndChains) {
  Check<Level_2_Controller>({
      {"rabbit 5 alone", {Flag(K::Rabbit, 5)}, false, {"Rabbit1", "Rabbit2", "Rabbit3", "Rabbit6", "Rabbit8"},
       Look::Night, "", {kButton}, 1},
      {"rabbit 8", {Flag(K::Rabbit, 8)}, false, Span("Rabbit", 1, 8), Look::Night, "", {kButton}, 1},
      {"eagle 5", {Flag(K::Eagle, 5)}, false, {"Eagle1", "Eagle2", "Eagle5", "Eagle7", "Eagle9"}, Look::Night, "",
       {kButton}, 1},
      {"eagle 6 and eagle 8: eagle 6", {Flag(K::Eagle, 6), Flag(K::Eagle, 8)}, false,
       {"Eagle2", "Eagle3", "Eagle5", "Eagle6", "Eagle7", "Eagle9", "Eagle10"}, Look::Night, "", {kButton}, 1},
      {"rabbit 3 and eagle 8: the eagle row last", {Flag(K::Rabbit, 3), Flag(K::Eagle, 8)}, false,
       Span("Eagle", 1, 10), Look::Night, "", {kButton, kButton}, 2},
      {"no flag", {}, true, {}, Look::Authored, "", {}, 0},
  });
}

// There are no chains here, so a later flag overrides an earlier one: wolf 5 with wolf 7 gives
// wolf 7, where a chain would have kept the lower. Sky and light stay as authored, and the button
// appears without a label even when no flag is set.
TEST_F(SetupSchemeTest, Level6FlagsStandAloneAndMoveThePlayer) {
  const std::vector<Vector2> always{kButton};
  Check<Level_Controller_Snow>({
      {"stag 1", {Flag(K::Stag, 1)}, false, {"Stag1", "Stag2"}, Look::Authored, "stagcampoint", always, 0},
      {"stag 6", {Flag(K::Stag, 6)}, false, Span("Stag", 1, 4), Look::Authored, "stagcampoint", always, 0},
      {"wolf 5 alone: Wolf5 off", {Flag(K::Wolf, 5)}, false, Join(Span("Wolf", 1, 4), {"Wolf6"}), Look::Authored,
       "WolfCamPoint", always, 0},
      {"stag 1 and wolf 7: the last flag decides", {Flag(K::Stag, 1), Flag(K::Wolf, 7)}, false, Span("Wolf", 1, 6),
       Look::Authored, "WolfCamPoint", always, 0},
      {"wolf 5 and wolf 7: wolf 7", {Flag(K::Wolf, 5), Flag(K::Wolf, 7)}, false, Span("Wolf", 1, 6), Look::Authored,
       "WolfCamPoint", always, 0},
      {"no flag: as authored, the button still offered", {}, true, {}, Look::Authored, "", always, 0},
  });
}

TEST_F(SetupSchemeTest, Level6NotesStag6) {
  Build<Level_Controller_Snow>({Flag(K::Stag, 6)});
  ASSERT_GE(log::Count(), 1u);
  bool noted = false;
  // The whole log is searched, because other lines may be written while the scene is built.
  for (std::size_t i = 0; i < log::Count(); ++i)
    if (const std::string* line = log::LineAt(i); line && *line == "Staglevel6) == 1") noted = true;
  EXPECT_TRUE(noted);
}

// The groups and the buttons are decided apart. With duck 2 and duck 7 the chain picks the day row
// of duck 2, yet duck 7 still brings its button. The campaign's night lake flag adds a button only
// when no row applies, so with duck 4 there is one button and not two.
TEST_F(SetupSchemeTest, Level3DayAndNightRows) {
  const std::string nightLake(missions::kDuckNightVariantFlag);
  Check<DuckLevelController>({
      {"duck 1", {Flag(K::Duck, 1)}, false, Span("Duck", 1, 3), Look::Day, "", {}, 0},
      {"duck 6 alone: day, ten duck groups, no button", {Flag(K::Duck, 6)}, false,
       Join(Span("Duck", 1, 6), Span("Duck", 9, 12)), Look::Day, "", {}, 0},
      {"duck 4", {Flag(K::Duck, 4)}, false, Span("Duck", 1, 4), Look::Night, "", {kButton}, 1},
      {"duck 5", {Flag(K::Duck, 5)}, false, Join(Span("Duck", 1, 3), Span("Duck", 10, 12)), Look::Night, "",
       {kButton}, 1},
      {"duck 7 alone: night", {Flag(K::Duck, 7)}, false, Span("Duck", 3, 10), Look::Night, "", {kButton}, 1},
      {"duck 8", {Flag(K::Duck, 8)}, false, Span("Duck", 1, 12), Look::Night, "", {kButton}, 1},
      {"stag 8", {Flag(K::Stag, 8)}, false, Span("Stag", 1, 7), Look::Night, "", {kButton}, 1},
      {"duck 2 and duck 7: the day row, yet duck 7 offers the button", {Flag(K::Duck, 2), Flag(K::Duck, 7)}, false,
       Span("Duck", 1, 4), Look::Day, "", {kButton}, 1},
      {"duck 1 and stag 5: the stag row last, buttons unchained", {Flag(K::Duck, 1), Flag(K::Stag, 5)}, false,
       Span("Stag", 1, 5), Look::Night, "", {kButton}, 1},
      {"duck 4 and stag 2: a button for each", {Flag(K::Duck, 4), Flag(K::Stag, 2)}, false, Span("Stag", 1, 4),
       Look::Night, "", {kButton, kButton}, 2},
      {"the campaign's night lake: as authored, with the button", {nightLake}, true, {}, Look::Authored, "",
       {kButton}, 1},
      {"a day duck hunt after the campaign's night lake, its flag left set: no button", {Flag(K::Duck, 1), nightLake},
       false, Span("Duck", 1, 3), Look::Day, "", {}, 0},
      {"a night duck hunt after it: the row's own button only", {Flag(K::Duck, 4), nightLake}, false,
       Span("Duck", 1, 4), Look::Night, "", {kButton}, 1},
      {"no flag", {}, true, {}, Look::Authored, "", {}, 0},
  });
}

TEST_F(SetupSchemeTest, Level3FogAndTreesFollowDayAndNight) {
  struct {
    std::string flag;
    // The day row keeps the fog and shows DuckTree; the night rows clear the fog and show
    // StagTree, so exactly one of the two trees is on.
    bool fog, duckTree;
  } cases[] = {{Flag(K::Duck, 3), true, true}, {Flag(K::Duck, 7), false, false}, {Flag(K::Stag, 2), false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    TearDown();
    SetUp();
    RenderSettings().fog = !c.fog;
    Build<DuckLevelController>({c.flag});
    EXPECT_EQ(RenderSettings().fog, c.fog);
    EXPECT_EQ(Active("DuckTree"), c.duckTree);
    EXPECT_EQ(Active("StagTree"), !c.duckTree);
  }
}

// Three chains run in the order wolf, boar, eagle, and the last one that applies also decides
// where the player stands: wolf 2 with eagle 2 ends at eagle1campoint. Nothing here touches the
// light or draws a button.
TEST_F(SetupSchemeTest, Level4ChainsAndSpots) {
  Check<WolfInstantiate>({
      {"wolf 1", {Flag(K::Wolf, 1)}, false, {"wolf1", "wolf2"}, Look::Authored, "wolfcampoint", {}, 0},
      {"boar 4", {Flag(K::Boar, 4)}, false, Span("boar", 1, 5), Look::Authored, "BoarCamPoint1", {}, 0},
      {"boar 2 and boar 8: boar 2", {Flag(K::Boar, 2), Flag(K::Boar, 8)}, false, Span("boar", 1, 3), Look::Authored,
       "BoarCamPoint1", {}, 0},
      {"eagle 1", {Flag(K::Eagle, 1)}, false, {"eagle1", "eagle2", "eagle11", "eagle12"}, Look::Authored,
       "eagle1campoint", {}, 0},
      {"eagle 3 alone", {Flag(K::Eagle, 3)}, false, Span("eagle", 6, 11), Look::Authored, "eagle1campoint2", {}, 0},
      {"eagle 4", {Flag(K::Eagle, 4)}, false, Join(Span("eagle", 1, 3), Span("eagle", 8, 12)), Look::Authored,
       "eagle1campoint2", {}, 0},
      {"wolf 2 and eagle 2: the eagle chain last", {Flag(K::Wolf, 2), Flag(K::Eagle, 2)}, false, Span("eagle", 1, 4),
       Look::Authored, "eagle1campoint", {}, 0},
      {"no flag", {}, true, {}, Look::Authored, "", {}, 0},
  });
}

// As in Level6 the flags stand alone, so rabbit 4 wins over rabbit 1 and a rabbit flag over a stag
// flag. The rabbit groups count from 0, so Span("Rabbit", 0, 4) is five groups.
TEST_F(SetupSchemeTest, Level5FlagsStandAlone) {
  Check<StagInstantiate>({
      {"stag 3", {Flag(K::Stag, 3)}, false, {"Stag1", "Stag2"}, Look::Authored, "campoint1", {}, 0},
      {"stag 4 alone: Stag7 and Stag9 off", {Flag(K::Stag, 4)}, false, Join(Span("Stag", 1, 6), {"Stag8", "Stag10"}),
       Look::Authored, "campoint1", {}, 0},
      {"stag 7", {Flag(K::Stag, 7)}, false, Span("Stag", 1, 8), Look::Authored, "campoint2", {}, 0},
      {"rabbit 1 and rabbit 4: rabbit 4", {Flag(K::Rabbit, 1), Flag(K::Rabbit, 4)}, false, Span("Rabbit", 0, 4),
       Look::Authored, "Rabbitcampoint", {}, 0},
      {"rabbit 2", {Flag(K::Rabbit, 2)}, false, Join({"Rabbit0"}, Span("Rabbit", 4, 7)), Look::Authored,
       "Rabbitcampoint2", {}, 0},
      {"stag 7 and rabbit 6: the last flag", {Flag(K::Stag, 7), Flag(K::Rabbit, 6)}, false, Span("Rabbit", 2, 10),
       Look::Authored, "Rabbitcampoint2", {}, 0},
      {"rabbit 7", {Flag(K::Rabbit, 7)}, false, Span("Rabbit", 0, 10), Look::Authored, "Rabbitcampoint2", {}, 0},
      {"no flag", {}, true, {}, Look::Authored, "", {}, 0},
  });
}

TEST_F(SetupSchemeTest, Level5RunsGameTimeAndLogsStag1) {
  for (int stag1 : {0, 1}) {
    SCOPED_TRACE(stag1);
    TearDown();
    SetUp();
    // Time may still be stopped when a scene opens, as a won hunt leaves it at 0, so the set-up
    // has to start it again.
    Time::SetTimeScale(0);
    // The flag is stored here and not through Build, which can only write 1, because the value 0
    // must be logged as well.
    Prefs::SetInt(Flag(K::Stag, 1), stag1);
    Build<StagInstantiate>({});
    EXPECT_EQ(Time::timeScale(), 1);
    bool logged = false;
    for (std::size_t i = 0; i < log::Count(); ++i)
      if (const std::string* line = log::LineAt(i); line && *line == std::to_string(stag1)) logged = true;
    EXPECT_TRUE(logged);
  }
}

// The toggle: both effects on and off together, the label hidden while they are on, nothing
// drawn in the hint phase or after an outcome.
TEST_F(SetupSchemeTest, NightVisionButtonTogglesBothEffects) {
  auto* setupObject = Build<LevelController>({Flag(K::Wolf, 3)});
  std::vector<NightVision*> effects;
  for (const char* name : {"eye", "gun"}) {
    GameObject* camera = world().CreateObject(name);
    camera->AddComponent<Camera>();
    auto* effect = camera->AddComponent<NightVision>();
    // The effects start off to agree with nightmode, which is false until the first tap.
    effect->SetEnabled(false);
    effects.push_back(effect);
  }
  setupObject->nightvision = effects[0];
  setupObject->nightvision1 = effects[1];
  Frames(1);
  EXPECT_TRUE(Widgets(GuiWidget::Kind::Button).empty()) << "hint phase";

  Hunting();
  ASSERT_EQ(Widgets(GuiWidget::Kind::Label).size(), 1u);
  TapButton();
  EXPECT_TRUE(setupObject->nightmode);
  EXPECT_TRUE(effects[0]->enabled());
  EXPECT_TRUE(effects[1]->enabled());
  // The label goes while the effects are on, but the button stays, as it is the way to switch them
  // off.
  EXPECT_TRUE(Widgets(GuiWidget::Kind::Label).empty());
  EXPECT_EQ(Widgets(GuiWidget::Kind::Button).size(), 1u);

  TapButton();
  EXPECT_FALSE(setupObject->nightmode);
  EXPECT_FALSE(effects[0]->enabled());
  EXPECT_FALSE(effects[1]->enabled());
  EXPECT_EQ(Widgets(GuiWidget::Kind::Label).size(), 1u);

  conductor->gameover = true;  // an outcome
  Frames(1);
  EXPECT_TRUE(Widgets(GuiWidget::Kind::Button).empty());
}

TEST_F(SetupSchemeTest, DoubleButtonTakesOnePress) {
  auto* setupObject = Build<DuckLevelController>({Flag(K::Duck, 4), Flag(K::Stag, 2)});
  Hunting();
  ASSERT_EQ(Widgets(GuiWidget::Kind::Button).size(), 2u);
  // The tap lands on both buttons, since they share one place. If each of them toggled, nightmode
  // would go on and straight off again.
  TapButton();
  EXPECT_TRUE(setupObject->nightmode) << "two buttons in one place toggle once";
}

TEST_F(SetupSchemeTest, TheFlagsAreReadOnce) {
  Build<LevelController>({});
  // Wolf 3 would bring the night sky and a button if the set-up read it now, after it has woken.
  Prefs::SetInt(Flag(K::Wolf, 3), 1);
  Hunting();
  Frames(2);
  EXPECT_TRUE(Widgets(GuiWidget::Kind::Button).empty());
  EXPECT_EQ(RenderSettings().skybox, "authored");
}

TEST_F(SetupSchemeTest, MissingObjectsAreSkipped) {
  struct {
    const char* what;
    // A pointer to a member function lets one loop run BuildBare for six different component
    // types.
    void (SetupSchemeTest::*build)();
  } members[] = {
      {"Level1", &SetupSchemeTest::BuildBare<LevelController>},
      {"Level2", &SetupSchemeTest::BuildBare<Level_2_Controller>},
      {"Level6", &SetupSchemeTest::BuildBare<Level_Controller_Snow>},
      {"Level3", &SetupSchemeTest::BuildBare<DuckLevelController>},
      {"Level4", &SetupSchemeTest::BuildBare<WolfInstantiate>},
      {"Level5", &SetupSchemeTest::BuildBare<StagInstantiate>},
  };
  for (const auto& m : members) {
    SCOPED_TRACE(m.what);
    TearDown();
    SetUp();
    (this->*m.build)();
    Hunting();
    // The night-vision effects were never assigned in this scene, so the tap also covers a toggle
    // without them.
    TapButtonIfAny();
  }
}

// With the real player rig built before the set-up, as a scene recipe would: the look keeps
// the spot's rotation rather than turning the player back to where the rig was built facing.
TEST_F(SetupSchemeTest, ThePlayerRigFacesAsTheSpotFaces) {
  std::string error;
  ASSERT_TRUE(content::LoadDesignerData(content::DefaultAssetsDir(), &error)) << error;
  // Wolf 1 sends the player to wolfcampoint, which this scene creates by hand below.
  Prefs::SetInt(Flag(K::Wolf, 1), 1);
  World& w = world();
  w.BeginBuild();
  GameObject* rig = content::BuildPlayerRig(w, {0, 0, 0}, 0);
  GameObject* spot = w.CreateObject("wolfcampoint");
  spot->transform().localPosition = {40, 0, 25};
  spot->transform().localRotation = Euler({0, 120, 0});
  w.CreateObject("Setup")->AddComponent<WolfInstantiate>();
  w.EndBuild();
  // Several frames give the look time to act; a heading it kept from the rig's start would turn
  // the player from 120 back to 0.
  Frames(5);
  EXPECT_NEAR(rig->transform().position().x, 40, 1e-3f);
  EXPECT_NEAR(rig->transform().position().z, 25, 1e-3f);
  EXPECT_NEAR(rig->transform().eulerAngles().y, 120, 0.01f);
}

// The game's console names reach each set-up on its object, and nightmode where the scene has
// night vision.
TEST_F(SetupSchemeTest, ConsoleNames) {
  NameRegistry names;
  CommandTable commands;
  content::RegisterGameNames(names, commands);
  GameObject* object = world().CreateObject("Setup");
  auto* duck = object->AddComponent<DuckLevelController>();
  // The value is set to true so that reading "1" below shows the field is read from this object
  // and is not just a default.
  duck->nightmode = true;
  for (const char* cls : {"LevelController", "Level_2_Controller", "Level_Controller_Snow", "DuckLevelController",
                          "WolfInstantiate", "StagInstantiate"})
    EXPECT_NE(names.FindClass(cls), nullptr) << cls;
  // FindClass gives back a function that looks for that component on an object and returns null
  // when the object has none.
  EXPECT_EQ(names.FindClass("DuckLevelController")(*object), duck);
  EXPECT_EQ(names.FindClass("LevelController")(*object), nullptr);
  const NameRegistry::Field* field = names.FindField("DuckLevelController.nightmode");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->get(*duck), "1");
  for (const char* state : {"LevelController.nightmode", "Level_2_Controller.nightmode", "Level_Controller_Snow.nightmode"})
    EXPECT_NE(names.FindField(state), nullptr) << state;
}

}  // namespace
