#include "shop/Gun_Select.h"

#include "platform/console/Names.h"
#include "progress/Keys.h"

using namespace rl;

namespace {
constexpr int kCheatCash = 999999;  // the K key, for a developer's runs only

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}
void Write(const Ref<UIText>& text, std::string value) {
  if (UIText* t = text.get()) t->text = std::move(value);
}
}  // namespace

// ---- lifecycle ----

void Gun_Select::Awake() { Instance = this; }

void Gun_Select::Start() {
  if (Prefs::GetInt(keys::OwnedGun(0)) == 0) Prefs::SetInt(keys::OwnedGun(0), 1);
  // The rifle the hunt will equip is the one marked here. A number that names none of the shop's
  // rifles (a damaged store) leaves the hunt without a rifle, so none is marked and every owned
  // one offers EQUIP. A first run has "Gun" 1 from the main menu, and so its first rifle marked.
  const int equipped = Prefs::GetInt(keys::Gun);
  activeWeapon = equipped >= 1 && equipped <= static_cast<int>(Weapons.size()) ? equipped - 1 : kNoRifle;
  showWeapon();
}

void Gun_Select::Update() {
  Show(LeftArrow, weaponIndex != 0);
  Show(RightArrow, weaponIndex < lastIndex());
  if (Input::GetDeveloperKeyDown(KeyCode::K)) Prefs::SetInt(keys::Earnings, kCheatCash);
}

// ---- the display ----

void Gun_Select::showWeapon() {
  // All models go dark first, so the refresh need not know which one was shown before.
  for (const Ref<GameObject>& model : Weapons) Show(model, false);
  if (weaponIndex >= 0 && weaponIndex < static_cast<int>(Weapons.size()))
    Show(Weapons[static_cast<std::size_t>(weaponIndex)], true);
  if (weaponIndex >= 0 && weaponIndex < static_cast<int>(weaponSpecs.size())) {
    // A reference, because locked is written back into the list below.
    WeaponSpecs& shown = weaponSpecs[static_cast<std::size_t>(weaponIndex)];
    Write(weaponName, shown.weaponName);
    Write(weaponPrice, "$ " + std::to_string(shown.Price));
    Write(weaponZoom, shown.zoom);
    Write(weaponPower, shown.power);
    Write(weaponCapacity, shown.capacity);
    Write(weaponStability, shown.stability);
    shown.locked = Prefs::GetInt(keys::OwnedGun(weaponIndex)) == 0;
    Show(buybtn, shown.locked);
    Show(equipBtn, !shown.locked && weaponIndex != activeWeapon);
  }
  Show(equipedBtn, weaponIndex == activeWeapon);
  cash = Prefs::GetInt(keys::Earnings);
  Write(CashText, std::to_string(cash));
}

// ---- stepping ----

void Gun_Select::leftbtn() {
  if (weaponIndex > 0) --weaponIndex;
  showWeapon();
}

void Gun_Select::Rightbtn() {
  if (weaponIndex < lastIndex()) ++weaponIndex;
  showWeapon();
}

// ---- buying and equipping ----

void Gun_Select::BuyWeapon() {
  if (weaponIndex < 0 || weaponIndex >= static_cast<int>(weaponSpecs.size())) return;
  BuyWeapons(weaponIndex, weaponSpecs[static_cast<std::size_t>(weaponIndex)].Price);
}

void Gun_Select::BuyWeapons(int index, int price) {
  // A price equal to the cash passes: 5000 against 5000 leaves 0.
  if (cash < price) {
    Show(IapPanel, true);
    return;
  }
  money = cash - price;
  // Both values must be stored before showWeapon, which reads them back to update the cash and
  // replace BUY.
  Prefs::SetInt(keys::Earnings, cash - price);
  Prefs::SetInt(keys::OwnedGun(index), 1);
  showWeapon();
}

void Gun_Select::EquipWeapon() {
  // Only an owned rifle can be carried into the hunt.
  if (Prefs::GetInt(keys::OwnedGun(weaponIndex)) == 0) return;
  activeWeapon = weaponIndex;
  // Start takes this 1 off again.
  Prefs::SetInt(keys::Gun, weaponIndex + 1);
  showWeapon();
}

// ---- leaving ----

void Gun_Select::backBtn() { SceneManager::LoadScene("Newmenu"); }

void Gun_Select::playbtn() { StartRoutine(waitforMenu()); }

Routine Gun_Select::waitforMenu() {
  if (Prefs::GetInt(keys::FX) == 1)
    if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(buttonSound);
  // The sound is started before this wait, so it has 0.4 s before the scene changes.
  co_await Wait(0.4f);
  Platform::ShowBusyIndicator(BusyStyle::Small);
  SceneManager::LoadScene("Newmenu");
}

void Gun_Select::RegisterNames(NameRegistry& names) {
  names.AddInstanceField("Gun_Select.weaponIndex", &Instance, &Gun_Select::weaponIndex);
  names.AddInstanceField("Gun_Select.activeWeapon", &Instance, &Gun_Select::activeWeapon);
  names.AddInstanceField("Gun_Select.cash", &Instance, &Gun_Select::cash);
  names.AddInstanceField("Gun_Select.money", &Instance, &Gun_Select::money);
}
