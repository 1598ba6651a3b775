// The game's adverts in the real scenes: one Admob for the run, the interstitial's cycle at the
// hunt's breaks, a failed load, and the card that holds the hunt where the player left it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/Adverts.h"
#include "hunt/GUI_Controller.h"
#include "hunt/DragonCounter.h"
#include "platform/services/LocalAdverts.h"
#include "player/FPSController.h"
#include "shop/Admob.h"
#include "support/GameFixture.h"

using namespace rl;

namespace {

// Runs the advert code inside the real scenes against the local advert service. A test hands over
// a mission with Begin, dismisses the hint with Play, waits with UntilLoaded, then acts through
// the game's buttons or the Admob itself and checks the service's state, the card and the log. An
// interstitial passes through request, load, show and close, and the close requests the next one,
// so a test that needs a second show must close the first card and wait again.
class AdmobTest : public GameFixture {
 protected:
  // Hands over a mission and opens its scene; its Admob starts in the first frame.
  void Begin(const std::string& scene) {
    // The mission travels in static fields, so they are filled before the scene that uses them
    // opens.
    DragonCounter::totalanimals = 2;
    GUI_Controller::time_Limit = 120;
    GUI_Controller::hint = "Hunt Two Wolf's by Sniper Gun.";
    Open(scene);
  }
  void Play() {
    Press("play");
    Seconds(0.5f);
    Frames(1);
  }
  // Runs frames until the newest interstitial has loaded (about two seconds after its request).
  void UntilLoaded() {
    // The limit of 600 frames turns a load that never arrives into a failure instead of a hang.
    // The assertion below ends only this helper, so the calling test still runs on after it fails.
    for (int frame = 0; frame < 600 && adverts().interstitialState() != "loaded"; ++frame) Frames(1);
    ASSERT_EQ(adverts().interstitialState(), "loaded");
  }
  // Casting to a reference throws std::bad_cast if the engine runs another advert service, so a
  // wrong set-up fails at once.
  LocalAdverts& adverts() { return dynamic_cast<LocalAdverts&>(engine->adverts()); }
  // Looked up on each call, because a scene load brings a new controller and a kept reference
  // would point at the old one.
  GUI_Controller& gc() { return *GUI_Controller::Instance; }
  bool CardUp() { return adverts().card() != LocalAdverts::Card::None; }

  // The log lines written since `from`, in order.
  std::vector<std::string> LogSince(std::size_t from) {
    std::vector<std::string> lines;
    // LineAt can return null for an index, so such lines are skipped. `from` is a position in the
    // whole log, usually log::Count() taken just before the step under test.
    for (std::size_t i = from; i < log::Count(); ++i)
      if (const std::string* line = log::LineAt(i)) lines.push_back(*line);
    return lines;
  }
  // The advert lines among them (the hunt logs its cash too).
  std::vector<std::string> AdvertLog(std::size_t from) {
    std::vector<std::string> lines = LogSince(from);
    // Leaving off the first letter matches both "Interstitial" and "interstitial" anywhere in a
    // line. "Show Interstitial" stays for that reason, and "HandleAdOpened event received" stays
    // because it begins with "Handle"; a line with neither is dropped.
    std::erase_if(lines, [](const std::string& l) { return l.find("nterstitial") == std::string::npos && l.find("Handle") != 0; });
    return lines;
  }
  int Count(const std::string& line) {
    // Counts whole-line matches from the start of the log, so an expected total of 1 also rules
    // out a repeat earlier in the test.
    const auto lines = LogSince(0);
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
};

TEST_F(AdmobTest, TheFirstAdmobStaysForTheRunWithTheAccountsIdentifiers) {
  Begin("Level1");
  // The bare pointer serves as an identity: after each scene load below, Instance must still be
  // this same object.
  Admob* first = Admob::Instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->appId, content::AuthoredAdvertUnits().appId);
  EXPECT_EQ(first->interstitialId, "test-interstitial-0000000002") << "assets/adverts.json";
  EXPECT_EQ(adverts().initializations(), 1);
  EXPECT_EQ(adverts().appId(), first->appId);
  UntilLoaded();
  EXPECT_EQ(adverts().bannersShown(), 1);

  // The same scene entered again, the range and a menu: each recipe's Admob goes as it wakes.
  for (const char* scene : {"Level1", "Game", "Newmenu", "Level1"}) {
    SCOPED_TRACE(scene);
    Open(scene);
    EXPECT_EQ(Admob::Instance.get(), first);
    EXPECT_EQ(engine->world().FindObjectsOfType<Admob>(true).size(), 1u);
    EXPECT_EQ(adverts().initializations(), 1);
    EXPECT_EQ(adverts().bannersShown(), 1) << "one banner for the run";
  }
  // The interstitial loaded above was not shown, so it stays ready and no scene change has a
  // reason to request another.
  EXPECT_EQ(Count("Interstitial Requested"), 1);
}

TEST_F(AdmobTest, AskingBeforeTheFirstLoadShowsNothingAndDoesNotDelayTheCaller) {
  Begin("Level1");
  Play();
  // Play takes about half a second and a load about two, so the first request is still under way
  // here. The test depends on that gap.
  ASSERT_EQ(adverts().interstitialState(), "loading");
  // Taken after the start, so the first request's own line is left out and an empty list further
  // down means that neither pause nor restart asked for anything.
  const std::size_t from = log::Count();
  Press("pauseShow");
  EXPECT_TRUE(Active("pausePanel")) << "the pause panel is up at once";
  EXPECT_FALSE(CardUp());
  Press("restart");
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Level1");
  Frames(1);
  EXPECT_TRUE(Active("hintPanel")) << "the scene reloaded in the frame it was asked for";
  EXPECT_FALSE(CardUp());
  EXPECT_EQ(AdvertLog(from), std::vector<std::string>{}) << "no show, no new request";
  UntilLoaded();
  EXPECT_EQ(Count("HandleInterstitialLoaded event received"), 1) << "the first load carried on";
}

TEST_F(AdmobTest, AShownInterstitialIsFollowedByAFreshOneOnceClosed) {
  const std::size_t from = log::Count();
  Begin("Level1");
  Play();
  UntilLoaded();
  Press("pauseShow");
  EXPECT_TRUE(CardUp());
  Press("pauseShow");  // behind the card: no second show
  ASSERT_TRUE(CloseAdvert());
  Frames(1);
  // The single "Show Interstitial" proves that the second press of pauseShow did not get through.
  // The last line is written on closing, which is what starts the next load.
  EXPECT_EQ(AdvertLog(from), (std::vector<std::string>{"Interstitial Requested", "HandleInterstitialLoaded event received",
                                                      "Show Interstitial", "HandleInterstitialClosed event received",
                                                      "Interstitial Requested"}));
  EXPECT_EQ(adverts().interstitialState(), "loading");
  Press("resume");
  Press("pauseShow");
  EXPECT_FALSE(CardUp()) << "the next one is still loading";
  Press("resume");
  UntilLoaded();
  Press("pauseShow");
  EXPECT_TRUE(CardUp()) << "the fresh one shows at the next break";
}

TEST_F(AdmobTest, AFailedLoadIsLoggedAndNothingShowsUntilTheGameStartsAgain) {
  // Set before Begin, because the request goes out in the scene's first frame and would otherwise
  // be filled.
  adverts().settings().fill = false;
  Begin("Level1");
  Play();
  Seconds(2);
  EXPECT_EQ(Count("HandleInterstitialFailedToLoad event received with message: No fill"), 1);
  adverts().settings().fill = true;  // adverts to give again: the game does not ask
  // Long enough for a retry to have loaded, yet well inside the 120 s mission, so the hunt is
  // still running when pause is pressed.
  Seconds(30);
  Press("pauseShow");
  EXPECT_FALSE(CardUp());
  EXPECT_EQ(Count("Show Interstitial"), 0);
  EXPECT_EQ(Count("Interstitial Requested"), 1);
  Press("home");
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Newmenu") << "the game goes on";

  // The game starts again: a fresh run's first Admob loads one.
  engine.reset();
  // The old engine was reset on its own line first; assigning alone would build the new engine
  // while the old one was still alive.
  engine = std::make_unique<Engine>(content::MakeBuildList(), content::MakePrefabs());
  engine->Start();
  Begin("Level1");
  UntilLoaded();
}

TEST_F(AdmobTest, TheCardTakesTheTapsAndAHuntOpenedBehindItWaits) {
  Begin("Level1");
  Play();
  UntilLoaded();
  Press("pauseShow");
  ASSERT_TRUE(CloseAdvert());
  // The hunt is still paused here, with its time scale at 0, so the load must not depend on scaled
  // game time. Without this wait restart would find nothing to show and the card would not appear.
  UntilLoaded();
  // The pause panel's restart asks for the advert and reloads the scene in the same frame.
  Press("restart");
  ASSERT_EQ(SceneManager::GetActiveScene().name, "Level1");
  ASSERT_TRUE(CardUp()) << "the card survives the scene load";
  Frames(1);
  Press("play");
  Seconds(5);
  EXPECT_TRUE(Active("hintPanel")) << "play behind the card does nothing";
  EXPECT_TRUE(gc().start);
  ASSERT_TRUE(CloseAdvert());
  EXPECT_TRUE(Active("hintPanel")) << "the hunt waited for the player";
  // The same press that did nothing behind the card now starts the hunt, so the card held the tap
  // back and the button itself was working.
  Play();
  EXPECT_FALSE(Active("hintPanel"));
  EXPECT_FALSE(gc().gameover);
}

TEST_F(AdmobTest, ClosingTheCardReturnsToTheHuntAsItWas) {
  Begin("Level1");
  Play();
  UntilLoaded();
  // A running hunt under a card (no break of the game asks for one there, but any caller may).
  const int timeCount = gc().timeCount;
  // Compared for exact equality further down: game time may not advance by even one frame once the
  // card is up, including the frame in which it appears.
  const float time = Time::time();
  const float yaw = FPSController::Instance->rotationX;
  Admob::Instance->ShowInterstitial();
  Frames(1);
  engine->input().FingerDown(3, {700, 400});
  // Thirty steps of 10 pixels drag the finger from x 700 to x 1000, where FingerUp then lifts it.
  for (int i = 1; i <= 30; ++i) {
    engine->input().FingerMove(3, {700.0f + 10 * static_cast<float>(i), 400});
    Frames(1);
  }
  engine->input().FingerUp(3, {1000, 400});
  Seconds(10);
  EXPECT_EQ(gc().timeCount, timeCount);
  EXPECT_EQ(Time::time(), time);
  EXPECT_EQ(FPSController::Instance->rotationX, yaw) << "a drag on the card does not turn the view";
  ASSERT_TRUE(CloseAdvert());
  EXPECT_FALSE(gc().paused);
  EXPECT_FALSE(gc().gameover);
  // 1.1 s leaves room for one tick of the countdown and not for two, so the count must drop by
  // exactly 1. Had the ten seconds under the card counted, it would be about 11 lower.
  Seconds(1.1f);
  EXPECT_EQ(gc().timeCount, timeCount - 1) << "the countdown carries on from where it stood";

  // A paused hunt stays paused behind the card and after it.
  UntilLoaded();
  Press("pauseShow");
  ASSERT_TRUE(CardUp());
  Seconds(5);
  ASSERT_TRUE(CloseAdvert());
  EXPECT_TRUE(gc().paused);
  EXPECT_TRUE(Active("pausePanel"));
  // Closing the card must put back the state from before it, here a time scale of 0. Setting it to
  // 1 on closing would set the paused hunt moving behind its panel.
  EXPECT_EQ(Time::timeScale(), 0);
  Press("resume");
  EXPECT_FALSE(gc().paused);
}

TEST_F(AdmobTest, TheHandlersWriteTheirLines) {
  Begin("Level1");
  Admob& admob = *Admob::Instance;
  // The handlers are called directly, with no advert service event behind them. Each expected text
  // is written out in full because it does not always follow the method's name:
  // HandleAdFailedToLoad writes "HandleFailedToReceiveAd".
  const struct {
    std::function<void()> call;
    const char* line;
  } cases[] = {
      {[&] { admob.HandleAdLoaded(); }, "HandleAdLoaded event received"},
      {[&] { admob.HandleAdFailedToLoad("No fill"); }, "HandleFailedToReceiveAd event received with message: No fill"},
      {[&] { admob.HandleAdOpened(); }, "HandleAdOpened event received"},
      {[&] { admob.HandleAdClosed(); }, "HandleAdClosed event received"},
      {[&] { admob.HandleAdLeftApplication(); }, "HandleAdLeftApplication event received"},
      {[&] { admob.HandleInterstitialLoaded(); }, "HandleInterstitialLoaded event received"},
      {[&] { admob.HandleInterstitialFailedToLoad("Network Error"); },
       "HandleInterstitialFailedToLoad event received with message: Network Error"},
      {[&] { admob.HandleInterstitialOpened(); }, "HandleInterstitialOpened event received"},
      {[&] { admob.HandleInterstitialLeftApplication(); }, "HandleInterstitialLeftApplication event received"},
      {[&] { admob.HandleRewardBasedVideoLoaded(); }, "HandleRewardBasedVideoLoaded event received"},
      {[&] { admob.HandleRewardBasedVideoFailedToLoad("No fill"); },
       "HandleRewardBasedVideoFailedToLoad event received with message: No fill"},
      {[&] { admob.HandleRewardBasedVideoOpened(); }, "HandleRewardBasedVideoOpened event received"},
      {[&] { admob.HandleRewardBasedVideoStarted(); }, "HandleRewardBasedVideoStarted event received"},
      {[&] { admob.HandleRewardBasedVideoClosed(); }, "HandleRewardBasedVideoClosed event received"},
      {[&] { admob.HandleRewardBasedVideoRewarded({"coins", 2.5}); },
       "HandleRewardBasedVideoRewarded event received for 2.5 coins"},
      {[&] { admob.HandleRewardBasedVideoLeftApplication(); }, "HandleRewardBasedVideoLeftApplication event received"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::size_t from = log::Count();
    c.call();
    // LogSince is used without the advert filter, so one extra line of any kind fails the case.
    EXPECT_EQ(LogSince(from), std::vector<std::string>{c.line});
  }
  // The closed handler also asks for the next interstitial.
  const std::size_t from = log::Count();
  // Kept out of the table because it writes two lines where each of the others writes one.
  admob.HandleInterstitialClosed();
  EXPECT_EQ(LogSince(from), (std::vector<std::string>{"HandleInterstitialClosed event received", "Interstitial Requested"}));
}

TEST_F(AdmobTest, TheRewardedVideoIsNeverLoadedByTheGame) {
  Begin("Level1");
  Play();
  // A load takes about two seconds, so a video requested at the start would be ready by now.
  Seconds(5);
  Admob& admob = *Admob::Instance;
  ASSERT_NE(admob.rewardBasedVideo, nullptr);
  EXPECT_FALSE(admob.rewardBasedVideo->IsLoaded());
  const std::size_t from = log::Count();
  admob.ShowRewardBasedVideo();
  // One line and nothing more: showing too early does not request a video either, so the caller
  // has to request it first.
  EXPECT_EQ(LogSince(from), std::vector<std::string>{"Reward based video ad is not ready yet"});

  // Asked for by hand, it plays through its subscribed events; the reward only writes a line.
  const int cash = Prefs::GetInt("Earnings");
  admob.RequestRewardBasedVideo();
  Seconds(2);
  admob.ShowRewardBasedVideo();
  Frames(1);
  ASSERT_EQ(adverts().card(), LocalAdverts::Card::Video);
  ASSERT_TRUE(CloseAdvert());
  Frames(1);
  // Starts one past `from` to leave out the "not ready yet" line. The reward comes before the
  // close, and a whole amount is written without decimals, as "10", where 2.5 above kept its
  // fraction.
  EXPECT_EQ(AdvertLog(from + 1),
            (std::vector<std::string>{"HandleRewardBasedVideoLoaded event received", "HandleRewardBasedVideoOpened event received",
                                      "HandleRewardBasedVideoStarted event received",
                                      "HandleRewardBasedVideoRewarded event received for 10 coins",
                                      "HandleRewardBasedVideoClosed event received"}));
  EXPECT_EQ(Prefs::GetInt("Earnings"), cash);
}

TEST_F(AdmobTest, TheToastExampleShowsItsToast) {
  auto* toast = engine->world().CreateObject("toast")->AddComponent<ToastExample>();
  toast->Toast();
  ASSERT_EQ(engine->services().visibleToasts().size(), 1u);
  EXPECT_EQ(engine->services().visibleToasts()[0].text, "This is a Toast");
  EXPECT_EQ(engine->services().visibleToasts()[0].length, ToastLength::Short);
}

}  // namespace
