#pragma once
// The cash packs the game sells: what each grants, and how the purchaser knows each product.

#include <string>

#include "platform/services/Purchasing.h"

// What a product grants.
enum class reward { Produst1 = 1, Produst2 = 2, Produst3 = 3, Product4 = 4 };

struct ProductIAP {
  std::string Name;  // the key by which a ProductButton finds the product
  std::string ID;    // the identifier registered with the purchase service
  int Value = 0;     // authored amount; the grant does not use it
  rl::ProductType productType = rl::ProductType::Consumable;
  reward Reward = reward::Product4;
};
