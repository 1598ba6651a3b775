#pragma once
// The mission catalogue: the one definition of what a mission is. An animal mission is a kind
// and a number from 1 to 8; a campaign level is a number from 1 to 25. For each it knows the
// settings-store flags that tell a hunting scene which variant to build, the scene to load and
// the three parameters handed to the hunt. The catalogue never loads a scene itself: it returns
// the scene name and the screen that started the mission requests it, so everything here runs
// without an engine.
//
// The per-mission records (counts, time limits, hints) and the campaign's time limits are
// designer data in assets/missions.json, read once at start by LoadMissionCatalogue; the 25
// campaign levels are in assets/campaign.json, read by LoadCampaign. Both go through the one
// data reader (platform/data): a bad file names its key and leaves what was loaded.
//
// Index: Animal kinds · Animal missions · Progress · Mission records · Hand-over · Campaign

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

const AnimalKindInfo& KindInfo(AnimalKind kind);            // names and keys of a kind
std::optional<AnimalKind> KindFromSelection(int selected);  // a "SelectedAnimal" value; nullopt outside 0..5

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

// --- Progress ---

bool IsMissionOpen(int counter, int n);  // mission n of a kind whose progress counter reads counter
// After a success in sceneName: each hosted mission whose flag reads 1 lifts its kind's counter
// to n + 1 when it reads n or less. Counters never go down; unlisted scenes change nothing.
void RaiseProgressAfterSuccess(std::string_view sceneName);

// --- Mission records ---

// One row of a kind's list as the designer wrote it.
struct Levelinfo {
  std::string level;     // label on the list button ("Level 3"); no logic reads it
  int totalanimals = 0;  // animals to kill
  int timeLimit = 0;     // seconds
  std::string hint;      // mission text shown in the hunt
  bool locked = false;   // the list sets it for missions its counter does not open
};

inline constexpr int kCampaignLevelCount = 25;
// Time limits a file may give, whole seconds (a mission's timeLimit, the campaign's LevelTime).
inline constexpr int kShortestTimeLimit = 1, kLongestTimeLimit = 36000;

std::string DefaultMissionCatalogueFile();  // RIDGELINE_ASSETS_DIR + "/missions.json"
// Reads the records and the campaign's time limits. On bad data nothing already loaded is
// replaced and error (when given) names the file and the key, e.g.
// ".../missions.json: WolfLevelSelection.levelinfo[2].timeLimit: expected an integer, found string".
bool LoadMissionCatalogue(const std::string& path, std::string* error);
bool IsMissionCatalogueLoaded();                         // a load has succeeded in this run
const std::vector<Levelinfo>& AuthoredLevelinfo(AnimalKind kind);  // the kind's records; empty before a load
const std::vector<int>& LevelTime();  // campaign time limits, element k - 1 for level k; empty before a load

// --- Hand-over ---

// The three statics the hunt reads: totalanimals of DragonCounter, time_Limit and hint of GUI_Controller.
void HandOverParameters(int totalanimals, int timeLimit, const std::string& hint);
// Starts animal mission n: its flag to 1 (flags set earlier stay set) and the record's
// parameters handed over. Returns the scene to load; nullopt beyond the eighth mission, whose
// scene the list component keeps. A number below 1 names no mission and writes no flag.
std::optional<std::string> HandOverAnimalMission(AnimalKind kind, int n, const Levelinfo& info);

// --- Campaign ---

// One level of assets/campaign.json.
struct CampaignLevel {
  int number = 0;               // 1 to 25, its place in the file
  std::string text;             // mission text on the map's description panel
  std::string hint;             // mission text handed to the hunt
  int reward = 0;               // shown on the description panel only
  int animals = 0;              // handed over as totalanimals
  int price = 0;                // cash to buy it; 0 for the free level 1
  int scene = 0;                // scene number ("Level" + scene), one with a variant group
  std::string variantFlag;      // the flag of its scene's variant group that it sets
};

std::string DefaultCampaignFile();  // RIDGELINE_ASSETS_DIR + "/campaign.json"
// Reads the 25 levels; on bad data the levels already loaded stay and error names file and key.
bool LoadCampaign(const std::string& path, std::string* error);
const CampaignLevel* FindCampaignLevel(int k);  // nullptr outside 1..25 and before a load
// The variant flags of a campaign scene in write order; empty for a scene without a group.
std::span<const std::string_view> VariantGroup(int sceneNumber);
std::string CampaignPurchaseKey(int k);                 // "Level7"; empty for level 1, which is never bought
bool IsCampaignLevelOwned(int k);                       // level 1 always; others once bought
bool IsCampaignLevelShown(int k, int lastLevel);        // level 1 always; k >= 2 while lastLevel > k
// Buys level k when "Earnings" is strictly greater than its price: cash minus the price, then the
// purchase flag to 1, and true. Otherwise false with nothing stored: too little cash, level 1
// (free, nothing to buy), a level already owned (so cash is never taken twice) or no such level.
bool TryBuyCampaignLevel(int k);
// Starts level k: writes its scene's whole variant group (1 for its own flag, 0 for the rest)
// and hands over its animals, levelTime and hint. Returns the scene to load; nullopt, with
// nothing written, outside 1..25.
std::optional<std::string> HandOverCampaignLevel(int k, int levelTime);

}  // namespace missions
