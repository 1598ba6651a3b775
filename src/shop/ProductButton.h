#pragma once
// A cash pack's button: 2 s after it is shown it fills in the store's title and price of its
// product and becomes pressable; pressing it starts the purchase. It stays inert while the
// service is not ready, or when its Name or the store knows no such product.

#include <string>

#include "platform/Platform.h"

namespace rl {
class NameRegistry;
}

class ProductButton : public rl::Component {
 public:
  static constexpr float kFillDelay = 2.0f;  // seconds of game time after it is enabled

  // Scene values
  std::string Name;                 // which product of the purchaser
  rl::Ref<rl::UIText> title, price;  // either may be absent

  // State
  std::string productID;  // empty until the product is found

  void OnEnable() override;
  void OnClick();  // bound to the button

  // Console names: OBJECT.ProductButton.productID
  static void RegisterNames(rl::NameRegistry& names);

 private:
  rl::Routine Fill();
};
