/*
 * Builds the numbered and per-transaction store keys by appending the value to a fixed prefix.
 */
#include "progress/Keys.h"

namespace keys {

std::string OwnedGun(int shopIndex) { return "Gun" + std::to_string(shopIndex); }

std::string CampaignPurchase(int level) { return "Level" + std::to_string(level); }

std::string GrantedPurchase(const std::string& transactionID) { return "Granted." + transactionID; }

}  // namespace keys
