#include "menus/MissionCatalogue.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <utility>

#include "hunt/HandOver.h"
#include "platform/data/DataFile.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace missions {
namespace {

// --- Fixed tables ---

// --- Loaded data ---

struct Catalogue {
  std::array<std::vector<Levelinfo>, kKindCount> lists;
  std::vector<int> levelTime;
};

// What the designer's files gave; each part is replaced only by a clean read of its file.
struct LoadedData {
  std::optional<Catalogue> missions;                     // assets/missions.json
  std::optional<std::vector<CampaignLevel>> campaign;    // assets/campaign.json
};

LoadedData& Loaded() {
  static LoadedData data;
  return data;
}

using rl::data::Value;

// A time limit in whole seconds. Ten hours is far beyond any hunt; more is a slip that would
// overflow the time bonus.
int ReadSeconds(const Value& value) { return value.Int(kShortestTimeLimit, kLongestTimeLimit); }

std::vector<Levelinfo> ReadRecords(const Value& list) {
  list.OnlyKeys({"levelinfo"});
  std::vector<Levelinfo> records;
  // Every mission of the scene table needs its record; further records are allowed (a list may
  // hold more missions than the scenes host).
  for (const Value& record : list["levelinfo"].Elements(kMissionsPerKind, SIZE_MAX, "records")) {
    record.OnlyKeys({"level", "totalanimals", "timeLimit", "hint", "locked"});
    Levelinfo info;
    info.level = record["level"].String();
    // A mission of no animals would be won two seconds after the scene opens.
    info.totalanimals = record["totalanimals"].Int(1, INT_MAX);
    info.timeLimit = ReadSeconds(record["timeLimit"]);
    const Value hint = record["hint"];
    info.hint = hint.String();
    if (info.hint.empty()) hint.Fail("must not be empty: it is the only mission text in the hunt");
    info.locked = record["locked"].Bool();
    records.push_back(std::move(info));
  }
  return records;
}

Catalogue ReadCatalogue(const Value& top) {
  // A misspelt list or key would otherwise be read as missing or silently ignored.
  std::vector<std::string_view> lists;
  for (AnimalKind kind : kAllKinds) lists.push_back(KindInfo(kind).listClass);
  lists.push_back("SelectLevelScript");
  top.OnlyKeys(lists);
  Catalogue catalogue;
  for (AnimalKind kind : kAllKinds)
    catalogue.lists[KindIndex(kind)] = ReadRecords(top[KindInfo(kind).listClass]);
  const Value selectLevel = top["SelectLevelScript"];
  selectLevel.OnlyKeys({"LevelTime"});
  for (const Value& seconds : selectLevel["LevelTime"].Elements(kCampaignLevelCount, SIZE_MAX))
    catalogue.levelTime.push_back(ReadSeconds(seconds));
  return catalogue;
}

std::vector<CampaignLevel> ReadCampaign(const Value& top) {
  top.OnlyKeys({"campaign"});
  std::vector<CampaignLevel> levels;
  for (const Value& v : top["campaign"].Elements(kCampaignLevelCount, kCampaignLevelCount, "levels")) {
    v.OnlyKeys({"number", "text", "hint", "reward", "animals", "price", "scene", "variantFlag"});
    CampaignLevel level;
    level.number = v["number"].Int();
    const int place = static_cast<int>(levels.size()) + 1;
    // The map, the purchase keys and "LastLevel" all count levels by position.
    if (level.number != place) v["number"].Fail("must be " + std::to_string(place) + ", its place in the list");
    level.text = v["text"].NonEmptyString();
    level.hint = v["hint"].NonEmptyString();
    level.reward = v["reward"].Int(0, INT_MAX);
    level.animals = v["animals"].Int(1, INT_MAX);
    level.price = v["price"].Int(0, INT_MAX);
    level.scene = v["scene"].Int(1, INT_MAX);
    if (VariantGroup(level.scene).empty())
      v["scene"].Fail("Level" + std::to_string(level.scene) + " has no campaign variants (1, 3, 6, 8 or 9)");
    const Value flag = v["variantFlag"];
    level.variantFlag = flag.String();
    const auto group = VariantGroup(level.scene);
    if (std::find(group.begin(), group.end(), level.variantFlag) == group.end())
      flag.Fail("\"" + level.variantFlag + "\" is not a variant of " + SceneName(level.scene));
    levels.push_back(std::move(level));
  }
  return levels;
}

}  // namespace

// --- Mission records ---

std::string DefaultMissionCatalogueFile() { return std::string(RIDGELINE_ASSETS_DIR) + "/missions.json"; }

bool LoadMissionCatalogue(const std::string& path, std::string* error) {
  return rl::data::LoadFile(path, Loaded().missions, ReadCatalogue, error);
}

bool IsMissionCatalogueLoaded() { return Loaded().missions.has_value(); }

const std::vector<Levelinfo>& AuthoredLevelinfo(AnimalKind kind) {
  static const std::vector<Levelinfo> none;
  return Loaded().missions ? Loaded().missions->lists[KindIndex(kind)] : none;
}

const std::vector<int>& LevelTime() {
  static const std::vector<int> none;
  return Loaded().missions ? Loaded().missions->levelTime : none;
}

// --- Hand-over ---

void HandOverParameters(int totalanimals, int timeLimit, const std::string& hint) {
  handover::totalanimals = totalanimals;
  handover::time_Limit = timeLimit;
  handover::hint = hint;
  // Any hand-over but a campaign level's is not a campaign level: a win must not open the map.
  handover::campaignLevel = 0;
}

std::optional<std::string> HandOverAnimalMission(AnimalKind kind, int n, const Levelinfo& info) {
  if (n >= 1) rl::Prefs::SetInt(MissionFlagKey(kind, n), 1);
  HandOverParameters(info.totalanimals, info.timeLimit, info.hint);
  const std::optional<int> scene = MissionSceneNumber(kind, n);
  if (!scene) return std::nullopt;
  return SceneName(*scene);
}

// --- Campaign ---

std::string DefaultCampaignFile() { return std::string(RIDGELINE_ASSETS_DIR) + "/campaign.json"; }

bool LoadCampaign(const std::string& path, std::string* error) {
  return rl::data::LoadFile(path, Loaded().campaign, ReadCampaign, error);
}

const CampaignLevel* FindCampaignLevel(int k) {
  if (!Loaded().campaign || k < 1 || k > kCampaignLevelCount) return nullptr;
  return &(*Loaded().campaign)[static_cast<std::size_t>(k - 1)];
}

std::string CampaignPurchaseKey(int k) {
  if (k < 2 || k > kCampaignLevelCount) return {};
  return keys::CampaignPurchase(k);
}

bool IsCampaignLevelOwned(int k) {
  if (k == 1) return true;
  const std::string key = CampaignPurchaseKey(k);
  return !key.empty() && rl::Prefs::GetInt(key) == 1;
}

bool IsCampaignLevelShown(int k, int lastLevel) {
  if (k == 1) return true;
  return k >= 2 && k <= kCampaignLevelCount && lastLevel > k;
}

bool TryBuyCampaignLevel(int k, const std::function<void()>& paid) {
  const CampaignLevel* level = FindCampaignLevel(k);
  if (!level || k == 1 || IsCampaignLevelOwned(k)) return false;
  const int cash = rl::Prefs::GetInt(keys::Earnings);
  if (cash <= level->price) return false;
  rl::Prefs::SetInt(keys::Earnings, cash - level->price);
  if (paid) paid();
  rl::Prefs::SetInt(CampaignPurchaseKey(k), 1);
  return true;
}

std::optional<std::string> HandOverCampaignLevel(int k, int levelTime) {
  const CampaignLevel* level = FindCampaignLevel(k);
  if (!level) return std::nullopt;
  // Nine variant flags share their keys with animal missions ("Staglevel1", "Wolflevel2", …): a
  // flag left from an earlier hunt would make the scene build that mission's animals too, and a
  // win would lift that kind's counter. Only this level's own flag may be set.
  ClearAllMissionFlags();
  for (std::string_view flag : VariantGroup(level->scene))
    rl::Prefs::SetInt(flag, flag == level->variantFlag ? 1 : 0);
  HandOverParameters(level->animals, levelTime, std::string(level->hint));
  handover::campaignLevel = k;
  return SceneName(level->scene);
}

}  // namespace missions
