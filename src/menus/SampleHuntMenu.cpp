/*
 * Turns a row of a fixed table into a started hunt. The row selects either a campaign level or an
 * animal mission, and the mission catalogue hands it over and returns the name of the scene to
 * load. That returned name is what gets loaded, not the row's own `scene`. Start only fills in
 * preferences that read 0, so choices already stored survive.
 */
#include "menus/SampleHuntMenu.h"

#include "hunt/LoadingImage.h"
#include "menus/MissionCatalogue.h"
#include "progress/Keys.h"

using namespace rl;
using missions::AnimalKind;

const std::vector<SampleHunt>& SampleHunts() {
  static const std::vector<SampleHunt> hunts = {
      {"Level1", "Wolves in the pines", static_cast<int>(AnimalKind::Wolf), 3, 0},
      {"Level2", "Rabbits at dusk", static_cast<int>(AnimalKind::Rabbit), 3, 0},
      {"Level3", "Ducks over the lake", static_cast<int>(AnimalKind::Duck), 1, 0},
      {"Level4", "Wolves on the ridge", static_cast<int>(AnimalKind::Wolf), 1, 0},
      {"Level5", "Rabbits in the meadow", static_cast<int>(AnimalKind::Rabbit), 1, 0},
      {"Level6", "A stag in the valley", static_cast<int>(AnimalKind::Stag), 1, 0},
      {"Level8", "Campaign: the rabbit", -1, 0, 2},
      {"Level9", "Campaign: stags in the snow", -1, 0, 20},
  };
  return hunts;
}

void SampleHuntMenu::Start() {
  Time::SetTimeScale(1);
  // Off is stored as 2, so 0 means never written and a player's "off" is kept.
  if (Prefs::GetInt(keys::FX) == 0) Prefs::SetInt(keys::FX, 1);
  if (Prefs::GetInt(keys::Music) == 0) Prefs::SetInt(keys::Music, 1);
  // Animal selection gives a new player the first rifle; until it exists, this menu does.
  if (Prefs::GetInt(keys::Gun) == 0) Prefs::SetInt(keys::Gun, 1);
}

void SampleHuntMenu::StartHunt(int index) {
  // The table has eight rows, so an index outside 0 to 7 does nothing.
  if (index < 0 || index >= static_cast<int>(SampleHunts().size())) return;
  const SampleHunt& hunt = SampleHunts()[static_cast<std::size_t>(index)];
  std::optional<std::string> scene;
  if (hunt.campaignLevel > 0) {
    const auto& times = missions::LevelTime();
    // Level k's limit is element k - 1: level 20 reads element 19, and a shorter list gives 0.
    const int limit = hunt.campaignLevel <= static_cast<int>(times.size()) ? times[static_cast<std::size_t>(hunt.campaignLevel - 1)] : 0;
    scene = missions::HandOverCampaignLevel(hunt.campaignLevel, limit);
  } else {
    // As the mission lists do: only the flags of this visit's choice are set.
    missions::ClearAllMissionFlags();
    const auto kind = static_cast<AnimalKind>(hunt.kind);
    const auto& records = missions::AuthoredLevelinfo(kind);
    // Missions count from 1, so mission 3 needs three records and reads element 2.
    if (hunt.mission < 1 || hunt.mission > static_cast<int>(records.size())) return;
    scene = missions::HandOverAnimalMission(kind, hunt.mission, records[static_cast<std::size_t>(hunt.mission - 1)]);
  }
  // Checked before the loading picture goes up, so a hand-over without a scene leaves the menu
  // showing.
  if (!scene) return;
  LoadingImage::loadingstart = true;
  Platform::ShowBusyIndicator(BusyStyle::Large);
  SceneManager::LoadScene(*scene);
}
