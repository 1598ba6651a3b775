// The hunt's reward at the edges of the int range: sums are made wide and stored saturated, so a
// player near the top of the cash range or a huge time limit never sees a wrapped negative sum.

#include <gtest/gtest.h>

#include <climits>

#include "hunt/DragonCounter.h"
#include "hunt/GUI_Controller.h"
#include "support/GameFixture.h"

using namespace rl;

namespace {

class RewardTest : public GameFixture {};

TEST_F(RewardTest, SumsSaturateAtTheIntRangeInsteadOfWrapping) {
  struct Case {
    const char* name;
    int cash;
    int timeLimit;
    int kills;  // 0: the hunt runs out of time
    const char* timeBonus;
    const char* total;
    int storedCash;
  };
  const Case cases[] = {
      // Two kills and 109 s left add 1140 to a balance 647 short of the top.
      {"cash near the top", 2147483000, 110, 2, "1090", "2147483647", INT_MAX},
      {"the longest time limit", 600, INT_MAX, 1, "2147483647", "2147483647", INT_MAX},
      // A limit below zero runs out at once: no seconds left, so no bonus and no cash taken.
      {"the most negative time limit", 600, INT_MIN, 0, "0", "600", 600},
      {"an ordinary success", 600, 110, 2, "1090", "1740", 1740},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::SetInt("Earnings", c.cash);
    DragonCounter::totalanimals = 2;
    GUI_Controller::time_Limit = c.timeLimit;
    GUI_Controller::hint = "Hunt Two Wolf's by Sniper Gun.";
    Open("Level1");
    Press("play");
    Seconds(1);
    if (c.kills > 0) {
      DragonCounter::totalanimals = c.kills;
      DragonCounter::killedanimals = c.kills;
      Seconds(2.5f);
    }
    ASSERT_TRUE(Active("finishPanel"));
    EXPECT_EQ(Text("timeBonus"), c.timeBonus);
    EXPECT_EQ(Text("totaltxt"), c.total);
    EXPECT_EQ(Prefs::GetInt("Earnings"), c.storedCash);
    EXPECT_GE(GUI_Controller::Instance->total, 0) << "a reward is never negative";
    Time::SetTimeScale(1);
  }
}

}  // namespace
