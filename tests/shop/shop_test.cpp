// The weapon shop: the first rifle is owned and equipped on a first visit, buying needs cash
// equal to the price at least, the arrows stop at the ends, equipping carries the rifle into the
// hunt and into the next visit, and the cash shown is re-read from the store at each refresh.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "player/GunHanddle.h"
#include "progress/Keys.h"
#include "shop/ShopTest.h"

namespace {

// Adds nothing to ShopTest; it only gives these tests a suite name of their own.
class GunSelectTest : public ShopTest {};

// No ownership or choice is written beforehand, so what is checked comes from opening the shop
// alone. Ownership is stored per rifle under "Gun" plus its 0-based place, hence "Gun0" for the
// first.
TEST_F(GunSelectTest, AFirstVisitOwnsAndMarksTheFirstRifle) {
  Open("GunSelection");
  EXPECT_EQ(Stored("Gun0"), 1);
  EXPECT_EQ(Shop().weaponIndex, 0);
  EXPECT_EQ(Shop().activeWeapon, 0);
  EXPECT_TRUE(Active("equipedBtn"));
  EXPECT_FALSE(Active("buybtn"));
  EXPECT_FALSE(Active("equipBtn"));
  EXPECT_FALSE(Active("LeftArrow"));
  EXPECT_TRUE(Active("RightArrow"));
  EXPECT_EQ(Text("weaponName"), Shop().weaponSpecs[0].weaponName);
  EXPECT_EQ(Text("weaponPrice"), "$ 0");
  EXPECT_TRUE(Active("weapon0"));
  EXPECT_FALSE(Active("weapon1"));
}

// The two cases sit on either side of the comparison: 5000 against a price of 5000 buys and leaves
// 0, while 4999 leaves cash and ownership untouched and opens the panel.
TEST_F(GunSelectTest, CashEqualToThePriceBuysTheRifleAndOneLessOpensTheCashPacks) {
  struct Case {
    int cash;
    bool bought;
  };
  for (const Case c : {Case{5000, true}, Case{4999, false}}) {
    SCOPED_TRACE(c.cash);
    store->SetInt(keys::Earnings, c.cash);
    // Both cases share one store, so the rifle bought by the first would still be owned in the
    // second and its buy button would not show.
    store->SetInt("Gun2", 0);
    Open("GunSelection");
    Press("RightArrow");
    Press("RightArrow");
    ASSERT_EQ(Shop().weaponIndex, 2);
    // The case amounts only mean "equal" and "one less" at this price, so a changed price stops
    // the test here.
    ASSERT_EQ(Shop().weaponSpecs[2].Price, 5000) << "rifle 3's price in assets/rifles.json";
    ASSERT_TRUE(Active("buybtn"));
    Press("buybtn");
    EXPECT_EQ(Stored(keys::Earnings), c.bought ? 0 : 4999);
    EXPECT_EQ(Stored("Gun2"), c.bought ? 1 : 0);
    EXPECT_EQ(Active("IapPanel"), !c.bought);
    EXPECT_EQ(Active("equipBtn"), c.bought) << "buying does not equip";
    EXPECT_EQ(Active("buybtn"), !c.bought);
    EXPECT_EQ(Shop().activeWeapon, 0);
    EXPECT_EQ(Text("CashText"), c.bought ? "0" : "4999");
  }
}

TEST_F(GunSelectTest, SteppingStopsAtBothEnds) {
  Open("GunSelection");
  // Called directly because the left arrow is hidden at the first rifle; the method has to hold
  // the limit by itself.
  Shop().leftbtn();
  EXPECT_EQ(Shop().weaponIndex, 0);
  // Seven steps lead from place 0 to place 7, the last rifle.
  for (int i = 0; i < 7; ++i) Press("RightArrow");
  EXPECT_EQ(Shop().weaponIndex, 7);
  EXPECT_FALSE(Active("RightArrow"));
  EXPECT_TRUE(Active("LeftArrow"));
  EXPECT_TRUE(Active("weapon7"));
  Shop().Rightbtn();
  Frames(1);
  EXPECT_EQ(Shop().weaponIndex, 7);
  EXPECT_TRUE(Active("weapon7"));
  Press("LeftArrow");
  EXPECT_EQ(Shop().weaponIndex, 6);
  EXPECT_TRUE(Active("RightArrow"));
}

// Ownership keys count rifles from 0 and the stored choice counts from 1, so the rifle owned as
// "Gun3" is chosen as 4 and is place 3 in both the shop and the hunt.
TEST_F(GunSelectTest, AnEquippedRifleIsTheHuntsAndIsMarkedOnTheNextVisit) {
  store->SetInt("Gun3", 1);
  Open("GunSelection");
  for (int i = 0; i < 3; ++i) Press("RightArrow");
  ASSERT_TRUE(Active("equipBtn"));
  Press("equipBtn");
  EXPECT_EQ(Stored(keys::Gun), 4);
  EXPECT_EQ(Shop().activeWeapon, 3);
  EXPECT_TRUE(Active("equipedBtn"));
  EXPECT_FALSE(Active("equipBtn"));

  Press("back");
  Frames(1);
  ASSERT_EQ(rl::SceneManager::GetActiveScene().name, "Newmenu");
  Open("GunSelection");
  // A new visit starts at the first rifle, not at the equipped one, so the mark has to be checked
  // through activeWeapon.
  EXPECT_EQ(Shop().weaponIndex, 0);
  EXPECT_EQ(Shop().activeWeapon, 3);
  EXPECT_TRUE(Active("equipBtn")) << "rifle 0 is owned but no longer equipped";
  EXPECT_FALSE(Active("equipedBtn"));

  Open("Level1");
  ASSERT_NE(GunHanddle::Instance.get(), nullptr);
  EXPECT_EQ(GunHanddle::Instance->GunIndex, 3);
}

TEST_F(GunSelectTest, TheShopMarksTheRifleTheHuntCarriesAndNoneForANumberNamingNoRifle) {
  // Without this frame the menu's default could be written after a case's number and replace it.
  Frames(1);  // the first menu has written its default choice
  constexpr int kNone = Gun_Select::kNoRifle;
  const struct {
    int gun;
    int marked;  // the rifle marked EQUIPPED, 0-based
  } cases[] = {{1, 0}, {8, 7}, {0, kNone}, {-1, kNone}, {9, kNone}, {INT_MAX, kNone}, {INT_MIN, kNone}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gun);
    store->SetInt(keys::Gun, c.gun);
    // The last rifle must be owned, or its place would offer buying instead of EQUIP or EQUIPPED.
    store->SetInt("Gun7", 1);
    Open("GunSelection");
    EXPECT_EQ(Shop().activeWeapon, c.marked);
    EXPECT_EQ(Active("equipedBtn"), c.marked == 0);
    EXPECT_EQ(Active("equipBtn"), c.marked != 0) << "an owned rifle not marked offers EQUIP";
    for (int i = 0; i < 7; ++i) Press("RightArrow");
    EXPECT_EQ(Active("equipedBtn"), c.marked == 7);
    EXPECT_EQ(Active("equipBtn"), c.marked != 7);
    EXPECT_EQ(Stored(keys::Gun), c.gun) << "only EQUIP writes it";

    // The hunt carries the rifle the shop marks, and none where it marks none.
    Open("Level1");
    ASSERT_NE(GunHanddle::Instance.get(), nullptr);
    EXPECT_EQ(GunHanddle::Instance->CurrentGun.get() != nullptr, c.marked != kNone);
    if (c.marked != kNone) {
      EXPECT_EQ(GunHanddle::Instance->GunIndex, c.marked);
    }

    // EQUIP on the first rifle puts a choice that names no rifle right.
    Open("GunSelection");
    // With the first rifle already marked there is no EQUIP button to press. The case marking
    // place 7 does go on, and moves the choice from 8 to 1.
    if (c.marked == 0) continue;
    Press("equipBtn");
    EXPECT_EQ(Stored(keys::Gun), 1);
    EXPECT_EQ(Shop().activeWeapon, 0);
    EXPECT_TRUE(Active("equipedBtn"));
  }
}

// INT_MIN is included because subtracting a price from it would overflow, which could turn a debt
// into apparent wealth.
TEST_F(GunSelectTest, ACashBelowZeroIsShownAsStoredAndBuysNothing) {
  for (const int cash : {-1, INT_MIN}) {
    SCOPED_TRACE(cash);
    store->SetInt(keys::Earnings, cash);
    store->SetInt("Gun1", 0);
    Open("GunSelection");
    EXPECT_EQ(Text("CashText"), std::to_string(cash));
    Press("RightArrow");
    Press("buybtn");
    EXPECT_TRUE(Active("IapPanel"));
    EXPECT_EQ(Stored("Gun1"), 0);
    EXPECT_EQ(Stored(keys::Earnings), cash);
  }
}

TEST_F(GunSelectTest, ARifleStillToBuyCannotBeEquipped) {
  Open("GunSelection");
  // Read after the shop has opened, so the test compares with whatever choice stands then and
  // assumes no particular default.
  const int choice = Stored(keys::Gun);
  Press("RightArrow");
  // Called directly, since an unowned rifle shows the buy button in place of EQUIP.
  Shop().EquipWeapon();
  EXPECT_EQ(Shop().activeWeapon, 0);
  EXPECT_EQ(Stored(keys::Gun), choice);
}

TEST_F(GunSelectTest, TheCashShownIsReadAgainAtEveryRefresh) {
  store->SetInt(keys::Earnings, 300);
  Open("GunSelection");
  EXPECT_EQ(Text("CashText"), "300");
  // Written straight to the store, past the shop, so only a fresh read can reveal it; stepping to
  // another rifle is what triggers that read.
  store->SetInt(keys::Earnings, 777);
  Frames(1);
  EXPECT_EQ(Text("CashText"), "300") << "until the next refresh";
  Press("RightArrow");
  EXPECT_EQ(Text("CashText"), "777");
  EXPECT_EQ(Shop().cash, 777);

  // The K key's cash (a developer's run) shows at the next refresh too.
  engine->input().AllowDeveloperKeys();
  engine->input().KeyDown(rl::KeyCode::K);
  Frames(1);
  EXPECT_EQ(Stored(keys::Earnings), 999999);
  EXPECT_EQ(Text("CashText"), "777");
  Press("LeftArrow");
  EXPECT_EQ(Text("CashText"), "999999");
}

TEST_F(GunSelectTest, APlayersKeyboardCannotGrantTheDevelopersCash) {
  store->SetInt(keys::Earnings, 300);
  Open("GunSelection");
  engine->input().KeyDown(rl::KeyCode::K);
  Frames(1);
  EXPECT_EQ(Stored(keys::Earnings), 300) << "a run no developer drives";
  engine->input().AllowDeveloperKeys();  // the console overlay opened
  engine->input().KeyDown(rl::KeyCode::K);
  Frames(1);
  EXPECT_EQ(Stored(keys::Earnings), 999999);
}

// The two checks bracket the delay: the shop is still open after 0.3 s and the menu is there by
// 0.5 s.
TEST_F(GunSelectTest, DoneGoesBackToTheMenuAfterAMoment) {
  Open("GunSelection");
  Press("done");
  Seconds(0.3f);
  EXPECT_EQ(rl::SceneManager::GetActiveScene().name, "GunSelection");
  Seconds(0.2f);
  EXPECT_EQ(rl::SceneManager::GetActiveScene().name, "Newmenu");
}

TEST_F(GunSelectTest, TheTurntableTurnsAHundredDegreesASecond) {
  Open("GunSelection");
  rl::Transform& turntable = engine->world().FindAny("weapon0")->transform();
  const rl::Vector3 before = turntable.rotation() * rl::kForward;
  // Half a second should give 50 degrees. The angle between two directions never exceeds 180, so a
  // longer wait could mislead: 2 s would turn 200 degrees and read as 160.
  Seconds(0.5f);
  const rl::Vector3 after = turntable.rotation() * rl::kForward;
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns NaN;
  // the clamp prevents that.
  const float turned = std::acos(std::clamp(glm::dot(before, after), -1.0f, 1.0f)) * 180 / 3.14159265f;
  EXPECT_NEAR(turned, 50, 0.5f);
  EXPECT_NEAR(after.y, 0, 1e-4f) << "about the up axis";
}

}  // namespace
