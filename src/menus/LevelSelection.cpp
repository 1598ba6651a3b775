#include "menus/LevelSelection.h"

#include "menus/Leaving.h"
#include "platform/console/Names.h"
#include "progress/Keys.h"
#include "shop/Admob.h"

using namespace rl;
using missions::AnimalKind;

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// ---- start ----

void KindLevelSelection::Start() {
  // Read in range: the store itself keeps whatever it holds until a success raises it.
  completedlevels = missions::ProgressInRange(Prefs::GetInt(missions::KindInfo(kind_).progressKey));
  UpdateLevels();
}

void KindLevelSelection::UpdateLevels() {
  // 1. Every button past the counter shows the lock, and its record is locked for the visit.
  for (std::size_t i = 0; i < Levels.size(); ++i) {
    if (static_cast<int>(i) <= completedlevels) continue;
    if (UIButton* button = Levels[i].get()) button->texture = LockImg;
    if (i < levelinfo.size()) levelinfo[i].locked = true;
  }
  // 2. The cash.
  cash = Prefs::GetInt(keys::Earnings);
  if (CashText) CashText->text = std::to_string(cash);
}

// ---- operations ----

void KindLevelSelection::SelectLevel(int index) {
  levelIndex = index;
  // A button without a record (a scene slip) has nothing to hand over.
  if (index < 0 || index >= static_cast<int>(levelinfo.size())) return;
  const missions::Levelinfo& info = levelinfo[static_cast<std::size_t>(index)];
  if (info.locked) {
    Log("Level Locked");
    // Even a locked mission's parameters go to the hunt; only its flag and play stay off.
    missions::HandOverParameters(info.totalanimals, info.timeLimit, info.hint);
    return;
  }
  if (playbtn) playbtn->gameObject().SetActive(true);
  missions::HandOverAnimalMission(kind_, index + 1, info);
  if (kind_ == AnimalKind::Stag) Log(missions::MissionFlagKey(kind_, index + 1));
}

void KindLevelSelection::play() {
  // A mission beyond the scene table keeps the scene last started from this list.
  if (const std::optional<int> number = missions::MissionSceneNumber(kind_, levelIndex + 1)) scene = *number;
  SceneManager::LoadScene(missions::SceneName(scene));
  if (Admob* adverts = Admob::Instance.get()) adverts->ShowInterstitial();
}

void KindLevelSelection::back() {
  if (Prefs::GetInt(keys::FX) == 1) {
    StartRoutine(waitformenusound());
    return;
  }
  menus::ShowBusyAndLoad(BusyStyle::Small, "AnimalSelection");
}

Routine KindLevelSelection::waitformenusound() {
  return menus::ClickWaitAndLoad(GetComponent<AudioSource>(), btnaudio, 1.0f, BusyStyle::Small, "AnimalSelection");
}

// ---- console names ----

template <AnimalKind Kind>
void LevelSelectionOf<Kind>::RegisterNames(NameRegistry& names) {
  using List = LevelSelectionOf<Kind>;
  const std::string className(missions::KindInfo(Kind).listClass);
  auto shown = [] { return World::Current().FindObjectOfType<List>(); };
  names.AddClass<List>(className);
  // The fields are the shared class's; each list class is found on its own.
  for (auto [field, member] : {std::pair{"levelIndex", &KindLevelSelection::levelIndex},
                               std::pair{"completedlevels", &KindLevelSelection::completedlevels},
                               std::pair{"cash", &KindLevelSelection::cash}, std::pair{"scene", &KindLevelSelection::scene}})
    names.AddLiveField(className + "." + field, shown, static_cast<int List::*>(member));
}

template class LevelSelectionOf<AnimalKind::Stag>;
template class LevelSelectionOf<AnimalKind::Rabbit>;
template class LevelSelectionOf<AnimalKind::Wolf>;
template class LevelSelectionOf<AnimalKind::Boar>;
template class LevelSelectionOf<AnimalKind::Eagle>;
template class LevelSelectionOf<AnimalKind::Duck>;

// ---- LevelsChoice ----

void LevelsChoice::Start() {
  // Per kind: what is switched on, and what off. The rabbit also puts the stag's canvas away.
  struct Switch {
    std::vector<Ref<GameObject>> on, off;
  };
  const Switch switches[] = {
      {{staglevel, stagCanvas}, {rabbitlevel, wolflevel, boarlevel, eaglelevel, ducklevel}},
      {{rabbitlevel, rabitCanvas}, {stagCanvas, staglevel, wolflevel, boarlevel, eaglelevel, ducklevel}},
      {{wolflevel, wolfCanvas}, {staglevel, rabbitlevel, boarlevel, eaglelevel, ducklevel}},
      {{boarlevel, boarCanvas}, {staglevel, rabbitlevel, wolflevel, eaglelevel, ducklevel}},
      {{eaglelevel, eagleCanvas}, {staglevel, rabbitlevel, wolflevel, boarlevel, ducklevel}},
      {{ducklevel, duckCanvas}, {staglevel, rabbitlevel, wolflevel, boarlevel, eaglelevel}},
  };
  // A choice outside the kinds opens the nearest kind's list rather than none at all.
  const Switch& chosen = switches[missions::KindIndex(missions::NearestKind(Prefs::GetInt(keys::SelectedAnimal)))];
  for (const Ref<GameObject>& object : chosen.on) Show(object, true);
  for (const Ref<GameObject>& object : chosen.off) Show(object, false);
  missions::ClearAllMissionFlags();
}
