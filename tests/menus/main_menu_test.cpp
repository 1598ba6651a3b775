// The main menu in the real "Newmenu": the logo and the buttons slide in, play leads to the
// mission lists (after the click, or at once without sound), rate and more games open the store
// pages, free coins hides for 30 s and grants nothing, the back key raises an exit dialogue that
// NO or the back key lowers, the sound defaults of a first run, the music following "Music", and the settings panel.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "content/Sounds.h"
#include "hunt/LoadingImage.h"
#include "menus/MenuScript.h"
#include "menus/PlayButton.h"
#include "menus/WeaponButton.h"
#include "menus/StorePages.h"
#include "support/MenuFixture.h"

using namespace rl;

namespace {

// Notes, in the GUI pass after the menu's, whether the busy indicator is up: the scene opened
// at the end of that frame takes it down again.
class BusyProbe : public Component {
 public:
  PlatformServices* services = nullptr;
  int* framesShown = nullptr;
  void OnGUI() override {
    if (services->busyShown()) ++*framesShown;
  }
};

class MainMenuTest : public MenuFixture {
 protected:
  // Counts from now the frames in which the busy indicator is shown.
  void WatchBusy() {
    auto* probe = engine->world().CreateObject("busyProbe")->AddComponent<BusyProbe>();
    probe->services = &engine->services();
    probe->framesShown = &busyFrames;
  }
  int busyFrames = 0;

  MenuScript& menu() { return *engine->world().Find("menu")->GetComponent<MenuScript>(); }
  AudioSource& music() { return *engine->world().Find("bgmusic")->GetComponent<AudioSource>(); }

  // The widget of the last GUI pass with that text, or null.
  const GuiWidget* Drawn(const std::string& text) {
    for (const GuiWidget& w : engine->gui().lastPass())
      if (w.text == text || w.texture.name == text) return &w;
    return nullptr;
  }
  // A finger taps the centre of the GUI pass's widget with that text.
  void Tap(const std::string& text) {
    const GuiWidget* w = Drawn(text);
    ASSERT_NE(w, nullptr) << "nothing drawn reads " << text;
    GameFixture::Tap(w->screenRect.center());
  }
  void Back() {
    engine->input().KeyDown(KeyCode::Escape);
    Frames(1);
  }
};

TEST_F(MainMenuTest, TheLogoDropsInAndTheButtonsSlideInOneAfterTheOther) {
  Time::SetTimeScale(0);  // as a paused hunt leaves it
  Open("Newmenu");
  EXPECT_EQ(Time::timeScale(), 1);
  float logo = menu().logoanimation;
  bool playArrived = false, rateArrived = false;
  for (int frame = 0; frame < 240; ++frame) {
    Frames(1);
    const MenuScript& m = menu();
    EXPECT_GE(m.logoanimation, std::min(logo, 10.0f)) << "frame " << frame;  // the last step may overshoot 10
    EXPECT_LE(m.logoanimation, 10 + 300.0f / 60);
    logo = m.logoanimation;
    // Rate leaves the edge only once play has arrived, more games only once rate has.
    if (m.Buttonrate > 0) {
      EXPECT_EQ(m.Buttonplay, 342) << "frame " << frame;
    }
    if (m.Buttonmore > 0) {
      EXPECT_EQ(m.Buttonrate, 278) << "frame " << frame;
    }
    EXPECT_LE(m.Buttonplay, 342 + 400.0f / 60);
    playArrived |= m.Buttonplay == 342;
    rateArrived |= m.Buttonrate == 278;
  }
  EXPECT_TRUE(playArrived && rateArrived);
  EXPECT_EQ(menu().logoanimation, 10);
  EXPECT_EQ(menu().Buttonmore, 278);
  // Drawn where they came to rest: the right edge less how far each has slid in.
  ASSERT_NE(Drawn("logo"), nullptr);
  EXPECT_EQ(Drawn("logo")->rect, (Rect{512 - 271, 10, 542, 300}));
  EXPECT_EQ(Drawn("PLAY")->rect, (Rect{1024 - 342, 384 + 40, 342, 119}));
  EXPECT_EQ(Drawn("RATE")->rect, (Rect{1024 - 278, 384 + 160, 278, 102}));
  EXPECT_EQ(Drawn("MORE GAMES")->rect, (Rect{1024 - 278, 384 + 260, 278, 102}));

  // Each visit slides in afresh.
  Open("Newmenu");
  EXPECT_LT(menu().Buttonplay, 342);
  EXPECT_EQ(menu().Buttonrate, 0);
  EXPECT_LT(menu().logoanimation, 0);
}

TEST_F(MainMenuTest, AFirstRunTurnsSoundAndMusicOnAndTheMusicStarts) {
  const struct {
    int fx, music;              // stored before the menu starts
    int fxAfter, musicAfter;
    bool playing;
  } cases[] = {{0, 0, 1, 1, true}, {2, 2, 2, 2, false}, {2, 0, 2, 1, true}, {0, 2, 1, 2, false},
               {5, 3, 5, 3, false}};  // values other than 0 are left alone; 3 neither starts nor stops
  for (const auto& c : cases) {
    SCOPED_TRACE("FX " + std::to_string(c.fx) + ", Music " + std::to_string(c.music));
    Prefs::SetInt("FX", c.fx);
    Prefs::SetInt("Music", c.music);
    Open("Newmenu");
    EXPECT_EQ(Prefs::GetInt("FX"), c.fxAfter);
    EXPECT_EQ(Prefs::GetInt("Music"), c.musicAfter);
    EXPECT_EQ(music().isPlaying(), c.playing);
    if (c.playing) {
      EXPECT_EQ(music().clip.name, sounds::MenuMusic.name);
    }
  }
}

TEST_F(MainMenuTest, MusicTwoStopsTheMusicAndOneRestartsIt) {
  Open("Newmenu");
  ASSERT_TRUE(music().isPlaying());
  Prefs::SetInt("Music", 2);
  Frames(1);
  EXPECT_FALSE(music().isPlaying());
  Prefs::SetInt("Music", 3);
  Frames(5);
  EXPECT_FALSE(music().isPlaying()) << "another value changes nothing";
  Prefs::SetInt("Music", 1);
  Frames(1);
  EXPECT_TRUE(music().isPlaying());
  Prefs::SetInt("Music", 3);
  Frames(5);
  EXPECT_TRUE(music().isPlaying());
}

TEST_F(MainMenuTest, PlayClicksWaitsASecondAndOpensTheMissionLists) {
  Open("Newmenu");
  Seconds(2);
  WatchBusy();
  Tap("PLAY");
  EXPECT_EQ(LogCount("audio playstyle"), 1);
  EXPECT_EQ(Clicks("menu"), 1);
  Seconds(0.9f);
  EXPECT_EQ(Scene(), "Newmenu") << "the click plays out first";
  EXPECT_EQ(busyFrames, 0);
  Seconds(0.2f);
  EXPECT_EQ(Scene(), "LevelSelection");
  EXPECT_EQ(busyFrames, 1) << "shown in the frame of the request";
  EXPECT_EQ(engine->services().busyStyle(), BusyStyle::Large);
}

TEST_F(MainMenuTest, WithoutSoundPlayOpensTheMissionListsAtOnceWithoutTheLogLine) {
  Open("Newmenu");
  Seconds(2);
  Prefs::SetInt("FX", 0);  // after the menu's start, which would have turned it on
  WatchBusy();
  Tap("PLAY");
  EXPECT_EQ(Scene(), "LevelSelection") << "loaded at the end of the tap's frame";
  EXPECT_EQ(busyFrames, 1);
  EXPECT_EQ(engine->services().busyStyle(), BusyStyle::Large);
  EXPECT_EQ(LogCount("audio playstyle"), 0);
  EXPECT_EQ(Clicks("menu"), 0);
}

TEST_F(MainMenuTest, RateAndMoreGamesOpenTheStorePagesClickingOnlyWithSound) {
  ASSERT_EQ(StorePages::gamePage.rfind("https://", 0), 0u);
  ASSERT_NE(StorePages::gamePage, StorePages::developerPage);
  Open("Newmenu");
  Seconds(3);
  for (const int fx : {1, 2}) {
    SCOPED_TRACE("FX " + std::to_string(fx));
    Prefs::SetInt("FX", fx);
    const int clicks = Clicks("menu");
    Tap("RATE");
    EXPECT_EQ(LogCount("Open URL: " + StorePages::gamePage), fx == 1 ? 1 : 2);
    Tap("MORE GAMES");
    EXPECT_EQ(LogCount("Open URL: " + StorePages::developerPage), fx == 1 ? 1 : 2);
    EXPECT_EQ(Clicks("menu") - clicks, fx == 1 ? 2 : 0);
    EXPECT_EQ(Scene(), "Newmenu");
  }
}

TEST_F(MainMenuTest, TheBackKeyRaisesAnExitDialogueThatNoOrTheBackKeyLowersAndQuitQuits) {
  Open("Newmenu");
  Seconds(3);
  Back();
  EXPECT_TRUE(menu().exitdialogue);
  ASSERT_NE(Drawn("exitbg"), nullptr);
  EXPECT_EQ(Drawn("exitbg")->rect, (Rect{512 - 281, 384 - 77, 562, 350}));
  EXPECT_NE(Drawn("NO"), nullptr);
  EXPECT_EQ(Drawn("PLAY"), nullptr) << "the menu buttons give way to the dialogue";
  EXPECT_EQ(Drawn("RATE"), nullptr);
  Back();
  EXPECT_FALSE(menu().exitdialogue) << "a second back lowers it";
  Frames(1);
  EXPECT_NE(Drawn("PLAY"), nullptr);
  Back();
  ASSERT_TRUE(menu().exitdialogue);
  Seconds(5);
  EXPECT_TRUE(menu().exitdialogue) << "it stays until the player answers";

  Tap("RATE US");
  EXPECT_EQ(LogCount("Open URL: " + StorePages::gamePage), 1);
  EXPECT_TRUE(menu().exitdialogue) << "rating leaves the dialogue up";
  Tap("NO");
  EXPECT_FALSE(menu().exitdialogue);
  EXPECT_FALSE(engine->quitRequested());
  Back();
  Frames(1);
  Tap("QUIT");
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(MainMenuTest, TheSettingsPanelOpenedOverTheExitDialogueTakesItsTapsAndTheFirstBack) {
  Open("Newmenu");
  Seconds(3);
  Back();
  ASSERT_TRUE(menu().exitdialogue);
  Press("SETTINGS");  // the column beside the dialogue stays live
  ASSERT_TRUE(Active("settingsPanel"));
  Frames(1);
  const int rated = LogCount("Open URL: " + StorePages::gamePage);
  // MUSIC lies over QUIT, CLOSE over RATE US.
  Press("MUSIC");
  EXPECT_EQ(Prefs::GetInt("Music"), 2);
  EXPECT_FALSE(engine->quitRequested());
  Press("CLOSE");
  EXPECT_FALSE(Active("settingsPanel"));
  EXPECT_EQ(LogCount("Open URL: " + StorePages::gamePage), rated);
  EXPECT_TRUE(menu().exitdialogue);

  Press("SETTINGS");
  ASSERT_TRUE(Active("settingsPanel"));
  Back();
  EXPECT_FALSE(Active("settingsPanel")) << "the first back closes the panel on top";
  EXPECT_TRUE(menu().exitdialogue) << "and only it";
  Back();
  EXPECT_FALSE(menu().exitdialogue);
}

TEST_F(MainMenuTest, FreeCoinsHidesForThirtySecondsAndGrantsNothing) {
  Prefs::SetInt("Earnings", 600);
  Open("Newmenu");
  ASSERT_NE(Drawn("FREE COINS"), nullptr);
  EXPECT_EQ(Drawn("FREE COINS")->rect, (Rect{0, 768 - 140, 232, 129}));
  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE("press " + std::to_string(press + 1));
    Tap("FREE COINS");
    EXPECT_FALSE(menu().showcoinfree);
    Seconds(29.5f);
    EXPECT_EQ(Drawn("FREE COINS"), nullptr);
    Seconds(0.6f);
    EXPECT_TRUE(menu().showcoinfree);
    EXPECT_NE(Drawn("FREE COINS"), nullptr) << "it comes back after each press";
    EXPECT_EQ(Prefs::GetInt("Earnings"), 600);
  }
  EXPECT_EQ(Scene(), "Newmenu");
}

TEST_F(MainMenuTest, TheSettingsSwitchesWriteOneForOnAndTwoForOffAndShowTheStoredState) {
  Open("Newmenu");
  Seconds(3);
  EXPECT_FALSE(Active("settingsPanel"));
  Press("SETTINGS");
  ASSERT_TRUE(Active("settingsPanel"));
  auto label = [&](const char* name) { return engine->world().Find(name)->GetComponent<UIButton>()->label; };
  Frames(1);
  EXPECT_EQ(label("SOUND EFFECTS"), "ON");
  EXPECT_EQ(label("BUTTON CLICKS"), "OFF") << "never written: no clicks";
  EXPECT_EQ(label("MUSIC"), "ON");

  const struct {
    const char* name;
    const char* key;
  } switches[] = {{"SOUND EFFECTS", "FX"}, {"BUTTON CLICKS", "soundfx"}, {"MUSIC", "Music"}};
  for (const auto& s : switches) {
    SCOPED_TRACE(s.name);
    const int before = Prefs::GetInt(s.key);
    Press(s.name);
    EXPECT_EQ(Prefs::GetInt(s.key), before == 1 ? 2 : 1);
    EXPECT_EQ(label(s.name), before == 1 ? "OFF" : "ON");
    Press(s.name);
    EXPECT_EQ(Prefs::GetInt(s.key), before == 1 ? 1 : 2);
    EXPECT_EQ(label(s.name), before == 1 ? "ON" : "OFF");
  }
  // A value written elsewhere shows at once.
  Prefs::SetInt("FX", 7);
  Frames(1);
  EXPECT_EQ(label("SOUND EFFECTS"), "OFF");

  // The music follows its switch in the next frame.
  Press("MUSIC");
  EXPECT_EQ(Prefs::GetInt("Music"), 2);
  EXPECT_FALSE(music().isPlaying());
  Press("MUSIC");
  EXPECT_TRUE(music().isPlaying());

  Press("CLOSE");
  EXPECT_FALSE(Active("settingsPanel"));
  // The back key closes the panel and nothing else: no exit dialogue rises behind it.
  Press("SETTINGS");
  ASSERT_TRUE(Active("settingsPanel"));
  Back();
  EXPECT_FALSE(Active("settingsPanel"));
  EXPECT_FALSE(menu().exitdialogue);
}

TEST_F(MainMenuTest, TheScreenButtonsClickOnlyWhenButtonClicksAreOnAndShowTheirHoverPicture) {
  Open("Newmenu");
  ScreenTexture& weapons = *engine->world().Find("WEAPONS")->GetComponent<ScreenTexture>();
  EXPECT_EQ(weapons.texture.name, "weaponsNormal");
  const Vector2 centre = weapons.screenRect().center();
  engine->input().PointerMove({centre.x, static_cast<float>(Screen::height()) - centre.y});
  Frames(1);
  EXPECT_EQ(weapons.texture.name, "weaponsHover");
  engine->input().PointerMove({1000, 10});
  Frames(1);
  EXPECT_EQ(weapons.texture.name, "weaponsNormal");

  // "soundfx" never written: no click, though sound effects are on.
  ASSERT_EQ(Prefs::GetInt("FX"), 1);
  Press("SETTINGS");
  EXPECT_EQ(Clicks("SETTINGS"), 0);
  Press("CLOSE");
  Prefs::SetInt("soundfx", 1);
  Press("SETTINGS");
  EXPECT_EQ(Clicks("SETTINGS"), 1);
  Press("CLOSE");

  Press("WEAPONS");
  EXPECT_EQ(Scene(), "GunSelection");
}

TEST_F(MainMenuTest, TheMenuLeadsToTheShopTheCampaignMapAndTheRange) {
  // Each button and the scene it opens.
  const std::pair<const char*, const char*> ways[] = {
      {"WEAPONS", "GunSelection"}, {"CAMPAIGN MAP", "CampaignMap"}, {"SHOOTING RANGE", "Game"}};
  for (const auto& [button, scene] : ways) {
    SCOPED_TRACE(button);
    Open("Newmenu");
    Press(button);
    EXPECT_EQ(Scene(), scene);
  }
}

TEST_F(MainMenuTest, PlayAndWeaponButtonsRaiseTheLoadingPictureAndOpenTheirScene) {
  const struct {
    const char* scene;
    std::function<ScreenButton*(GameObject*)> make;
  } buttons[] = {{"AnimalSelection", [](GameObject* o) { return o->AddComponent<PlayButton>(); }},
                 {"GunSelection", [](GameObject* o) { return o->AddComponent<WeaponButton>(); }}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.scene);
    Open("Newmenu");
    GameObject* object = engine->world().CreateObject("probe");
    object->AddComponent<ScreenTexture>();
    ScreenButton* button = b.make(object);
    Frames(1);
    LoadingImage::loadingstart = false;
    button->OnPointerDown();
    EXPECT_TRUE(LoadingImage::loadingstart);
    Frames(1);
    EXPECT_EQ(Scene(), b.scene);
  }
}

}  // namespace
