#include "menus/SelectLevelScript.h"

#include <cstdio>

#include "menus/Leaving.h"
#include "platform/console/Names.h"
#include "progress/Keys.h"

using namespace rl;

namespace {

// Where level k's button stands on the map: x from the left edge (levels 1, 2, 3 and 5) or from
// the middle, y from the middle.
struct ButtonSpot {
  bool fromMiddle;
  float x, y, width, height;
};
constexpr ButtonSpot kButtonSpots[missions::kCampaignLevelCount] = {
    {false, 20, -200, 72, 98},  {false, 100, -120, 72, 98}, {false, 80, -20, 72, 98},   {true, -350, -200, 72, 98},
    {false, 180, -20, 72, 98},  {true, -240, -110, 72, 98}, {true, 50, -195, 72, 98},   {true, 70, -70, 72, 98},
    {true, 140, -130, 72, 98},  {true, 175, -230, 72, 98},  {true, 250, -120, 72, 98},  {true, 300, -250, 72, 98},
    {true, 340, -100, 72, 98},  {true, 410, -210, 72, 98},  {true, 435, -90, 72, 98},   {true, -275, -280, 72, 98},
    {true, -180, -320, 72, 98}, {true, -100, -300, 72, 98}, {true, -200, -200, 72, 98}, {true, -130, -200, 72, 98},
    {true, -270, 45, 67, 93},   {true, -300, 140, 67, 93},  {true, -220, 110, 67, 93},  {true, -150, 140, 67, 93},
    {true, -190, 230, 67, 93}};

constexpr float kMenuSoundWait = 1;  // seconds between the click and leaving for the main menu
constexpr float kPopupTime = 2;      // seconds the unlock popup stays up

bool SoundOn() { return Prefs::GetInt(keys::FX) == 1; }

// A time limit as the description shows it, minutes and seconds of two digits each: 90 s read
// "01 : 30", ten minutes "10 : 00".
std::string MinutesAndSeconds(int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d : %02d", seconds / 60, seconds % 60);
  return text;
}

}  // namespace

void SelectLevelScript::Start() { completedlevels = Prefs::GetInt(keys::LastLevel); }

// ---- one GUI pass ----

void SelectLevelScript::OnGUI() {
  const float W = originalWidth, H = originalHeight;
  const Matrix4x4 saved = GUI::matrix();
  GUI::matrix() = GUI::ReferenceCanvasMatrix(W, H);
  GUI::DrawTexture(GUI::Anchored({0, 0, W, H}, Anchor::Fill), Background());
  GUI::Label(GUI::Anchored({W - 210, 25, 158, 36}, Anchor::TopRight), std::to_string(Prefs::GetInt(keys::Earnings)), coinstyle);
  if (!leveldes && !buypopup) DrawMap();
  if (leveldes && !coinbox) DrawDescription();
  if (coinbox) DrawCoinBox();  // a failed purchase in this very pass shows it at once
  if (buypopup) DrawUnlockPopup();
  GUI::matrix() = saved;
}

const Texture& SelectLevelScript::Background() const {
  if (completedlevels < 7) return map1;
  if (completedlevels <= 16) return map2;
  if (completedlevels <= 21) return map3;
  return map4;
}

// ---- the map ----

void SelectLevelScript::DrawMap() {
  const float W = originalWidth;
  coinbox = false;  // the box's close button leads here
  GUI::Label(GUI::Anchored({W / 2 - 200, 5, 300, 80}, Anchor::Top), "Select Level", headlinestyle);
  DrawLevelButtons();
  if (GUI::Button(GUI::Anchored({5, 5, 91, 78}, Anchor::TopLeft), "", menustyle)) BackToMenu();
}

void SelectLevelScript::DrawLevelButtons() {
  const float W = originalWidth, H = originalHeight;
  for (int k = 1; k <= missions::kCampaignLevelCount; ++k) {
    if (!missions::IsCampaignLevelShown(k, completedlevels)) continue;
    const ButtonSpot& spot = kButtonSpots[k - 1];
    const Rect rect{spot.fromMiddle ? W / 2 + spot.x : spot.x, H / 2 + spot.y, spot.width, spot.height};
    if (GUI::Button(rect, "", levelstyle[static_cast<std::size_t>(k - 1)])) {
      levelchoose = k;
      leveldes = true;
    }
  }
}

void SelectLevelScript::BackToMenu() {
  if (SoundOn()) {
    StartRoutine(waitformenusound());
    return;
  }
  menus::ShowBusyAndLoad(BusyStyle::Large, "Newmenu");
}

Routine SelectLevelScript::waitformenusound() {
  return menus::ClickWaitAndLoad(GetComponent<AudioSource>(), btnaudio, kMenuSoundWait, BusyStyle::Large, "Newmenu");
}

// ---- the description panel ----

void SelectLevelScript::DrawDescription() {
  const float W = originalWidth, H = originalHeight;
  const int k = levelchoose;
  const missions::CampaignLevel* level = missions::FindCampaignLevel(k);
  if (!level) {  // no campaign loaded, or a choice set from outside: nothing to describe
    leveldes = false;
    return;
  }
  GUI::DrawTexture(GUI::Anchored({0, 0, W, H}, Anchor::Fill), lvldestex);
  GUI::Modal();
  GUI::Label({W / 2 - 220, H / 2 - 180, 300, 100}, "Level " + std::to_string(k), headlinestyle);
  if (GUI::Button(GUI::Anchored({5, 5, 91, 78}, Anchor::TopLeft), "", menustyle)) leveldes = false;  // the map returns next pass

  const std::string reward = std::to_string(level->reward);
  GUI::Label({80, H / 2 - 80, 600, 100}, level->text, Labelstyle);
  const float lineWidth = k <= 2 || k >= 19 ? 740 : 600;
  GUI::Label({80, H / 2 - 40, lineWidth, 100}, "Complete in time to get more reward.", Labelstyle);
  GUI::Label({80, H / 2, 600, 100}, "Reward : " + reward + ".", Labelstyle);

  // The figures keep to the right edge, with the action button under them.
  const float column = W - 135;
  const std::size_t index = static_cast<std::size_t>(k - 1);
  const int seconds = index < LevelTime.size() ? LevelTime[index] : 0;
  GUI::Label(GUI::Anchored({column, H / 2 - 170, 130, 20}, Anchor::Right), std::to_string(level->animals), rewardstyle);
  GUI::Label(GUI::Anchored({column, H / 2 - 137, 130, 20}, Anchor::Right), "$ " + reward, rewardstyle);
  GUI::Label(GUI::Anchored({column, H / 2 - 102, 130, 20}, Anchor::Right), MinutesAndSeconds(seconds), rewardstyle);

  const Rect action = GUI::Anchored({W - 260, H - 150, 220, 70}, Anchor::BottomRight);
  if (missions::IsCampaignLevelOwned(k)) {
    if (GUI::Button(action, "", playstyle)) Play(*level);
  } else if (GUI::Button(action, " " + std::to_string(level->price), buytyle)) {
    Buy(*level);
  }
}

void SelectLevelScript::Play(const missions::CampaignLevel& level) {
  const std::size_t index = static_cast<std::size_t>(level.number - 1);
  if (index >= LevelTime.size()) {  // a hunt without a time limit would be lost at once
    Log("No time limit for level " + std::to_string(level.number));
    return;
  }
  Platform::ShowBusyIndicator(BusyStyle::Large);
  // The hand-over is complete before the scene is asked for.
  if (const auto scene = missions::HandOverCampaignLevel(level.number, LevelTime[index])) SceneManager::LoadScene(*scene);
}

void SelectLevelScript::Buy(const missions::CampaignLevel& level) {
  // Cash equal to the price is too little; the popup goes up between paying and the flag.
  if (!missions::TryBuyCampaignLevel(level.number, [this] { buypopup = true; })) coinbox = true;
}

// ---- the insufficient-cash box ----

void SelectLevelScript::DrawCoinBox() {
  const float W = originalWidth, H = originalHeight;
  GUI::DrawTexture({W / 2 - 464.5f, H / 2 - 230, 929, 460}, inappbox);
  GUI::Modal();
  GUI::Label({145, H / 2 - 90, 300, 100}, "You have insufficent cash.", inappstyle);
  GUI::Label({145, H / 2 - 40, 300, 100}, "Hunt more to earn cash or", inappstyle);
  GUI::Label({145, H / 2 - 5, 300, 100}, "Buy from Store. ", inappstyle);
  // Lowering the panel brings the map back next pass, and the map clears the box.
  if (GUI::Button({W - 110, H / 2 - 253, 74, 78}, "", closestyle)) leveldes = false;
  const GUIStyle* packs[] = {&get400coins, &get800coins, &get1200coins};
  for (int pack = 1; pack <= 3; ++pack) {
    const Rect rect{W - 290, H / 2 - 80 + 95 * static_cast<float>(pack - 1), 223, 90};
    if (GUI::Button(rect, "", *packs[pack - 1]) && buyCashPack) buyCashPack(pack);
  }
}

// ---- the unlock popup ----

void SelectLevelScript::DrawUnlockPopup() {
  const float W = originalWidth, H = originalHeight;
  leveldes = false;
  GUI::DrawTexture({W / 2 - 225, H / 2 - 150, 450, 300}, warningpopup);
  GUI::Modal();
  GUI::DrawTexture({W / 2 - 160, H / 2 - 140, 300, 40}, success);
  GUI::Label({W / 2 - 175, H / 2 - 70, 300, 100}, "Level unlocked successfully.", warningstyle);
  GUI::Label({W / 2 - 175, H / 2 - 30, 300, 100}, "Play previous Levels to ", warningstyle);
  GUI::Label({W / 2 - 175, H / 2 - 10, 300, 100}, "earn more cash.", warningstyle);
  // One routine per pass: the first to finish closes the popup about 2 s after the purchase;
  // those started later raise the description again within the following 2 s.
  StartRoutine(waitforsuccess());
}

Routine SelectLevelScript::waitforsuccess() {
  co_await Wait(kPopupTime);
  buypopup = false;
  leveldes = true;
}

// ---- console names ----

void SelectLevelScript::RegisterNames(NameRegistry& names) {
  const auto live = [] { return World::Current().FindObjectOfType<SelectLevelScript>(); };
  names.AddLiveField("SelectLevelScript.completedlevels", live, &SelectLevelScript::completedlevels);
  names.AddLiveField("SelectLevelScript.levelchoose", live, &SelectLevelScript::levelchoose);
  names.AddLiveField("SelectLevelScript.leveldes", live, &SelectLevelScript::leveldes);
  names.AddLiveField("SelectLevelScript.buypopup", live, &SelectLevelScript::buypopup);
  names.AddLiveField("SelectLevelScript.coinbox", live, &SelectLevelScript::coinbox);
}
