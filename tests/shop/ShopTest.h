#pragma once
// The weapon shop open in a running game, with helpers for its purchase dialogue and the log.

#include <string>

#include "platform/core/Log.h"
#include "shop/Gun_Select.h"
#include "shop/Purchaser.h"
#include "support/GameFixture.h"

class ShopTest : public GameFixture {
 protected:
  Gun_Select& Shop() {
    Gun_Select* shop = Gun_Select::Instance.get();
    EXPECT_NE(shop, nullptr);
    return *shop;
  }
  rl::LocalPurchasing& Store() { return dynamic_cast<rl::LocalPurchasing&>(engine->purchasing()); }

  // Opens the shop and waits until the purchase service has connected.
  void OpenConnected() {
    Open("GunSelection");
    Seconds(rl::LocalPurchasing::kConnectSeconds + 0.1f);
    ASSERT_TRUE(Purchaser::IsInitialized());
  }
  // Shows rifle 7, which costs more than any cash a test holds, and asks to buy it: the
  // cash-pack panel opens; its buttons fill in 2 s later.
  void OpenCashPacks(bool waitForButtons = true) {
    for (int i = 0; i < 6; ++i) Press("RightArrow");
    Press("buybtn");
    ASSERT_TRUE(Active("IapPanel"));
    if (waitForButtons) Seconds(2.1f);
  }
  // A finger taps the widget of the last GUI pass whose text is `text`.
  bool PressGui(const std::string& text) {
    for (const rl::GuiWidget& w : engine->gui().lastPass()) {
      if (w.text != text) continue;
      const rl::Vector2 c = w.screenRect.center();
      const rl::Vector2 touch{c.x, static_cast<float>(rl::Screen::height()) - c.y};
      engine->input().FingerDown(0, touch);
      Frames(1);
      engine->input().FingerUp(0, touch);
      Frames(1);
      return true;
    }
    return false;
  }
  bool Logged(const std::string& line) const {
    for (std::size_t i = 0; i < rl::log::Count(); ++i)
      if (const std::string* l = rl::log::LineAt(i); l && *l == line) return true;
    return false;
  }
  int LoggedCount(const std::string& line) const {
    int n = 0;
    for (std::size_t i = 0; i < rl::log::Count(); ++i)
      if (const std::string* l = rl::log::LineAt(i); l && *l == line) ++n;
    return n;
  }
  int Stored(std::string_view key) const { return store->GetInt(key); }
};
