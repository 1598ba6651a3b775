// The world's indexes: the frame phases' lists, objects by name and tag, components by type.
// Each is kept up to date as things are added, enabled, activated, renamed and destroyed, and
// must answer exactly as a walk over the whole world would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Rendering.h"
#include "platform/ui/Ui.h"
#include "support/EmptySceneTest.h"

using namespace rl;

namespace {

std::vector<std::string> seen;  // which components updated, in order

class Ticker : public Component {
 public:
  std::string id;
  void Update() override { seen.push_back(id); }
};

// Inherits its hook: it must be updated although it overrides nothing itself.
class QuietTicker : public Ticker {};

// Hides its override: it must still be updated.
class PrivateTicker : public Component {
 public:
  std::string id;

 private:
  void Update() override { seen.push_back(id); }
};

// Runs one action on its targets during its own Update.
class Switcher : public Component {
 public:
  std::function<void()> action;
  void Update() override {
    seen.push_back("switcher");
    if (action) action();
    action = nullptr;
  }
};

class WorldIndexTest : public EmptySceneTest {
 protected:
  void SetUp() override {
    EmptySceneTest::SetUp();
    seen.clear();
  }
  Ticker* AddTicker(const std::string& id, GameObject* on = nullptr) {
    auto* t = (on ? on : world().CreateObject(id))->AddComponent<Ticker>();
    t->id = id;
    return t;
  }
};

TEST_F(WorldIndexTest, OnlyComponentsWithAFrameHookAreVisited) {
  EXPECT_EQ(HooksOf<MeshRenderer>(), 0) << "a static model's renderer has no frame work";
  EXPECT_EQ(HooksOf<Ticker>(), Component::kUpdate);
  EXPECT_EQ(HooksOf<QuietTicker>(), Component::kUpdate) << "a hook inherited from a game class counts";
  EXPECT_EQ(HooksOf<PrivateTicker>(), Component::kUpdate) << "a private override counts";
  world().CreateObject("quiet")->AddComponent<QuietTicker>()->id = "quiet";
  world().CreateObject("private")->AddComponent<PrivateTicker>()->id = "private";
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"quiet", "private"}));
}

// What happens to the ticker "b" between "a" and "c" before a frame, and who updates in it.
struct PhaseCase {
  const char* name;
  std::function<void(Ticker& b)> change;
  std::vector<std::string> updated;
  friend void PrintTo(const PhaseCase& c, std::ostream* out) { *out << c.name; }
};

class PhaseListTest : public WorldIndexTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(PhaseListTest, FollowsEnablingActivationAndDestroys) {
  AddTicker("a");
  GameObject* parent = world().CreateObject("parent");
  Ticker* b = AddTicker("b", world().CreateObject("holder", &parent->transform()));
  AddTicker("c");
  Frames(1);
  seen.clear();
  GetParam().change(*b);
  Frames(1);
  EXPECT_EQ(seen, GetParam().updated);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PhaseListTest,
    ::testing::Values(
        PhaseCase{"Nothing", [](Ticker&) {}, {"a", "b", "c"}},
        PhaseCase{"Disabled", [](Ticker& b) { b.SetEnabled(false); }, {"a", "c"}},
        PhaseCase{"DisabledAndEnabledAgainKeepsItsPlace",
                  [](Ticker& b) {
                    b.SetEnabled(false);
                    b.SetEnabled(true);
                  },
                  {"a", "b", "c"}},
        PhaseCase{"ParentDeactivated", [](Ticker& b) { b.transform().parent()->gameObject().SetActive(false); }, {"a", "c"}},
        PhaseCase{"ParentReactivatedKeepsItsPlace",
                  [](Ticker& b) {
                    b.transform().parent()->gameObject().SetActive(false);
                    b.transform().parent()->gameObject().SetActive(true);
                  },
                  {"a", "b", "c"}},
        PhaseCase{"MovedUnderAnInactiveParent",
                  [](Ticker& b) {
                    GameObject* off = World::Current().CreateObject("off");
                    off->SetActive(false);
                    b.transform().SetParent(&off->transform(), false);
                  },
                  {"a", "c"}},
        PhaseCase{"ComponentDestroyed", [](Ticker& b) { Destroy(&b); }, {"a", "c"}},
        PhaseCase{"ObjectDestroyed", [](Ticker& b) { Destroy(&b.gameObject()); }, {"a", "c"}},
        PhaseCase{"ParentDestroyed", [](Ticker& b) { Destroy(&b.transform().parent()->gameObject()); }, {"a", "c"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldIndexTest, ChangesDuringAPhaseTakeEffectWhereTheWalkHasNotYetBeen) {
  Ticker* a = AddTicker("a");
  auto* switcher = world().CreateObject("switcher")->AddComponent<Switcher>();
  Ticker* c = AddTicker("c");
  Ticker* d = AddTicker("d");
  AddTicker("e");
  Frames(1);
  a->SetEnabled(false);  // started, then switched off for a whole frame
  d->SetEnabled(false);
  Frames(1);
  seen.clear();
  // Behind the walk, a comes back for the next frame (and the walk must not lose its place
  // as a takes its place before it). Ahead of it, c is dropped and d joins; a component added
  // now waits for the next frame.
  switcher->action = [&] {
    a->SetEnabled(true);
    c->SetEnabled(false);
    d->SetEnabled(true);
    AddTicker("late");
  };
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"switcher", "d", "e"}));
  seen.clear();
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "switcher", "d", "e", "late"}));
}

TEST_F(WorldIndexTest, PhasesKeepAttachOrderAcrossManyChanges) {
  // Enough tickers switched off and on that the lists compact and insert in the middle.
  std::vector<Ticker*> tickers;
  for (int i = 0; i < 100; ++i) tickers.push_back(AddTicker(std::to_string(i)));
  for (int i = 0; i < 100; i += 2) tickers[i]->SetEnabled(false);
  Frames(1);
  for (int i = 98; i >= 0; i -= 2) tickers[i]->SetEnabled(true);
  seen.clear();
  Frames(1);
  std::vector<std::string> all;
  for (int i = 0; i < 100; ++i) all.push_back(std::to_string(i));
  EXPECT_EQ(seen, all);
}

// ---- objects by name and tag ----

TEST_F(WorldIndexTest, FindFollowsRenamesActivationAndDestroys) {
  GameObject* first = world().CreateObject("stag");
  GameObject* second = world().CreateObject("stag");
  EXPECT_EQ(world().Find("stag"), first) << "the first in creation order";
  first->SetActive(false);
  EXPECT_EQ(world().Find("stag"), second);
  EXPECT_EQ(world().FindAny("doe"), nullptr);
  second->SetName("doe");
  EXPECT_EQ(world().Find("stag"), nullptr) << "an inactive object is not found";
  EXPECT_EQ(world().FindAny("stag"), first) << "unless any will do";
  EXPECT_EQ(world().Find("doe"), second);
  EXPECT_EQ(second->name, "doe");
  Destroy(second);
  EXPECT_EQ(world().Find("doe"), nullptr) << "an object being destroyed is gone at once for finding";
  Frames(1);
  EXPECT_EQ(world().FindAny("doe"), nullptr);
  first->SetActive(true);
  first->SetName("doe");
  first->SetName("stag");
  EXPECT_EQ(world().Find("stag"), first) << "renamed back, in its old place";
}

TEST_F(WorldIndexTest, FindWithTagListsActiveTaggedObjectsInCreationOrder) {
  std::vector<GameObject*> tagged;
  for (int i = 0; i < 5; ++i) {
    tagged.push_back(world().CreateObject("o" + std::to_string(i)));
    tagged.back()->SetTag("Animal");
  }
  world().CreateObject("untagged");
  tagged[0]->SetTag("Untagged");
  tagged[0]->SetTag("Animal");  // re-tagged: back in creation order, not at the end
  tagged[2]->SetActive(false);
  Destroy(tagged[4]);
  EXPECT_EQ(world().FindWithTag("Animal"), (std::vector<GameObject*>{tagged[0], tagged[1], tagged[3]}));
  EXPECT_TRUE(world().FindWithTag("Nothing").empty());
  GameObject* copy = Instantiate(*tagged[1]);
  EXPECT_EQ(copy->tag, "Animal") << "a copy carries its original's tag";
  EXPECT_EQ(world().FindWithTag("Animal").back(), copy);
  Frames(1);
  EXPECT_EQ(world().FindWithTag("Animal").size(), 4u);
}

// ---- components by type ----

TEST_F(WorldIndexTest, FindObjectsOfTypeFindsDerivedClassesInSceneOrder) {
  // A query asked before any component of the class exists must learn of it later.
  EXPECT_EQ(world().FindObjectOfType<Ticker>(), nullptr);
  GameObject* early = world().CreateObject("early");
  Ticker* late = AddTicker("late");
  auto* quiet = early->AddComponent<QuietTicker>();  // added later, to an older object
  Ticker* plain = AddTicker("plain", early);
  EXPECT_EQ(world().FindObjectsOfType<Ticker>(), (std::vector<Ticker*>{quiet, plain, late}))
      << "object creation order first, then the order on the object";
  EXPECT_EQ(world().FindObjectOfType<Ticker>(), quiet);
  EXPECT_EQ(world().FindObjectOfType<QuietTicker>(), quiet);

  quiet->SetEnabled(false);
  late->gameObject().SetActive(false);
  EXPECT_EQ(world().FindObjectsOfType<Ticker>(), (std::vector<Ticker*>{plain}));
  EXPECT_EQ(world().FindObjectsOfType<Ticker>(true), (std::vector<Ticker*>{quiet, plain, late}));
  Destroy(plain);
  EXPECT_EQ(world().FindObjectOfType<Ticker>(), nullptr) << "nor one being destroyed";
  Frames(1);
  EXPECT_EQ(world().FindObjectsOfType<Ticker>(true), (std::vector<Ticker*>{quiet, late}));
}

TEST_F(WorldIndexTest, AClassWhoseComponentsAllWentIsFoundWhenItHasOneAgain) {
  Ticker* gone = AddTicker("gone");
  Destroy(&gone->gameObject());
  Frames(1);
  EXPECT_TRUE(world().FindObjectsOfType<Component>().empty());
  Ticker* back = AddTicker("back");
  auto* quiet = world().CreateObject("quiet")->AddComponent<QuietTicker>();
  EXPECT_EQ(world().FindObjectsOfType<Component>(), (std::vector<Component*>{back, quiet}));
  EXPECT_EQ(world().FindObjectsOfType<Ticker>(), (std::vector<Ticker*>{back, quiet}));
}

TEST_F(WorldIndexTest, ShownElementsAndTheActiveTerrainComeFromTheIndex) {
  GameObject* panel = world().CreateObject("panel");
  GameObject* text = world().CreateObject("text", &panel->transform());
  auto* label = text->AddComponent<UIText>();
  auto* button = panel->AddComponent<UIButton>();  // added later, to the older object
  auto* picture = world().CreateObject("picture")->AddComponent<UIImage>();
  EXPECT_EQ(ShownElements(), (std::vector<UIElement*>{button, label, picture})) << "painted in object order";
  panel->SetActive(false);
  EXPECT_EQ(ShownElements(), (std::vector<UIElement*>{picture}));
  panel->SetActive(true);
  label->SetEnabled(false);
  EXPECT_EQ(ShownElements(), (std::vector<UIElement*>{button, picture}));

  EXPECT_EQ(Terrain::activeTerrain(), nullptr);
  auto* off = world().CreateObject("off")->AddComponent<Terrain>();
  off->gameObject().SetActive(false);
  auto* ground = world().CreateObject("ground")->AddComponent<Terrain>();
  EXPECT_EQ(Terrain::activeTerrain(), ground);
  off->gameObject().SetActive(true);
  EXPECT_EQ(Terrain::activeTerrain(), off);
}

}  // namespace
