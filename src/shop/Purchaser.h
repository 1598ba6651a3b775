#pragma once
// The connection to the in-app purchase service: registers the cash packs, starts purchases and
// grants what was bought, once per purchase.
//
// The connection lives in static fields and outlives scenes; a purchaser made in a later scene
// reuses it and takes over the service's callbacks. Every delivered purchase carries a
// transaction identifier, stored as granted ("Granted." + identifier = 1) in the same frame,
// hence the same store commit, as its cash, so a purchase the service delivers again (it was
// never acknowledged: the game died first) grants nothing the second time.

#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/services/Purchasing.h"
#include "shop/ProductIAP.h"

namespace rl {
class NameRegistry;
}

class Purchaser : public rl::Component, public rl::IStoreListener {
 public:
  static inline rl::Ref<Purchaser> Instance;  // the most recently created purchaser
  // Set when the service reports ready; empty before (and once the service is gone).
  static inline std::weak_ptr<rl::IStoreController> m_StoreController;
  static inline std::weak_ptr<rl::IExtensionProvider> m_StoreExtensionProvider;

  // Scene values
  std::vector<ProductIAP> productIAP;

  // State
  int money = 0;  // cash after the last cash grant

  // Lifecycle
  void Awake() override;      // creation: connects unless connected
  void OnDestroy() override;  // the service's callbacks wait for the next purchaser

  // Operations
  void BuyProductID(const std::string& productId);
  static bool IsInitialized();
  void RestorePurchases();

  // Callbacks of the purchase service
  void OnInitialized(std::weak_ptr<rl::IStoreController> controller,
                     std::weak_ptr<rl::IExtensionProvider> extensions) override;
  void OnInitializeFailed(rl::InitializationFailureReason reason) override;
  rl::PurchaseProcessingResult ProcessPurchase(const rl::PurchaseEventArgs& args) override;
  void OnPurchaseFailed(const rl::Product& product, rl::PurchaseFailureReason reason) override;

  // Console names: the purchaser's cash, whether the service is ready
  static void RegisterNames(rl::NameRegistry& names);

 private:
  void GrantCash(int amount);
};
