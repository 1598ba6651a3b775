/*
 * Reads four advert identifiers into one record shared by the whole program and copies them into
 * the Admob component of a scene. LoadAdvertUnits has to succeed before AddAdverts runs, because
 * the component takes its own copies and does not see a later load.
 */
#include "content/Adverts.h"

#include "platform/data/DataFile.h"
#include "shop/Admob.h"

using namespace rl;

namespace content {
namespace {

AdvertUnits loadedUnits;  // read once at start-up

AdvertUnits ReadAdvertUnits(const data::Value& top) {
  top.OnlyKeys({"about", "appId", "bannerId", "interstitialId", "videoId"});
  // This key may be absent, and its text is not kept.
  if (const auto about = top.Find("about")) about->String();
  AdvertUnits units;
  units.appId = top["appId"].NonEmptyString();
  units.bannerId = top["bannerId"].NonEmptyString();
  units.interstitialId = top["interstitialId"].NonEmptyString();
  units.videoId = top["videoId"].NonEmptyString();
  return units;
}

}  // namespace

bool LoadAdvertUnits(const std::string& file, std::string* error) {
  return data::LoadFile(file, loadedUnits, ReadAdvertUnits, error);
}

const AdvertUnits& AuthoredAdvertUnits() { return loadedUnits; }

void AddAdverts(World& world) {
  auto* admob = world.CreateObject("Admob")->AddComponent<Admob>();
  const AdvertUnits& units = AuthoredAdvertUnits();
  admob->appId = units.appId;
  admob->bannerId = units.bannerId;
  admob->interstitialId = units.interstitialId;
  admob->videoId = units.videoId;
}

}  // namespace content
