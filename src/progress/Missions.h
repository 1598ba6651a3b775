#pragma once
// Missions as the settings store knows them: the six animal kinds with their progress counters,
// each kind's eight missions with their flags and hunting scenes, which missions a scene hosts,
// and how a success in a scene lifts the counters. The hunt and the menus both read this; the
// designer's records and the hand-over are the mission catalogue's (menus/MissionCatalogue.h).
//
// Index: Animal kinds · Animal missions · Campaign variants · Progress

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace missions {

// --- Animal kinds ---

// In the order animal selection stores under "SelectedAnimal".
enum class AnimalKind : int { Stag = 0, Rabbit = 1, Wolf = 2, Boar = 3, Eagle = 4, Duck = 5 };

inline constexpr int kKindCount = 6;        // stag, rabbit, wolf, boar, eagle, duck
inline constexpr int kMissionsPerKind = 8;  // missions with a hunting scene per kind
inline constexpr std::array<AnimalKind, kKindCount> kAllKinds = {
    AnimalKind::Stag, AnimalKind::Rabbit, AnimalKind::Wolf,
    AnimalKind::Boar, AnimalKind::Eagle,  AnimalKind::Duck};

struct AnimalKindInfo {
  std::string_view name;         // "Stag"
  std::string_view progressKey;  // "StagLevelCompleted": how far the kind's missions are open
  std::string_view flagPrefix;   // "Staglevel" ("RabbitLevel" with a capital L for rabbits)
  std::string_view listClass;    // "StagLevelSelection": the list component of the kind
};

inline int KindIndex(AnimalKind kind) { return static_cast<int>(kind); }  // 0 stag … 5 duck
const AnimalKindInfo& KindInfo(AnimalKind kind);            // names and keys of a kind
std::optional<AnimalKind> KindFromSelection(int selected);  // a "SelectedAnimal" value; nullopt outside 0..5
// The kind whose list opens for a stored "SelectedAnimal": a value outside 0..5 (a damaged or
// hand-edited store) is held at the nearer end, so the lists never open on an empty screen.
AnimalKind NearestKind(int selected);

// --- Animal missions ---

struct AnimalMission {
  AnimalKind kind;
  int number;  // 1 to 8, the position in the kind's list
  bool operator==(const AnimalMission&) const = default;
};

std::string MissionFlagKey(AnimalKind kind, int n);           // "Wolflevel3": 1 while mission n is chosen
std::string SceneName(int sceneNumber);                       // "Level4"
std::optional<int> MissionSceneNumber(AnimalKind kind, int n);  // 1..6; nullopt for n outside 1..8
// The missions a hunting scene sets itself up from, in the order a success checks them;
// empty for scenes that host none ("Level8", "Level9", menus).
std::span<const AnimalMission> MissionsHostedBy(std::string_view sceneName);
void ClearAllMissionFlags();  // all 48 flags to 0, stag 1 first and duck 8 last

// --- Campaign variants ---

// The one variant flag a hunting scene's set-up reads: campaign level 18, the lake by night.
inline constexpr std::string_view kDuckNightVariantFlag = "Ducklevel1Night";
// The variant flags of a campaign scene in write order; empty for a scene without a group.
std::span<const std::string_view> VariantGroup(int sceneNumber);

// --- Progress ---

// The highest value a progress counter reaches: all eight missions won.
inline constexpr int kHighestProgress = kMissionsPerKind + 1;
// A stored progress counter as the lists read it: held within 0..9, so a negative one opens the
// first mission as a new player's does and a huge one opens no more than a finished kind's.
int ProgressInRange(int stored);
bool IsMissionOpen(int counter, int n);  // mission n of a kind whose progress counter reads counter
// After a success in sceneName: each hosted mission whose flag reads 1 lifts its kind's counter
// to n + 1 when it reads n or less. Counters never go down; unlisted scenes change nothing.
void RaiseProgressAfterSuccess(std::string_view sceneName);

}  // namespace missions
