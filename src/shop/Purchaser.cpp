#include "shop/Purchaser.h"

#include <algorithm>
#include <climits>

#include "platform/console/Names.h"
#include "progress/Keys.h"
#include "shop/Gun_Select.h"

using namespace rl;

namespace {
// The cash each pack grants; Product4 grants nothing.
int CashOf(reward r) {
  switch (r) {
    case reward::Produst1: return 1000;
    case reward::Produst2: return 5000;
    case reward::Produst3: return 10000;
    case reward::Product4: return 0;
  }
  return 0;
}
}  // namespace

// ---- creation ----

void Purchaser::Awake() {
  Instance = this;
  if (!m_StoreController.expired()) {
    // Connected in an earlier scene: this purchaser hears the service from now on.
    Purchasing::Service().SetListener(this);
    return;
  }
  if (IsInitialized()) return;
  ConfigurationBuilder builder = ConfigurationBuilder::Instance();
  for (const ProductIAP& product : productIAP) builder.AddProduct(product.ID, product.productType);
  Purchasing::Service().Initialize(this, builder);
}

void Purchaser::OnDestroy() {
  if (auto* service = Purchasing::Find())
    if (service->listener() == this) service->SetListener(nullptr);
}

// ---- the service's answers ----

void Purchaser::OnInitialized(std::weak_ptr<IStoreController> controller, std::weak_ptr<IExtensionProvider> extensions) {
  Log("OnInitialized: PASS");
  m_StoreController = std::move(controller);
  m_StoreExtensionProvider = std::move(extensions);
}

void Purchaser::OnInitializeFailed(InitializationFailureReason reason) {
  Log(std::string("OnInitializeFailed InitializationFailureReason:") + ReasonName(reason));
  Platform::ShowToast("Network Not Available.", ToastLength::Long);
}

// ---- buying ----

bool Purchaser::IsInitialized() { return !m_StoreController.expired() && !m_StoreExtensionProvider.expired(); }

void Purchaser::BuyProductID(const std::string& productId) {
  const std::shared_ptr<IStoreController> controller = m_StoreController.lock();
  if (!controller || m_StoreExtensionProvider.expired()) {
    Log("BuyProductID FAIL. Not initialized.");
    return;
  }
  const Product* product = controller->products().WithID(productId);
  if (product && product->availableToPurchase) {
    Log("Purchasing product asychronously: '" + product->definition.id + "'");
    controller->InitiatePurchase(*product);
    return;
  }
  Log("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
}

// ---- granting ----

PurchaseProcessingResult Purchaser::ProcessPurchase(const PurchaseEventArgs& args) {
  const std::string& id = args.purchasedProduct.definition.id;
  const std::string& transaction = args.purchasedProduct.transactionID;
  if (!transaction.empty() && Prefs::GetInt(keys::GrantedPurchase(transaction)) == 1) {
    // Delivered again (never acknowledged): granted already, so only acknowledged now.
    Log("ProcessPurchase: already granted. Transaction: '" + transaction + "'");
    return PurchaseProcessingResult::Complete;
  }
  for (const ProductIAP& entry : productIAP) {
    if (entry.ID != id) continue;
    Log("ProcessPurchase: PASS. Product: '" + id + "'");
    if (entry.Reward != reward::Product4) GrantCash(CashOf(entry.Reward));
  }
  // In the frame of the grant, so the frame's one commit lands both or neither.
  if (!transaction.empty()) Prefs::SetInt(keys::GrantedPurchase(transaction), 1);
  return PurchaseProcessingResult::Complete;
}

void Purchaser::GrantCash(int amount) {
  // Summed in 64 bits and kept to an int, as the hunt's rewards are: a balance near the top stays
  // the largest number rather than wrapping round to a debt.
  const int sum = static_cast<int>(
      std::clamp<long long>(static_cast<long long>(Prefs::GetInt(keys::Earnings)) + amount, INT_MIN, INT_MAX));
  Prefs::SetInt(keys::Earnings, sum);
  money = sum;
  if (Gun_Select* shop = Gun_Select::Instance.get()) shop->showWeapon();
  Platform::ShowToast("Purchase successful: Cash Added", ToastLength::Short);
}

void Purchaser::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
  Log("OnPurchaseFailed: FAIL. Product: '" + product.definition.storeSpecificId +
      "', PurchaseFailureReason: " + ReasonName(reason));
  Platform::ShowToast(std::string("Reason") + ReasonName(reason), ToastLength::Short);
}

// ---- restoring ----

void Purchaser::RestorePurchases() {
  if (!IsInitialized()) {
    Log("RestorePurchases FAIL. Not initialized.");
    return;
  }
  // Only the Apple platforms restore; this build runs on none of them.
  Log("RestorePurchases FAIL. Not supported on this platform. Current = " + Purchasing::Service().platformName());
}

void Purchaser::RegisterNames(NameRegistry& names) {
  names.AddInstanceField("Purchaser.money", &Instance, &Purchaser::money);
  names.Add("Purchaser.initialized", [] { return FormatValue(IsInitialized()); });
}
