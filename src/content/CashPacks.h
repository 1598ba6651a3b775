#pragma once
// The cash packs the game sells and the purchaser that sells them, for every scene that offers
// them (the weapon shop's cash-pack panel, the campaign map's insufficient-cash box).

#include <span>
#include <string>

#include "platform/Platform.h"
#include "shop/ProductIAP.h"

class Purchaser;

namespace content {

// The purchaser's list, in pack order 1 to 3 (the store's titles and prices are in
// assets/products.json, keyed by the same identifiers).
std::span<const ProductIAP> CashPacks();

// Whether the products file lists every cash pack: a pack it leaves out would be a shop button that
// sells nothing. False with error naming the file and the pack ("…/products.json: products: no
// product \"ridgeline.cash.5000\", which cash pack 2 sells").
bool ListsEveryCashPack(const std::string& productsFile, std::string* error);

// Adds the scene's purchaser (an object named "Purchaser") with the cash packs.
Purchaser* AddPurchaser(rl::World& world);

// Starts buying cash pack `pack` (1 to 3) through the live purchaser; nothing for another number
// or without one.
void BuyCashPack(int pack);

}  // namespace content
