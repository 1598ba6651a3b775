#include "content/NewmenuScene.h"

#include <functional>
#include <string_view>

#include "content/Adverts.h"
#include "content/Sounds.h"
#include "content/UiBuilder.h"
#include "menus/Mainmenu.h"
#include "menus/MenuScript.h"
#include "menus/MoreButton.h"
#include "menus/PlayButton.h"
#include "menus/RateButton.h"
#include "menus/SettingButton.h"
#include "menus/SoundSettings.h"
#include "menus/StorePages.h"
#include "menus/WeaponButton.h"
#include "menus/bgmusic.h"

using namespace rl;

namespace content {
namespace {

// An operation of a component, bound through a handle so that a press never reaches one that
// has gone.
template <class C>
std::function<void()> Bind(C* component, void (C::*operation)()) {
  return [live = Ref<C>(component), operation] {
    if (C* c = live.get()) (c->*operation)();
  };
}

// A screen-texture button of kind B on an object named after its caption, with its own audio
// source for the click; `looks` names its pictures "<looks>Normal" and "<looks>Hover".
template <class B>
B* MakeScreenButton(World& world, std::string name, Rect rect, std::string_view looks) {
  GameObject* object = world.CreateObject(std::move(name));
  auto* picture = object->AddComponent<ScreenTexture>();
  picture->rect = rect;
  picture->anchor = Anchor::Left;  // every such button of the menus stands in a column at the left edge
  object->AddComponent<AudioSource>();
  auto* button = object->AddComponent<B>();
  button->normalTexture = Looks::GetTexture(std::string(looks) + "Normal");
  button->hoverTexture = Looks::GetTexture(std::string(looks) + "Hover");
  button->btnClick = sounds::ButtonClick;
  return button;
}

void AddMenuScript(World& world) {
  GameObject* object = world.CreateObject("menu");
  object->AddComponent<AudioSource>();
  auto* menu = object->AddComponent<MenuScript>();
  menu->btnaudio = sounds::ButtonClick;
  menu->playstyle = Looks::GetStyle("menuPlaystyle");  // "playstyle" is the campaign map's
  menu->ratestyle = Looks::GetStyle("ratestyle");
  menu->morestyle = Looks::GetStyle("morestyle");
  menu->yesstyle = Looks::GetStyle("yesstyle");
  menu->nostyle = Looks::GetStyle("nostyle");
  menu->backstyle = Looks::GetStyle("backstyle");
  menu->questionstyle = Looks::GetStyle("exitQuestion");
  menu->freecoins = Looks::GetStyle("freecoins");
  menu->logo = Looks::GetTexture("logo");
  menu->exitbg = Looks::GetTexture("exitbg");
}

void AddMenuMusic(World& world) {
  GameObject* object = world.CreateObject("bgmusic");
  auto* source = object->AddComponent<AudioSource>();
  source->loop = true;
  source->volume = 0.7f;
  object->AddComponent<bgmusic>()->bgmusicaud = sounds::MenuMusic;
}

// The settings panel between the column of buttons and MenuScript's buttons, over the exit
// dialogue when that is up; shut until the settings button opens it. While it is open it takes
// every tap, and the back key closes it (and only it).
SoundSettings* AddSettingsPanel(World& world) {
  GameObject* panel = MakeModalPanel(world, "settingsPanel", {240, 264, 432, 472}, "panel");
  Transform* t = &panel->transform();
  auto* settings = panel->AddComponent<SoundSettings>();
  panel->GetComponent<UIImage>()->onBack = {Bind(settings, &SoundSettings::close)};
  settings->onStyle = Looks::GetStyle("switchOn");
  settings->offStyle = Looks::GetStyle("switchOff");
  MakeText(world, "settingsTitle", t, {240, 270, 432, 46}, "SETTINGS", "headline");
  const struct {
    const char* label;  // the row's text; the switch's object is named after it in capitals
    const char* name;
    Ref<UIButton> SoundSettings::*field;
    void (SoundSettings::*flip)();
  } rows[] = {{"Sound effects", "SOUND EFFECTS", &SoundSettings::fxSwitch, &SoundSettings::switchFX},
              {"Button clicks", "BUTTON CLICKS", &SoundSettings::clickSwitch, &SoundSettings::switchClicks},
              {"Music", "MUSIC", &SoundSettings::musicSwitch, &SoundSettings::switchMusic},
              {"Vibration", "VIBRATION", &SoundSettings::vibrationSwitch, &SoundSettings::switchVibration}};
  float y = 322;
  for (const auto& row : rows) {
    MakeText(world, std::string(row.name) + " label", t, {268, y, 240, 50}, row.label, "settingsRow");
    settings->*row.field = MakeButton(world, row.name, t, {516, y, 132, 50}, "OFF", "switchOff", {Bind(settings, row.flip)});
    y += 58;
  }
  // The look speed: − and + either side of its percentage, spanning the switches' column.
  MakeText(world, "LOOK SPEED label", t, {268, y, 180, 50}, "Look speed", "settingsRow");
  MakeButton(world, "LOOK SLOWER", t, {452, y, 52, 50}, "-", "stepButton", {Bind(settings, &SoundSettings::lookSlower)});
  settings->lookSpeedText = MakeText(world, "lookSpeed", t, {504, y, 92, 50}, "100%", "settingsValue");
  MakeButton(world, "LOOK FASTER", t, {596, y, 52, 50}, "+", "stepButton", {Bind(settings, &SoundSettings::lookFaster)});
  y += 58;
  MakeText(world, "QUALITY label", t, {268, y, 200, 50}, "Graphics", "settingsRow");
  settings->qualitySwitch = MakeButton(world, "QUALITY", t, {496, y, 152, 50}, "AUTO", "switchOn", {Bind(settings, &SoundSettings::switchQuality)});
  y += 58;
  MakeButton(world, "CLOSE", t, {376, y + 6, 160, 46}, "CLOSE", "secondaryButton", {Bind(settings, &SoundSettings::close)});
  panel->SetActive(false);
  return settings;
}

}  // namespace

void BuildNewmenu(World& world) {
  AddMenuScript(world);
  AddMenuMusic(world);
  // A column down the left, below the logo, above the free coins and clear of the exit dialogue.
  MakeScreenButton<WeaponButton>(world, "WEAPONS", {16, 326, 210, 66}, "weapons");
  Pin(MakeButton(world, "CAMPAIGN MAP", nullptr, {16, 402, 210, 66}, "CAMPAIGN MAP", "gridButton",
                 {[] { SceneManager::LoadScene("CampaignMap"); }}),
      Anchor::Left);
  Pin(MakeButton(world, "SHOOTING RANGE", nullptr, {16, 478, 210, 66}, "SHOOTING RANGE", "gridButton",
                 {[] { SceneManager::LoadScene("Game"); }}),
      Anchor::Left);
  auto* settingsButton = MakeScreenButton<SettingButton>(world, "SETTINGS", {16, 554, 210, 66}, "settings");
  settingsButton->onPress = {Bind(AddSettingsPanel(world), &SoundSettings::open)};
  AddLoadingPicture(world);
  AddAdverts(world);  // the first scene of a run: its advert component stays for the run
}

void AddRangeMenuBar(World& world) {
  GameObject* handlers = world.CreateObject("Mainmenu");
  handlers->AddComponent<AudioSource>();
  auto* mainmenu = handlers->AddComponent<Mainmenu>();
  mainmenu->DeveloperUrl = StorePages::developerPage;
  mainmenu->btnClick = sounds::ButtonClick;
  // Under the MENU button (20, 100, 150, 60), left of the scope's lens (whose edge comes to x = 152 at
  // mid-height) and above the zoom button.
  MakeScreenButton<PlayButton>(world, "HUNT", {20, 180, 128, 56}, "hunt");
  // The shop's handler clicks itself.
  auto* shop = MakeScreenButton<ScreenButton>(world, "SHOP", {20, 248, 128, 56}, "shop");
  shop->btnClick = {};
  shop->onPress = {Bind(mainmenu, &Mainmenu::weaponsbtn)};
  MakeScreenButton<RateButton>(world, "RATE", {20, 316, 128, 56}, "rate")->onPress = {
      [] { Platform::OpenURL(StorePages::gamePage); }};
  MakeScreenButton<MoreButton>(world, "MORE GAMES", {20, 384, 128, 56}, "more")->onPress = {
      Bind(mainmenu, &Mainmenu::morebtn)};
  AddLoadingPicture(world);
}

}  // namespace content
