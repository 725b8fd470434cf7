#pragma once
// The records of the store billing's JSON replies. Fields are filled by name;
// a field the reply leaves out keeps the value it starts with here, and a
// field of the wrong type makes the whole reply unreadable (JsonReadError),
// since a half-read purchase must not be granted.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace hexpop::Corvane::Pay {

// A reply that is not JSON, or not of the record's shape.
class JsonReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Purchase {
  int32_t purchaseState = 1;  // 1 purchased, 2 pending
  int32_t quantity = 1;
  int64_t purchaseTime = 0;
  std::string obfuscatedAccountId;
  std::string obfuscatedProfileId;
  std::string developerPayload;
  std::string orderId;
  std::string packageName;
  std::optional<std::string> purchaseToken;
  std::optional<std::string> token;
  bool acknowledged = true;
  bool autoRenewing = false;
  std::optional<std::vector<std::string>> productIds;
  std::optional<std::string> productId;

  // `token` when it is set, else `purchaseToken` (empty when neither is).
  std::string GetPurchaseToken() const;
  // `productIds` when it is set, else the one-element list of `productId`.
  std::vector<std::string> GetProductIds() const;
};

struct PurchaseHistoryRecord {
  int32_t quantity = 1;
  int64_t purchaseTime = 0;
  std::string developerPayload;
  std::optional<std::vector<std::string>> productIds;
  std::optional<std::string> productId;
  std::optional<std::string> purchaseToken;
  std::optional<std::string> token;

  std::string GetPurchaseToken() const;
  std::vector<std::string> GetProductIds() const;
};

// The wrapper through which a bare JSON array is read.
template <class T>
struct JsonList {
  std::vector<T> list;
};

// A bare JSON array of records: the reply is wrapped as {"list": reply} and
// read into a JsonList<T>. Throws JsonReadError.
template <class T>
std::vector<T> ListFormJson(const std::string& json);
// One JSON object. Throws JsonReadError.
Purchase PurchaseFromJson(const std::string& json);

}  // namespace hexpop::Corvane::Pay
