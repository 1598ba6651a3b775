/*
 * Keeps the cash packs in one constant table that the span, the purchaser's list and the buying
 * call share, so a pack number and its identifier stay in step.
 */
#include "content/CashPacks.h"

#include <iterator>

#include "shop/Purchaser.h"

using namespace rl;

namespace content {
namespace {
const ProductIAP kCashPacks[] = {
    {"cash1000", "ridgeline.cash.1000", 1000, ProductType::Consumable, reward::Produst1},
    {"cash5000", "ridgeline.cash.5000", 5000, ProductType::Consumable, reward::Produst2},
    {"cash10000", "ridgeline.cash.10000", 10000, ProductType::Consumable, reward::Produst3},
};
}  // namespace

std::span<const ProductIAP> CashPacks() { return kCashPacks; }

Purchaser* AddPurchaser(World& world) {
  auto* purchaser = world.CreateObject("Purchaser")->AddComponent<Purchaser>();
  purchaser->productIAP.assign(std::begin(kCashPacks), std::end(kCashPacks));
  return purchaser;
}

void BuyCashPack(int pack) {
  // Pack 1 is row 0 and pack 3 the last row; 0 and 4 leave here before an index is formed.
  if (pack < 1 || pack > static_cast<int>(std::size(kCashPacks))) return;
  if (Purchaser* purchaser = Purchaser::Instance.get()) purchaser->BuyProductID(kCashPacks[pack - 1].ID);
}

}  // namespace content
