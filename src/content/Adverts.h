#pragma once
// The game's adverts in its scenes: the advert component with the account's identifiers, which
// are configuration in assets/adverts.json (the application's and the three advert units').

#include <string>

#include "platform/Platform.h"

namespace content {

struct AdvertUnits {
  std::string appId, bannerId, interstitialId, videoId;
};

// Reads the identifiers; on any fault those already loaded stay and error names the file and
// key (".../adverts.json: bannerId: missing key").
bool LoadAdvertUnits(const std::string& file, std::string* error);
const AdvertUnits& AuthoredAdvertUnits();  // empty identifiers before a load

// The object that holds the scene's Admob, with the identifiers. The first one of the run stays
// for the whole run; the scene's own is then discarded as it wakes.
void AddAdverts(rl::World& world);

}  // namespace content
