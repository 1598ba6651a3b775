// The hunt's conductor, kill counter, cash mirror and player health in a real hunting scene.

#include <gtest/gtest.h>

#include "hunt/Coins.h"
#include "hunt/DragonCounter.h"
#include "hunt/GUI_Controller.h"
#include "hunt/LoadingImage.h"
#include "hunt/PlayerHealth.h"
#include "support/GameFixture.h"

using namespace rl;

namespace {

// Plays hunts in real scenes and checks what the player sees and what gets stored. A test usually
// hands over a mission through Begin, starts it through Play, then writes the static counters or
// the health directly in place of shots and bites, and lets frames or seconds pass until the hunt
// is decided. Results are read from the finish panel's texts, from the controller and from the
// stored "Earnings". Because the mission, the counters and the health are statics shared by
// scenes, they have to be set in that order: mission before the scene opens, kills after it.
class HuntTest : public GameFixture {
 protected:
  // Hands over a mission and opens its scene with the player's cash at `cash`.
  void Begin(const std::string& scene, int animals, int timeLimit, int cash = 600) {
    Prefs::SetInt("Earnings", cash);
    DragonCounter::totalanimals = animals;
    GUI_Controller::time_Limit = timeLimit;
    GUI_Controller::hint = "Hunt Two Wolf's by Sniper Gun.";
    Open(scene);
  }
  // Presses play and waits until the hunt runs and its countdown has begun.
  void Play() {
    Press("play");
    Seconds(0.5f);
    // A fatal assertion in a helper leaves only the helper, so the calling test would run on with
    // a hunt that never started.
    ASSERT_FALSE(gc().gameover);
    Frames(1);
  }
  // Reads Instance at each call, so a test that opens a second scene does not go on using a
  // controller it fetched in the first.
  GUI_Controller& gc() { return *GUI_Controller::Instance; }
  // The rows in the order head shots, body shots, time bonus, reward and new cash, compared as one
  // vector so that a mismatch prints the whole panel.
  std::vector<std::string> FinishTexts() {
    return {Text("headshot"), Text("bodyshot"), Text("timeBonus"), Text("reward"), Text("totaltxt")};
  }
};

TEST_F(HuntTest, HintThenPlayThenCountdownByWholeSeconds) {
  Begin("Level1", 3, 60);
  EXPECT_TRUE(Active("hintPanel"));
  // The scene appends its two fixed sentences directly to the mission's hint, with no space
  // between them.
  EXPECT_EQ(Text("hinttext"), "Hunt Two Wolf's by Sniper Gun.Complete in time to get more reward.Beware of attacking animals.");
  Seconds(3);
  EXPECT_EQ(Text("timetext"), "0") << "the time shows 0 until play";
  // gameover is also true before the hunt begins, so on its own it does not mean that a hunt was
  // lost.
  EXPECT_TRUE(gc().gameover);

  Press("play");
  EXPECT_FALSE(Active("hintPanel"));
  EXPECT_TRUE(Active("ingamePanel"));
  EXPECT_TRUE(gc().gameover) << "the hunt starts half a second after play";
  Seconds(0.5f);
  EXPECT_FALSE(gc().gameover);
  EXPECT_FALSE(gc().start);
  Frames(2);  // the text shows the count of the frame before
  EXPECT_EQ(Text("timetext"), "60");
  Seconds(1);
  EXPECT_EQ(Text("timetext"), "59");
  EXPECT_EQ(Text("healthtext"), "100 / 100");
  EXPECT_EQ(Text("killstext"), "0/3");
}

TEST_F(HuntTest, PausingForAnyRealTimeConsumesNoMissionTime) {
  Begin("Level4", 2, 30);
  Play();
  Seconds(2);
  const int before = gc().timeCount;
  Press("pauseShow");
  EXPECT_TRUE(Active("pausePanel"));
  EXPECT_EQ(Time::timeScale(), 0);
  // Long enough to show a leak: about 28 seconds are left here, so a countdown that ran on would
  // drop to about 8.
  Seconds(20);
  EXPECT_EQ(gc().timeCount, before);
  CloseAdvert();  // the break's interstitial
  Press("resume");
  EXPECT_FALSE(Active("pausePanel")) << "the resume button also hides the pause panel";
  EXPECT_FALSE(gc().paused);
  EXPECT_EQ(Time::timeScale(), 1);
  // One running frame after the resume shows that the paused time is not taken off in one go.
  Frames(1);
  EXPECT_EQ(gc().timeCount, before);
}

TEST_F(HuntTest, TheWarningBeepsOnlyInTheLastSecondsWhileRunning) {
  Prefs::SetInt("FX", 1);
  Begin("Level2", 1, 8);
  Play();
  EXPECT_FALSE(Active("timeraudio"));
  while (gc().timeCount > 5) Frames(1);
  // Gives the hunt a full frame with the count at 5, so the silence below is not just a frame that
  // came too early.
  Frames(1);
  ASSERT_EQ(gc().timeCount, 5);
  EXPECT_FALSE(Active("timeraudio")) << "five seconds left is not yet the last seconds";
  while (gc().timeCount > 4) Frames(1);
  EXPECT_TRUE(Active("timeraudio"));
  Press("pauseShow");
  EXPECT_FALSE(Active("timeraudio")) << "silent while paused";
  CloseAdvert();
  Press("resume");
  EXPECT_TRUE(Active("timeraudio"));
  // The cast to a reference throws std::bad_cast if the engine runs with another audio backend,
  // which fails the test at once.
  auto& recorded = dynamic_cast<RecordingAudio&>(engine->audio());
  const bool beeped = std::any_of(recorded.played().begin(), recorded.played().end(),
                                  [](const auto& p) { return p.clip == "timer_beep" && p.loop; });
  EXPECT_TRUE(beeped);
}

// One lost hunt and its pay: expectedTotal is 50 for each kill plus 10 for each second left, and
// expectedCash is cash plus expectedTotal. Kills must stay below animals, or the hunt would be won
// instead.
struct FailureCase {
  const char* name;
  int animals, kills, timeLimit;
  bool byHealth;     // health runs out instead of the time
  int secondsLeft;   // when health runs out
  int cash;
  int expectedTotal, expectedCash;
  // GoogleTest finds this friend by argument-dependent lookup and prints the case's name instead
  // of its raw bytes.
  friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

// Adds the parameter to the existing fixture through WithParamInterface, because TestWithParam
// would bring in a second testing::Test base beside HuntTest's.
class FailureTest : public HuntTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, PaysFiftyPerKillAndTenPerSecondLeft) {
  const FailureCase& c = GetParam();
  Begin("Level1", c.animals, c.timeLimit, c.cash);
  Play();
  DragonCounter::killedanimals = c.kills;
  if (c.byHealth) {
    while (gc().timeCount > c.secondsLeft) Frames(1);
    PlayerHealth::playerhealth = -0.5f;  // the last bite can leave it slightly below zero
    Frames(2);
    // The text shows the health as it is, without raising it to zero.
    EXPECT_EQ(Text("healthtext"), "-0.5 / 100");
  } else {
    // One second more than the limit, so that the countdown has surely reached zero whatever
    // fraction of a second Play used up.
    Seconds(static_cast<float>(c.timeLimit) + 1);
  }
  EXPECT_TRUE(gc().gameover);
  EXPECT_TRUE(Active("finishPanel"));
  EXPECT_TRUE(Active("upgradebtn"));
  EXPECT_EQ(gc().total, c.expectedTotal);
  EXPECT_EQ(Prefs::GetInt("Earnings"), c.expectedCash);
  // The time bonus row shows the seconds' pay, the reward row the whole sum paid.
  const int timeBonus = c.expectedTotal - 50 * c.kills;
  // After a failure the body shot row holds the number of kills, not their pay. With 2 kills, no
  // time left and 600 cash the rows read 0, 2, 0, 100, 700.
  EXPECT_EQ(FinishTexts(), (std::vector<std::string>{"0", std::to_string(c.kills), std::to_string(timeBonus),
                                                     std::to_string(c.expectedTotal), std::to_string(c.cash + c.expectedTotal)}));
  EXPECT_EQ(engine->world().Find("levelImg")->GetComponent<UIImage>()->texture.name, "failedImg");
  EXPECT_EQ(Time::timeScale(), 1) << "the scene keeps running behind the finish panel";
  const int paid = Prefs::GetInt("Earnings");
  Seconds(3);
  EXPECT_EQ(Prefs::GetInt("Earnings"), paid) << "the expired timer triggers nothing more";
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. In the health case 20 seconds left pay 20 * 10 = 200, which lifts 600 to 800.
INSTANTIATE_TEST_SUITE_P(
    Outcome, FailureTest,
    ::testing::Values(FailureCase{"TimeUpWithTwoOfFourKills", 4, 2, 5, false, 0, 600, 100, 700},
                      FailureCase{"TimeUpWithNoKillsCreditsNothing", 2, 0, 5, false, 0, 900, 0, 900},
                      FailureCase{"HealthGoneWithTwentySecondsLeft", 3, 0, 30, true, 20, 600, 200, 800}),
    [](const auto& info) { return std::string(info.param.name); });

// The head shot pays 50, the kill 25 and the 37 seconds left 37 * 10 = 370. Together that is 445,
// and 600 + 445 = 1045.
TEST_F(HuntTest, WorkedExampleOfASuccessReward) {
  Begin("Level6", 1, 60, 600);
  Play();
  while (gc().timeCount > 37) Frames(1);
  // Both counters are set before the next frame, because that frame already decides the hunt.
  DragonCounter::headshoots = 1;
  DragonCounter::killedanimals = 1;
  Frames(1);
  EXPECT_TRUE(GUI_Controller::timerstop) << "the countdown freezes at the last kill";
  // Together with the 0.2 seconds below this brackets the two-second wait between the last kill
  // and the finish panel.
  Seconds(1.9f);
  EXPECT_FALSE(Active("finishPanel"));
  Seconds(0.2f);
  EXPECT_TRUE(Active("finishPanel"));
  EXPECT_TRUE(gc().missionsuccess);
  // A success stops the game time, whereas a failure leaves it running at 1; other tests use this
  // to tell the two outcomes apart.
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(FinishTexts(), (std::vector<std::string>{"50", "25", "370", "445", "1045"}));
  Frames(1);
  EXPECT_EQ(Prefs::GetInt("Earnings"), 1045);
  // level is the build position plus one, the level that the win opens.
  EXPECT_EQ(gc().level, 7) << "Level6 is at build position 6";
  EXPECT_EQ(engine->world().Find("levelImg")->GetComponent<UIImage>()->texture.name, "successImg");
}

// A hunt is won when head plus body shots reach the total, or when the other kills reach it alone.
// With a total of 2, one head shot and one other kill give 1 and 1, so neither test passes.
TEST_F(HuntTest, KillCounterTestsStagsAndOtherAnimalsSeparately) {
  struct Case {
    int total, head, body, killed;
    bool won;
  } cases[] = {
      {2, 1, 1, 0, true},   // a head shot and a body shot on two stags
      {3, 0, 0, 3, true},   // the third wolf
      {2, 1, 0, 1, false},  // one stag and one wolf are not added up
      {1, 0, 0, 2, true},   // two deaths in one frame of a one-animal mission still win
      {0, 0, 0, 0, true},   // no hand-over: won at once
  };
  for (const Case& c : cases) {
    Begin("Level1", c.total, 60);
    DragonCounter::headshoots = c.head;
    DragonCounter::bodyshoots = c.body;
    DragonCounter::killedanimals = c.killed;
    // Play is not pressed, so the counters are judged even while the hint is showing. A lost case
    // follows a won one, which also shows that timerstop does not carry over into a newly opened
    // scene.
    Frames(1);
    EXPECT_EQ(GUI_Controller::timerstop, c.won) << c.total << " " << c.head << " " << c.body << " " << c.killed;
  }
}

TEST_F(HuntTest, SuccessRaisesTheCountersOfTheScenesFlagsOnly) {
  Prefs::SetInt("Eaglelevel3", 1);
  // Starts at 1 so that a wrongly raised Wolf counter would show, although the scene won below
  // belongs to the Eagle flag.
  Prefs::SetInt("WolfLevelCompleted", 1);
  Begin("Level4", 1, 60);
  Play();
  DragonCounter::killedanimals = 1;
  Seconds(2.1f);
  ASSERT_TRUE(gc().missionsuccess);
  Frames(1);
  EXPECT_EQ(Prefs::GetInt("EagleLevelCompleted"), 4);
  EXPECT_EQ(Prefs::GetInt("WolfLevelCompleted"), 1);
  EXPECT_EQ(Prefs::GetInt("BoarLevelCompleted"), 0);
}

TEST_F(HuntTest, AFailureDuringTheSuccessWaitStandsAndCashIsCreditedOnce) {
  Begin("Level1", 1, 60, 600);
  Play();
  DragonCounter::killedanimals = 1;
  Frames(1);
  ASSERT_TRUE(GUI_Controller::timerstop);
  PlayerHealth::playerhealth = 0;  // bitten during the two-second wait
  Frames(1);
  ASSERT_TRUE(Active("finishPanel"));
  const int afterFailure = Prefs::GetInt("Earnings");
  // Outlasts the two-second wait, so a success still pending would have shown its picture, paid
  // its reward and stopped the time by now.
  Seconds(3);
  EXPECT_FALSE(gc().missionsuccess);
  EXPECT_EQ(engine->world().Find("levelImg")->GetComponent<UIImage>()->texture.name, "failedImg");
  EXPECT_EQ(Prefs::GetInt("Earnings"), afterFailure);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(HuntTest, ResumingADecidedHuntCannotPayTheFailureAgain) {
  Begin("Level1", 2, 3, 600);
  Play();
  Seconds(4);
  ASSERT_TRUE(Active("finishPanel"));
  const int paid = Prefs::GetInt("Earnings");
  Press("pauseShow");  // still on screen, beneath the finish panel, which takes the tap
  EXPECT_FALSE(gc().paused);
  // Were the pause and the resume reached anyway, the decided hunt would not pay again.
  gc().pauseShow();
  gc().resume();
  Seconds(3);
  // gameover is false while a hunt runs, so a resume that had restarted this one would show here.
  EXPECT_TRUE(gc().gameover);
  EXPECT_EQ(Prefs::GetInt("Earnings"), paid);
}

TEST_F(HuntTest, CheckLevelRecordsCampaignProgressAndNeverLowersIt) {
  Begin("Level2", 1, 60);
  gc().CheckLevel();
  EXPECT_EQ(Prefs::GetInt("LastLevel"), 0) << "before any success level is 0";
  // Higher than the 3 that winning Level2 gives, so a plain overwrite would lower it.
  Prefs::SetInt("LastLevel", 9);
  Play();
  DragonCounter::killedanimals = 1;
  Seconds(2.1f);
  ASSERT_EQ(gc().level, 3);
  Press("home");  // the finish panel's buttons check the level before leaving
  EXPECT_EQ(Prefs::GetInt("LastLevel"), 9) << "a win in an early scene keeps later progress";
  CloseAdvert();
  // Now the stored value is below the won level, and the same check has to raise it from 2 to 3.
  Prefs::SetInt("LastLevel", 2);
  Begin("Level2", 1, 60);
  Play();
  DragonCounter::killedanimals = 1;
  Seconds(2.1f);
  Press("nextLevel");
  EXPECT_EQ(Prefs::GetInt("LastLevel"), 3);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "LevelSelection");
}

// A missing value and a stored 0 are treated alike: both become 600, in the mirror and, as the
// second part checks, in the store. Any positive balance such as 1234 is kept.
TEST_F(HuntTest, CashMirrorGivesSixHundredToAPlayerWithNone) {
  Open("Level3");  // a fresh install: "Earnings" never written
  Frames(1);
  EXPECT_EQ(Coins::earning, 600);
  Prefs::SetInt("Earnings", 0);  // spent down to exactly 0
  Open("Level3");
  Frames(1);
  EXPECT_EQ(Prefs::GetInt("Earnings"), 600);
  EXPECT_EQ(Coins::earning, 600);
  Prefs::SetInt("Earnings", 1234);
  Open("Level3");
  EXPECT_EQ(Coins::earning, 1234);
}

TEST_F(HuntTest, EachHuntingSceneStartsAtFullHealth) {
  Begin("Level1", 1, 60);
  // Health is a static and outlives the scene, so without a reset the next hunt would begin at 12.
  PlayerHealth::playerhealth = 12;
  Open("Level5");
  EXPECT_EQ(PlayerHealth::playerhealth, 100);
}

TEST_F(HuntTest, TheLoadingPictureShowsOnlyOnceAMenuButtonAsksForIt) {
  // Opening a scene has to clear this static flag, or the picture would cover the new menu from
  // its first frame.
  LoadingImage::loadingstart = true;  // left over from the scene before
  Open("Newmenu");
  EXPECT_FALSE(LoadingImage::loadingstart);
  EXPECT_FALSE(Active("loadingPicture"));
  LoadingImage::loadingstart = true;
  Frames(1);
  EXPECT_TRUE(Active("loadingPicture"));
  Frames(5);
  EXPECT_TRUE(Active("loadingPicture")) << "only the scene switch takes it away";
}

}  // namespace
