// Cash packs: a confirmed purchase adds its cash once and the open shop shows it in the same
// frame; cancelled, declined and offline purchases only say why; product buttons are inert until
// filled; and a purchase the service delivers again after the game died grants nothing more,
// because its transaction is stored as granted in the same commit as its cash.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/DesignerData.h"
#include "progress/Keys.h"
#include "shop/ProductButton.h"
#include "shop/ShopTest.h"

namespace fs = std::filesystem;

namespace {

const std::string kPack5000 = "ridgeline.cash.5000";
// The store's record of the first purchase of the 5 000 pack, and its value while it is pending.
const std::string kPending5000 = rl::LocalPurchasing::PendingKey(kPack5000, 1);
const int kPaid5000 = rl::LocalPurchasing::RecordCheck(kPack5000, 1);

class PurchaseTest : public ShopTest {
 protected:
  // Presses a filled product button and answers the store's dialogue.
  void Buy(const std::string& button, const std::string& answer = "CONFIRM") {
    Press(button);
    // A non-empty product means that a dialogue is open. A failure here ends Buy and not the
    // calling test, whose later checks then fail as well.
    ASSERT_EQ(Store().dialogueProduct().empty(), false) << "no dialogue for " << button;
    ASSERT_TRUE(PressGui(answer));
  }
  bool Toasted(const std::string& text) {
    // Searches allToasts and not visibleToasts, so a message still counts after it has left the
    // screen.
    for (const rl::Toast& t : engine->services().allToasts())
      if (t.text == text) return true;
    return false;
  }
};

TEST_F(PurchaseTest, TheFiveThousandPackShowsInTheShopInTheFrameItIsGranted) {
  // The balance goes in before the shop opens, so the shop and the purchaser both start from 1200.
  store->SetInt(keys::Earnings, 1200);
  OpenConnected();
  OpenCashPacks();
  EXPECT_EQ(Text("cash5000Title"), "Bag of Cash (5 000)");
  EXPECT_EQ(Text("cash5000Price"), "$2.99");
  Buy("cash5000");
  EXPECT_TRUE(Logged("Purchasing product asychronously: '" + kPack5000 + "'"));
  // Frame by frame until the cash arrives: the shop shows it in that very frame.
  for (int frame = 0; frame < 120 && Stored(keys::Earnings) == 1200; ++frame) Frames(1);
  // 1200 + 5000. The loop stopped at the first frame with a new balance and no frame has run
  // since, so a label refreshed one frame late would fail the next check.
  EXPECT_EQ(Stored(keys::Earnings), 6200);
  EXPECT_EQ(Text("CashText"), "6200");
  EXPECT_EQ(Shop().cash, 6200);
  EXPECT_EQ(Purchaser::Instance->money, 6200);
  EXPECT_TRUE(Logged("ProcessPurchase: PASS. Product: '" + kPack5000 + "'"));
  EXPECT_TRUE(Toasted("Purchase successful: Cash Added"));
  Seconds(1);
  EXPECT_EQ(Stored(keys::Earnings), 6200) << "granted once";
}

TEST_F(PurchaseTest, APackBoughtOutsideTheShopStoresTheCashAndToasts) {
  store->SetInt(keys::Earnings, 50);
  // A purchaser on the first menu, with the shop's three packs.
  rl::GameObject* holder = engine->world().CreateObject("Purchaser");
  holder->SetActive(false);  // it connects when it wakes, with the products it has then
  auto* purchaser = holder->AddComponent<Purchaser>();
  purchaser->productIAP = {{"cash1000", "ridgeline.cash.1000", 1000, rl::ProductType::Consumable, reward::Produst1}};
  holder->SetActive(true);
  Seconds(1.1f);
  ASSERT_TRUE(Purchaser::IsInitialized());
  // With no shop open there is no label to refresh, and the grant has to work on the stored
  // balance alone.
  ASSERT_EQ(Gun_Select::Instance.get(), nullptr);
  purchaser->BuyProductID("ridgeline.cash.1000");
  Frames(1);
  ASSERT_TRUE(PressGui("CONFIRM"));
  Seconds(0.6f);
  EXPECT_EQ(Stored(keys::Earnings), 1050);
  EXPECT_TRUE(Toasted("Purchase successful: Cash Added"));

  // A balance near the top keeps the largest number instead of wrapping round to a debt.
  store->SetInt(keys::Earnings, INT_MAX - 10);
  // The balance was changed behind a purchaser that is already connected. The grant must therefore
  // start from the stored value: adding to the 1050 of the last purchase would give 2050.
  purchaser->BuyProductID("ridgeline.cash.1000");
  Frames(1);
  ASSERT_TRUE(PressGui("CONFIRM"));
  Seconds(0.6f);
  // INT_MAX - 10 + 1000 is 990 too many for an int. Signed overflow is undefined in C++, so the
  // cap has to be decided before a plain int sum is made.
  EXPECT_EQ(Stored(keys::Earnings), INT_MAX);
}

TEST_F(PurchaseTest, AnIdentifierNoEntryNamesIsAcknowledgedAndGrantsNothing) {
  store->SetInt(keys::Earnings, 1200);
  OpenConnected();
  rl::PurchaseEventArgs args;
  // The real identifier is a prefix of this one, so a comparison of beginnings would wrongly grant
  // 5000.
  args.purchasedProduct.definition = {"ridgeline.cash.5000.old", "ridgeline.cash.5000.old", rl::ProductType::Consumable};
  args.purchasedProduct.transactionID = "LOCAL-90";
  // Complete acknowledges the purchase although it granted nothing, which leaves the service no
  // reason to deliver it again.
  EXPECT_EQ(Purchaser::Instance->ProcessPurchase(args), rl::PurchaseProcessingResult::Complete);
  // Identifiers compare exactly: case counts.
  args.purchasedProduct.definition.id = "Ridgeline.Cash.5000";
  // A new transaction number, so this purchase cannot be passed over as a repeat of the one before
  // and really tests the comparison of identifiers.
  args.purchasedProduct.transactionID = "LOCAL-91";
  EXPECT_EQ(Purchaser::Instance->ProcessPurchase(args), rl::PurchaseProcessingResult::Complete);
  Frames(1);
  EXPECT_EQ(Stored(keys::Earnings), 1200);
  EXPECT_FALSE(Toasted("Purchase successful: Cash Added"));
}

TEST_F(PurchaseTest, AProductButtonIsInertUntilFilledTwoSecondsAfterItIsShown) {
  OpenConnected();
  OpenCashPacks(false);
  // Half a second short of the 2 s fill; the 0.5 s wait below makes up the rest.
  Seconds(1.5f);
  Press("cash5000");
  EXPECT_EQ(Store().dialogueProduct(), "");
  EXPECT_FALSE(Logged("Purchasing product asychronously: '" + kPack5000 + "'"));
  EXPECT_EQ(Text("cash5000Title"), "5000 cash") << "the authored text until then";
  Seconds(0.5f);
  Press("cash5000");
  EXPECT_EQ(Store().dialogueProduct(), kPack5000);

  // Shown again, a button fills itself anew 2 s later.
  ASSERT_TRUE(PressGui("CANCEL"));
  Press("closeIap");
  Press("buybtn");
  auto* button = engine->world().FindAny("cash5000")->GetComponent<ProductButton>();
  // Emptied by hand, since the value from the first fill would otherwise still be there and the
  // check below would pass without a second fill.
  button->productID.clear();
  Seconds(2.1f);
  EXPECT_EQ(button->productID, kPack5000);
}

TEST_F(PurchaseTest, AButtonWhoseProductIsUnknownStaysInert) {
  struct Case {
    const char* why;
    std::function<void(ProductButton&, Purchaser&)> spoil;
  };
  const Case cases[] = {
      {"no entry of that name", [](ProductButton& b, Purchaser&) { b.Name = "cash2500"; }},
      {"an empty name", [](ProductButton& b, Purchaser&) { b.Name.clear(); }},
      {"a product the store does not sell", [](ProductButton&, Purchaser& p) { p.productIAP[1].ID = "ridgeline.cash.7"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Leaving for the menu makes the next step load the shop anew, so the damage done by the
    // previous case is gone.
    Open("Newmenu");
    OpenConnected();
    auto* button = engine->world().FindAny("cash5000")->GetComponent<ProductButton>();
    // Done before the panel opens, because a button looks up its product 2 s after it is shown. It
    // is also done after connecting, so the identifier changed in the third case is one the store
    // has not been asked about.
    c.spoil(*button, *Purchaser::Instance);
    OpenCashPacks();
    EXPECT_EQ(button->productID, "");
    EXPECT_EQ(Text("cash5000Title"), "5000 cash");
    Press("cash5000");
    EXPECT_EQ(Store().dialogueProduct(), "");
  }
}

TEST_F(PurchaseTest, WithoutANetworkTheShopSaysSoAndNothingCanBeBought) {
  // Set before the scene opens, because the purchaser connects as it wakes.
  Store().offline = true;
  Open("GunSelection");
  Seconds(1.1f);
  EXPECT_TRUE(Logged("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
  ASSERT_FALSE(engine->services().visibleToasts().empty());
  EXPECT_EQ(engine->services().visibleToasts().back().text, "Network Not Available.");
  EXPECT_EQ(engine->services().visibleToasts().back().length, rl::ToastLength::Long);
  EXPECT_FALSE(Purchaser::IsInitialized());
  OpenCashPacks();
  // The button did not fill, so its price still shows the placeholder after the wait.
  EXPECT_EQ(Text("cash1000Price"), "…");
  Press("cash1000");
  EXPECT_EQ(Store().dialogueProduct(), "");
  // Called directly, because the inert button would stop the press before it reached the
  // purchaser's own check.
  Purchaser::Instance->BuyProductID("ridgeline.cash.1000");
  EXPECT_TRUE(Logged("BuyProductID FAIL. Not initialized."));
  Purchaser::Instance->RestorePurchases();
  EXPECT_TRUE(Logged("RestorePurchases FAIL. Not initialized."));

  // The next visit tries again and, with the network back, connects.
  Store().offline = false;
  Press("closeIap");
  Press("back");
  Frames(1);
  // Opening the shop again brings a new purchaser that connects from the start, so the earlier
  // failure must not be remembered. OpenConnected itself asserts that the connection was made.
  OpenConnected();
}

TEST_F(PurchaseTest, ACancelledOrDeclinedPurchaseSaysWhyAndGrantsNothing) {
  struct Case {
    bool decline;
    const char* answer;
    const char* reason;
  };
  for (const Case c : {Case{false, "CANCEL", "UserCancelled"}, Case{true, "CONFIRM", "PaymentDeclined"}}) {
    SCOPED_TRACE(c.reason);
    rl::log::Clear();
    store->SetInt(keys::Earnings, 1200);
    Store().declinePayments = c.decline;
    Open("Newmenu");
    OpenConnected();
    OpenCashPacks();
    Press("cash5000");
    // The dialogue covers the shop: its buttons take no finger meanwhile.
    Press("closeIap");
    EXPECT_TRUE(Active("IapPanel"));
    ASSERT_TRUE(PressGui(c.answer));
    Seconds(0.6f);
    EXPECT_EQ(Stored(keys::Earnings), 1200);
    EXPECT_TRUE(Toasted(std::string("Reason") + c.reason));
    EXPECT_TRUE(Logged("OnPurchaseFailed: FAIL. Product: '" + kPack5000 + "', PurchaseFailureReason: " + c.reason));
    EXPECT_EQ(Stored(kPending5000), 0);
  }
}

TEST_F(PurchaseTest, TheFingerThatOpensTheDialogueDoesNotAnswerIt) {
  const std::string pack10000 = "ridgeline.cash.10000";
  store->SetInt(keys::Earnings, 1200);
  OpenConnected();
  OpenCashPacks();
  // The pack's button lies where the dialogue's CONFIRM will be (the panel's top button there):
  // the tap that opens the dialogue lifts on CONFIRM in the same frame.
  auto* button = engine->world().FindAny("cash10000")->GetComponent<rl::UIButton>();
  ASSERT_NE(button, nullptr);
  button->rect = {532, 458, 200, 70};
  button->anchor = rl::Anchor::Centre;
  Press("cash10000");
  ASSERT_EQ(Store().dialogueProduct(), pack10000);
  Seconds(1);
  EXPECT_EQ(Store().dialogueProduct(), pack10000) << "still asking";
  EXPECT_EQ(Stored(rl::LocalPurchasing::PendingKey(pack10000, 1)), 0) << "nothing paid";
  EXPECT_EQ(Stored(keys::Earnings), 1200);
  // A tap of its own answers it.
  ASSERT_TRUE(PressGui("CONFIRM"));
  Seconds(1);
  EXPECT_EQ(Stored(keys::Earnings), 11200);
}

TEST_F(PurchaseTest, ASecondPurchaseWhileTheDialogueIsOpenIsRefused) {
  store->SetInt(keys::Earnings, 1200);
  OpenConnected();
  OpenCashPacks();
  Press("cash5000");
  ASSERT_EQ(Store().dialogueProduct(), kPack5000);
  Purchaser::Instance->BuyProductID("ridgeline.cash.10000");
  EXPECT_TRUE(Logged("OnPurchaseFailed: FAIL. Product: 'ridgeline.cash.10000', PurchaseFailureReason: ExistingPurchasePending"));
  EXPECT_EQ(Store().dialogueProduct(), kPack5000) << "the dialogue still sells the first";
  ASSERT_TRUE(PressGui("CONFIRM"));
  Seconds(1);
  EXPECT_EQ(Stored(keys::Earnings), 6200);
}

TEST_F(PurchaseTest, RestoringIsForAnotherPlatform) {
  OpenConnected();
  // The purchaser is connected here, so the call passes the "Not initialized" check and reaches
  // the one for the platform.
  Purchaser::Instance->RestorePurchases();
  EXPECT_TRUE(Logged("RestorePurchases FAIL. Not supported on this platform. Current = Linux"));
}

TEST_F(PurchaseTest, APurchaseDeliveredAgainGrantsItsCashOnce) {
  store->SetInt(keys::Earnings, 1200);
  Store().loseAcknowledgements = true;
  OpenConnected();
  OpenCashPacks();
  Buy("cash5000");
  Seconds(1);
  ASSERT_EQ(Stored(keys::Earnings), 6200);
  ASSERT_EQ(Stored(kPending5000), kPaid5000) << "never acknowledged";

  // The next shop's purchaser hears the service deliver it again, and only acknowledges it.
  Store().loseAcknowledgements = false;
  Press("closeIap");
  Press("back");
  Frames(1);
  Open("GunSelection");
  Seconds(1);
  EXPECT_EQ(LoggedCount("Purchase delivered: " + kPack5000 + " (LOCAL-1)"), 2);
  EXPECT_EQ(LoggedCount("ProcessPurchase: PASS. Product: '" + kPack5000 + "'"), 1);
  EXPECT_EQ(Stored(keys::Earnings), 6200);
  EXPECT_EQ(Stored(kPending5000), 0);
}

// --- a game that dies: the store in a file, and a fresh engine on it ---

class PurchaseCrashTest : public PurchaseTest {
 protected:
  void SetUp() override {
    // The base class starts an engine on its own store first; Restart then replaces both with a
    // store in the file and an engine on it.
    PurchaseTest::SetUp();
    file = fs::temp_directory_path() / ("rl_purchase_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
    // Removes what a broken-off run may have left under the same name, so each test begins with an
    // empty store.
    fs::remove(file);
    Restart();
  }
  void TearDown() override {
    PurchaseTest::TearDown();
    // The store is closed before its file is removed, and after the base class has finished with
    // it.
    store.reset();
    fs::remove(file);
  }
  // The game ends without a goodbye (nothing after the last frame's commit) and starts again.
  void Restart() {
    // The engine goes before the store it works on, and the store is closed before its file is
    // opened again.
    engine.reset();
    store.reset();
    store = rl::SettingsStore::OpenFile(file);
    engine = std::make_unique<rl::Engine>(content::MakeBuildList(), content::MakePrefabs());
    // Prefs is static and outlives both engines, so it has to point at the new store before Start
    // runs any game code.
    rl::Prefs::Use(store.get());
    engine->Start();
  }
  // What a fresh look at the file finds.
  int InFile(std::string_view key) { return rl::SettingsStore::OpenFile(file)->GetInt(key); }
  fs::path file;
};

TEST_F(PurchaseCrashTest, TheCashAndTheTransactionLandInTheSameCommit) {
  store->SetInt(keys::Earnings, 1200);
  OpenConnected();
  OpenCashPacks();
  Buy("cash5000");
  bool granted = false;
  for (int frame = 0; frame < 90; ++frame) {
    Frames(1);
    const int cash = InFile(keys::Earnings);
    const bool recorded = InFile(keys::GrantedPurchase("LOCAL-1")) == 1;
    // Both or neither: 1200 without a record passes and 6200 with one passes. 6200 without a
    // record would mean that a crash at this frame pays twice, and 1200 with a record that the
    // player loses the cash.
    ASSERT_EQ(cash == 6200, recorded) << "frame " << frame << ": cash " << cash;
    granted = granted || recorded;
  }
  // Without this check the loop would also pass if the grant never came.
  EXPECT_TRUE(granted);
}

TEST_F(PurchaseCrashTest, DyingBeforeTheAcknowledgementGrantsNothingMoreNextTime) {
  store->SetInt(keys::Earnings, 1200);
  OpenConnected();
  OpenCashPacks();
  Buy("cash5000");
  while (store->GetInt(keys::Earnings) == 1200) Frames(1);
  Restart();  // the grant's frame was committed; the acknowledgement never left
  ASSERT_EQ(Stored(kPending5000), kPaid5000);
  OpenConnected();
  Seconds(1);
  EXPECT_EQ(Stored(keys::Earnings), 6200);
  EXPECT_TRUE(Logged("ProcessPurchase: already granted. Transaction: 'LOCAL-1'"));
  EXPECT_EQ(InFile(kPending5000), 0);
}

TEST_F(PurchaseCrashTest, DyingAfterPayingAndBeforeTheGrantGrantsOnceNextTime) {
  store->SetInt(keys::Earnings, 1200);
  OpenConnected();
  OpenCashPacks();
  Buy("cash5000");
  ASSERT_EQ(InFile(kPending5000), kPaid5000) << "paid";
  ASSERT_EQ(InFile(keys::Earnings), 1200);
  Restart();
  OpenConnected();
  EXPECT_EQ(Stored(keys::Earnings), 6200);
  EXPECT_EQ(Text("CashText"), "6200");
  Seconds(1);
  Restart();
  OpenConnected();
  Seconds(1);
  EXPECT_EQ(Stored(keys::Earnings), 6200);
}

// Earlier versions' record of a paid, ungranted purchase: the catalogue place of its pack (the
// 5 000 pack is second) under the transaction's number, with the counter at that number.
void StoreEarlierRecord(rl::SettingsStore& store) {
  store.SetInt(rl::LocalPurchasing::kLastTransactionKey, 1);
  store.SetInt(rl::LocalPurchasing::UnacknowledgedKey(1), 2);
}

TEST_F(PurchaseCrashTest, AnEarlierVersionsPurchaseIsGrantedOnceWhereverTheGameDies) {
  store->SetInt(keys::Earnings, 1200);
  StoreEarlierRecord(*store);
  ASSERT_TRUE(store->Commit());
  const std::string earlier = rl::LocalPurchasing::UnacknowledgedKey(1);
  Open("GunSelection");
  // Frame by frame until it is rewritten in the named form: the file holds the earlier record
  // with no cash, or the cash with the record rewritten, never both nor neither.
  bool rewritten = false;
  for (int frame = 0; frame < 90 && !rewritten; ++frame) {
    Frames(1);
    const int old = InFile(earlier), pending = InFile(kPending5000), cash = InFile(keys::Earnings);
    ASSERT_TRUE((old == 2 && pending == 0 && cash == 1200) || (old == 0 && pending == kPaid5000 && cash == 6200))
        << "frame " << frame << ": earlier " << old << ", pending " << pending << ", cash " << cash;
    rewritten = old == 0;
  }
  ASSERT_TRUE(rewritten);
  Restart();  // dies before the acknowledgement
  OpenConnected();
  Seconds(1);
  EXPECT_EQ(Stored(keys::Earnings), 6200);
  EXPECT_TRUE(Logged("ProcessPurchase: already granted. Transaction: 'LOCAL-1'"));
  EXPECT_EQ(InFile(kPending5000), 0);
  EXPECT_EQ(InFile(earlier), 0);
}

TEST_F(PurchaseCrashTest, APaidPackIsDeliveredFromACatalogueInAnotherOrder) {
  struct Case {
    const char* record;
    std::function<void()> pay;  // leaves a paid, ungranted 5 000 pack
  };
  const Case cases[] = {
      {"this version's",
       [this] {
         OpenConnected();
         OpenCashPacks();
         Buy("cash5000");
         ASSERT_EQ(InFile(kPending5000), kPaid5000);
       }},
      {"an earlier version's", [this] { StoreEarlierRecord(*store); }},
  };
  std::ifstream in(content::DefaultAssetsDir() + "/products.json");
  nlohmann::json reordered = nlohmann::json::parse(in);
  nlohmann::json& packs = reordered["products"];
  std::rotate(packs.begin(), packs.begin() + 1, packs.end());  // the 5 000 pack first, the 10 000 second
  const fs::path products = file.string() + ".products.json";
  std::ofstream(products.string()) << reordered.dump(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    std::string error;
    ASSERT_TRUE(content::LoadDesignerData(content::DefaultAssetsDir(), &error)) << error;
    Restart();
    store->SetInt(keys::Earnings, 1200);
    c.pay();
    ASSERT_EQ(Stored(keys::Earnings), 1200);
    // The next version ships the packs in another order.
    ASSERT_TRUE(rl::LoadProductCatalogue(products.string(), &error)) << error;
    Restart();
    OpenConnected();
    EXPECT_TRUE(Logged("Purchase delivered: " + kPack5000 + " (LOCAL-1)"));
    EXPECT_EQ(Stored(keys::Earnings), 6200);
    engine.reset();
    store.reset();
    fs::remove(file);
  }
  fs::remove(products);
  std::string error;
  ASSERT_TRUE(content::LoadDesignerData(content::DefaultAssetsDir(), &error)) << error;
}

// --- the store's catalogue file ---

TEST(ProductCatalogueTest, ABadFileNamesTheKeyAndTheCatalogueInUseStays) {
  std::string loaded;
  // Loads the shipped data first, so that there is a known catalogue in use for the bad files to
  // leave alone.
  ASSERT_TRUE(content::LoadDesignerData(content::DefaultAssetsDir(), &loaded)) << loaded;
  std::ifstream in(content::DefaultAssetsDir() + "/products.json");
  const nlohmann::json shipped = nlohmann::json::parse(in);
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> spoil;
    const char* fault;
  };
  // Each fault is named by its path and a position counted from 0. For a repeated identifier that
  // is the later entry, products[2], and not the first one to use it.
  const Case cases[] = {
      {"no title", [](nlohmann::json& d) { d["products"][0].erase("title"); }, "products[0].title: missing key"},
      {"an unknown type", [](nlohmann::json& d) { d["products"][2]["type"] = "Consumible"; },
       "products[2].type: must be Consumable, NonConsumable or Subscription, found \"Consumible\""},
      {"a price as a number", [](nlohmann::json& d) { d["products"][1]["price"] = 2.99; },
       "products[1].price: expected a string, found a fractional number"},
      {"one identifier twice", [](nlohmann::json& d) { d["products"][2]["id"] = d["products"][0]["id"]; },
       "products[2].id: \"ridgeline.cash.1000\" is listed twice"},
  };
  const fs::path file = fs::temp_directory_path() / ("rl_products_" + std::to_string(::getpid()) + ".json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so a file holds one fault and the error must be about that one.
    nlohmann::json doc = shipped;
    c.spoil(doc);
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before the loader reads it.
    std::ofstream(file.string()) << doc.dump(2);
    std::string error;
    EXPECT_FALSE(rl::LoadProductCatalogue(file.string(), &error));
    EXPECT_EQ(error, file.string() + ": " + c.fault);
  }
  fs::remove(file);
  // All four loads failed, so the three shipped products must still be there. A loader that
  // replaced entries while reading would leave part of a bad file behind.
  ASSERT_EQ(rl::ProductCatalogue().size(), 3u);
  EXPECT_EQ(rl::ProductCatalogue()[1].price, "$2.99");
}

}  // namespace
