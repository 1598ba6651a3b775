#pragma once
// The weapon shop ("GunSelection"): one rifle at a time with its name, price and ratings; the
// arrows step through the rifles, BUY spends cash on the one shown (or opens the cash-pack panel
// when cash is short), EQUIP makes an owned one the hunt's rifle.
//
// Store: "Gun0" … "Gun7" own rifles (the first is always owned), "Earnings" is the cash, and
// "Gun" (1-based) is the rifle the hunt equips: EQUIP writes it, and the shop opens with that
// rifle marked as equipped (none while "Gun" names no rifle of the shop).

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "shop/ShopWeapon.h"

namespace rl {
class NameRegistry;
}

class Gun_Select : public rl::Component {
 public:
  static inline rl::Ref<Gun_Select> Instance;  // the open shop; a cash grant refreshes it

  // Scene values
  std::vector<rl::Ref<rl::GameObject>> Weapons;  // display model of each rifle, in weaponSpecs' order
  std::vector<WeaponSpecs> weaponSpecs;
  rl::Ref<rl::GameObject> LeftArrow, RightArrow;
  rl::Ref<rl::UIText> weaponName, weaponPrice, weaponZoom, weaponPower, weaponCapacity, weaponStability, CashText;
  rl::Ref<rl::GameObject> IapPanel;                   // the cash-pack offer
  rl::Ref<rl::GameObject> buybtn, equipBtn, equipedBtn;  // buy, equip, and the equipped marker
  rl::AudioClip buttonSound;                          // played on the way back to the menu

  // State
  int weaponIndex = 0;   // rifle shown, 0-based
  static constexpr int kNoRifle = -1;  // activeWeapon while "Gun" names none of the rifles
  int activeWeapon = 0;  // rifle marked as equipped, or kNoRifle
  int cash = 0;          // cash at the last refresh
  int money = 0;         // cash after the last purchase

  // Lifecycle
  void Awake() override;   // becomes Instance
  void Start() override;   // the first rifle is owned; the equipped one is marked; refresh
  void Update() override;  // arrows; the K key's cash

  // Operations bound to the controls
  void leftbtn();
  void Rightbtn();
  void BuyWeapon();
  void BuyWeapons(int index, int price);
  void EquipWeapon();
  void backBtn();
  void playbtn();
  void showWeapon();  // the display refresh; also after a cash grant

  // Console names: the shown and equipped rifle, the cash
  static void RegisterNames(rl::NameRegistry& names);

 private:
  int lastIndex() const { return static_cast<int>(Weapons.size()) - 1; }
  rl::Routine waitforMenu();
};
