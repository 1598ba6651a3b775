/*
 * Bounds the stored look speed and joins fixed prefixes to arguments for the key families.
 */
#include "progress/Keys.h"

#include <algorithm>

namespace keys {

int LookSpeedPercent(int stored) {
  // Must precede the clamp, which would turn 0 into 50.
  if (stored == 0) return kLookSpeedNormal;  // never written
  return std::clamp(stored, kLookSpeedSlowest, kLookSpeedFastest);
}

std::string OwnedGun(int shopIndex) { return "Gun" + std::to_string(shopIndex); }

std::string CampaignPurchase(int level) { return "Level" + std::to_string(level); }

std::string GrantedPurchase(const std::string& transactionID) { return "Granted." + transactionID; }

}  // namespace keys
