#include "menus/MenuScript.h"

#include "menus/StorePages.h"
#include "platform/console/Names.h"
#include "progress/Keys.h"

using namespace rl;

namespace {

bool SoundOn() { return Prefs::GetInt(keys::FX) == 1; }

// Moves value towards its end at speed (canvas units a second); true once it has arrived.
bool SlideTo(float& value, float end, float speed) {
  if (value < end) {
    value += speed * Time::deltaTime();
    return false;
  }
  value = end;
  return true;
}

}  // namespace

// ---- creation and start ----

void MenuScript::Awake() {
  showcoinfree = true;
  Time::SetTimeScale(1);  // a paused hunt left it at 0
  logoanimation = -300;
  Buttonplay = Buttonrate = Buttonmore = 0;
  btnratestate = btnmorestate = exitdialogue = false;
}

void MenuScript::Start() {
  if (Prefs::GetInt(keys::Music) == 0) Prefs::SetInt(keys::Music, 1);
  if (Prefs::GetInt(keys::FX) == 0) Prefs::SetInt(keys::FX, 1);
  // The first rifle, as animal selection gives it: PLAY and the campaign map reach a hunt without
  // passing animal selection, and a hunt started with "Gun" unset equips no rifle.
  if (Prefs::GetInt(keys::Gun) == 0) Prefs::SetInt(keys::Gun, 1);
}

// ---- each frame ----

void MenuScript::Update() {
  // 1. The back key raises the exit dialogue, and lowers it again. A panel open over the menu
  // (the settings) takes the key itself, so one press closes only the topmost thing.
  if (Input::GetKeyDown(KeyCode::Escape)) exitdialogue = !exitdialogue;
  // 2. The logo drops in from above.
  SlideTo(logoanimation, 10, 300);
  // 3.–5. Play, then rate, then more games slide in from the right edge.
  if (SlideTo(Buttonplay, 342, 400)) btnratestate = true;
  if (btnratestate && SlideTo(Buttonrate, 278, 400)) btnmorestate = true;
  if (btnmorestate) SlideTo(Buttonmore, 278, 400);
}

// ---- GUI pass ----

void MenuScript::OnGUI() {
  const float W = originalWidth, H = originalHeight;
  const Matrix4x4 saved = GUI::matrix();
  GUI::matrix() = GUI::ReferenceCanvasMatrix(originalWidth, originalHeight);

  // 1. Logo.
  GUI::DrawTexture(GUI::Anchored({W / 2 - 271, logoanimation, 542, 300}, Anchor::Top), logo);

  // 2. Free coins: the button hides for 30 s; no cash is granted.
  if (showcoinfree && GUI::Button(GUI::Anchored({0, H - 140, 232, 129}, Anchor::BottomLeft), "FREE COINS", freecoins)) {
    showcoinfree = false;
    StartRoutine(showfreecoinsbutton());
  }

  if (exitdialogue) {
    // 3. The exit dialogue, in place of the menu buttons: a modal panel on the menu's backdrop,
    // beneath the screen's own buttons, so the column beside it stays live and the settings panel
    // opens over it. NO lowers it again, as the back key does.
    const int depth = GUI::depth();
    GUI::depth() = 1;
    GUI::DrawTexture({W / 2 - 281, H / 2 - 77, 562, 350}, exitbg);
    GUI::Modal();
    GUI::Label({W / 2 - 281, H / 2 - 62, 562, 80}, "LEAVE RIDGELINE?", questionstyle);
    if (GUI::Button({W / 2 - 115, H / 2 + 48, 230, 70}, "NO", backstyle)) exitdialogue = false;
    if (GUI::Button({W / 2 - 235, H / 2 + 150, 230, 70}, "RATE US", yesstyle)) Platform::OpenURL(StorePages::gamePage);
    if (GUI::Button({W / 2 + 5, H / 2 + 150, 230, 70}, "QUIT", nostyle)) Platform::Quit();
    GUI::depth() = depth;
  } else {
    // 4. The three menu buttons, sliding in from the right edge of any screen.
    if (GUI::Button(GUI::Anchored({W - Buttonplay, H / 2 + 40, 342, 119}, Anchor::Right), "PLAY", playstyle)) {
      if (SoundOn()) {
        Log("audio playstyle");
        StartRoutine(waitforlevelsound());
      } else {
        Platform::ShowBusyIndicator(BusyStyle::Large);
        SceneManager::LoadScene("LevelSelection");
      }
    }
    if (GUI::Button(GUI::Anchored({W - Buttonrate, H / 2 + 160, 278, 102}, Anchor::Right), "RATE", ratestyle)) {
      if (SoundOn()) PlayClick();
      Platform::OpenURL(StorePages::gamePage);
    }
    if (GUI::Button(GUI::Anchored({W - Buttonmore, H / 2 + 260, 278, 102}, Anchor::Right), "MORE GAMES", morestyle)) {
      if (SoundOn()) PlayClick();
      Platform::OpenURL(StorePages::developerPage);
    }
  }
  GUI::matrix() = saved;
}

// ---- timed routines ----

Routine MenuScript::waitforlevelsound() {
  PlayClick();
  co_await Wait(1);
  Platform::ShowBusyIndicator(BusyStyle::Large);
  SceneManager::LoadScene("LevelSelection");
}

Routine MenuScript::showfreecoinsbutton() {
  co_await Wait(30);
  showcoinfree = true;
}

void MenuScript::PlayClick() {
  if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(btnaudio, 1);
}

void MenuScript::RegisterNames(NameRegistry& names) {
  names.AddField("MenuScript.exitdialogue", &MenuScript::exitdialogue);
  names.AddField("MenuScript.showcoinfree", &MenuScript::showcoinfree);
  names.AddField("MenuScript.logoanimation", &MenuScript::logoanimation);
  names.AddField("MenuScript.Buttonplay", &MenuScript::Buttonplay);
  names.AddField("MenuScript.Buttonrate", &MenuScript::Buttonrate);
  names.AddField("MenuScript.Buttonmore", &MenuScript::Buttonmore);
  names.AddField("MenuScript.btnratestate", &MenuScript::btnratestate);
  names.AddField("MenuScript.btnmorestate", &MenuScript::btnmorestate);
}
