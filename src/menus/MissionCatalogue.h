#pragma once
// The mission catalogue: the one definition of what a mission is. An animal mission is a kind
// and a number from 1 to 8; a campaign level is a number from 1 to 25. For each it knows the
// settings-store flags that tell a hunting scene which variant to build, the scene to load and
// the three parameters handed to the hunt. The catalogue never loads a scene itself: it returns
// the scene name and the screen that started the mission requests it, so everything here runs
// without a scene: the settings store (Prefs) is all it needs.
//
// The per-mission records (counts, time limits, hints) and the campaign's time limits are
// designer data in assets/missions.json, read once at start by LoadMissionCatalogue; the 25
// campaign levels are in assets/campaign.json, read by LoadCampaign. Both go through the one
// data reader (platform/data): a bad file names its key and leaves what was loaded.
//
// The kinds, the missions' flags, scenes and progress counters are the settings store's part of
// it (progress/Missions.h); this file adds what a designer writes and the hand-over.
//
// Index: Mission records · Hand-over · Campaign

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "progress/Missions.h"

namespace missions {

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

// The three parameters the hunt reads (hunt/HandOver.h): totalanimals, time_Limit and hint;
// the hand-over then names no campaign level (campaignLevel 0).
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
std::string CampaignPurchaseKey(int k);                 // "Level7"; empty for level 1, which is never bought
bool IsCampaignLevelOwned(int k);                       // level 1 always; others once bought
bool IsCampaignLevelShown(int k, int lastLevel);        // level 1 always; k >= 2 while lastLevel > k
// Buys level k when "Earnings" is strictly greater than its price: cash minus the price, then
// `paid` (when given; the map raises its popup there), then the purchase flag to 1, and true.
// Otherwise false with nothing stored and `paid` not called: too little cash, level 1 (free,
// nothing to buy), a level already owned (so cash is never taken twice) or no such level.
bool TryBuyCampaignLevel(int k, const std::function<void()>& paid = {});
// Starts level k: clears all 48 animal mission flags (nine of its variant flags share their
// keys), writes its scene's whole variant group (1 for its own flag, 0 for the rest), hands over
// its animals, levelTime and hint, and names k as the campaign level being played. Returns the
// scene to load; nullopt, with nothing written, outside 1..25.
std::optional<std::string> HandOverCampaignLevel(int k, int levelTime);

}  // namespace missions
