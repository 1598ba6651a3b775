#include "content/HuntRig.h"

#include "content/Sounds.h"
#include "content/UiBuilder.h"
#include "hunt/Coins.h"
#include "hunt/DragonCounter.h"
#include "hunt/GUI_Controller.h"
#include "hunt/GUI_Score.h"
#include "hunt/PlayerHealth.h"

using namespace rl;

namespace content {
namespace {

// A button operation bound to the conductor through a handle, so a press can never reach a
// conductor that has gone.
std::function<void()> Call(GUI_Controller& gc, void (GUI_Controller::*operation)()) {
  return [conductor = Ref<GUI_Controller>(&gc), operation] {
    if (GUI_Controller* live = conductor.get()) (live->*operation)();
  };
}

void BuildHintPanel(World& world, GUI_Controller& gc) {
  GameObject* panel = MakePanel(world, "hintPanel", {212, 170, 600, 420}, "panel");
  Transform* t = &panel->transform();
  MakeText(world, "hintTitle", t, {212, 195, 600, 50}, "MISSION", "headline");
  gc.hinttext = MakeText(world, "hinttext", t, {252, 265, 520, 200}, "", "hint");
  MakeButton(world, "play", t, {412, 490, 200, 70}, "PLAY", "primaryButton", {Call(gc, &GUI_Controller::play)});
  gc.hintPanel = panel;
  panel->SetActive(false);
}

// A boxed readout of the in-game panel: a small caption over a large value.
Ref<UIText> Readout(World& world, Transform* panel, const std::string& name, const char* caption, float x,
                    float width, const char* initial) {
  MakeImage(world, name + "Box", panel, {x, 12, width, 64}, "hudBox");
  MakeText(world, name + "Caption", panel, {x, 14, width, 20}, caption, "hudCaption");
  return MakeText(world, name, panel, {x, 34, width, 40}, initial, "hudValue");
}

void BuildIngamePanel(World& world, GUI_Controller& gc) {
  GameObject* panel = world.CreateObject("ingamePanel");
  Transform* t = &panel->transform();
  gc.killstext = Readout(world, t, "killstext", "KILLS", 16, 170, "0/0");
  gc.timetext = Readout(world, t, "timetext", "TIME", 427, 170, "0");
  gc.healthtext = Readout(world, t, "healthtext", "HEALTH", 748, 190, "100 / 100");
  MakeButton(world, "pauseShow", t, {950, 12, 60, 64}, "II", "roundButton", {Call(gc, &GUI_Controller::pauseShow)});
  gc.ingamePanel = panel;
  panel->SetActive(false);
}

void BuildPausePanel(World& world, GUI_Controller& gc) {
  GameObject* panel = MakePanel(world, "pausePanel", {0, 0, 1024, 768}, "dim");
  Transform* t = &panel->transform();
  MakeImage(world, "pauseBox", t, {312, 200, 400, 380}, "panel");
  MakeText(world, "pauseTitle", t, {312, 225, 400, 50}, "PAUSED", "headline");
  // The resume button also hides the pause panel: the conductor's resume leaves it up.
  MakeButton(world, "resume", t, {387, 305, 250, 64}, "RESUME", "primaryButton",
             {Call(gc, &GUI_Controller::resume), [panel = Ref<GameObject>(panel)] {
                if (panel) panel->SetActive(false);
              }});
  MakeButton(world, "restart", t, {387, 390, 250, 64}, "RESTART", "secondaryButton", {Call(gc, &GUI_Controller::restart)});
  MakeButton(world, "home", t, {387, 475, 250, 64}, "MENU", "secondaryButton", {Call(gc, &GUI_Controller::home)});
  gc.pausePanel = panel;
  panel->SetActive(false);
}

void BuildFinishPanel(World& world, GUI_Controller& gc) {
  GameObject* panel = MakePanel(world, "finishPanel", {162, 84, 700, 600}, "panel");
  Transform* t = &panel->transform();
  gc.successImg = Looks::GetTexture("successImg");
  gc.failedImg = Looks::GetTexture("failedImg");
  gc.levelImg = MakeImage(world, "levelImg", t, {262, 104, 500, 90}, "successImg");

  struct Row {
    const char* caption;
    const char* name;
    Ref<UIText> GUI_Controller::*field;
  };
  const Row rows[] = {{"Head shots", "headshot", &GUI_Controller::headshot},
                      {"Body shots", "bodyshot", &GUI_Controller::bodyshot},
                      {"Time bonus", "timeBonus", &GUI_Controller::timeBonus},
                      {"Reward", "reward", &GUI_Controller::reward},
                      {"Total cash", "totaltxt", &GUI_Controller::totaltxt}};
  float y = 220;
  for (const Row& row : rows) {
    MakeText(world, std::string(row.name) + "Caption", t, {262, y, 300, 44}, row.caption, "finishCaption");
    gc.*row.field = MakeText(world, row.name, t, {562, y, 200, 44}, "0", "finishValue");
    y += 52;
  }

  // Every way out of a finished hunt records campaign progress first.
  auto checkThen = [&gc](void (GUI_Controller::*operation)()) {
    return std::vector<std::function<void()>>{Call(gc, &GUI_Controller::CheckLevel), Call(gc, operation)};
  };
  MakeButton(world, "restart", t, {192, 600, 150, 60}, "RETRY", "secondaryButton", checkThen(&GUI_Controller::restart));
  MakeButton(world, "home", t, {356, 600, 150, 60}, "MENU", "secondaryButton", checkThen(&GUI_Controller::home));
  MakeButton(world, "nextLevel", t, {520, 600, 150, 60}, "NEXT", "primaryButton", checkThen(&GUI_Controller::nextLevel));
  gc.upgradebtn = &MakeButton(world, "upgradebtn", t, {684, 600, 150, 60}, "UPGRADE", "accentButton",
                              checkThen(&GUI_Controller::weaponUpgrade))
                       ->gameObject();
  gc.upgradebtn->SetActive(false);
  gc.finishPanel = panel;
  panel->SetActive(false);
}

}  // namespace

GUI_Controller* BuildHuntRig(World& world) {
  GameObject* controller = world.CreateObject("GameController");
  controller->AddComponent<AudioSource>();
  auto* gc = controller->AddComponent<GUI_Controller>();
  controller->AddComponent<DragonCounter>();
  controller->AddComponent<Coins>();
  controller->AddComponent<PlayerHealth>()->bitesound = sounds::Bite;
  controller->AddComponent<GUI_Score>();
  gc->btnaudio = sounds::ButtonClick;
  gc->completesound = sounds::MissionComplete;
  gc->failedsound = sounds::MissionFailed;

  GameObject* warning = world.CreateObject("timeraudio");
  auto* beep = warning->AddComponent<AudioSource>();
  beep->clip = sounds::TimerBeep;
  beep->loop = true;
  beep->playOnAwake = true;
  warning->SetActive(false);
  gc->timeraudio = warning;

  BuildIngamePanel(world, *gc);
  BuildHintPanel(world, *gc);
  BuildPausePanel(world, *gc);
  BuildFinishPanel(world, *gc);
  return gc;
}

}  // namespace content
