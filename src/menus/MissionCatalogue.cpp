#include "menus/MissionCatalogue.h"

#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "hunt/DragonCounter.h"
#include "hunt/GUI_Controller.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace missions {
namespace {

// --- Fixed tables ---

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
constexpr int kHuntingSceneCount = 6;  // "Level1" to "Level6" host the animal missions

constexpr std::array<CampaignLevel, kCampaignLevelCount> kCampaign = {{
    {1, "Hunt One Bear by Sniper Gun.", "Hunt One Bear by sniper gun.", 300, 1, 0, 1, "BearLevel1"},
    {2, "Hunt One Rabbit by Sniper Gun.", "Hunt One Rabbit by sniper gun.", 400, 1, 1000, 8, "RabbitLevel1"},
    {3, "Hunt One Flyying Duck by Sniper Gun.", "Hunt One Flying Duck by sniper gun.", 600, 1, 1200, 3, "DuckLevel1"},
    {4, "Hunt One Golden Eagle by Sniper Gun.", "Hunt One Eagle by sniper gun.", 800, 1, 1400, 6, "Eaglelevel2"},
    {5, "Hunt Two Bear by Sniper Gun.", "Hunt Two Bear by sniper gun.", 900, 2, 1600, 6, "Bearlevel2"},
    {6, "Hunt One Wolf by Sniper Gun.", "Hunt One Wolf by sniper gun.", 1000, 1, 1900, 6, "Wolflevel1"},
    {7, "Hunt Two Wolf's by Sniper Gun.", "Hunt Two Wolf's by sniper gun.", 1200, 2, 2200, 1, "WolflevelNight"},
    {8, "Hunt One Stag by Sniper Gun.", "Hunt One Stag by sniper gun.", 1100, 1, 2200, 8, "Staglevel1"},
    {9, "Hunt Two Stag by Sniper Gun.", "Hunt Two Stag's by sniper gun.", 1300, 2, 2500, 8, "Staglevel2"},
    {10, "Hunt Two Stag by Sniper Gun.", "Hunt Two Stag's by sniper gun.", 1400, 2, 2800, 8, "Staglevel3"},
    {11, "Hunt One Lion by Sniper Gun.", "Hunt One Lion by Sniper Gun.", 1500, 1, 3200, 8, "Lionlevel1"},
    {12, "Hunt Two Lion by Sniper Gun.", "Hunt Two Lion by Sniper Gun.", 2000, 2, 4000, 8, "Lionlevel2"},
    {13, "Hunt Two Wolf's by Sniper Gun.", "Hunt Two Wolf's by Sniper Gun.", 2200, 2, 4500, 6, "Wolflevel2"},
    {14, "Hunt Four Eagle's by Sniper Gun.", "Hunt Four Eagle's by Sniper Gun.", 2500, 4, 5500, 6, "Eaglelevel4"},
    {15, "Hunt Three Stag's by Sniper Gun.", "Hunt Three Stag's by Sniper Gun.", 2800, 3, 6500, 3, "Staglevel1Night"},
    {16, "Hunt One Bear by Sniper Gun.", "Hunt One Bear by Sniper Gun.", 2500, 1, 6500, 1, "Bear_NightLevel1"},
    {17, "Hunt One Lion by Sniper Gun.", "Hunt One Lion by Sniper Gun.", 2800, 1, 7500, 1, "Lion_NightLevel1"},
    {18, "Hunt Four Duck's by Sniper Gun.", "Hunt Four Duck's by Sniper Gun.", 3200, 4, 6500, 3, "Ducklevel1Night"},
    {19, "Hunt Four Stag's by Sniper Gun.", "Hunt Four Stag's by Sniper Gun.", 4000, 4, 7500, 8, "Staglevel4"},
    {20, "Hunt Two Stag by Sniper Gun.", "Hunt Two Stag by Sniper Gun.", 1500, 2, 8000, 9, "Stag_Snow_Level1"},
    {21, "Hunt Two Bear's by Sniper Gun.", "Hunt Two Bear's by Sniper Gun.", 2000, 2, 8500, 9, "Bear_Snow_Level1"},
    {22, "Hunt Two Lion's by Sniper Gun.", "Hunt Two Lion's by Sniper Gun.", 2500, 2, 9500, 9, "Lion_Snow_Level1"},
    {23, "Hunt Four Stag's by Sniper Gun.", "Hunt Four Stag's by Sniper Gun.", 4000, 4, 11000, 9, "Stag_Snow_Level2"},
    {24, "Hunt Four Bear's by Sniper Gun.", "Hunt Four Bear's by Sniper Gun.", 5000, 4, 13000, 9, "Bear_Snow_Level2"},
    {25, "Hunt Four Lion's by Sniper Gun.", "Hunt Four Lion's by Sniper Gun.", 6000, 4, 15000, 9, "Lion_Snow_Level2"},
}};

constexpr std::string_view kVariantsLevel1[] = {"WolflevelNight", "BearLevel1", "Bear_NightLevel1",
                                                "Lion_NightLevel1"};
constexpr std::string_view kVariantsLevel3[] = {"DuckLevel1", "Staglevel1Night", "Ducklevel1Night"};
constexpr std::string_view kVariantsLevel6[] = {"Wolflevel1", "Wolflevel2", "Bearlevel2", "Eaglelevel2",
                                                "Eaglelevel4"};
constexpr std::string_view kVariantsLevel8[] = {"Staglevel1", "Staglevel2", "Staglevel3", "Staglevel4",
                                                "Lionlevel1", "Lionlevel2", "RabbitLevel1"};
constexpr std::string_view kVariantsLevel9[] = {"Stag_Snow_Level1", "Stag_Snow_Level2", "Bear_Snow_Level1",
                                                "Bear_Snow_Level2", "Lion_Snow_Level1", "Lion_Snow_Level2"};

int KindIndex(AnimalKind kind) { return static_cast<int>(kind); }

// The scene table read by scene. Walking kinds in order and missions upwards gives exactly the
// order in which a success checks a scene's missions, so one table serves both readings.
using HostedTable = std::array<std::vector<AnimalMission>, kHuntingSceneCount + 1>;  // index = scene number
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

std::optional<int> HuntingSceneNumber(std::string_view sceneName) {
  for (int scene = 1; scene <= kHuntingSceneCount; ++scene)
    if (sceneName == SceneName(scene)) return scene;
  return std::nullopt;
}

// --- Loaded data ---

struct Catalogue {
  std::array<std::vector<Levelinfo>, kKindCount> lists;
  std::vector<int> levelTime;
};

std::optional<Catalogue>& Loaded() {
  static std::optional<Catalogue> catalogue;
  return catalogue;
}

// Reads the designer's file and keeps the first problem with its file and JSON path. The
// catalogue is only swapped in once the whole file has been read, so bad data never replaces
// good data.
class CatalogueReader {
 public:
  explicit CatalogueReader(std::string file) : file_(std::move(file)) {}

  bool Read(const nlohmann::json& doc, Catalogue& out) {
    if (!doc.is_object()) return FailFile(std::string("expected an object at the top level, found ") + doc.type_name());
    for (AnimalKind kind : kAllKinds) {
      const std::string list(KindInfo(kind).listClass);
      const nlohmann::json* owner = Member(doc, list, list, nlohmann::json::value_t::object, "an object");
      if (!owner) return false;
      if (!ReadRecords(*owner, list + ".levelinfo", out.lists[KindIndex(kind)])) return false;
    }
    const nlohmann::json* map = Member(doc, "SelectLevelScript", "SelectLevelScript",
                                       nlohmann::json::value_t::object, "an object");
    return map && ReadLevelTime(*map, "SelectLevelScript.LevelTime", out.levelTime);
  }

  bool Fail(const std::string& where, const std::string& problem) {
    error_ = file_ + ": " + where + ": " + problem;
    return false;
  }
  bool FailFile(const std::string& problem) {
    error_ = file_ + ": " + problem;
    return false;
  }
  const std::string& error() const { return error_; }

 private:
  // The member key of object, or nullptr (with the error) when it is missing or of another type.
  const nlohmann::json* Member(const nlohmann::json& object, const std::string& key, const std::string& where,
                               nlohmann::json::value_t type, const char* expected) {
    const auto found = object.find(key);
    if (found == object.end()) {
      Fail(where, "missing key");
      return nullptr;
    }
    if (found->type() != type) {
      Fail(where, std::string("expected ") + expected + ", found " + found->type_name());
      return nullptr;
    }
    return &*found;
  }

  bool ReadInt(const nlohmann::json& value, const std::string& where, int minimum, int& out) {
    if (!value.is_number_integer())
      return Fail(where, std::string("expected an integer, found ") +
                             (value.is_number_float() ? "a fractional number" : value.type_name()));
    const bool fits = value.is_number_unsigned()
                          ? value.get<unsigned long long>() <= INT_MAX
                          : value.get<long long>() >= INT_MIN && value.get<long long>() <= INT_MAX;
    if (!fits) return Fail(where, "does not fit a 32-bit integer");
    out = value.get<int>();
    if (out < minimum)
      return Fail(where, "must be at least " + std::to_string(minimum) + ", found " + std::to_string(out));
    return true;
  }

  bool ReadIntMember(const nlohmann::json& record, const char* key, const std::string& where, int minimum, int& out) {
    const auto found = record.find(key);
    if (found == record.end()) return Fail(where + "." + key, "missing key");
    return ReadInt(*found, where + "." + key, minimum, out);
  }

  bool ReadStringMember(const nlohmann::json& record, const char* key, const std::string& where, std::string& out) {
    const nlohmann::json* value = Member(record, key, where + "." + key, nlohmann::json::value_t::string, "a string");
    if (!value) return false;
    out = value->get<std::string>();
    return true;
  }

  bool ReadRecords(const nlohmann::json& owner, const std::string& where, std::vector<Levelinfo>& out) {
    const nlohmann::json* records = Member(owner, "levelinfo", where, nlohmann::json::value_t::array, "an array");
    if (!records) return false;
    // Every mission of the scene table needs its record; further records are allowed (a list may
    // hold more missions than the scenes host).
    if (records->size() < static_cast<std::size_t>(kMissionsPerKind))
      return Fail(where, "expected at least " + std::to_string(kMissionsPerKind) + " records, found " +
                             std::to_string(records->size()));
    for (std::size_t i = 0; i < records->size(); ++i) {
      const std::string at = where + "[" + std::to_string(i) + "]";
      const nlohmann::json& record = (*records)[i];
      if (!record.is_object()) return Fail(at, std::string("expected an object, found ") + record.type_name());
      Levelinfo info;
      if (!ReadStringMember(record, "level", at, info.level)) return false;
      // A mission of no animals would be won two seconds after the scene opens.
      if (!ReadIntMember(record, "totalanimals", at, 1, info.totalanimals)) return false;
      if (!ReadIntMember(record, "timeLimit", at, 1, info.timeLimit)) return false;
      if (!ReadStringMember(record, "hint", at, info.hint)) return false;
      if (info.hint.empty()) return Fail(at + ".hint", "must not be empty: it is the only mission text in the hunt");
      const nlohmann::json* locked =
          Member(record, "locked", at + ".locked", nlohmann::json::value_t::boolean, "true or false");
      if (!locked) return false;
      info.locked = locked->get<bool>();
      out.push_back(std::move(info));
    }
    return true;
  }

  bool ReadLevelTime(const nlohmann::json& owner, const std::string& where, std::vector<int>& out) {
    const nlohmann::json* times = Member(owner, "LevelTime", where, nlohmann::json::value_t::array, "an array");
    if (!times) return false;
    if (times->size() < static_cast<std::size_t>(kCampaignLevelCount))
      return Fail(where, "expected at least " + std::to_string(kCampaignLevelCount) + " values, found " +
                             std::to_string(times->size()));
    for (std::size_t i = 0; i < times->size(); ++i) {
      int seconds = 0;
      if (!ReadInt((*times)[i], where + "[" + std::to_string(i) + "]", 1, seconds)) return false;
      out.push_back(seconds);
    }
    return true;
  }

  std::string file_;
  std::string error_;
};

}  // namespace

// --- Animal kinds ---

const AnimalKindInfo& KindInfo(AnimalKind kind) { return kKinds[KindIndex(kind)]; }

std::optional<AnimalKind> KindFromSelection(int selected) {
  if (selected < 0 || selected >= kKindCount) return std::nullopt;
  return static_cast<AnimalKind>(selected);
}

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
  if (!scene) return {};
  return Hosted()[*scene];
}

void ClearAllMissionFlags() {
  for (AnimalKind kind : kAllKinds)
    for (int n = 1; n <= kMissionsPerKind; ++n) rl::Prefs::SetInt(MissionFlagKey(kind, n), 0);
}

// --- Progress ---

bool IsMissionOpen(int counter, int n) { return n - 1 <= counter; }

void RaiseProgressAfterSuccess(std::string_view sceneName) {
  for (const AnimalMission& mission : MissionsHostedBy(sceneName)) {
    if (rl::Prefs::GetInt(MissionFlagKey(mission.kind, mission.number)) != 1) continue;
    const std::string_view counterKey = KindInfo(mission.kind).progressKey;
    if (rl::Prefs::GetInt(counterKey) <= mission.number) rl::Prefs::SetInt(counterKey, mission.number + 1);
  }
}

// --- Mission records ---

std::string DefaultMissionCatalogueFile() { return std::string(RIDGELINE_ASSETS_DIR) + "/missions.json"; }

bool LoadMissionCatalogue(const std::string& path, std::string* error) {
  CatalogueReader reader(path);
  auto report = [&](bool ok) {
    if (!ok && error) *error = reader.error();
    return ok;
  };
  std::ifstream in(path);
  if (!in) return report(reader.FailFile("cannot be read"));
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& bad) {
    return report(reader.FailFile(std::string("not valid JSON: ") + bad.what()));
  }
  Catalogue fresh;
  if (!reader.Read(doc, fresh)) return report(false);
  Loaded() = std::move(fresh);
  return true;
}

bool IsMissionCatalogueLoaded() { return Loaded().has_value(); }

const std::vector<Levelinfo>& AuthoredLevelinfo(AnimalKind kind) {
  static const std::vector<Levelinfo> none;
  return Loaded() ? Loaded()->lists[KindIndex(kind)] : none;
}

const std::vector<int>& LevelTime() {
  static const std::vector<int> none;
  return Loaded() ? Loaded()->levelTime : none;
}

// --- Hand-over ---

void HandOverParameters(int totalanimals, int timeLimit, const std::string& hint) {
  DragonCounter::totalanimals = totalanimals;
  GUI_Controller::time_Limit = timeLimit;
  GUI_Controller::hint = hint;
}

std::optional<std::string> HandOverAnimalMission(AnimalKind kind, int n, const Levelinfo& info) {
  if (n >= 1) rl::Prefs::SetInt(MissionFlagKey(kind, n), 1);
  HandOverParameters(info.totalanimals, info.timeLimit, info.hint);
  const std::optional<int> scene = MissionSceneNumber(kind, n);
  if (!scene) return std::nullopt;
  return SceneName(*scene);
}

// --- Campaign ---

const CampaignLevel* FindCampaignLevel(int k) {
  if (k < 1 || k > kCampaignLevelCount) return nullptr;
  return &kCampaign[k - 1];
}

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

bool TryBuyCampaignLevel(int k) {
  const CampaignLevel* level = FindCampaignLevel(k);
  if (!level || k == 1 || IsCampaignLevelOwned(k)) return false;
  const int cash = rl::Prefs::GetInt(keys::Earnings);
  if (cash <= level->price) return false;
  rl::Prefs::SetInt(keys::Earnings, cash - level->price);
  rl::Prefs::SetInt(CampaignPurchaseKey(k), 1);
  return true;
}

std::optional<std::string> HandOverCampaignLevel(int k, int levelTime) {
  const CampaignLevel* level = FindCampaignLevel(k);
  if (!level) return std::nullopt;
  for (std::string_view flag : VariantGroup(level->scene))
    rl::Prefs::SetInt(flag, flag == level->variantFlag ? 1 : 0);
  HandOverParameters(level->animals, levelTime, std::string(level->hint));
  return SceneName(level->scene);
}

}  // namespace missions
