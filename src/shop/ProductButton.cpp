/*
 * Ties a button to a store product through two lookups: Name finds the purchaser's entry, and that
 * entry's ID finds the store's product. Fill runs at each enable and sets productID as its last
 * step; until then OnClick does nothing.
 */
#include "shop/ProductButton.h"

#include "platform/console/Names.h"
#include "shop/Purchaser.h"

using namespace rl;

void ProductButton::OnEnable() { StartRoutine(Fill()); }

Routine ProductButton::Fill() {
  co_await Wait(kFillDelay);
  if (Name.empty()) co_return;
  Purchaser* purchaser = Purchaser::Instance.get();
  if (!purchaser) co_return;
  const ProductIAP* entry = nullptr;
  // If two entries share a name, the first wins.
  for (const ProductIAP& p : purchaser->productIAP)
    if (p.Name == Name) {
      entry = &p;
      break;
    }
  if (!entry) co_return;
  // The locked pointer keeps the controller alive while its product is read below.
  const std::shared_ptr<IStoreController> controller = Purchaser::m_StoreController.lock();
  if (!controller || !Purchaser::IsInitialized()) co_return;  // the authored texts stay
  const Product* product = controller->products().WithID(entry->ID);
  if (!product) co_return;  // the store does not know it
  auto orUnknown = [](const std::string& text) { return text.empty() ? std::string("????") : text; };
  if (UIText* t = title.get()) t->text = orUnknown(product->metadata.localizedTitle);
  if (UIText* p = price.get()) p->text = orUnknown(product->metadata.localizedPriceString);
  productID = entry->ID;
}

void ProductButton::OnClick() {
  if (productID.empty()) return;
  if (Purchaser* purchaser = Purchaser::Instance.get()) purchaser->BuyProductID(productID);
}

void ProductButton::RegisterNames(NameRegistry& names) { names.AddField("ProductButton.productID", &ProductButton::productID); }
