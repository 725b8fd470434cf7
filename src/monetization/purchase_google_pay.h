#pragma once
// PurchaseGooglePay: the bridge to the store billing's Android side
// ("com.corvane.purchase.PurchaseGooglePay"). Each operation calls one
// method of the Android object by name, with the arguments in the order the
// Android side takes them and a callback object last, and waits for its one
// "onResult"(result, error):
//
//   operation                     Android method (arguments)               reply
//   QueryProductDetails(ids, type) queryProductDetails(idsJson, type, cb)  the text as it came
//   QueryPurchases(type)          queryPurchases(type, cb)                 JSON array of Purchase
//   QueryPurchaseHistory(type)    queryPurchaseHistory(type, cb)           JSON array of PurchaseHistoryRecord
//   Purchase(productId, offer)    purchase(productId, offer, cb)           one Purchase
//   Consume(token)                consume(token, cb)                       ignored
//   RestorePurchases()            restorePurchases(cb)                     ignored
//
// An error text from the Android side (an empty one too) fails the task
// with a PurchaseError of exactly that text; an unreadable reply fails it
// with JsonReadError; an Android-side exception at the call (no such class,
// bad arguments) fails it with a PurchaseError of the exception's text. No
// operation has a time-out. The callback may come on any thread; the task
// resumes on the main thread. Calls may overlap: each has its own callback.
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/tasks/task.h"
#include "monetization/purchase_records.h"
#include "services/android_bridge.h"

namespace hexpop {
class SessionStatics;
void RegisterMonetizationStatics(SessionStatics& statics);
}  // namespace hexpop

namespace hexpop::Corvane::Pay {

// The store's error text, as the Android side gave it (may be empty: a cancel).
class PurchaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An argument of an Android-side call. Texts, 32-bit integers and null go as
// they are; anything else goes as its JSON text.
using BridgeArg = std::variant<std::nullptr_t, std::string, int32_t, int64_t, bool, std::vector<std::string>>;

class PurchaseGooglePay {
 public:
  static constexpr const char* kJavaClass = "com.corvane.purchase.PurchaseGooglePay";
  static constexpr const char* kCallbackInterface = "com.corvane.purchase.PurchaseGooglePay$ICallback";

  // The one instance, made on first use with a new Android object.
  static PurchaseGooglePay& instance();

  // The Android-side object; null when it could not be made (each call then fails).
  services::JavaRef javaObject;

  engine::Task<std::optional<std::string>> QueryProductDetails(std::vector<std::string> idList, std::string type);
  engine::Task<std::vector<Pay::Purchase>> QueryPurchases(std::string type);
  engine::Task<std::vector<PurchaseHistoryRecord>> QueryPurchaseHistory(std::string type);
  engine::Task<Pay::Purchase> Purchase(std::string productId, int32_t selectedOfferIndex);
  engine::Task<> Consume(std::string token);
  engine::Task<> RestorePurchases();

 private:
  PurchaseGooglePay();
  // One call and its answer; the result may be null.
  engine::Task<std::optional<std::string>> WaitAndroidCallback(std::string methodName, std::vector<BridgeArg> args);

  friend void hexpop::RegisterMonetizationStatics(SessionStatics& statics);
  static inline std::shared_ptr<PurchaseGooglePay> instance_;
  std::string javaError_;  // why javaObject is null
};

}  // namespace hexpop::Corvane::Pay
