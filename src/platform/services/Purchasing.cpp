#include "platform/services/Purchasing.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/data/DataFile.h"
#include "platform/gui/Gui.h"
#include "platform/store/Prefs.h"

namespace rl {

// ---- products ----

// Names in the order the enumerations declare them.
constexpr const char* kProductTypeNames[] = {"Consumable", "NonConsumable", "Subscription"};
constexpr const char* kInitializationFailureNames[] = {"PurchasingUnavailable", "NoProductsAvailable", "AppNotKnown"};
constexpr const char* kPurchaseFailureNames[] = {"PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",
                                                 "SignatureInvalid",      "UserCancelled",           "PaymentDeclined",
                                                 "DuplicateTransaction",  "Unknown"};
// These catch a name missing from a table or one too many, but not two names swapped: the lookups
// index by enumerator value, so the order has to be kept by hand.
static_assert(std::size(kProductTypeNames) == static_cast<std::size_t>(ProductType::Subscription) + 1);
static_assert(std::size(kInitializationFailureNames) == static_cast<std::size_t>(InitializationFailureReason::AppNotKnown) + 1);
static_assert(std::size(kPurchaseFailureNames) == static_cast<std::size_t>(PurchaseFailureReason::Unknown) + 1);

const char* ProductTypeName(ProductType type) { return kProductTypeNames[static_cast<int>(type)]; }

// Compares ids one by one and returns a pointer into the vector itself, which goes stale once
// products are added or removed.
const Product* ProductCollection::WithID(std::string_view id) const {
  for (const Product& product : all)
    if (product.definition.id == id) return &product;
  return nullptr;
}

ConfigurationBuilder ConfigurationBuilder::Instance() { return {}; }

// The one id fills both identifier fields, and returning the builder lets calls be chained.
ConfigurationBuilder& ConfigurationBuilder::AddProduct(std::string id, ProductType type) {
  products.push_back({id, id, type});
  return *this;
}

const char* ReasonName(InitializationFailureReason reason) {
  return kInitializationFailureNames[static_cast<int>(reason)];
}

const char* ReasonName(PurchaseFailureReason reason) { return kPurchaseFailureNames[static_cast<int>(reason)]; }

PurchasingService& Purchasing::Service() { return ServiceLocator::Get<PurchasingService>(); }
PurchasingService* Purchasing::Find() { return ServiceLocator::Find<PurchasingService>(); }

// ---- the catalogue ----

namespace {

// The order matters beyond display: unacknowledged purchases are stored by their place in this
// list, so reordering the file makes an old record name another product.
std::vector<CatalogueEntry> catalogue;  // the designer's, read at start-up

ProductType ReadType(const data::Value& v) {
  const std::string name = v.String();
  for (ProductType type : {ProductType::Consumable, ProductType::NonConsumable, ProductType::Subscription})
    if (name == ProductTypeName(type)) return type;
  v.Fail("must be Consumable, NonConsumable or Subscription, found \"" + name + "\"");
}

std::vector<CatalogueEntry> ReadCatalogue(const data::Value& top) {
  top.OnlyKeys({"products"});
  std::vector<CatalogueEntry> read;
  for (const data::Value& p : top["products"].Elements(1, 100, "products")) {
    p.OnlyKeys({"id", "title", "price", "type"});
    CatalogueEntry entry{p["id"].NonEmptyString(), p["title"].String(), p["price"].String(), ReadType(p["type"])};
    // Compares with the entries read so far, before this one joins them, so the fault is reported
    // at the second use of an id.
    for (const CatalogueEntry& earlier : read)
      if (earlier.id == entry.id) p["id"].Fail("\"" + entry.id + "\" is listed twice");
    read.push_back(std::move(entry));
  }
  return read;
}

}  // namespace

bool LoadProductCatalogue(const std::string& file, std::string* error) {
  return data::LoadFile(file, catalogue, ReadCatalogue, error);
}

const std::vector<CatalogueEntry>& ProductCatalogue() { return catalogue; }

// ---- the local stand-in ----

class LocalPurchasing::Controller final : public IStoreController {
 public:
  explicit Controller(LocalPurchasing& store) : store_(store) {}
  const ProductCollection& products() const override { return products_; }
  void InitiatePurchase(const Product& product) override {
    // The order of these tests decides the reason given: offline hides an open dialogue, and an
    // open dialogue hides an unknown product. A refusal reaches the listener before this call
    // returns.
    if (store_.offline) return store_.Fail(product.definition.id, PurchaseFailureReason::PurchasingUnavailable);
    if (!store_.dialogueProduct_.empty())
      return store_.Fail(product.definition.id, PurchaseFailureReason::ExistingPurchasePending);
    // Only the id is taken from the caller's product; whether it can be bought is read from this
    // controller's own list.
    const Product* listed = products_.WithID(product.definition.id);
    if (!listed || !listed->availableToPurchase)
      return store_.Fail(product.definition.id, PurchaseFailureReason::ProductUnavailable);
    store_.dialogueProduct_ = listed->definition.id;
    // OnGui compares this with the current frame, so the press that opened the dialogue cannot
    // also answer it.
    store_.dialogueOpenedFrame_ = Time::clock().frameCount;
  }
  ProductCollection products_;

 private:
  // The store owns the controller and listeners get weak handles; a handle that has been locked
  // must be released before the store is destroyed.
  LocalPurchasing& store_;
};

LocalPurchasing::LocalPurchasing() : extensions_(std::make_shared<IExtensionProvider>()) {}
LocalPurchasing::~LocalPurchasing() = default;

// ---- the stand-in's records ----

namespace {

constexpr std::string_view kTransactionPrefix = "LOCAL-";

// The catalogue's order as earlier versions of the game shipped it: their pending records name a
// product by its place in it, whatever order assets/products.json has now.
constexpr std::string_view kEarlierCataloguePlaces[] = {"ridgeline.cash.1000", "ridgeline.cash.5000",
                                                        "ridgeline.cash.10000"};

bool Sells(std::string_view id) {
  return std::any_of(catalogue.begin(), catalogue.end(), [&](const CatalogueEntry& e) { return e.id == id; });
}

// A transaction number written as the stand-in writes it (1 to kMaxTransaction, plain digits, no
// leading zero); 0 for anything else.
int ParseTransaction(std::string_view digits) {
  if (digits.empty() || digits.size() > 7 || digits.front() == '0') return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n <= LocalPurchasing::kMaxTransaction ? n : 0;
}

// The transaction number a key names: a pending purchase's, or that of the identifier it ends
// with ("Granted.LOCAL-7"); 0 when it names none.
int NamedTransaction(std::string_view key) {
  if (key.starts_with(LocalPurchasing::kPendingPrefix)) {
    const std::size_t dot = key.rfind('.');
    return dot < LocalPurchasing::kPendingPrefix.size() ? 0 : ParseTransaction(key.substr(dot + 1));
  }
  if (key.starts_with(LocalPurchasing::kUnacknowledgedPrefix))
    return ParseTransaction(key.substr(LocalPurchasing::kUnacknowledgedPrefix.size()));
  const std::size_t at = key.rfind(kTransactionPrefix);
  if (at == std::string_view::npos || (at > 0 && key[at - 1] != '.')) return 0;
  return ParseTransaction(key.substr(at + kTransactionPrefix.size()));
}

}  // namespace

std::string LocalPurchasing::PendingKey(std::string_view productId, int transaction) {
  return std::string(kPendingPrefix) + std::string(productId) + "." + std::to_string(transaction);
}

int LocalPurchasing::RecordCheck(std::string_view productId, int transaction) {
  // FNV-1a over "product#n", kept positive and never 0 (0 is an acknowledged record).
  std::uint32_t hash = 2166136261u;
  const std::string text = std::string(productId) + "#" + std::to_string(transaction);
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  const int check = static_cast<int>(hash & 0x7fffffffu);
  return check == 0 ? 1 : check;
}

std::string LocalPurchasing::UnacknowledgedKey(int transaction) {
  return std::string(kUnacknowledgedPrefix) + std::to_string(transaction);
}

std::string LocalPurchasing::TransactionID(int transaction) {
  return std::string(kTransactionPrefix) + std::to_string(transaction);
}

void LocalPurchasing::Report(const std::string& key, int value, const std::string& what) {
  // Once a run: the records are read at every connection and every new listener.
  std::string seen = key + "=" + std::to_string(value);
  if (std::find(reported_.begin(), reported_.end(), seen) != reported_.end()) return;
  reported_.push_back(std::move(seen));
  Log("Purchase records: " + key + " = " + std::to_string(value) + " " + what);
}

int LocalPurchasing::LastTransaction() {
  const int stored = Prefs::GetInt(kLastTransactionKey);
  const int last = std::clamp(stored, 0, kMaxTransaction);
  if (last != stored)
    Report(std::string(kLastTransactionKey), stored,
           "is out of range 0 to " + std::to_string(kMaxTransaction) + ": read as " + std::to_string(last));
  return last;
}

int LocalPurchasing::NextTransaction() {
  int highest = LastTransaction();
  std::vector<int> named;
  for (const auto& [key, value] : Prefs::All()) {
    if (value == 0) continue;
    if (const int n = NamedTransaction(key)) {
      named.push_back(n);
      highest = std::max(highest, n);
    }
  }
  if (highest < kMaxTransaction) return highest + 1;
  // The top number is taken: the lowest one no key names.
  std::sort(named.begin(), named.end());
  int free = 1;
  for (int n : named)
    if (n == free) ++free;
    else if (n > free) break;
  return free <= kMaxTransaction ? free : 0;
}

std::vector<LocalPurchasing::Pending> LocalPurchasing::PendingPurchases() {
  const int last = LastTransaction();
  // Earlier versions' records are taken only before the first rewrite: one made later by hand
  // would otherwise pass once the counter grew past its number.
  const bool earlierRecords = Prefs::GetInt(kRecordsVersionKey) != kRecordsVersion;
  std::vector<Pending> found;
  for (const auto& [key, value] : Prefs::All()) {
    if (value == 0) continue;  // acknowledged
    const std::string_view k = key;
    if (k.starts_with(kPendingPrefix)) {
      const std::size_t dot = k.rfind('.');
      const int n = NamedTransaction(k);
      const std::string product(k.substr(kPendingPrefix.size(), dot - std::min(dot, kPendingPrefix.size())));
      if (n == 0) Report(key, value, "ignored: it names no transaction number");
      else if (!Sells(product)) Report(key, value, "ignored: the store sells no \"" + product + "\"");
      else if (value != RecordCheck(product, n)) Report(key, value, "ignored: not a purchase this store took");
      else found.push_back({n, product, key});
    } else if (k.starts_with(kUnacknowledgedPrefix)) {
      const int n = NamedTransaction(k);
      constexpr int places = static_cast<int>(std::size(kEarlierCataloguePlaces));
      if (!earlierRecords) Report(key, value, "ignored: written after the records took the products' names");
      else if (n == 0) Report(key, value, "ignored: it names no transaction number");
      else if (n > last)
        Report(key, value, "ignored: no transaction " + std::to_string(n) + " was taken (the last is " +
                               std::to_string(last) + ")");
      else if (value < 1 || value > places) Report(key, value, "ignored: no product has place " + std::to_string(value));
      else if (!Sells(kEarlierCataloguePlaces[value - 1]))
        Report(key, value, "ignored: the store sells no \"" + std::string(kEarlierCataloguePlaces[value - 1]) + "\"");
      else {
        // Rewritten in the frame it is read, so the frame's one commit lands both or neither.
        const std::string product(kEarlierCataloguePlaces[value - 1]);
        const std::string record = PendingKey(product, n);
        Prefs::SetInt(record, RecordCheck(product, n));
        Prefs::SetInt(key, 0);
        Log("Purchase records: " + key + " = " + std::to_string(value) + " kept as " + record);
        found.push_back({n, product, record});
      }
    }
  }
  if (earlierRecords) Prefs::SetInt(kRecordsVersionKey, kRecordsVersion);
  std::stable_sort(found.begin(), found.end(),
                   [](const Pending& a, const Pending& b) { return a.transaction < b.transaction; });
  return found;
}

// ---- connecting ----

void LocalPurchasing::Initialize(IStoreListener* listener, const ConfigurationBuilder& config) {
  listener_ = listener;
  config_ = config;
  // A connection already under way answers this listener instead.
  if (std::any_of(timers_.begin(), timers_.end(), [](const Timed& t) { return t.kind == Timed::Kind::Connect; })) return;
  timers_.push_back({Time::clock().unscaledTime + kConnectSeconds, Timed::Kind::Connect, 0, {}, {}});
}

void LocalPurchasing::SetListener(IStoreListener* listener) {
  // Setting the same listener again replays nothing. The new one is stored before the replay
  // because Deliver reads listener_.
  const bool arrived = listener && listener != listener_;
  listener_ = listener;
  // A store delivers what the game never acknowledged whenever the game is back to hear it.
  if (arrived && connected_) ReplayUnacknowledged();
}

void LocalPurchasing::Connect() {
  if (offline) {
    connected_ = false;
    if (listener_) listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
    return;
  }
  // The controller of a new connection; handles to an earlier one go empty.
  controller_ = std::make_shared<Controller>(*this);
  for (const ProductDefinition& definition : config_.products) {
    const auto entry = std::find_if(catalogue.begin(), catalogue.end(),
                                    [&](const CatalogueEntry& e) { return e.id == definition.id; });
    if (entry == catalogue.end()) continue;  // the store does not sell it
    controller_->products_.all.push_back({definition, {entry->title, entry->price}, true, {}});
  }
  // Set before the callback, so a different listener installed from inside OnInitialized already
  // counts as connected. The replay comes after the callback, when the listener has had its
  // controller.
  connected_ = true;
  if (listener_) listener_->OnInitialized(controller_, extensions_);
  ReplayUnacknowledged();
}

// Falls back on a bare product when the controller lists none, so a failure or an old purchase can
// still be reported: the id is kept, the type is Consumable, and title and price are filled in if
// the catalogue has them.
Product LocalPurchasing::ProductFor(std::string_view id) const {
  if (controller_)
    if (const Product* listed = controller_->products().WithID(id)) return *listed;
  Product product;
  product.definition = {std::string(id), std::string(id), ProductType::Consumable};
  for (const CatalogueEntry& entry : catalogue)
    if (entry.id == id) product.metadata = {entry.title, entry.price};
  return product;
}

void LocalPurchasing::Fail(const std::string& productId, PurchaseFailureReason reason) {
  if (listener_) listener_->OnPurchaseFailed(ProductFor(productId), reason);
}

void LocalPurchasing::Confirm() {
  if (dialogueProduct_.empty()) return;
  const std::string product = std::exchange(dialogueProduct_, {});
  const double due = Time::clock().unscaledTime + kPaymentSeconds;
  if (declinePayments) {
    timers_.push_back({due, Timed::Kind::Decline, 0, product, {}});
    return;
  }
  // The payment is taken now: the store remembers the purchase before it delivers it, so a game
  // that dies in between has it delivered when it next connects.
  if (!Sells(product)) return Fail(product, PurchaseFailureReason::ProductUnavailable);
  const int transaction = NextTransaction();
  if (transaction == 0) {
    Log("Purchase refused: every transaction number is taken");
    return Fail(product, PurchaseFailureReason::Unknown);
  }
  // The record names its product by identifier, so a catalogue in another order still delivers it.
  const std::string record = PendingKey(product, transaction);
  Prefs::SetInt(kLastTransactionKey, std::max(LastTransaction(), transaction));
  Prefs::SetInt(record, RecordCheck(product, transaction));
  timers_.push_back({due, Timed::Kind::Deliver, transaction, product, record});
}

void LocalPurchasing::Cancel() {
  if (dialogueProduct_.empty()) return;
  // The exchange empties dialogueProduct_ before the listener is called, so its callback may start
  // another purchase at once.
  Fail(std::exchange(dialogueProduct_, {}), PurchaseFailureReason::UserCancelled);
}

void LocalPurchasing::Deliver(const Pending& pending) {
  if (Prefs::GetInt(pending.record) == 0 || !listener_) return;  // acknowledged, or kept for later
  PurchaseEventArgs args{ProductFor(pending.product)};
  args.purchasedProduct.transactionID = TransactionID(pending.transaction);
  Log("Purchase delivered: " + args.purchasedProduct.definition.id + " (" + args.purchasedProduct.transactionID + ")");
  if (listener_->ProcessPurchase(args) != PurchaseProcessingResult::Complete || loseAcknowledgements) return;
  timers_.push_back({Time::clock().unscaledTime + kAcknowledgeSeconds, Timed::Kind::Acknowledge, pending.transaction,
                     pending.product, pending.record});
}

void LocalPurchasing::ReplayUnacknowledged() {
  // The records found by their keys: a counter is never walked.
  for (const Pending& pending : PendingPurchases()) {
    // One on its way (paid, or acknowledged but not yet forgotten) is not delivered twice.
    const bool underway = std::any_of(timers_.begin(), timers_.end(), [&](const Timed& t) {
      return t.record == pending.record && (t.kind == Timed::Kind::Deliver || t.kind == Timed::Kind::Acknowledge);
    });
    if (!underway) Deliver(pending);
  }
}

void LocalPurchasing::Update() {
  const double now = Time::clock().unscaledTime;
  // Callbacks may add timers, so the due ones are taken out first.
  std::vector<Timed> due;
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->at <= now + 1e-9) {
      due.push_back(std::move(*it));
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Timed& t : due) {
    switch (t.kind) {
      case Timed::Kind::Connect: Connect(); break;
      case Timed::Kind::Deliver: Deliver({t.transaction, t.product, t.record}); break;
      case Timed::Kind::Decline: Fail(t.product, PurchaseFailureReason::PaymentDeclined); break;
      case Timed::Kind::Acknowledge: Prefs::SetInt(t.record, 0); break;
    }
  }
}

// ---- the dialogue ----

namespace {

GUIStyle DialogueStyle(std::string name, Color face, float fontSize, Color text, float radius) {
  GUIStyle style;
  style.name = name;
  style.fontSize = fontSize;
  style.textColor = text;
  style.alignment = TextAnchor::MiddleCenter;
  // A clear face leaves the background unset, as for the text-only styles. The name is moved only
  // here, after style.name has taken its copy.
  if (face.a > 0) {
    style.background.name = std::move(name);
    style.background.color = face;
    style.background.cornerRadius = radius;
  }
  return style;
}

}  // namespace

void LocalPurchasing::OnGui(GuiCore& gui) {
  if (dialogueProduct_.empty()) return;
  const Product product = ProductFor(dialogueProduct_);
  const Matrix4x4 matrix = gui.matrix;
  const int depth = gui.depth;
  const Color color = gui.color;
  gui.matrix = GUI::ReferenceCanvasMatrix();
  gui.color = {1, 1, 1, 1};
  // Nearer than anything the game draws; the shade lies just behind the panel.
  gui.depth = -1001;
  const GUIStyle panel = DialogueStyle("purchaseDialog", {0.93f, 0.93f, 0.91f, 1}, 22, {0.25f, 0.27f, 0.26f, 1}, 18);
  const GUIStyle title = DialogueStyle("purchaseTitle", {0, 0, 0, 0}, 30, {0.10f, 0.11f, 0.11f, 1}, 0);
  const GUIStyle price = DialogueStyle("purchasePrice", {0, 0, 0, 0}, 40, {0.12f, 0.36f, 0.62f, 1}, 0);
  const GUIStyle note = DialogueStyle("purchaseNote", {0, 0, 0, 0}, 17, {0.40f, 0.42f, 0.41f, 1}, 0);
  const GUIStyle confirm = DialogueStyle("purchaseConfirm", {0.12f, 0.45f, 0.80f, 1}, 24, {1, 1, 1, 1}, 12);
  const GUIStyle cancel = DialogueStyle("purchaseCancel", {0.80f, 0.81f, 0.80f, 1}, 24, {0.15f, 0.16f, 0.16f, 1}, 12);
  const GUIStyle shade = DialogueStyle("purchaseShade", {0, 0, 0, 0.6f}, 20, {1, 1, 1, 1}, 0);
  gui.Box({262, 214, 500, 340}, "", &panel);
  gui.Label({262, 240, 500, 34}, "Confirm your purchase", &note);
  gui.Label({282, 282, 460, 44}, product.metadata.localizedTitle, &title);
  gui.Label({282, 336, 460, 56}, product.metadata.localizedPriceString, &price);
  gui.Label({282, 398, 460, 30}, "Test store: no real payment is taken", &note);
  // The frame that opened the dialogue still holds the finger that asked for it.
  const bool answering = Time::clock().frameCount > dialogueOpenedFrame_;
  const bool cancelled = gui.Button({292, 458, 200, 70}, "CANCEL", &cancel);
  const bool confirmed = gui.Button({532, 458, 200, 70}, "CONFIRM", &confirm);
  // Everything else on the screen is covered: a finger elsewhere presses nothing of the game's.
  gui.depth = -1000;
  gui.Button(GUI::FullScreen(), "", &shade);
  gui.matrix = matrix;
  gui.depth = depth;
  gui.color = color;
  if (!answering) return;
  if (confirmed) Confirm();
  else if (cancelled) Cancel();
}

}  // namespace rl
