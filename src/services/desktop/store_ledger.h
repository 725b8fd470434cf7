#pragma once
// What the simulated store keeps on disk, as a real store keeps it on its
// servers: every purchase made on this install (the history) with whether it
// has been consumed, and the next order number. A purchase not consumed is
// owned: the app finds it again after a restart through its purchase query.
//
// The file (DATA_DIR/store_purchases.json) is replaced whole by a rename
// after the new text has reached the disk, so a kill leaves either the old
// or the new ledger, never half of one. A damaged file is logged, set aside
// as store_purchases.json.damaged, and the ledger starts empty.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace services {

struct StorePurchase {
  std::string productId;
  std::string orderId;
  std::string token;
  int quantity = 1;
  int state = 1;          // 1 purchased, 2 pending
  int64_t timeMs = 0;     // Unix milliseconds of the purchase
  double paidAt = 0;      // pending: Unix seconds when it becomes paid (negative: never)
  bool consumed = false;
};

class StoreLedger {
 public:
  explicit StoreLedger(std::filesystem::path file);

  const std::vector<StorePurchase>& purchases() const { return purchases_; }
  // Owned purchases: made and not consumed.
  std::vector<StorePurchase> Owned() const;
  StorePurchase* FindOwned(const std::string& token);
  // A new purchase with the next order number and a fresh token.
  StorePurchase& Add(std::string productId, int quantity, int state, int64_t timeMs);
  // Takes back the purchase just added (its record could not be kept).
  void RemoveLast() { purchases_.pop_back(); }
  // Pending purchases whose time has come become purchased; true when one did.
  bool SettlePending(double nowSeconds);
  // Writes the ledger; false (logged) when the file could not be written.
  bool Save() const;

  const std::filesystem::path& file() const { return file_; }

 private:
  void Load();

  std::filesystem::path file_;
  std::vector<StorePurchase> purchases_;
  int64_t nextOrder_ = 1;
};

}  // namespace services
