/*
 * Builds the weapon shop in one pass: the room, one turntable per rifle found in the rifle book,
 * the texts and buttons, then the cash-pack panel, the purchaser and the adverts. The Gun_Select
 * component is the hub. The builder fills its lists and fields with the objects it makes, and the
 * buttons call back into its operations. It must therefore exist before the controls that are
 * bound to it. Layout uses a 1024 by 768 canvas, with edge controls pinned to their side of the
 * screen.
 */
#include "content/GunSelectionScene.h"

#include <algorithm>
#include <string>

#include "content/Adverts.h"
#include "content/CashPacks.h"
#include "content/PlayerRig.h"
#include "content/Rifles.h"
#include "content/Sounds.h"
#include "content/UiBuilder.h"
#include "player/Gun.h"
#include "player/RifleBook.h"
#include "shop/Gun_Select.h"
#include "shop/IapManager.h"
#include "shop/ProductButton.h"
#include "shop/Weapon_Rotation.h"

using namespace rl;

namespace content {
namespace {

// A button that calls one operation of the live shop.
template <class Operation>
UIButton* ShopButton(World& world, std::string name, Rect rect, std::string label, std::string_view style,
                     Gun_Select* shop, Operation operation) {
  // The press runs long after this function returns, so it holds a handle to the shop instead of
  // the raw pointer and does nothing once the shop is gone. The operation is a member function
  // pointer such as &Gun_Select::leftbtn, hence the ->* call.
  return MakeButton(world, std::move(name), nullptr, rect, std::move(label), style,
                    {[shop = Ref<Gun_Select>(shop), operation] {
                      if (shop) (shop.get()->*operation)();
                    }});
}

// The room: a camera on the turntable, a key light and a dark backdrop.
void BuildShowroom(World& world) {
  GameObject* eye = world.CreateObject("ShopCamera");
  eye->SetTag("MainCamera");
  eye->transform().localPosition = {0, 0.34f, -2.5f};
  // Aims 0.32 below the origin, where the turntables stand, which lifts the rifle into the upper
  // half of the picture and leaves the lower half to the name, price and ratings.
  eye->transform().localRotation = LookRotation(Vector3{0, -0.32f, 0} - eye->transform().localPosition);
  auto* camera = eye->AddComponent<Camera>();
  camera->fieldOfView = 40;
  camera->nearClipPlane = 0.05f;
  camera->farClipPlane = 20;
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = {0.09f, 0.12f, 0.11f, 1};
  GameObject* key = world.CreateObject("ShopLight");
  key->transform().localRotation = Euler({40, 30, 0});
  key->AddComponent<Light>()->intensity = 1.1f;
  RenderSettings().ambientLight = {0.55f, 0.56f, 0.58f, 1};
}

// Rifle `number` on its own turntable, side-on to the camera at first, its middle on the axis.
GameObject* BuildDisplayModel(World& world, int number) {
  // Rifle numbers start at 1 but the object names at 0, so rifle 1 is "weapon0".
  GameObject* turntable = world.CreateObject("weapon" + std::to_string(number - 1));
  turntable->transform().localRotation = Euler({0, 90, 0});
  turntable->AddComponent<Weapon_Rotation>();
  if (GameObject* model = BuildRifleModel(world, &turntable->transform(), number)) {
    // The shift is on the model, not the turntable: moving the turntable would carry the axis
    // along and the rifle would still swing about its own origin.
    model->transform().localPosition = {0, 0, -0.12f};
    model->transform().localRotation = Euler({-8, 0, 0});  // the muzzle a little raised
  }
  // A rifle without a model still gets its empty turntable, so the shop's list keeps an entry for
  // it.
  return turntable;
}

// The zoom rating: the power of the ladder's narrowest step, the most the scope gives in a hunt.
std::string TopPower(const RifleRecord& rifle) {
  // A rifle with no zoom steps rates as power 1; min_element on an empty ladder would give an end
  // iterator that must not be read.
  if (rifle.zoom.empty()) return Gun::PowerText(1);
  // A narrower field of view magnifies more, so the smallest step gives the highest power: of
  // steps 30, 10 and 20, the 10 is rated, wherever it stands in the ladder.
  return Gun::PowerText(Gun::ScopePower(kEyeFieldOfView, *std::min_element(rifle.zoom.begin(), rifle.zoom.end())));
}

// One rating of the shown rifle: a caption over its value, on a small box.
UIText* BuildRating(World& world, const std::string& field, const char* caption, float x) {
  MakePanel(world, field + "Box", {x, 492, 190, 76}, "hudBox");
  MakeText(world, field + "Caption", nullptr, {x, 500, 190, 22}, caption, "hudCaption");
  return MakeText(world, field, nullptr, {x, 522, 190, 40}, "", "shopRating");
}

// The cash-pack offer: three product buttons and a close, over a dimmed shop that it keeps from
// every tap.
GameObject* BuildIapPanel(World& world) {
  // Anchored to fill the screen, so the dimming and the tap blocking are not confined to the
  // canvas rectangle.
  GameObject* panel = Pin(MakeModalPanel(world, "IapPanel", {0, 0, 1024, 768}, "dim"), Anchor::Fill);
  Transform* p = &panel->transform();
  panel->AddComponent<IapManager>();
  MakePanel(world, "iapBackground", {212, 120, 600, 520}, "panel", p);
  MakeText(world, "iapTitle", p, {212, 140, 600, 50}, "NOT ENOUGH CASH", "headline");
  MakeText(world, "iapSubtitle", p, {212, 192, 600, 34}, "Top up with a cash pack", "subtitle");
  float y = 246;
  for (const ProductIAP& pack : CashPacks()) {
    // The label is empty because title and price are separate texts laid over the button. The
    // click is left empty too, since it needs the ProductButton, which can only be added once the
    // button exists.
    UIButton* button = MakeButton(world, pack.Name, p, {252, y, 520, 90}, "", "secondaryButton", {});
    auto* product = button->gameObject().AddComponent<ProductButton>();
    product->Name = pack.Name;
    // Authored texts, shown until the store's own arrive.
    product->title = MakeText(world, pack.Name + "Title", p, {276, y + 10, 330, 70},
                              std::to_string(pack.Value) + " cash", "finishCaption");
    product->price = MakeText(world, pack.Name + "Price", p, {596, y + 10, 152, 70}, "…", "finishValue");
    button->onClick = {[product = Ref<ProductButton>(product)] {
      if (product) product->OnClick();
    }};
    // Each button is 90 high, so a step of 106 leaves a gap of 16. The three packs start at 246,
    // 352 and 458, and the last ends at 548, above CLOSE at 568; a fourth would overlap it.
    y += 106;
  }
  MakeButton(world, "closeIap", p, {412, 568, 200, 56}, "CLOSE", "secondaryButton",
             {[panel = Ref<GameObject>(panel)] {
               if (panel) panel->SetActive(false);
             }});
  // Hidden only after its contents are built; the shop receives the panel through its IapPanel
  // field.
  panel->SetActive(false);
  return panel;
}

}  // namespace

void BuildGunSelection(World& world) {
  BuildShowroom(world);
  GameObject* shopObject = world.CreateObject("Gun_Select");
  shopObject->AddComponent<AudioSource>();
  auto* shop = shopObject->AddComponent<Gun_Select>();
  shop->buttonSound = sounds::ButtonClick;
  for (int number = 1; number <= kRifleCount; ++number) {
    const RifleRecord* rifle = FindRifle(number);
    // Skipping here, before either list grows, keeps Weapons and weaponSpecs in step: entry i of
    // both describes the same rifle. Anything added to one must be added to the other in the same
    // pass.
    if (!rifle) continue;
    shop->Weapons.emplace_back(BuildDisplayModel(world, number));
    const RifleShopEntry& offer = rifle->shop;
    shop->weaponSpecs.push_back({offer.name, offer.price, true, TopPower(*rifle), offer.power, offer.capacity, offer.stability});
  }

  Pin(MakeText(world, "title", nullptr, {0, 70, 1024, 60}, "WEAPON SHOP", "headline"), Anchor::Top);  // below the advert banner
  Pin(MakePanel(world, "cashBox", {794, 28, 200, 74}, "hudBox"), Anchor::TopRight);
  Pin(MakeText(world, "cashCaption", nullptr, {794, 34, 200, 22}, "CASH", "hudCaption"), Anchor::TopRight);
  shop->CashText = Pin(MakeText(world, "CashText", nullptr, {794, 56, 200, 40}, "", "hudValue"), Anchor::TopRight);

  shop->weaponName = MakeText(world, "weaponName", nullptr, {212, 390, 600, 50}, "", "headline");
  shop->weaponPrice = MakeText(world, "weaponPrice", nullptr, {212, 438, 600, 44}, "", "shopPrice");
  shop->weaponZoom = BuildRating(world, "weaponZoom", "ZOOM", 112);
  shop->weaponPower = BuildRating(world, "weaponPower", "POWER", 322);
  shop->weaponCapacity = BuildRating(world, "weaponCapacity", "CAPACITY", 532);
  shop->weaponStability = BuildRating(world, "weaponStability", "STABILITY", 742);

  shop->LeftArrow = &Pin(ShopButton(world, "LeftArrow", {56, 210, 96, 120}, "<", "roundButton", shop, &Gun_Select::leftbtn),
                         Anchor::Left)->gameObject();
  shop->RightArrow = &Pin(ShopButton(world, "RightArrow", {872, 210, 96, 120}, ">", "roundButton", shop,
                                     &Gun_Select::Rightbtn),
                          Anchor::Right)->gameObject();
  // BUY, EQUIP and the EQUIPPED marker occupy the same rectangle, so no more than one should be
  // active at a time. Each is handed to the shop as its own object so they can be switched
  // separately.
  shop->buybtn = &ShopButton(world, "buybtn", {402, 584, 220, 60}, "BUY", "accentButton", shop, &Gun_Select::BuyWeapon)
                      ->gameObject();
  shop->equipBtn = &ShopButton(world, "equipBtn", {402, 584, 220, 60}, "EQUIP", "primaryButton", shop,
                               &Gun_Select::EquipWeapon)->gameObject();
  UIButton* marker = MakeButton(world, "equipedBtn", nullptr, {402, 584, 220, 60}, "EQUIPPED", "secondaryButton", {});
  // The marker is built as a button to match the two it stands in for, but it only reports a
  // state, so it takes no presses.
  marker->interactable = false;
  shop->equipedBtn = &marker->gameObject();
  Pin(ShopButton(world, "back", {30, 684, 160, 60}, "BACK", "secondaryButton", shop, &Gun_Select::backBtn), Anchor::BottomLeft);
  Pin(ShopButton(world, "done", {834, 684, 160, 60}, "DONE", "secondaryButton", shop, &Gun_Select::playbtn),
      Anchor::BottomRight);

  shop->IapPanel = BuildIapPanel(world);
  // The panel's packs need a purchaser in the scene to sell them; both draw on the same table, so
  // their identifiers match.
  AddPurchaser(world);
  AddAdverts(world);
}

}  // namespace content
