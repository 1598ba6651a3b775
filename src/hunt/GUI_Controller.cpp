#include "hunt/GUI_Controller.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "hunt/Coins.h"
#include "hunt/DragonCounter.h"
#include "hunt/PlayerHealth.h"
#include "platform/console/Names.h"
#include "progress/Keys.h"
#include "progress/Missions.h"
#include "shop/Admob.h"

using namespace rl;

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(const Ref<UIText>& element, const std::string& text) {
  if (element) element->text = text;
}

// The general number format: at most seven significant digits, no trailing zeros.
std::string GeneralNumber(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return text;
}

// The reward's sums are made in 64 bits and stored clamped to an int: a balance near the top or
// a huge time limit gives the largest number, never one wrapped round to a negative.
int SaturatedInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// Ten per second left. A time limit below zero (only a hostile hand-over gives one) leaves no
// seconds, so no bonus rather than a negative one.
int TimeBonus(int secondsLeft) { return SaturatedInt(10LL * std::max(secondsLeft, 0)); }

bool SoundOn() { return Prefs::GetInt(keys::FX) == 1; }

void RequestInterstitial() {
  if (Admob* adverts = Admob::Instance.get()) adverts->ShowInterstitial();
}

}  // namespace

// ---- creation and start ----

void GUI_Controller::Awake() {
  Instance = this;
  timerstop = false;
  gameover = true;
  start = true;
  Time::SetTimeScale(1);
  paused = false;
  missionfailed = false;
  missionsuccess = false;
  bonus = total = headbonus = otherbonus = 0;
}

void GUI_Controller::Start() {
  earn = 0;
  SetText(hinttext, hint + "Complete in time to get more reward.Beware of attacking animals.");
  Show(hintPanel, true);
}

// ---- starting the hunt ----

void GUI_Controller::play() {
  Show(hintPanel, false);
  Show(ingamePanel, true);
  StartRoutine(waitplay());
}

Routine GUI_Controller::waitplay() {
  co_await Wait(0.5f);
  gameover = false;
  start = false;
}

// ---- each frame ----

void GUI_Controller::Update() {
  // 1. In-game texts.
  SetText(timetext, std::to_string(timeCount));
  SetText(healthtext, GeneralNumber(PlayerHealth::playerhealth) + " / 100");
  SetText(killstext, std::to_string(DragonCounter::killedanimals + DragonCounter::headshoots + DragonCounter::bodyshoots) +
                         "/" + std::to_string(DragonCounter::totalanimals));

  // 2. The hint phase only remembers when the hunt would start.
  const int wholeSeconds = static_cast<int>(Time::time());
  if (start) {
    a = wholeSeconds;
    return;
  }

  // 3. The countdown steps once per whole second of game time.
  if (!gameover && !timerstop) timeCount = SaturatedInt(static_cast<long long>(time_Limit) - (wholeSeconds - static_cast<long long>(a)));

  // 4. Time up.
  if (!gameover && timeCount <= 0) completeLevel("failed");

  // 5. The last-seconds warning.
  if (SoundOn()) Show(timeraudio, !paused && !gameover && timeCount >= 0 && timeCount <= 4);
}

// ---- outcome ----

void GUI_Controller::completeLevel(std::string_view status) {
  // A hunt has exactly one outcome: a later one (a success wait ending after a failure, a
  // second failure) changes nothing, so cash is credited once.
  if (decided_) return;
  if (status == "failed") {
    decided_ = true;
    ApplyFailure();
  } else if (status == "success") {
    decided_ = true;
    ApplySuccess();
  }
}

void GUI_Controller::ApplyFailure() {
  gameover = true;
  enemyreward = SaturatedInt(50LL * DragonCounter::killedanimals);
  bonus = TimeBonus(timeCount);
  total = SaturatedInt(static_cast<long long>(enemyreward) + bonus);
  earn = SaturatedInt(static_cast<long long>(Coins::earning) + total);
  earnings(earn);
  if (SoundOn()) PlayOnce(failedsound);
  SetText(headshot, "0");
  SetText(bodyshot, std::to_string(DragonCounter::killedanimals));
  // The rows show what the failure pays, as the success panel shows its own: the seconds left
  // and the whole sum of kills and seconds.
  SetText(timeBonus, std::to_string(bonus));
  SetText(reward, std::to_string(total));
  SetText(totaltxt, std::to_string(earn));
  Show(upgradebtn, true);
  if (levelImg) levelImg->texture = failedImg;
  Show(finishPanel, true);
  // The scene keeps running behind the finish panel: the time scale is left alone.
}

void GUI_Controller::ApplySuccess() {
  if (levelImg) levelImg->texture = successImg;
  gameover = true;
  missionfailed = false;
  Time::SetTimeScale(0);
  if (SoundOn()) PlayOnce(completesound);
  headbonus = SaturatedInt(50LL * DragonCounter::headshoots);
  otherbonus = SaturatedInt(25LL * (static_cast<long long>(DragonCounter::bodyshoots) + DragonCounter::killedanimals));
  enemyreward = SaturatedInt(static_cast<long long>(headbonus) + otherbonus);
  bonus = TimeBonus(timeCount);
  total = SaturatedInt(static_cast<long long>(enemyreward) + bonus);
  earn = SaturatedInt(static_cast<long long>(Coins::earning) + total);
  earnings(earn);
  level = SceneManager::GetActiveScene().buildIndex + 1;
  missions::RaiseProgressAfterSuccess(SceneManager::GetActiveScene().name);
  OpenNextCampaignLevels();
  SetText(headshot, std::to_string(headbonus));
  SetText(bodyshot, std::to_string(otherbonus));
  SetText(timeBonus, std::to_string(bonus));
  SetText(reward, std::to_string(total));
  SetText(totaltxt, std::to_string(earn));
  Log(std::to_string(earn));
  Show(finishPanel, true);
}

void GUI_Controller::earnings(int money) {
  if (money > Coins::earning) Prefs::SetInt(keys::Earnings, money);
}

void GUI_Controller::OpenNextCampaignLevels() {
  // The map shows level k only while "LastLevel" > k, and the build positions that CheckLevel
  // records stop at 9: a won campaign level k opens level k + 1 by "LastLevel" k + 2, so the
  // whole campaign can be played through. Never lowered: replaying an early level keeps the rest.
  if (campaignLevel <= 0) return;
  const int opened = SaturatedInt(static_cast<long long>(campaignLevel) + 2);
  if (opened > Prefs::GetInt(keys::LastLevel)) Prefs::SetInt(keys::LastLevel, opened);
}

void GUI_Controller::CheckLevel() {
  // Never lowers the campaign progress: a win in an early scene must not wipe later levels.
  if (level > savedlevel && level > Prefs::GetInt(keys::LastLevel)) Prefs::SetInt(keys::LastLevel, level);
}

// ---- pause ----

void GUI_Controller::pauseShow() {
  playClickSound();
  Time::SetTimeScale(0);
  paused = true;
  Show(pausePanel, true);
  RequestInterstitial();
}

void GUI_Controller::resume() {
  Time::SetTimeScale(1);
  playClickSound();
  // A decided hunt stays decided: clearing gameover would restart the expired timer.
  if (!decided_) gameover = false;
  Time::SetTimeScale(1);
  paused = false;
}

// ---- leaving the scene ----

void GUI_Controller::restart() { Leave(SceneManager::GetActiveScene().buildIndex); }
void GUI_Controller::home() { Leave("Newmenu"); }
void GUI_Controller::weaponUpgrade() { Leave("GunSelection"); }
// Back to where the hunt was chosen: the campaign map for a campaign level, else the mission lists.
void GUI_Controller::nextLevel() { Leave(campaignLevel > 0 ? "CampaignMap" : "LevelSelection"); }

void GUI_Controller::Leave(int buildIndex) {
  Time::SetTimeScale(1);
  playClickSound();
  SceneManager::LoadScene(buildIndex);
  RequestInterstitial();
}

void GUI_Controller::Leave(std::string_view scene) {
  Time::SetTimeScale(1);
  playClickSound();
  SceneManager::LoadScene(scene);
  RequestInterstitial();
}

// ---- GUI pass ----

void GUI_Controller::OnGUI() {
  if (start) return;
  if (paused) Show(pausePanel, true);
  if (missionsuccess) Log("Mission Successful");
  if (missionfailed) Log("Mission Failed");
}

// ---- sound ----

void GUI_Controller::playClickSound() {
  if (SoundOn()) PlayOnce(btnaudio);
}

void GUI_Controller::PlayOnce(const AudioClip& clip) {
  if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

void GUI_Controller::RegisterNames(NameRegistry& names) {
  names.AddStatic("GUI_Controller.timerstop", &timerstop);
  names.AddStatic("GUI_Controller.hint", &hint);
  names.AddStatic("GUI_Controller.time_Limit", &time_Limit);
  names.AddStatic("GUI_Controller.campaignLevel", &campaignLevel);
  names.AddInstanceField("GUI_Controller.start", &Instance, &GUI_Controller::start);
  names.AddInstanceField("GUI_Controller.gameover", &Instance, &GUI_Controller::gameover);
  names.AddInstanceField("GUI_Controller.paused", &Instance, &GUI_Controller::paused);
  names.AddInstanceField("GUI_Controller.missionsuccess", &Instance, &GUI_Controller::missionsuccess);
  names.AddInstanceField("GUI_Controller.missionfailed", &Instance, &GUI_Controller::missionfailed);
  names.AddInstanceField("GUI_Controller.a", &Instance, &GUI_Controller::a);
  names.AddInstanceField("GUI_Controller.timeCount", &Instance, &GUI_Controller::timeCount);
  names.AddInstanceField("GUI_Controller.headbonus", &Instance, &GUI_Controller::headbonus);
  names.AddInstanceField("GUI_Controller.otherbonus", &Instance, &GUI_Controller::otherbonus);
  names.AddInstanceField("GUI_Controller.enemyreward", &Instance, &GUI_Controller::enemyreward);
  names.AddInstanceField("GUI_Controller.bonus", &Instance, &GUI_Controller::bonus);
  names.AddInstanceField("GUI_Controller.total", &Instance, &GUI_Controller::total);
  names.AddInstanceField("GUI_Controller.earn", &Instance, &GUI_Controller::earn);
  names.AddInstanceField("GUI_Controller.level", &Instance, &GUI_Controller::level);
  names.AddInstanceField("GUI_Controller.savedlevel", &Instance, &GUI_Controller::savedlevel);
}
