/*
 * Ties animal missions to the scenes that host them and moves progress counters on after a
 * success. One table gives the scene for each kind and mission number; a reverse table, built from
 * it on first use, lists the missions of each scene. MissionsHostedBy goes from a scene name to
 * its number and then to that list, which RaiseProgressAfterSuccess walks, using the stored flags
 * to tell which missions count. Campaign variant groups are looked up apart from this, by scene
 * number.
 */
#include "progress/Missions.h"

#include <algorithm>
#include <vector>

#include "platform/store/Prefs.h"

namespace missions {
namespace {

constexpr std::array<AnimalKindInfo, kKindCount> kKinds = {{
    {"Stag", "StagLevelCompleted", "Staglevel", "StagLevelSelection"},
    {"Rabbit", "RabbitLevelCompleted", "RabbitLevel", "RabbitLevelSelection"},
    {"Wolf", "WolfLevelCompleted", "Wolflevel", "WolfLevelSelection"},
    {"Boar", "BoarLevelCompleted", "Boarlevel", "BoarLevelSelection"},
    {"Eagle", "EagleLevelCompleted", "Eaglelevel", "EagleLevelSelection"},
    {"Duck", "DuckLevelCompleted", "Ducklevel", "DuckLevelSelection"},
}};

// Scene number of missions 1 to 8, one row per kind in kind order.
constexpr int kMissionScene[kKindCount][kMissionsPerKind] = {
    {6, 3, 5, 5, 3, 6, 5, 3},  // stag
    {5, 5, 2, 5, 2, 5, 5, 2},  // rabbit
    {4, 4, 1, 1, 6, 1, 6, 1},  // wolf
    {4, 4, 1, 4, 1, 1, 1, 4},  // boar
    {4, 4, 4, 4, 2, 2, 4, 2},  // eagle
    {3, 3, 3, 3, 3, 3, 3, 3},  // duck
};

// The campaign's variant groups, one per campaign scene, in write order.
constexpr std::string_view kVariantsLevel1[] = {"WolflevelNight", "BearLevel1", "Bear_NightLevel1",
                                                "Lion_NightLevel1"};
constexpr std::string_view kVariantsLevel3[] = {"DuckLevel1", "Staglevel1Night", kDuckNightVariantFlag};
constexpr std::string_view kVariantsLevel6[] = {"Wolflevel1", "Wolflevel2", "Bearlevel2", "Eaglelevel2",
                                                "Eaglelevel4"};
constexpr std::string_view kVariantsLevel8[] = {"Staglevel1", "Staglevel2", "Staglevel3", "Staglevel4",
                                                "Lionlevel1", "Lionlevel2", "RabbitLevel1"};
constexpr std::string_view kVariantsLevel9[] = {"Stag_Snow_Level1", "Stag_Snow_Level2", "Bear_Snow_Level1",
                                                "Bear_Snow_Level2", "Lion_Snow_Level1", "Lion_Snow_Level2"};

constexpr int kHuntingSceneCount = 6;  // "Level1" to "Level6" host the animal missions

// The scene table read by scene. Walking kinds in order and missions upwards gives exactly the
// order in which a success checks a scene's missions, so one table serves both readings.
using HostedTable = std::array<std::vector<AnimalMission>, kHuntingSceneCount + 1>;  // index = scene number
// Built once, on the first call, and constant afterwards, so spans into its vectors stay valid.
// Slot 0 stays empty because scenes count from 1. Scene 1, for example, lists wolf missions 3, 4,
// 6 and 8, then boar missions 3, 5, 6 and 7.
const HostedTable& Hosted() {
  static const HostedTable table = [] {
    HostedTable built;
    for (AnimalKind kind : kAllKinds)
      for (int n = 1; n <= kMissionsPerKind; ++n)
        built[kMissionScene[KindIndex(kind)][n - 1]].push_back({kind, n});
    return built;
  }();
  return table;
}

// Compares whole names, so "Level10" is not mistaken for scene 1, and "Level8", a campaign scene
// only, gives nothing.
std::optional<int> HuntingSceneNumber(std::string_view sceneName) {
  for (int scene = 1; scene <= kHuntingSceneCount; ++scene)
    if (sceneName == SceneName(scene)) return scene;
  return std::nullopt;
}

}  // namespace

// --- Animal kinds ---

const AnimalKindInfo& KindInfo(AnimalKind kind) { return kKinds[KindIndex(kind)]; }

std::optional<AnimalKind> KindFromSelection(int selected) {
  // The check comes before the cast, so no value outside the enum's kinds gets out.
  if (selected < 0 || selected >= kKindCount) return std::nullopt;
  return static_cast<AnimalKind>(selected);
}

// Unlike KindFromSelection this always answers: -1 gives the first kind and 99 the last.
AnimalKind NearestKind(int selected) { return static_cast<AnimalKind>(std::clamp(selected, 0, kKindCount - 1)); }

// --- Animal missions ---

std::string MissionFlagKey(AnimalKind kind, int n) {
  return std::string(KindInfo(kind).flagPrefix) + std::to_string(n);
}

std::string SceneName(int sceneNumber) { return "Level" + std::to_string(sceneNumber); }

std::optional<int> MissionSceneNumber(AnimalKind kind, int n) {
  if (n < 1 || n > kMissionsPerKind) return std::nullopt;
  return kMissionScene[KindIndex(kind)][n - 1];
}

std::span<const AnimalMission> MissionsHostedBy(std::string_view sceneName) {
  const std::optional<int> scene = HuntingSceneNumber(sceneName);
  // An unknown scene gives an empty span, so a loop over the result does nothing.
  if (!scene) return {};
  return Hosted()[*scene];
}

// Resets the flags of all kinds and mission numbers; the progress counters keep their values.
void ClearAllMissionFlags() {
  for (AnimalKind kind : kAllKinds)
    for (int n = 1; n <= kMissionsPerKind; ++n) rl::Prefs::SetInt(MissionFlagKey(kind, n), 0);
}

// --- Campaign variants ---

std::span<const std::string_view> VariantGroup(int sceneNumber) {
  switch (sceneNumber) {
    case 1: return kVariantsLevel1;
    case 3: return kVariantsLevel3;
    case 6: return kVariantsLevel6;
    case 8: return kVariantsLevel8;
    case 9: return kVariantsLevel9;
    default: return {};
  }
}

// --- Progress ---

int ProgressInRange(int stored) { return std::clamp(stored, 0, kHighestProgress); }

// A counter of 0 opens mission 1 alone; a counter of 3 opens missions 1 to 4.
bool IsMissionOpen(int counter, int n) { return n - 1 <= counter; }

void RaiseProgressAfterSuccess(std::string_view sceneName) {
  for (const AnimalMission& mission : MissionsHostedBy(sceneName)) {
    if (rl::Prefs::GetInt(MissionFlagKey(mission.kind, mission.number)) != 1) continue;
    const std::string_view counterKey = KindInfo(mission.kind).progressKey;
    // The counter only ever rises: after mission 2 a counter of 2 becomes 3, while one of 5 stays,
    // so replaying an early mission costs no progress.
    if (rl::Prefs::GetInt(counterKey) <= mission.number) rl::Prefs::SetInt(counterKey, mission.number + 1);
  }
}

}  // namespace missions
