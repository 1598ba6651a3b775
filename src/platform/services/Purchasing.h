#pragma once
// The in-app purchase service: the products a store sells, a connection that becomes ready (or
// fails) some time after it is asked for, purchases the player confirms in the store's own
// dialogue, and callbacks to one listener on the main thread.
//
// A phone build implements PurchasingService with the device's store. Here the engine runs
// LocalPurchasing, a stand-in that behaves like one: it connects after kConnectSeconds of
// unscaled time, sells the products of its catalogue (assets/products.json), draws its purchase
// dialogue over the game in the GUI pass (CONFIRM and CANCEL, so a finger or the console's
// `press` can answer it), takes the payment a moment later, and keeps every purchase it delivered
// in the settings store until the game acknowledges it; a purchase never acknowledged (the game
// died before) is delivered again when a listener next connects. Its records in the store are
// read as untrusted: one that names no product it sells or no purchase it took is logged and left.
//
// Index: Products · Reasons and results · Callbacks · The service · The local stand-in

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rl {

class GuiCore;

// --- Products ---

enum class ProductType { Consumable, NonConsumable, Subscription };
const char* ProductTypeName(ProductType type);  // "Consumable", ...

struct ProductDefinition {
  std::string id;               // the game's identifier of the product
  std::string storeSpecificId;  // the store's own identifier (the same here)
  ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
  std::string localizedTitle;        // "Pocket of Cash"; may be empty
  std::string localizedPriceString;  // "$0.99"; may be empty
};

struct Product {
  ProductDefinition definition;
  ProductMetadata metadata;
  bool availableToPurchase = false;
  std::string transactionID;  // set on a delivered purchase
};

// The products the game registered, as the store knows them.
class ProductCollection {
 public:
  std::vector<Product> all;
  const Product* WithID(std::string_view id) const;  // nullptr when the store lists none
};

// What the game registers: products by identifier and type.
class ConfigurationBuilder {
 public:
  static ConfigurationBuilder Instance();  // from the standard purchasing module
  ConfigurationBuilder& AddProduct(std::string id, ProductType type);
  std::vector<ProductDefinition> products;
};

// --- Reasons and results ---

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, SignatureInvalid,
  UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown,
};
const char* ReasonName(InitializationFailureReason reason);  // "PurchasingUnavailable", ...
const char* ReasonName(PurchaseFailureReason reason);        // "UserCancelled", ...

// What the game answers for a delivered purchase: Complete acknowledges it (the store will not
// deliver it again); Pending keeps it with the store, which delivers it again later.
enum class PurchaseProcessingResult { Complete, Pending };

struct PurchaseEventArgs {
  Product purchasedProduct;  // with its transactionID
};

// --- Callbacks ---

// The store's side once connected: its products, and starting a purchase.
class IStoreController {
 public:
  virtual ~IStoreController() = default;
  virtual const ProductCollection& products() const = 0;
  virtual void InitiatePurchase(const Product& product) = 0;
};

// Platform-specific extras (restoring on Apple platforms); none here.
class IExtensionProvider {
 public:
  virtual ~IExtensionProvider() = default;
};

// The game's side. The handles given at OnInitialized go empty when the service goes (the engine
// that owns it ended), so static fields may keep them.
class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  virtual void OnInitialized(std::weak_ptr<IStoreController> controller, std::weak_ptr<IExtensionProvider> extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

// --- The service ---

class PurchasingService {
 public:
  virtual ~PurchasingService() = default;
  // Connects with the products of config; the listener hears how it went, later.
  virtual void Initialize(IStoreListener* listener, const ConfigurationBuilder& config) = 0;
  // Hands the callbacks to another listener (nullptr: the listener is going; callbacks wait).
  virtual void SetListener(IStoreListener* listener) = 0;
  virtual IStoreListener* listener() const = 0;
  // The platform's name, for the restore message ("Linux").
  virtual std::string platformName() const = 0;

  // Engine hooks
  virtual void Update() {}               // once a frame, after the timed routines
  virtual void OnGui(GuiCore&) {}         // first in the GUI pass: what the store shows over the game
  virtual bool dialogueOpen() const { return false; }  // while true the game's own UI takes no touches
};

// What game components call.
namespace Purchasing {
PurchasingService& Service();  // the running engine's
PurchasingService* Find();     // the same, or nullptr when no engine runs (an engine shutting down)
}  // namespace Purchasing

// --- The local stand-in ---

// The store's catalogue as the designer wrote it in assets/products.json, read once at start-up.
struct CatalogueEntry {
  std::string id, title, price;
  ProductType type = ProductType::Consumable;
};
// Reads the catalogue; on any fault the one in use stays and error names the file and key.
bool LoadProductCatalogue(const std::string& file, std::string* error);
const std::vector<CatalogueEntry>& ProductCatalogue();

class LocalPurchasing final : public PurchasingService {
 public:
  static constexpr float kConnectSeconds = 1.0f;      // unscaled; until OnInitialized
  static constexpr float kPaymentSeconds = 0.5f;      // after CONFIRM, until the purchase arrives
  static constexpr float kAcknowledgeSeconds = 0.5f;  // after Complete, until the store forgets it

  // Simulation settings (console: Purchasing.offline, Purchasing.declinePayments,
  // Purchasing.loseAcknowledgements)
  bool offline = false;               // no network: initialising fails, purchases fail
  bool declinePayments = false;       // the payment is refused after CONFIRM
  bool loseAcknowledgements = false;  // acknowledgements never reach the store (as when the game dies first)

  LocalPurchasing();
  ~LocalPurchasing() override;
  void Initialize(IStoreListener* listener, const ConfigurationBuilder& config) override;
  void SetListener(IStoreListener* listener) override;
  IStoreListener* listener() const override { return listener_; }
  std::string platformName() const override { return "Linux"; }
  void Update() override;
  void OnGui(GuiCore& gui) override;
  bool dialogueOpen() const override { return !dialogueProduct_.empty(); }

  // The dialogue's answers (its buttons call these)
  void Confirm();
  void Cancel();
  const std::string& dialogueProduct() const { return dialogueProduct_; }

  // Settings-store records of the stand-in (the store holds integers by key):
  //   PurchaseLastTransaction         the last transaction number handed out, read within
  //                                   0 to kMaxTransaction; each purchase takes the next free one
  //   PurchasePending.<product>.<n>   a paid purchase of <product> as transaction n, kept until the
  //                                   game acknowledges it; its value is RecordCheck(product, n), so
  //                                   a stray or hand-made key is not taken for a payment
  //   PurchaseUnacknowledged<n>       the same as earlier versions of the game wrote it: the value
  //                                   is the product's place in the catalogue they shipped (1 to 3),
  //                                   and n is at most the last transaction number
  //   PurchaseRecordsVersion          2 once the records of earlier versions were rewritten in the
  //                                   named form (at the first connection); any found later are not
  //                                   the store's
  // A transaction number is free when no key of the store names its identifier ("LOCAL-7" in
  // "Granted.LOCAL-7") and no pending purchase has it.
  static constexpr std::string_view kLastTransactionKey = "PurchaseLastTransaction";
  static constexpr std::string_view kPendingPrefix = "PurchasePending.";
  static constexpr std::string_view kUnacknowledgedPrefix = "PurchaseUnacknowledged";
  static constexpr std::string_view kRecordsVersionKey = "PurchaseRecordsVersion";
  static constexpr int kRecordsVersion = 2;
  static constexpr int kMaxTransaction = 1'000'000;
  static std::string PendingKey(std::string_view productId, int transaction);  // "PurchasePending.ridgeline.cash.1000.7"
  static int RecordCheck(std::string_view productId, int transaction);         // never 0
  static std::string UnacknowledgedKey(int transaction);                       // "PurchaseUnacknowledged7"
  static std::string TransactionID(int transaction);                           // "LOCAL-7"

 private:
  class Controller;
  struct Timed {
    double at;  // unscaled seconds
    enum class Kind { Connect, Deliver, Decline, Acknowledge } kind;
    int transaction = 0;
    std::string product;
    std::string record;  // the pending purchase's key in the store
  };
  // A paid purchase as its record in the store tells it.
  struct Pending {
    int transaction = 0;
    std::string product;
    std::string record;
  };
  void Connect();
  void Deliver(const Pending& pending);
  void ReplayUnacknowledged();
  // The store's pending purchases that match a product of the catalogue and a purchase this
  // service took, by transaction number; every other record is logged (once) and left as it is.
  // The first time, the records of earlier versions are rewritten in the named form.
  std::vector<Pending> PendingPurchases();
  int LastTransaction();    // the stored counter, read within 0 to kMaxTransaction
  int NextTransaction();    // a free number, 0 when none is left
  void Report(const std::string& key, int value, const std::string& what);  // once a run per key and value
  void Fail(const std::string& productId, PurchaseFailureReason reason);
  Product ProductFor(std::string_view id) const;

  std::shared_ptr<Controller> controller_;
  std::shared_ptr<IExtensionProvider> extensions_;
  IStoreListener* listener_ = nullptr;
  bool connected_ = false;
  ConfigurationBuilder config_;
  std::vector<Timed> timers_;
  std::string dialogueProduct_;  // the product the open dialogue sells; empty while closed
  std::int64_t dialogueOpenedFrame_ = 0;
  std::vector<std::string> reported_;  // "key=value" of the records logged as ignored
};

}  // namespace rl
