/*
 * Keeps the cash packs in one table that the shop panel, the purchaser and the check of the
 * products file all read, so they agree on the identifiers. A purchase turns a pack number into a
 * table row and hands that row's store identifier to the live purchaser.
 */
#include "content/CashPacks.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/data/DataFile.h"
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

bool ListsEveryCashPack(const std::string& productsFile, std::string* error) {
  const auto listed = [](const data::Value& top) {
    const data::Value products = top["products"];
    std::vector<std::string> ids;
    for (const data::Value& product : products.Elements()) ids.push_back(product["id"].String());
    for (std::size_t pack = 0; pack < std::size(kCashPacks); ++pack)
      if (std::find(ids.begin(), ids.end(), kCashPacks[pack].ID) == ids.end())
        products.Fail("no product \"" + kCashPacks[pack].ID + "\", which cash pack " + std::to_string(pack + 1) + " sells");
    return true;
  };
  // The value read is only a marker; success is whether ReadFile returned one at all.
  return data::ReadFile(productsFile, listed, error).has_value();
}

Purchaser* AddPurchaser(World& world) {
  auto* purchaser = world.CreateObject("Purchaser")->AddComponent<Purchaser>();
  purchaser->productIAP.assign(std::begin(kCashPacks), std::end(kCashPacks));
  return purchaser;
}

void BuyCashPack(int pack) {
  // Packs count from 1 and the table from 0: pack 2 buys row 1, "ridgeline.cash.5000", while 0 and
  // 4 return here before they can index outside it.
  if (pack < 1 || pack > static_cast<int>(std::size(kCashPacks))) return;
  if (Purchaser* purchaser = Purchaser::Instance.get()) purchaser->BuyProductID(kCashPacks[pack - 1].ID);
}

}  // namespace content
