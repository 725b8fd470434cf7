/*
 * Turns the store's JSON text into purchase records, strictly. Parse makes the document, a Read
 * overload checks that it is an object and runs a FieldReader over its members, and the two public
 * functions apply this to an array or a single object. Any mismatch throws JsonReadError, so
 * callers get whole records or none.
 */
#include "monetization/purchase_records.h"

#include <nlohmann/json.hpp>

namespace hexpop::Corvane::Pay {

namespace {

using nlohmann::json;

// Fills one field of a record from a member of the same name, when present.
class FieldReader {
 public:
  FieldReader(const json& object, const char* record) : object_(object), record_(record) {}

  // Returns itself so that calls can be chained, one per field. The type is checked before the
  // conversion because the JSON library converts between number types by itself: 1.5 would quietly
  // become 1.
  template <class T>
  FieldReader& operator()(const char* name, T& into) {
    auto it = object_.find(name);
    if (it == object_.end() || it->is_null()) return *this;  // null reads as "not given"
    if (!Fits(*it, into))
      throw JsonReadError(std::string(record_) + "." + name + " has the wrong type: " + it->dump());
    into = it->template get<Stored<T>>();
    return *this;
  }

 private:
  // Strips std::optional, so an optional field is checked and read as its inner type and is set
  // only when the member is present.
  template <class T>
  struct StoredOf {
    using type = T;
  };
  template <class T>
  struct StoredOf<std::optional<T>> {
    using type = T;
  };
  template <class T>
  using Stored = typename StoredOf<T>::type;

  // The second parameter only serves to deduce the field's type. A quantity of 3000000000 is
  // refused because it does not fit 32 bits, while the same number is fine for the 64-bit
  // purchaseTime.
  template <class T>
  static bool Fits(const json& v, const T&) {
    using S = Stored<T>;
    if constexpr (std::is_same_v<S, bool>) return v.is_boolean();
    else if constexpr (std::is_same_v<S, int32_t>)
      return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
    else if constexpr (std::is_same_v<S, int64_t>) return v.is_number_integer();
    else if constexpr (std::is_same_v<S, std::string>) return v.is_string();
    else {
      // What remains is the list of strings: one element of another type refuses it, an empty
      // array passes.
      if (!v.is_array()) return false;
      for (const json& e : v)
        if (!e.is_string()) return false;
      return true;
    }
  }

  const json& object_;
  const char* record_;
};

void Read(const json& j, Purchase& p) {
  if (!j.is_object()) throw JsonReadError("a Purchase is not a JSON object: " + j.dump());
  FieldReader(j, "Purchase")("purchaseState", p.purchaseState)("quantity", p.quantity)(
      "purchaseTime", p.purchaseTime)("obfuscatedAccountId", p.obfuscatedAccountId)(
      "obfuscatedProfileId", p.obfuscatedProfileId)("developerPayload", p.developerPayload)("orderId", p.orderId)(
      "packageName", p.packageName)("purchaseToken", p.purchaseToken)("token", p.token)(
      "acknowledged", p.acknowledged)("autoRenewing", p.autoRenewing)("productIds", p.productIds)(
      "productId", p.productId);
}

void Read(const json& j, PurchaseHistoryRecord& r) {
  if (!j.is_object()) throw JsonReadError("a PurchaseHistoryRecord is not a JSON object: " + j.dump());
  FieldReader(j, "PurchaseHistoryRecord")("quantity", r.quantity)("purchaseTime", r.purchaseTime)(
      "developerPayload", r.developerPayload)("productIds", r.productIds)("productId", r.productId)(
      "purchaseToken", r.purchaseToken)("token", r.token);
}

json Parse(const std::string& text) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw JsonReadError("the reply is not JSON: " + text.substr(0, 200));
  return doc;
}

// Presence decides, not content: a `token` that is set but empty still wins over `purchaseToken`.
template <class Record>
std::string TokenOf(const Record& r) {
  return r.token ? *r.token : r.purchaseToken.value_or("");
}
// With neither field set the result is one empty id, not an empty list; StorePurchase::Refusal
// checks for that case.
template <class Record>
std::vector<std::string> ProductIdsOf(const Record& r) {
  return r.productIds ? *r.productIds : std::vector<std::string>{r.productId.value_or("")};
}

}  // namespace

std::string Purchase::GetPurchaseToken() const { return TokenOf(*this); }
std::vector<std::string> Purchase::GetProductIds() const { return ProductIdsOf(*this); }
std::string PurchaseHistoryRecord::GetPurchaseToken() const { return TokenOf(*this); }
std::vector<std::string> PurchaseHistoryRecord::GetProductIds() const { return ProductIdsOf(*this); }

template <class T>
std::vector<T> ListFormJson(const std::string& reply) {
  // The reply null becomes {"list":null} and gives an empty result below, while an empty reply
  // leaves {"list":}, which is not JSON and throws.
  json doc = Parse("{\"list\":" + reply + "}");
  JsonList<T> wrapper;
  const json& list = doc["list"];
  if (list.is_null()) return {};
  if (!list.is_array()) throw JsonReadError("the reply is not a JSON array: " + reply.substr(0, 200));
  // Each record is filled in place at the end of the list; one bad item throws and the whole list
  // is lost with it.
  for (const json& item : list) Read(item, wrapper.list.emplace_back());
  return wrapper.list;
}

// The template's body is visible only here, so a further record type needs its own Read overload
// and an instantiation line.
template std::vector<Purchase> ListFormJson<Purchase>(const std::string&);
template std::vector<PurchaseHistoryRecord> ListFormJson<PurchaseHistoryRecord>(const std::string&);

Purchase PurchaseFromJson(const std::string& reply) {
  Purchase p;
  Read(Parse(reply), p);
  return p;
}

}  // namespace hexpop::Corvane::Pay
