// A won campaign level opens the next ones on the map: the hunting scenes' build positions stop
// at 9, so without the campaign level of the hand-over levels beyond the eighth never appeared.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "hunt/DragonCounter.h"
#include "hunt/GUI_Controller.h"
#include "menus/MissionCatalogue.h"
#include "support/GameFixture.h"

using namespace rl;

namespace {

class CampaignProgressTest : public GameFixture {
 protected:
  void TearDown() override {
    handover::campaignLevel = 0;
    GameFixture::TearDown();
  }
  // Starts campaign level k as the map's play button does and plays its hunt to the end.
  void PlayCampaignLevel(int k, bool win) {
    const auto scene = missions::HandOverCampaignLevel(k, 100);
    ASSERT_TRUE(scene.has_value());
    Open(*scene);
    Press("play");
    Seconds(0.5f);
    if (win) {
      DragonCounter::killedanimals = DragonCounter::totalanimals;
      Seconds(2.1f);
    } else {
      Seconds(101);
    }
    ASSERT_TRUE(GUI_Controller::Instance->decided());
  }
};

TEST_F(CampaignProgressTest, WinningLevelKOpensTheMapUpToLevelKPlusOne) {
  struct Case {
    int level;
    int lastLevelBefore;
    int lastLevelAfter;
  };
  const Case cases[] = {
      {9, 0, 11},    // beyond what any build position gives
      {8, 9, 10},    // "Level8" alone would record 8
      {20, 21, 22},  // a snow level
      {25, 26, 27},
      {2, 20, 20},   // replaying an early level keeps the later ones open
      {12, 14, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Prefs::SetInt("LastLevel", c.lastLevelBefore);
    PlayCampaignLevel(c.level, true);
    EXPECT_EQ(Prefs::GetInt("LastLevel"), c.lastLevelAfter);
    EXPECT_TRUE(missions::IsCampaignLevelShown(std::min(c.level + 1, missions::kCampaignLevelCount), Prefs::GetInt("LastLevel")));
    Press("home");  // leaving records the scene's build position, which never lowers it
    EXPECT_EQ(Prefs::GetInt("LastLevel"), c.lastLevelAfter);
  }
}

TEST_F(CampaignProgressTest, LostCampaignLevelOpensNothing) {
  Prefs::SetInt("LastLevel", 10);
  PlayCampaignLevel(9, false);
  EXPECT_TRUE(GUI_Controller::Instance->gameover);
  EXPECT_FALSE(GUI_Controller::Instance->missionsuccess);
  EXPECT_EQ(Prefs::GetInt("LastLevel"), 10);
}

TEST_F(CampaignProgressTest, AnimalMissionAfterACampaignLevelOpensNoCampaignLevel) {
  Prefs::SetInt("LastLevel", 3);
  PlayCampaignLevel(4, true);
  ASSERT_EQ(Prefs::GetInt("LastLevel"), 6);
  // Then an animal mission: its hand-over names no campaign level.
  const auto& stags = missions::AuthoredLevelinfo(missions::AnimalKind::Stag);
  ASSERT_FALSE(stags.empty());
  const auto scene = missions::HandOverAnimalMission(missions::AnimalKind::Stag, 1, stags[0]);
  ASSERT_EQ(scene, "Level6");
  Prefs::SetInt("LastLevel", 3);
  Open(*scene);
  Press("play");
  Seconds(0.5f);
  DragonCounter::killedanimals = DragonCounter::totalanimals;
  Seconds(2.1f);
  ASSERT_TRUE(GUI_Controller::Instance->decided());
  EXPECT_EQ(Prefs::GetInt("LastLevel"), 3);
}

}  // namespace
