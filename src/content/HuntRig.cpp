#include "content/HuntRig.h"

#include "content/Sounds.h"
#include "content/UiBuilder.h"
#include "hunt/Coins.h"
#include "hunt/DragonCounter.h"
#include "hunt/GUI_Controller.h"
#include "hunt/GUI_Score.h"
#include "hunt/PlayerHealth.h"
#include "player/HuntHud.h"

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
  GameObject* panel = MakeModalPanel(world, "hintPanel", {212, 170, 600, 420}, "panel");
  Transform* t = &panel->transform();
  MakeText(world, "hintTitle", t, {212, 195, 600, 50}, "MISSION", "headline");
  gc.hinttext = MakeText(world, "hinttext", t, {252, 265, 520, 200}, "", "hint");
  MakeButton(world, "play", t, {412, 490, 200, 70}, "PLAY", "primaryButton", {Call(gc, &GUI_Controller::play)});
  gc.hintPanel = panel;
  panel->SetActive(false);
}

// Where a readout of the in-game panel sits: on its box (a small caption over a large value),
// and through the scope, where the box would cover the view, as one slim line in the black
// round the lens (caption, then value), each kept to its edge of the screen.
struct ReadoutSpot {
  Rect box;
  Anchor anchor;
  Rect slimCaption, slimValue;
  Anchor slimAnchor;
};

// The boxed readouts along the top: kills at the left, time in the middle, health at the right
// (left of the pause button). Through the scope the time moves under the kills, since the lens
// reaches up to the top edge in the middle.
constexpr ReadoutSpot kKills{{16, 12, 170, 64}, Anchor::TopLeft, {16, 14, 64, 34}, {80, 14, 106, 34}, Anchor::TopLeft};
constexpr ReadoutSpot kTime{{427, 12, 170, 64}, Anchor::Top, {16, 52, 64, 34}, {80, 52, 106, 34}, Anchor::TopLeft};
constexpr ReadoutSpot kHealth{{748, 12, 190, 64}, Anchor::TopRight, {738, 14, 66, 34}, {804, 14, 140, 34}, Anchor::TopRight};
// The rifle's readouts above the buttons they go with, already clear of the lens: the scope's
// power over ZOOM, the magazine over FIRE.
constexpr ReadoutSpot kScope{{30, 530, 120, 64}, Anchor::BottomLeft, {30, 532, 120, 20}, {30, 552, 120, 40}, Anchor::BottomLeft};
constexpr ReadoutSpot kMagazine{{883, 530, 120, 64}, Anchor::BottomRight, {883, 532, 120, 20}, {883, 552, 120, 40},
                                Anchor::BottomRight};

Ref<UIText> Readout(World& world, Transform* holder, HuntHud& hud, const std::string& name, const char* caption,
                    const ReadoutSpot& spot, const char* initial) {
  const Rect b = spot.box;
  HuntHud::Readout r;
  r.box = Pin(MakeImage(world, name + "Box", holder, b, "hudBox"), spot.anchor);
  r.boxedCaption = {b.x, b.y + 2, b.width, 20};
  r.boxedValue = {b.x, b.y + 22, b.width, 40};
  r.boxedAnchor = spot.anchor;
  r.caption = Pin(MakeText(world, name + "Caption", holder, r.boxedCaption, caption, "hudCaption"), spot.anchor);
  r.value = Pin(MakeText(world, name, holder, r.boxedValue, initial, "hudValue"), spot.anchor);
  r.slimCaption = spot.slimCaption;
  r.slimValue = spot.slimValue;
  r.slimAnchor = spot.slimAnchor;
  hud.layout.push_back(r);
  return r.value;
}

void BuildIngamePanel(World& world, GUI_Controller& gc) {
  GameObject* panel = world.CreateObject("ingamePanel");
  Transform* t = &panel->transform();
  auto* hud = gc.gameObject().AddComponent<HuntHud>();
  GameObject* readouts = world.CreateObject("hudReadouts", t);
  Transform* r = &readouts->transform();
  hud->readouts = readouts;
  gc.killstext = Readout(world, r, *hud, "killstext", "KILLS", kKills, "0/0");
  gc.timetext = Readout(world, r, *hud, "timetext", "TIME", kTime, "0");
  gc.healthtext = Readout(world, r, *hud, "healthtext", "HEALTH", kHealth, "100 / 100");
  hud->zoomtext = Readout(world, r, *hud, "zoomtext", "SCOPE", kScope, "1.0\u00d7");
  hud->roundstext = Readout(world, r, *hud, "roundstext", "MAGAZINE", kMagazine, "-");
  Pin(MakeButton(world, "pauseShow", t, {950, 12, 60, 64}, "II", "roundButton", {Call(gc, &GUI_Controller::pauseShow)}),
      Anchor::TopRight);
  gc.ingamePanel = panel;
  panel->SetActive(false);
}

void BuildPausePanel(World& world, GUI_Controller& gc) {
  GameObject* panel = Pin(MakeModalPanel(world, "pausePanel", {0, 0, 1024, 768}, "dim"), Anchor::Fill);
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
  GameObject* panel = MakeModalPanel(world, "finishPanel", {162, 84, 700, 600}, "panel");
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
