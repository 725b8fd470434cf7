#pragma once
// PurchaseJournal: store purchases the store has answered for and the game
// has not granted yet, kept in the key/value store ("iap_journal") so that a
// kill at any step of a purchase neither loses a paid grant nor grants it
// twice (docs/shop.md has the order of steps and why it is safe).
//
//   Add          the store's answer is in: the purchase is noted (saved)
//   MarkConsumed the store has taken it back: only the grant is left (saved)
//   Complete     granted: the entry leaves, its token joins the recent
//                tokens; not saved here, the grant's SaveBatch saves both
//
// The recent tokens (the last kRecentTokens granted) make a token the store
// answers with again a duplicate that is refused. A journal that cannot be
// read is logged and kept aside under "iap_journal_damaged".
#include <optional>
#include <string>
#include <vector>

namespace hexpop {

class PurchaseJournal {
 public:
  static constexpr const char* kKey = "iap_journal";
  static constexpr const char* kDamagedKey = "iap_journal_damaged";
  static constexpr size_t kRecentTokens = 200;

  struct Entry {
    std::string token;
    std::string productId;
    std::string orderId;
    int quantity = 1;
    bool consumed = false;
  };

  static std::vector<Entry> Pending();
  static std::optional<Entry> Find(const std::string& token);
  // Pending, or granted lately.
  static bool Knows(const std::string& token);
  static void Add(const Entry& entry);
  static void MarkConsumed(const std::string& token);
  static void Complete(const std::string& token);
};

}  // namespace hexpop
