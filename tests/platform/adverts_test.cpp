// The engine's local advert service: loads decided after their time (or failed, as the settings
// say), the full-screen card that holds the game until it is closed, and the banner strip.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/LocalAdverts.h"
#include "support/EmptySceneTest.h"

using namespace rl;

namespace {

// What the game sees each frame: its touches' phases, a key, a GUI button's presses.
class GameSide : public Component {
 public:
  // Phases pile up across frames and fingers until a test clears them, so a test clears the list
  // just before the stretch it wants to judge.
  std::vector<TouchPhase> phases;
  int keyPresses = 0, guiPresses = 0;
  // In GUI coordinates, where y grows downwards. It spans y 500 to 580 and the fixture's retained
  // button 300 to 380, so a tap on the centre of one cannot press the other.
  Rect guiButton{400, 500, 224, 80};
  void Update() override {
    for (const Touch& t : Input::touches()) phases.push_back(t.phase);
    // Both keys share one counter: K stands for an ordinary game key, Escape for the back key that
    // a card takes for itself.
    if (Input::GetKeyDown(KeyCode::K) || Input::GetKeyDown(KeyCode::Escape)) ++keyPresses;
  }
  void OnGUI() override {
    if (GUI::Button(guiButton, "game")) ++guiPresses;
  }
};

// What an advert's events did, in order.
struct Heard {
  std::vector<std::string> events;
  // Each handler keeps `this`, so a Heard must stay alive and in place for as long as the advert
  // can still raise events.
  void Listen(AdEvents& e) {
    e.OnAdLoaded += [this] { events.push_back("loaded"); };
    e.OnAdFailedToLoad += [this](const std::string& message) { events.push_back("failed: " + message); };
    e.OnAdOpening += [this] { events.push_back("opened"); };
    e.OnAdClosed += [this] { events.push_back("closed"); };
  }
};

class AdvertsTest : public EmptySceneTest {
 protected:
  void SetUp() override {
    EmptySceneTest::SetUp();
    // The screen height has to match the 768 that Tap and the banner test subtract from, or
    // touches would land away from the rectangles they aim at.
    engine->SetScreenSize(1024, 768);
    GameObject* holder = world().CreateObject("game");
    game = holder->AddComponent<GameSide>();
    auto* button = world().CreateObject("retained")->AddComponent<UIButton>();
    button->rect = {400, 300, 224, 80};
    button->onClick.push_back([this] { ++retainedPresses; });
    Frames(1);
  }
  // Looks the service up afresh on each call, so after SetAdverts it gives the new one. Casting to
  // a reference throws std::bad_cast if the engine holds some other kind of service.
  LocalAdverts& adverts() { return dynamic_cast<LocalAdverts&>(engine->adverts()); }

  // A loaded interstitial with its events heard.
  std::shared_ptr<InterstitialAd> Loaded(Heard& heard) {
    // The handlers are attached before LoadAd, so the list a test gets back already begins with
    // "loaded".
    auto ad = adverts().CreateInterstitial("test-unit");
    heard.Listen(ad->events);
    ad->LoadAd({});
    Frames(kLoadFrames);
    // An ASSERT cannot be used here, because those macros return void and this helper returns the
    // advert.
    EXPECT_TRUE(ad->IsLoaded());
    return ad;
  }

  // Presses and lifts finger 0 at a GUI position, with a frame after each half so that the game
  // can see Began and Ended in separate frames.
  void Tap(Vector2 gui) {
    // Touches count y from the bottom and GUI rectangles from the top. The centre of guiButton,
    // (512, 540), becomes the touch (512, 228).
    const Vector2 touch{gui.x, 768 - gui.y};
    engine->input().FingerDown(0, touch);
    Frames(1);
    engine->input().FingerUp(0, touch);
    Frames(1);
  }
  // Looks through the widgets of the last GUI pass, so the answer is about the latest frame run. A
  // label may match a widget's text or its style name; the banner is found by its style, "advert".
  bool Drawn(const std::string& label) {
    for (const GuiWidget& w : engine->gui().lastPass())
      if (w.text == label || w.style.name == label) return true;
    return false;
  }
  Vector2 Centre(Rect r) { return r.center(); }

  static constexpr int kLoadFrames = 120;  // 2 s at 60 frames a second
  GameSide* game = nullptr;
  int retainedPresses = 0;
};

TEST_F(AdvertsTest, ALoadIsDecidedAfterItsTimeAsTheSettingsSay) {
  struct Case {
    const char* name;
    bool network, fill;
    const char* unit;
    const char* outcome;
  } cases[] = {
      {"loads", true, true, "test-unit", "loaded"},
      {"no network", false, true, "test-unit", "failed: Network Error"},
      {"no fill", true, false, "test-unit", "failed: No fill"},
      {"no unit", true, true, "", "failed: Invalid request"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The settings belong to the service and outlast a case, so each case sets both of them.
    adverts().settings().network = c.network;
    adverts().settings().fill = c.fill;
    Heard heard;
    auto ad = adverts().CreateInterstitial(c.unit);
    heard.Listen(ad->events);
    ad->LoadAd({});
    // One frame short of the two seconds: at frame 119 nothing may have been heard, and frame 120
    // must bring the outcome.
    Frames(kLoadFrames - 1);
    EXPECT_TRUE(heard.events.empty()) << "decided before its two seconds";
    EXPECT_FALSE(ad->IsLoaded());
    Frames(1);
    EXPECT_EQ(heard.events, std::vector<std::string>{c.outcome});
    EXPECT_EQ(ad->IsLoaded(), std::string(c.outcome) == "loaded");
    Frames(kLoadFrames);
    EXPECT_EQ(heard.events.size(), 1u) << "one outcome a load";
    // No frame runs between Show and the check, so a loaded advert must put its card up at once,
    // and a failed one must put up none.
    ad->Show();
    EXPECT_EQ(adverts().card() != LocalAdverts::Card::None, std::string(c.outcome) == "loaded");
    // Takes down the card of the case that loaded, so that the cases after it start with none.
    adverts().CloseCard();
  }
}

TEST_F(AdvertsTest, TheCardHoldsTheGameUntilItsCloseButton) {
  Heard heard;
  auto ad = Loaded(heard);
  // A finger the game saw go down before the card came up ends for it there.
  engine->input().FingerDown(1, {100, 100});
  // This frame delivers finger 1's Began to the game. The list is cleared afterwards, which leaves
  // the Canceled as the one phase expected once the card is up.
  Frames(1);
  ad->Show();
  EXPECT_FALSE(ad->IsLoaded()) << "shown once";
  game->phases.clear();
  // Read before any frame runs with the card up. The later comparison is exact, so the game clock
  // may not move at all in the 66 frames between.
  const double time = Time::clock().time;
  const float scale = Time::timeScale();
  Frames(1);
  EXPECT_EQ(game->phases, std::vector<TouchPhase>{TouchPhase::Canceled});
  EXPECT_EQ(heard.events.back(), "opened");
  EXPECT_TRUE(Drawn("CLOSE"));

  // Taps on a retained button, on a GUI button and a key: none reaches the game.
  game->phases.clear();
  Tap(Centre({400, 300, 224, 80}));
  Tap(Centre(game->guiButton));
  engine->input().KeyDown(KeyCode::K);
  Frames(60);
  // Finger 1 has already ended for the game with Canceled. Lifting it now must not give the game a
  // second end.
  engine->input().FingerUp(1, {100, 100});
  Frames(1);
  EXPECT_EQ(retainedPresses, 0);
  EXPECT_EQ(game->guiPresses, 0);
  EXPECT_EQ(game->keyPresses, 0);
  EXPECT_TRUE(game->phases.empty());
  EXPECT_EQ(Time::clock().time, time) << "game time stands still behind the card";
  EXPECT_EQ(Time::timeScale(), scale) << "the game's time scale is left alone";
  EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "opened"}));

  Tap(LocalAdverts::kCloseRect.center());
  EXPECT_EQ(adverts().card(), LocalAdverts::Card::None);
  Frames(1);  // events are raised as a frame begins
  EXPECT_EQ(heard.events.back(), "closed");
  EXPECT_GT(Time::clock().time, time);
  // The same two taps as before, now with the card gone. Counting one press each shows that it was
  // the card that kept the earlier ones out.
  Tap(Centre({400, 300, 224, 80}));
  Tap(Centre(game->guiButton));
  EXPECT_EQ(retainedPresses, 1);
  EXPECT_EQ(game->guiPresses, 1);
}

TEST_F(AdvertsTest, TheTapThatAsksForTheCardDoesNotCloseIt) {
  Heard heard;
  auto ad = Loaded(heard);
  // A retained button under the close button's place asks for the advert.
  auto* asker = world().CreateObject("asker")->AddComponent<UIButton>();
  asker->rect = LocalAdverts::kCloseRect;
  // The handler holds its own shared pointer to the advert, which stays alive as long as the
  // button can be pressed.
  asker->onClick.push_back([ad] { ad->Show(); });
  Frames(1);
  // A tap is a press and a lift in the same place. Whichever half runs onClick, the rest of the
  // tap falls on the close button that has just appeared there and must not count.
  Tap(LocalAdverts::kCloseRect.center());
  EXPECT_EQ(adverts().card(), LocalAdverts::Card::Interstitial);
  Tap(LocalAdverts::kCloseRect.center());
  EXPECT_EQ(adverts().card(), LocalAdverts::Card::None);
}

TEST_F(AdvertsTest, TheBackKeyClosesTheCardAndOnlyTheCard) {
  Heard heard;
  auto ad = Loaded(heard);
  ad->Show();
  Frames(1);
  engine->input().KeyDown(KeyCode::Escape);
  // Two frames, because the key closes the card in one and "closed" is raised as the next begins.
  Frames(2);
  EXPECT_EQ(adverts().card(), LocalAdverts::Card::None);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "opened", "closed"}));
  EXPECT_EQ(game->keyPresses, 0) << "the back key was the card's";
}

TEST_F(AdvertsTest, TheBannerShowsOnceLoadedAndKeepsTheFingersOnIt) {
  auto banner = adverts().CreateBanner("test-banner", AdSize::Banner, AdPosition::Top);
  Heard heard;
  heard.Listen(banner->events);
  banner->LoadAd({});
  Frames(kLoadFrames - 1);
  EXPECT_FALSE(Drawn("advert"));
  EXPECT_EQ(adverts().bannersShown(), 0);
  // A banner has no Show call here: finishing its load is what puts it on screen.
  Frames(1);
  EXPECT_TRUE(Drawn("advert"));
  EXPECT_EQ(adverts().bannersShown(), 1);
  // The loop would pass without checking anything if no banner were drawn; the Drawn check above
  // rules that out.
  for (const GuiWidget& w : engine->gui().lastPass())
    if (w.style.name == "advert") {
      EXPECT_EQ(w.screenRect, LocalAdverts::kBannerRect);
    }

  // A finger that goes down on the banner is the banner's, even as it moves off it.
  game->phases.clear();
  const Vector2 on = LocalAdverts::kBannerRect.center();
  engine->input().FingerDown(0, {on.x, 768 - on.y});
  Frames(1);
  engine->input().FingerMove(0, {on.x, 768 - 400});
  Frames(1);
  engine->input().FingerUp(0, {on.x, 768 - 400});
  Frames(1);
  EXPECT_TRUE(game->phases.empty());
  Tap(on);
  Frames(1);
  // One "opened" and "closed" pair after two gestures: the finger that slid off the banner raised
  // neither, and the tap raised both.
  EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "opened", "closed"}));
  EXPECT_TRUE(game->phases.empty());
  // Elsewhere the game has its fingers.
  Tap({600, 600});
  EXPECT_EQ(game->phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));

  banner->Destroy();
  Frames(1);
  EXPECT_FALSE(Drawn("advert"));
  EXPECT_EQ(adverts().bannersShown(), 0);
}

TEST_F(AdvertsTest, TheRewardedVideoPlaysAndRewardsOnlyWhenLoadedAndShown) {
  // The service keeps a single video and hands out a reference to it, so the unit is named at
  // LoadAd instead of at creation.
  RewardBasedVideoAd& video = adverts().RewardBasedVideo();
  std::vector<std::string> heard;
  video.OnAdStarted += [&] { heard.push_back("started"); };
  video.OnAdRewarded += [&](const Reward& r) { heard.push_back("rewarded " + r.type); };
  video.events.OnAdClosed += [&] { heard.push_back("closed"); };
  // Asked for before a load, Show must be dropped and not remembered. Two frames give a late card
  // time to appear.
  video.Show();
  Frames(2);
  EXPECT_EQ(adverts().card(), LocalAdverts::Card::None) << "nothing to show before a load";
  video.LoadAd({}, "test-video");
  Frames(kLoadFrames);
  ASSERT_TRUE(video.IsLoaded());
  video.Show();
  Frames(1);
  EXPECT_EQ(adverts().card(), LocalAdverts::Card::Video);
  EXPECT_TRUE(Drawn("Test video"));
  Tap(LocalAdverts::kCloseRect.center());
  Frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"started", "rewarded coins", "closed"}));
  EXPECT_FALSE(video.IsLoaded());
}

TEST_F(AdvertsTest, AnAdvertMayOutliveTheService) {
  auto ad = adverts().CreateInterstitial("test-unit");
  auto banner = adverts().CreateBanner("test-banner", AdSize::Banner, AdPosition::Top);
  // Replaces the service that made both adverts. The calls below run on handles whose maker is
  // gone, and a full load time later the interstitial must still not be loaded.
  engine->SetAdverts(std::make_unique<LocalAdverts>());
  ad->LoadAd({});
  ad->Show();
  ad->Destroy();
  banner->LoadAd({});
  banner->Destroy();
  Frames(kLoadFrames);
  EXPECT_FALSE(ad->IsLoaded());
}

}  // namespace
