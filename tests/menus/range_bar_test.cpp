// The menu buttons that stand in the shooting range: hunt (PlayButton), shop (Mainmenu's weapons
// handler), rate and more games; the Mainmenu handlers themselves; the lake's water sound and
// the notice board that turns to the shooter.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/Sounds.h"
#include "hunt/LoadingImage.h"
#include "menus/Mainmenu.h"
#include "menus/NewBehaviourScript.h"
#include "menus/StorePages.h"
#include "platform/services/LocalAdverts.h"
#include "shop/Admob.h"
#include "support/EmptySceneTest.h"
#include "support/MenuFixture.h"

using namespace rl;

namespace {

// Drives the shooting range through button presses and direct calls on the Mainmenu component,
// then checks what they leave behind: the active scene, preferences, log lines and recorded
// clicks. Tests that count a shown interstitial first bring the advert component to its loaded
// state. Since the scene, the loading flag and the recorded sounds carry over between steps, the
// tests order their presses and reset state between rounds. The tests at the end leave the buttons
// and check a looping sound source and objects that turn towards a target.
class RangeBarTest : public MenuFixture {
 protected:
  // The range's advert component with an interstitial loaded: the player closes a card left
  // open by an earlier break, then the frames run until the next interstitial has loaded.
  void ReadyAnInterstitial() {
    CloseAdvert();
    auto& adverts = dynamic_cast<LocalAdverts&>(engine->adverts());
    // The loop ends as soon as the state reads loaded and gives up after 600 frames, so an advert
    // that never loads fails the assertion below instead of hanging the run.
    for (int frame = 0; frame < 600 && adverts.interstitialState() != "loaded"; ++frame) Frames(1);
    ASSERT_EQ(adverts.interstitialState(), "loaded");
  }
  Mainmenu& mainmenu() { return *engine->world().Find("Mainmenu")->GetComponent<Mainmenu>(); }
};

TEST_F(RangeBarTest, TheHuntButtonTurnsSoundOnAndLeadsToAnimalSelection) {
  // Both start values differ from the expected ones, so the FX of 1 and the time scale of 1
  // checked below must come from opening the scene.
  Prefs::SetInt("FX", 2);
  Time::SetTimeScale(0.5f);
  Open("Game");
  EXPECT_EQ(Prefs::GetInt("FX"), 1) << "the hunt button writes it on every start";
  EXPECT_EQ(Time::timeScale(), 1);
  for (const char* name : {"HUNT", "SHOP", "RATE", "MORE GAMES", "back"}) EXPECT_TRUE(Active(name)) << name;
  Press("HUNT");
  EXPECT_EQ(Scene(), "AnimalSelection");
}

TEST_F(RangeBarTest, ShopRateAndMoreGamesReachTheirHandlers) {
  Open("Game");
  Prefs::SetInt("soundfx", 1);
  Press("RATE");
  EXPECT_EQ(LogCount("Open URL: " + StorePages::gamePage), 1);
  EXPECT_EQ(Clicks("RATE"), 1);
  Press("MORE GAMES");
  EXPECT_EQ(mainmenu().DeveloperUrl, StorePages::developerPage);
  EXPECT_EQ(LogCount("Open URL: " + StorePages::developerPage), 1);
  EXPECT_EQ(Clicks("MORE GAMES"), 1);
  EXPECT_EQ(Scene(), "Game");

  // The shop comes last because its press leaves the Game scene, where the other two buttons
  // stand.
  ReadyAnInterstitial();
  Press("SHOP");
  EXPECT_EQ(Scene(), "GunSelection");
  EXPECT_EQ(Clicks("Mainmenu"), 1) << "the weapons handler clicks";
  EXPECT_EQ(Clicks("SHOP"), 0) << "and the shop button adds no second click";
  EXPECT_EQ(LogCount("Show Interstitial"), 1);
}

TEST_F(RangeBarTest, MainmenuHandlersLeadOnRaiseTheLoadingPictureAndAskForAnAdvert) {
  const struct {
    void (Mainmenu::*handler)();
    const char* scene;
  } ways[] = {{&Mainmenu::playbtn, "AnimalSelection"}, {&Mainmenu::weaponsbtn, "GunSelection"}};
  for (const auto& way : ways) {
    for (const int soundfx : {0, 1}) {
      SCOPED_TRACE(std::string(way.scene) + ", soundfx " + std::to_string(soundfx));
      Prefs::SetInt("soundfx", soundfx);
      Open("Game");
      ReadyAnInterstitial();
      // Taken as a baseline, so the check below asks for exactly one more line whatever earlier
      // rounds have logged.
      const int adverts = LogCount("Show Interstitial");
      // The flag is static and the previous round raised it, so it is lowered here to show that
      // this handler raises it.
      LoadingImage::loadingstart = false;
      (mainmenu().*way.handler)();
      EXPECT_TRUE(LoadingImage::loadingstart);
      EXPECT_EQ(Clicks("Mainmenu"), soundfx == 1 ? 1 : 0) << "0 is what a never-written key reads";
      EXPECT_EQ(LogCount("Show Interstitial"), adverts + 1);
      Frames(1);
      EXPECT_EQ(Scene(), way.scene);
      // The third round, weaponsbtn with soundfx 0, expects no click and must not find the one
      // from the second round.
      recorded().Clear();
    }
  }
}

TEST_F(RangeBarTest, MoreGamesOpensTheDeveloperAddressAndExitQuits) {
  Open("Game");
  // A value other than the shipped page shows that morebtn opens whatever the field holds when it
  // is called.
  mainmenu().DeveloperUrl = "https://ridgeline.example/elsewhere";
  mainmenu().morebtn();
  EXPECT_EQ(LogCount("Open URL: https://ridgeline.example/elsewhere"), 1);
  EXPECT_FALSE(engine->quitRequested());
  mainmenu().exitbtn();
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(RangeBarTest, TheLakeLapsOnlyWithSoundEffectsOn) {
  // Only 1 means on; 2 and 0 both keep the source disabled. The recording is cleared each round so
  // that the loop played for 1 is not found again for 2.
  for (const int fx : {1, 2, 0}) {
    SCOPED_TRACE("FX " + std::to_string(fx));
    recorded().Clear();
    Prefs::SetInt("FX", fx);
    Open("Level3");
    GameObject* water = engine->world().Find("waterSound");
    ASSERT_NE(water, nullptr);
    auto* source = water->GetComponent<AudioSource>();
    EXPECT_EQ(source->enabled(), fx == 1);
    EXPECT_EQ(source->isPlaying(), fx == 1);
    const auto& played = recorded().played();
    const bool lapped = std::any_of(played.begin(), played.end(), [](const RecordingAudio::Played& p) {
      return p.object == "waterSound" && p.clip == sounds::WaterAmbience.name && p.loop && !p.stopped;
    });
    EXPECT_EQ(lapped, fx == 1);
  }
}

TEST_F(RangeBarTest, TheNoticeBoardFacesTheShootersEye) {
  Open("Game");
  Transform& board = engine->world().Find("noticeBoard")->transform();
  const Vector3 toEye = engine->world().Find("FPSCamera")->transform().position() - board.position();
  // The dot product of two unit vectors is the cosine of their angle, so 0.9999 allows about 0.8
  // degrees of error.
  EXPECT_GT(glm::dot(board.forward(), glm::normalize(toEye)), 0.9999f);
}

class LookAtTest : public EmptySceneTest {};

TEST_F(LookAtTest, TurnsToFaceTheTargetEveryFrameAndHoldsWithoutOne) {
  GameObject* looker = world().CreateObject("looker");
  GameObject* target = world().CreateObject("target");
  target->transform().localPosition = {10, 0, 10};
  auto* look = looker->AddComponent<NewBehaviourScript>();
  look->target = target;
  Frames(1);
  EXPECT_GT(glm::dot(looker->transform().forward(), glm::normalize(Vector3{1, 0, 1})), 0.9999f);
  target->transform().localPosition = {0, 10, -10};  // behind and above
  Frames(1);
  EXPECT_GT(glm::dot(looker->transform().forward(), glm::normalize(Vector3{0, 1, -1})), 0.9999f);
  const Quaternion held = looker->transform().rotation();
  world().Destroy(target);
  Frames(2);
  // A quaternion and its negative describe the same rotation, so only the size of the dot product
  // counts.
  EXPECT_GT(std::abs(glm::dot(looker->transform().rotation(), held)), 0.9999f) << "a missing target turns nothing";
}

}  // namespace
