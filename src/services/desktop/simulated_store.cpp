/*
 * Acts as the Android side of a billing plugin: Java-style calls come in, and JSON or an error
 * text goes out through a callback. Object checks the arguments and forwards to the
 * SimulatedStore, whose methods consult the catalogue, the settings and the ledger, then answer
 * through Reply after the set delay. A purchase passes from Purchase, with or without a dialog, to
 * Settle, which saves it in the ledger before reporting it; Consume later marks it used. Objects
 * built from the registered class share one store, and with it the ledger and the open dialog.
 */
#include "services/desktop/simulated_store.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/store/data_directory.h"
#include "engine/tasks/delay.h"
#include "services/android_bridge.h"
#include "services/desktop/desktop_android.h"
#include "services/desktop/store_ledger.h"
#include "services/wall_clock.h"

namespace services {

namespace {

using nlohmann::json;

constexpr const char* kUnavailable = "BillingResponse 4: the item is not available";
constexpr const char* kNotOwned = "BillingResponse 8: the item is not owned";
constexpr const char* kBusy = "BillingResponse 5: another purchase is in progress";

// The callback interface's single method, called from a thread of the
// Android side; the proxy carries it to the main thread.
void Deliver(const std::shared_ptr<JavaProxy>& callback, const JavaValue& result, const JavaValue& error, int times) {
  // The join before returning is what makes capturing by reference valid. It also means
  // InvokeFromAndroid must not wait for the calling thread, which is blocked here.
  std::thread android([&] {
    for (int i = 0; i < times; ++i) callback->InvokeFromAndroid("onResult", {result, error});
  });
  android.join();
}

// Parameters are taken by value because the coroutine runs on after its caller has returned;
// references could dangle across the wait.
engine::Task<> DeliverLater(double delay, std::shared_ptr<JavaProxy> callback, JavaValue result, JavaValue error,
                            int times) {
  co_await engine::DelayUnscaled(delay);
  Deliver(callback, result, error, times);
}

// Missing text becomes a default JavaValue, which marks whichever of result and error is not in
// use.
JavaValue Optional(const std::optional<std::string>& text) { return text ? JavaValue(*text) : JavaValue(); }

// The state is 1 for bought and 2 for pending, as Settle assigns it.
json PurchaseJson(const StorePurchase& p) {
  return {{"purchaseState", p.state},
          {"quantity", p.quantity},
          {"purchaseTime", p.timeMs},
          {"obfuscatedAccountId", ""},
          {"obfuscatedProfileId", ""},
          {"developerPayload", ""},
          {"orderId", p.orderId},
          {"packageName", engine::Application::identifier()},
          {"purchaseToken", p.token},
          {"acknowledged", false},
          {"autoRenewing", false},
          {"productIds", json::array({p.productId})}};
}

json HistoryJson(const StorePurchase& p) {
  return {{"quantity", p.quantity},
          {"purchaseTime", p.timeMs},
          {"developerPayload", ""},
          {"productIds", json::array({p.productId})},
          {"purchaseToken", p.token}};
}

// Argument checks as a Java method's signature makes them.
[[noreturn]] void BadArguments(std::string_view method, std::string_view signature) {
  throw JavaException("java.lang.IllegalArgumentException: " + std::string(method) + " takes (" +
                      std::string(signature) + ")");
}
bool IsText(const JavaValue& v) { return std::holds_alternative<std::string>(v.v); }
bool IsInt(const JavaValue& v) { return std::holds_alternative<int32_t>(v.v); }
// The proxy must be non-null and made for this class's nested ICallback; one for another interface
// is refused like a wrong type.
bool IsCallback(const JavaValue& v) {
  auto* proxy = std::get_if<std::shared_ptr<JavaProxy>>(&v.v);
  return proxy && *proxy && (*proxy)->interfaceName() == std::string(SimulatedStore::kClassName) + "$ICallback";
}
void Expect(std::string_view method, const JavaArgs& args, std::initializer_list<bool (*)(const JavaValue&)> kinds,
            std::string_view signature) {
  // The count is compared first so that the loop cannot index past the arguments. Kinds are then
  // matched by position: {IsText, IsCallback} refuses a callback followed by a text.
  if (args.size() != kinds.size()) BadArguments(method, signature);
  size_t i = 0;
  for (auto kind : kinds)
    if (!kind(args[i++])) BadArguments(method, signature);
}

}  // namespace

// The Android-side object: each method checks its arguments and hands the
// call to the store.
class SimulatedStore::Object : public SimulatedObject {
 public:
  // The handlers capture this, so they must not run after the object is gone; store_ keeps the
  // store alive as long as the object. Each handler returns an empty value, and the outcome
  // arrives through the callback.
  explicit Object(std::shared_ptr<SimulatedStore> store) : SimulatedObject(kClassName), store_(std::move(store)) {
    Def("queryProductDetails", [this](SimulatedObject&, const JavaArgs& a) {
      Expect("queryProductDetails", a, {IsText, IsText, IsCallback}, "String, String, ICallback");
      store_->QueryProductDetails(a[0].AsString(), a[2].AsProxy());
      return JavaValue();
    });
    Def("queryPurchases", [this](SimulatedObject&, const JavaArgs& a) {
      Expect("queryPurchases", a, {IsText, IsCallback}, "String, ICallback");
      store_->QueryPurchases(a[1].AsProxy());
      return JavaValue();
    });
    Def("queryPurchaseHistory", [this](SimulatedObject&, const JavaArgs& a) {
      Expect("queryPurchaseHistory", a, {IsText, IsCallback}, "String, ICallback");
      store_->QueryPurchaseHistory(a[1].AsProxy());
      return JavaValue();
    });
    Def("purchase", [this](SimulatedObject&, const JavaArgs& a) {
      Expect("purchase", a, {IsText, IsInt, IsCallback}, "String, int, ICallback");
      // The int is checked but not passed on; the quantity comes from the settings.
      store_->Purchase(a[0].AsString(), a[2].AsProxy());
      return JavaValue();
    });
    Def("consume", [this](SimulatedObject&, const JavaArgs& a) {
      Expect("consume", a, {IsText, IsCallback}, "String, ICallback");
      store_->Consume(a[0].AsString(), a[1].AsProxy());
      return JavaValue();
    });
    Def("restorePurchases", [this](SimulatedObject&, const JavaArgs& a) {
      Expect("restorePurchases", a, {IsCallback}, "ICallback");
      store_->RestorePurchases(a[0].AsProxy());
      return JavaValue();
    });
  }

 private:
  std::shared_ptr<SimulatedStore> store_;
};

SimulatedStore::SimulatedStore(StoreSettings settings, StoreCatalogue catalogue)
    : settings_(std::move(settings)), catalogue_(std::move(catalogue)) {}

SimulatedStore::~SimulatedStore() {
  if (dialog_) dialog_->Close();
}

void SimulatedStore::Register(DesktopAndroid& android, StoreSettings settings, StoreCatalogue catalogue) {
  // The store has to be owned by a shared_ptr, since Purchase calls weak_from_this. The construct
  // function holds it too, so it lives on between objects.
  auto store = std::make_shared<SimulatedStore>(std::move(settings), std::move(catalogue));
  SimulatedClass cls;
  cls.construct = [store](const JavaArgs& args) -> JavaRef {
    if (!args.empty())
      throw JavaException(std::string("java.lang.NoSuchMethodException: ") + kClassName +
                          " has no constructor with arguments");
    return std::make_shared<Object>(store);
  };
  android.RegisterClass(kClassName, std::move(cls));
}

StoreLedger& SimulatedStore::ledger() {
  // Opened at first use, so the data directory is looked up then and not at registration.
  if (!ledger_) ledger_ = std::make_unique<StoreLedger>(engine::DataDirectory() / kLedgerFile);
  return *ledger_;
}

void SimulatedStore::Reply(Callback callback, std::optional<std::string> result, std::optional<std::string> error,
                           int times) {
  // The coroutine gets no reference to the store, so an answer under way does not depend on the
  // store surviving the delay.
  DeliverLater(settings_.delay, std::move(callback), Optional(result), Optional(error), times);
}

std::string SimulatedStore::OwnedJson() {
  // Pending purchases are settled before listing, and the file is written only when SettlePending
  // reports a change. The list shows the moment of the call, not that of the delayed reply.
  if (ledger().SettlePending(UnixTimeNow())) ledger().Save();
  json list = json::array();
  for (const StorePurchase& p : ledger().Owned()) list.push_back(PurchaseJson(p));
  return list.dump();
}

void SimulatedStore::QueryProductDetails(const std::string& idsJson, Callback callback) {
  json ids = json::parse(idsJson, nullptr, false);
  // Malformed input throws out of the call itself instead of going to the callback.
  if (ids.is_discarded() || !ids.is_array())
    throw JavaException("java.lang.IllegalArgumentException: the product ids are not a JSON array: " + idsJson);
  json details = json::array();
  for (const json& id : ids) {
    // An entry that is not a string is skipped like an unknown product, and without a catalogue
    // everything is, so the answer may be shorter than the request or an empty array.
    std::optional<StoreProduct> product = id.is_string() && catalogue_ ? catalogue_(id.get<std::string>()) : std::nullopt;
    if (!product) continue;  // a store leaves out what it does not sell
    details.push_back({{"productId", product->id},
                       {"type", "inapp"},
                       {"title", product->title + " (Hexpop)"},
                       {"name", product->title},
                       {"description", ""},
                       {"oneTimePurchaseOfferDetails", {{"formattedPrice", product->price}}}});
  }
  Reply(std::move(callback), details.dump(), std::nullopt);
}

void SimulatedStore::QueryPurchases(Callback callback) { Reply(std::move(callback), OwnedJson(), std::nullopt); }

void SimulatedStore::QueryPurchaseHistory(Callback callback) {
  json list = json::array();
  // Reads purchases() instead of Owned(), and does not settle pending ones first.
  for (const StorePurchase& p : ledger().purchases()) list.push_back(HistoryJson(p));
  Reply(std::move(callback), list.dump(), std::nullopt);
}

void SimulatedStore::RestorePurchases(Callback callback) { Reply(std::move(callback), OwnedJson(), std::nullopt); }

void SimulatedStore::Purchase(const std::string& productId, Callback callback) {
  std::optional<StoreProduct> product = catalogue_ ? catalogue_(productId) : std::nullopt;
  if (!product) {
    engine::Log::Warning("[SimulatedStore] purchase of '" + productId + "': the store does not sell it");
    return Reply(std::move(callback), std::nullopt, kUnavailable);
  }
  // Nothing in this method resets dialog_, so the check relies on it testing false once the dialog
  // is gone.
  if (dialog_) return Reply(std::move(callback), std::nullopt, kBusy);
  // With confirm set there is no dialog, and the purchase goes on as if "Buy" had been pressed.
  if (settings_.confirm) return Settle(productId, std::move(callback));
  // Held weakly so that an open dialog does not keep the store alive; a press after the store is
  // gone does nothing.
  std::weak_ptr<SimulatedStore> weak = weak_from_this();
  dialog_ = StoreDialog::Show(
      {product->title, product->price, product->sprite},
      [weak, productId, callback] {
        if (auto store = weak.lock()) store->Settle(productId, callback);
      },
      [weak, callback] {
        if (auto store = weak.lock()) {
          engine::Log::Info("[SimulatedStore] the player cancelled the purchase");
          store->Reply(callback, std::nullopt, "");
        }
      });
}

// "Buy" was pressed: the store decides as its settings say, records what was
// bought before it answers, and answers.
void SimulatedStore::Settle(const std::string& productId, Callback callback) {
  switch (settings_.outcome) {
    case StoreOutcome::Cancel: return Reply(std::move(callback), std::nullopt, "");
    case StoreOutcome::Error: return Reply(std::move(callback), std::nullopt, settings_.error);
    // The remaining outcomes all record a purchase and differ in its state, its payment time and
    // the number of answers.
    default: break;
  }
  const bool pending = settings_.outcome == StoreOutcome::Pending;
  const double now = UnixTimeNow();
  // p refers to the ledger's entry, so nothing may be added or removed before its last use. The
  // time goes from seconds to milliseconds: 1.5 becomes 1500.
  StorePurchase& p = ledger().Add(productId, settings_.quantity, pending ? 2 : 1, int64_t(std::llround(now * 1000)));
  // A purchase pending from time 1000 with pendingSeconds 30 gets 1030. It is -1 for one already
  // bought and for one pending with a negative pendingSeconds.
  p.paidAt = pending && settings_.pendingSeconds >= 0 ? now + settings_.pendingSeconds : -1;
  if (!ledger().Save()) {
    // Taken back so that a purchase reported as failed does not turn up as owned later. p must not
    // be used after this.
    ledger().RemoveLast();
    return Reply(std::move(callback), std::nullopt, settings_.error);
  }
  engine::Log::Info("[SimulatedStore] " + productId + (pending ? " is pending, order " : " bought, order ") +
                    p.orderId);
  // Twice repeats one answer for a single ledger entry, so both carry the same token and order id.
  Reply(std::move(callback), PurchaseJson(p).dump(), std::nullopt, settings_.outcome == StoreOutcome::Twice ? 2 : 1);
}

void SimulatedStore::Consume(const std::string& token, Callback callback) {
  if (settings_.consumeFails) return Reply(std::move(callback), std::nullopt, settings_.error);
  StorePurchase* p = ledger().FindOwned(token);
  // A pending purchase, state 2, is refused as not owned. This method does not call SettlePending
  // itself; OwnedJson does.
  if (!p || p->state != 1) return Reply(std::move(callback), std::nullopt, kNotOwned);
  p->consumed = true;
  if (!ledger().Save()) {
    // Undone so that the purchase stays owned, in line with the error reported, and can be
    // consumed by a later call.
    p->consumed = false;
    return Reply(std::move(callback), std::nullopt, settings_.error);
  }
  Reply(std::move(callback), "", std::nullopt);
}

}  // namespace services
