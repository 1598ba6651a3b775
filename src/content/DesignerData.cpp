/*
 * Loads the designer's files through one chain of readers that share the folder and the error
 * text, so the first failure ends the load.
 */
#include "content/DesignerData.h"

#include "content/Adverts.h"
#include "content/ArtLibrary.h"
#include "content/AnimalModels.h"
#include "content/CashPacks.h"
#include "menus/MissionCatalogue.h"
#include "menus/StorePages.h"
#include "platform/gui/Style.h"
#include "platform/services/Purchasing.h"
#include "player/RifleBook.h"

namespace content {

std::string DefaultAssetsDir() { return RIDGELINE_ASSETS_DIR; }

bool LoadDesignerData(const std::string& dir, std::string* error) {
  // The pack check runs before LoadProductCatalogue, so a products file lacking a pack is refused
  // before it becomes the catalogue. Files read before a failure stay loaded.
  return rl::Looks::Load(dir + "/gui.json", error) && missions::LoadMissionCatalogue(dir + "/missions.json", error) &&
         missions::LoadCampaign(dir + "/campaign.json", error) && LoadRifles(dir + "/rifles.json", error) &&
         ListsEveryCashPack(dir + "/products.json", error) && rl::LoadProductCatalogue(dir + "/products.json", error) && StorePages::Load(dir + "/store_pages.json", error) &&
         UseAnimalClips(dir, error) && LoadAdvertUnits(dir + "/adverts.json", error) && LoadArtRecipes(dir, error);
}

}  // namespace content
