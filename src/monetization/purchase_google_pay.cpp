/*
 * Turns a store operation into one call on the Android object plus a task that ends with the
 * callback's answer. An operation packs its arguments as BridgeArg values; WaitAndroidCallback
 * converts them, appends a new Callback and awaits the pending result which that Callback
 * completes. Purchases and history then pass through Reply, which refuses a null answer, and
 * through the JSON readers of purchase_records. Consume and RestorePurchases drop the answer's
 * text but still fail when the callback reports an error.
 */
#include "monetization/purchase_google_pay.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/tasks/task_completion_source.h"
#include "services/mask.h"
#include "services/services.h"

namespace hexpop::Corvane::Pay {

namespace {

// The Android side's single callback method completes the call's pending
// result; whatever comes after that is a reply nobody waits for any more.
class Callback : public services::JavaProxy {
 public:
  Callback(std::string method, engine::TaskCompletionSource<std::optional<std::string>> pending)
      : JavaProxy(PurchaseGooglePay::kCallbackInterface), method_(std::move(method)), pending_(std::move(pending)) {}

 protected:
  // Argument 0 is the result and argument 1 the error; a missing argument reads the same as a Java
  // null. Other method names are left to the base proxy.
  void Invoke(std::string_view method, const services::JavaArgs& args) override {
    if (method != "onResult") return JavaProxy::Invoke(method, args);
    if (pending_.IsCompleted()) {
      engine::Log::Warning("[PurchaseGooglePay] a second reply to " + method_ + " is ignored");
      return;
    }
    auto text = [&](size_t i) -> std::optional<std::string> {
      if (i >= args.size() || args[i].IsNull()) return std::nullopt;
      try {
        return args[i].AsString();
      } catch (const services::JavaException& e) {
        throw PurchaseError(std::string("the reply of ") + method_ + " is not text: " + e.what());
      }
    };
    // The error is looked at first and its mere presence decides: an empty error text still fails
    // the task, while a null error with a null result completes it with nullopt.
    try {
      std::optional<std::string> error = text(1);
      if (error) pending_.TrySetException(std::make_exception_ptr(PurchaseError(*error)));
      else pending_.TrySetResult(text(0));
    } catch (const PurchaseError&) {
      // A reply that cannot be converted to text must still complete the pending result, otherwise
      // the awaiting operation would wait forever.
      pending_.TrySetException(std::current_exception());
    }
  }

 private:
  std::string method_;
  engine::TaskCompletionSource<std::optional<std::string>> pending_;
};

// The list {"a", "b"} becomes the text ["a","b"] and the boolean true becomes the text "true", so
// the Android method has to take a string in those places.
services::JavaValue ToJava(const BridgeArg& arg) {
  return std::visit(
      [](const auto& v) -> services::JavaValue {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::nullptr_t>) return {};
        else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, int32_t>) return v;
        else return nlohmann::json(v).dump();
      },
      arg);
}

// The queries' replies carry purchase tokens: the log gets them masked.
std::string MaskedTokens(const std::string& reply) {
  // Parsing without exceptions lets a reply that is not JSON be masked as a whole instead of
  // failing the query just for its log line.
  nlohmann::json doc = nlohmann::json::parse(reply, nullptr, false);
  if (doc.is_discarded()) return services::Masked(reply);
  std::function<void(nlohmann::json&)> mask = [&](nlohmann::json& j) {
    // The walk goes through arrays and nested objects, so a token is found at any depth; only
    // string values under the two token names are replaced.
    if (j.is_array())
      for (auto& e : j) mask(e);
    if (!j.is_object()) return;
    for (auto& [key, value] : j.items()) {
      if ((key == "purchaseToken" || key == "token") && value.is_string())
        value = services::Masked(value.get<std::string>());
      else mask(value);
    }
  };
  mask(doc);
  return doc.dump();
}

// Separates "no text at all" from text that does not parse; both reach the caller as
// JsonReadError.
std::string Reply(const std::optional<std::string>& reply, const char* method) {
  if (!reply) throw JsonReadError(std::string("the reply of ") + method + " is empty");
  return *reply;
}

}  // namespace

PurchaseGooglePay& PurchaseGooglePay::instance() {
  if (!instance_) instance_.reset(new PurchaseGooglePay());
  return *instance_;
}

// A failure here does not escape: the instance is kept with a null javaObject and the reason, and
// nothing in this class tries to make the object again.
PurchaseGooglePay::PurchaseGooglePay() {
  try {
    javaObject = services::Services::android().New(kJavaClass, {});
  } catch (const services::JavaException& e) {
    javaError_ = e.what();
    engine::Log::Error(std::string("[PurchaseGooglePay] the store billing is not available: ") + e.what());
  }
}

engine::Task<std::optional<std::string>> PurchaseGooglePay::WaitAndroidCallback(std::string methodName,
                                                                                 std::vector<BridgeArg> args) {
  // The callback gets a copy of this source, and both refer to the same pending result; that is
  // how the answer reaches the co_await at the end.
  engine::TaskCompletionSource<std::optional<std::string>> pending;
  services::JavaArgs javaArgs;
  for (const BridgeArg& arg : args) javaArgs.push_back(ToJava(arg));
  javaArgs.emplace_back(std::make_shared<Callback>(methodName, pending));
  // Thrown inside the coroutine, so the caller meets it when awaiting the task, like an error
  // reported by the store.
  if (!javaObject) throw PurchaseError(javaError_);
  try {
    javaObject->Call(methodName, javaArgs);
  } catch (const services::JavaException& e) {
    engine::Log::Error("[PurchaseGooglePay] " + methodName + ": " + e.what());
    throw PurchaseError(e.what());
  }
  co_return co_await pending.task();
}

// The reply is handed on unparsed, and a null one stays nullopt, so the caller has to deal with
// both.
engine::Task<std::optional<std::string>> PurchaseGooglePay::QueryProductDetails(std::vector<std::string> idList,
                                                                                 std::string type) {
  std::vector<BridgeArg> args;
  args.emplace_back(std::move(idList));
  args.emplace_back(std::move(type));
  co_return co_await WaitAndroidCallback("queryProductDetails", std::move(args));
}

engine::Task<std::vector<Pay::Purchase>> PurchaseGooglePay::QueryPurchases(std::string type) {
  std::vector<BridgeArg> args{std::move(type)};
  std::string reply = Reply(co_await WaitAndroidCallback("queryPurchases", std::move(args)), "queryPurchases");
  engine::Log::Warning("[PurchaseGooglePay] queryPurchases: " + MaskedTokens(reply));
  // Inside this class the name Purchase means the method, so the record type needs its Pay::
  // prefix.
  co_return ListFormJson<Pay::Purchase>(reply);
}

engine::Task<std::vector<PurchaseHistoryRecord>> PurchaseGooglePay::QueryPurchaseHistory(std::string type) {
  std::vector<BridgeArg> args{std::move(type)};
  std::string reply =
      Reply(co_await WaitAndroidCallback("queryPurchaseHistory", std::move(args)), "queryPurchaseHistory");
  engine::Log::Warning("[PurchaseGooglePay] queryPurchaseHistory: " + MaskedTokens(reply));
  co_return ListFormJson<PurchaseHistoryRecord>(reply);
}

engine::Task<Pay::Purchase> PurchaseGooglePay::Purchase(std::string productId, int32_t selectedOfferIndex) {
  std::vector<BridgeArg> args;
  args.emplace_back(std::move(productId));
  args.emplace_back(selectedOfferIndex);
  // A null answer throws in Reply before any parsing, so the caller gets either a complete record
  // or an exception.
  co_return PurchaseFromJson(Reply(co_await WaitAndroidCallback("purchase", std::move(args)), "purchase"));
}

// Returns normally only after the callback came without an error. StorePurchase::ConsumeAndGrant
// relies on this: an exception here keeps it from marking the entry consumed.
engine::Task<> PurchaseGooglePay::Consume(std::string token) {
  std::vector<BridgeArg> args{std::move(token)};
  co_await WaitAndroidCallback("consume", std::move(args));
}

engine::Task<> PurchaseGooglePay::RestorePurchases() {
  co_await WaitAndroidCallback("restorePurchases", std::vector<BridgeArg>());
}

}  // namespace hexpop::Corvane::Pay
