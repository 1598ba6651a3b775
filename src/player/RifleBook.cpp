/*
 * Parses the rifle file into records and hands them out by number. Reading runs top down, from the
 * list through each rifle to its looks and shop entry, and each object's keys are checked before
 * its values. LoadRifles replaces the shared list only once a whole file has parsed, and FindRifle
 * loads the default file itself when nothing is loaded yet. Its pointers lead into that list, so
 * they must not be kept across a later successful load.
 */
#include "player/RifleBook.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/data/DataFile.h"

namespace {

using rl::data::Value;

// A length of a part: a model of no size, or one a kilometre long, is a typing slip.
float Length(const Value& value) {
  const float metres = value.Float(0, 10);
  // The range above still admits 0, so zero needs its own refusal.
  if (metres <= 0) value.Fail("must be more than 0 metres");
  return metres;
}

RifleLooks ReadLooks(const Value& v) {
  v.OnlyKeys({"stock", "metal", "scope", "barrelLength", "barrelRadius", "scopeLength", "scopeRadius",
              "objectiveRadius", "stockDepth", "magazineDepth", "muzzleBrake", "cheekRest", "pistolGrip"});
  RifleLooks looks;
  looks.stock = v["stock"].ColorValue();
  looks.metal = v["metal"].ColorValue();
  looks.scope = v["scope"].ColorValue();
  looks.barrelLength = Length(v["barrelLength"]);
  looks.barrelRadius = Length(v["barrelRadius"]);
  looks.scopeLength = Length(v["scopeLength"]);
  looks.scopeRadius = Length(v["scopeRadius"]);
  looks.objectiveRadius = Length(v["objectiveRadius"]);
  looks.stockDepth = Length(v["stockDepth"]);
  looks.magazineDepth = Length(v["magazineDepth"]);
  looks.muzzleBrake = v["muzzleBrake"].Bool();
  looks.cheekRest = v["cheekRest"].Bool();
  looks.pistolGrip = v["pistolGrip"].Bool();
  return looks;
}

RifleShopEntry ReadShopEntry(const Value& v) {
  v.OnlyKeys({"name", "price", "power", "capacity", "stability"});
  return {v["name"].NonEmptyString(), v["price"].Int(0, 100000000), v["power"].String(), v["capacity"].String(),
          v["stability"].String()};
}

RifleRecord ReadRifle(const Value& v, int number) {
  v.OnlyKeys({"number", "about", "shop", "semiAutomatic", "roundsPerBolt", "fireRate", "cooldown", "kick", "clipSize",
              "ammoPack", "zoom", "looks"});
  RifleRecord rifle;
  rifle.number = v["number"].Int();
  // The shop, the store's "Gun" value and the rig all count rifles by position.
  if (rifle.number != number) v["number"].Fail("must be " + std::to_string(number) + ", its place in the list");
  // The note only has to be a string when present; no field keeps it.
  if (const auto about = v.Find("about")) about->String();
  rifle.semiAutomatic = v["semiAutomatic"].Bool();
  // A bolt-action rifle readies at least one round per cycle; a semi-automatic has no cycle.
  const Value rounds = v["roundsPerBolt"];
  // A semi-automatic's count is read without a range, so a 3 there gets the more telling message
  // below.
  rifle.roundsPerBolt = rifle.semiAutomatic ? rounds.Int() : rounds.Int(1, 1000);
  if (rifle.semiAutomatic && rifle.roundsPerBolt != 0) rounds.Fail("must be 0: a semi-automatic rifle has no bolt cycle");
  rifle.fireRate = v["fireRate"].Float(0.01f, 60);
  rifle.cooldown = v["cooldown"].Float(0, 60);
  rifle.kick = v["kick"].Float(0, 90);
  rifle.clipSize = v["clipSize"].Int(1, 1000);
  rifle.ammoPack = v["ammoPack"].Int(0, 100000);
  // The rig opens at ladder step 2, so a ladder needs three steps.
  for (const Value& fov : v["zoom"].Elements(3, 16, "steps")) rifle.zoom.push_back(fov.Float(1, 179));
  rifle.looks = ReadLooks(v["looks"]);
  rifle.shop = ReadShopEntry(v["shop"]);
  return rifle;
}

std::vector<RifleRecord> ReadRifles(const Value& top) {
  top.OnlyKeys({"rifles"});
  std::vector<RifleRecord> rifles;
  // Incremented before each call, so the first element must carry number 1 and the last
  // kRifleCount.
  int number = 0;
  for (const Value& rifle : top["rifles"].Elements(kRifleCount, kRifleCount, "rifles"))
    rifles.push_back(ReadRifle(rifle, ++number));
  return rifles;
}

// The game's rifles, loaded once at start-up.
std::optional<std::vector<RifleRecord>>& Loaded() {
  static std::optional<std::vector<RifleRecord>> rifles;
  return rifles;
}

}  // namespace

std::string DefaultRifleFile() { return std::string(RIDGELINE_ASSETS_DIR) + "/rifles.json"; }

bool LoadRifles(const std::string& file, std::string* error) {
  std::optional<std::vector<RifleRecord>> fresh = rl::data::ReadFile(file, ReadRifles, error);
  // Returning here leaves the list in use untouched.
  if (!fresh) return false;
  Loaded() = std::move(fresh);
  return true;
}

const RifleRecord* FindRifle(int number) {
  // A failed read leaves the list empty, so the next call tries the file and logs again.
  if (!Loaded()) {
    std::string error;
    if (!LoadRifles(DefaultRifleFile(), &error)) rl::Log(error);
  }
  if (!Loaded() || number < 1 || number > kRifleCount) return nullptr;
  // Rifle 1 sits at index 0. ReadRifles asks for exactly kRifleCount elements, so the check on
  // number also bounds the index.
  return &(*Loaded())[static_cast<std::size_t>(number - 1)];
}
