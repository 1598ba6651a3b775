#pragma once
// The designer's data files, read at start-up from one assets folder: the looks (gui.json), the
// animal missions (missions.json), the campaign (campaign.json), the rifles (rifles.json), the
// store's cash packs (products.json), the store pages the menus open (store_pages.json), the
// animals' clips (animals/*.json), the advert account's identifiers (adverts.json) and the art's
// recipes (art/*/*.json).

#include <string>

namespace content {

std::string DefaultAssetsDir();  // the checkout's assets/ folder (RIDGELINE_ASSETS_DIR)
// Reads every file of dir. Stops at the first bad file with error naming the file and key
// ("…/rifles.json: rifles[2].kick: missing key"); each file's data is replaced only by a clean read.
bool LoadDesignerData(const std::string& dir, std::string* error);

}  // namespace content
