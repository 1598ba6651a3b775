/*
 * Makes one object that carries an audio source and the map script, then fills the script with
 * level times, a click sound, and textures and styles fetched by name from the loaded looks. The
 * looks and mission data must therefore be read before this runs. It ends by handing over the
 * buying callback and adding a purchaser to the same world, because the callback does nothing
 * without a live one.
 */
#include "content/CampaignMapScene.h"

#include <string>

#include "content/CashPacks.h"
#include "content/Sounds.h"
#include "menus/MissionCatalogue.h"
#include "menus/SelectLevelScript.h"

using namespace rl;

namespace content {

void BuildCampaignMap(World& world) {
  GameObject* holder = world.CreateObject("SelectLevelScript");
  holder->AddComponent<AudioSource>();
  auto* map = holder->AddComponent<SelectLevelScript>();
  map->LevelTime = missions::LevelTime();
  map->btnaudio = sounds::ButtonClick;

  map->map1 = Looks::GetTexture("map1");
  map->map2 = Looks::GetTexture("map2");
  map->map3 = Looks::GetTexture("map3");
  map->map4 = Looks::GetTexture("map4");
  map->lvldestex = Looks::GetTexture("lvldestex");
  map->inappbox = Looks::GetTexture("inappbox");
  map->warningpopup = Looks::GetTexture("warningpopup");
  map->success = Looks::GetTexture("success");

  // Style names count from 1 and the array from 0, so "levelstyle1" lands in slot 0. The array
  // needs at least kCampaignLevelCount slots.
  for (int k = 1; k <= missions::kCampaignLevelCount; ++k)
    map->levelstyle[static_cast<std::size_t>(k - 1)] = Looks::GetStyle("levelstyle" + std::to_string(k));
  map->menustyle = Looks::GetStyle("menustyle");
  map->headlinestyle = Looks::GetStyle("headlinestyle");
  map->coinstyle = Looks::GetStyle("coinstyle");
  map->Labelstyle = Looks::GetStyle("Labelstyle");
  map->rewardstyle = Looks::GetStyle("rewardstyle");
  map->playstyle = Looks::GetStyle("playstyle");
  map->buytyle = Looks::GetStyle("buytyle");
  map->inappstyle = Looks::GetStyle("inappstyle");
  map->closestyle = Looks::GetStyle("closestyle");
  map->warningstyle = Looks::GetStyle("warningstyle");
  map->get400coins = Looks::GetStyle("get400coins");
  map->get800coins = Looks::GetStyle("get800coins");
  map->get1200coins = Looks::GetStyle("get1200coins");
  // The insufficient-cash box offers the store's three cash packs.
  map->buyCashPack = BuyCashPack;
  AddPurchaser(world);
}

}  // namespace content
