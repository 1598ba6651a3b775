// "LevelSelection": a panel per animal kind, each holding its list and, on a canvas of its own,
// the title, the cash, eight mission buttons, the play and the back control. The canvases are
// authored hidden; the switch shows the chosen kind's. Objects are named for the console:
// mission button i of the wolf is "WolfMission" + i, and every canvas has its "playbtn" and
// "back" (only one canvas is ever shown).

#include <array>

#include "content/Adverts.h"
#include "content/SelectionScenes.h"
#include "content/Sounds.h"
#include "content/UiBuilder.h"
#include "menus/LevelSelection.h"

using namespace rl;
using missions::AnimalKind;

namespace content {
namespace {

struct KindPanel {
  AnimalKind kind;
  const char* panel;   // the panel object, as the switch names it
  const char* canvas;  // its canvas ("rabitCanvas" is spelled so)
  const char* title;
};
constexpr std::array<KindPanel, missions::kKindCount> kPanels = {{
    {AnimalKind::Stag, "staglevel", "stagCanvas", "STAG MISSIONS"},
    {AnimalKind::Rabbit, "rabbitlevel", "rabitCanvas", "RABBIT MISSIONS"},
    {AnimalKind::Wolf, "wolflevel", "wolfCanvas", "WOLF MISSIONS"},
    {AnimalKind::Boar, "boarlevel", "boarCanvas", "BOAR MISSIONS"},
    {AnimalKind::Eagle, "eaglelevel", "eagleCanvas", "EAGLE MISSIONS"},
    {AnimalKind::Duck, "ducklevel", "duckCanvas", "DUCK MISSIONS"},
}};

// Mission buttons in two columns, read row by row.
Rect MissionRect(int i) {
  return {52 + 480 * static_cast<float>(i % 2), 128 + 122 * static_cast<float>(i / 2), 440, 106};
}

KindLevelSelection* AddListOf(AnimalKind kind, GameObject* panel) {
  switch (kind) {
    case AnimalKind::Stag: return panel->AddComponent<StagLevelSelection>();
    case AnimalKind::Rabbit: return panel->AddComponent<RabbitLevelSelection>();
    case AnimalKind::Wolf: return panel->AddComponent<WolfLevelSelection>();
    case AnimalKind::Boar: return panel->AddComponent<BoarLevelSelection>();
    case AnimalKind::Eagle: return panel->AddComponent<EagleLevelSelection>();
    case AnimalKind::Duck: break;
  }
  return panel->AddComponent<DuckLevelSelection>();
}

struct Built {
  GameObject* panel;
  GameObject* canvas;
};

// A kind's panel and its hidden canvas.
Built BuildPanel(World& world, const KindPanel& kp) {
  GameObject* panel = world.CreateObject(kp.panel);
  KindLevelSelection* list = AddListOf(kp.kind, panel);
  panel->AddComponent<AudioSource>();
  const Ref<KindLevelSelection> to(list);
  list->titlename = kp.title;
  list->levelinfo = missions::AuthoredLevelinfo(kp.kind);
  list->LockImg = Looks::GetTexture("LockImg");
  list->btnaudio = sounds::ButtonClick;
  list->scene = *missions::MissionSceneNumber(kp.kind, 1);

  GameObject* canvas = world.CreateObject(kp.canvas, &panel->transform());
  Transform* on = &canvas->transform();
  Pin(MakeText(world, "title", on, {0, 64, 1024, 58}, kp.title, "listTitle"), Anchor::Top);  // below the advert banner
  Pin(MakePanel(world, "cashBox", {774, 36, 220, 60}, "hudBox", on), Anchor::TopRight);
  Pin(MakeText(world, "cashCaption", on, {794, 36, 80, 60}, "CASH", "cashCaption"), Anchor::TopRight);
  list->CashText = Pin(MakeText(world, "CashText", on, {850, 36, 124, 60}, "0", "cashValue"), Anchor::TopRight);

  const std::string prefix = std::string(missions::KindInfo(kp.kind).name) + "Mission";
  for (std::size_t i = 0; i < list->levelinfo.size() && i < missions::kMissionsPerKind; ++i) {
    const missions::Levelinfo& info = list->levelinfo[i];
    const int index = static_cast<int>(i);
    list->Levels.emplace_back(MakeButton(world, prefix + std::to_string(index + 1), on, MissionRect(index),
                                         info.level + "\n" + info.hint, "missionButton", {[to, index] {
                                           if (to) to->SelectLevel(index);
                                         }}));
  }

  // The back control leads on to animal selection (the main menu's PLAY opens this list), so it says where.
  Pin(MakeButton(world, "back", on, {40, 660, 200, 76}, "ANIMALS", "secondaryButton", {[to] {
                   if (to) to->back();
                 }}),
      Anchor::BottomLeft);
  Pin(MakeText(world, "help", on, {260, 660, 504, 76}, "Tap an open mission, then PLAY", "listHelp"), Anchor::Bottom);
  UIButton* play = Pin(MakeButton(world, "playbtn", on, {784, 660, 200, 76}, "PLAY", "primaryButton", {[to] {
                                    if (to) to->play();
                                  }}),
                       Anchor::BottomRight);
  play->gameObject().SetActive(false);
  list->playbtn = play;
  canvas->SetActive(false);
  return {panel, canvas};
}

}  // namespace

void BuildLevelSelection(World& world) {
  Pin(MakePanel(world, "background", {0, 0, 1024, 768}, "listBg"), Anchor::Fill);
  std::array<Built, missions::kKindCount> built{};
  for (std::size_t k = 0; k < kPanels.size(); ++k) built[k] = BuildPanel(world, kPanels[k]);
  auto* choice = world.CreateObject("LevelsChoice")->AddComponent<LevelsChoice>();
  std::pair<Ref<GameObject>*, Ref<GameObject>*> fields[] = {
      {&choice->staglevel, &choice->stagCanvas}, {&choice->rabbitlevel, &choice->rabitCanvas},
      {&choice->wolflevel, &choice->wolfCanvas}, {&choice->boarlevel, &choice->boarCanvas},
      {&choice->eaglelevel, &choice->eagleCanvas}, {&choice->ducklevel, &choice->duckCanvas}};
  for (std::size_t k = 0; k < built.size(); ++k) {
    *fields[k].first = built[k].panel;
    *fields[k].second = built[k].canvas;
  }
  // Play asks for an interstitial: the scene brings the advert component when the run has none yet.
  AddAdverts(world);
}

}  // namespace content
