/*
 * Keeps unfinished purchases and recently granted tokens as one JSON text in the key/value store.
 * There is no copy in memory: an operation reads the whole journal, and a change edits that copy
 * and writes it all back. A token normally passes through Add, MarkConsumed and Complete in that
 * order.
 */
#include "monetization/purchase_journal.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"

namespace hexpop {

namespace {

using nlohmann::json;

struct Journal {
  std::vector<PurchaseJournal::Entry> pending;
  std::vector<std::string> granted;
};

// An empty text means no journal yet. Every field is required, so one entry without "quantity"
// makes the whole journal unreadable; the result is then a new empty journal, not the entries read
// up to that point.
Journal Read() {
  Journal j;
  std::string text = engine::Store().GetString(PurchaseJournal::kKey, "");
  if (text.empty()) return j;
  try {
    json doc = json::parse(text);
    for (const json& e : doc.at("pending"))
      j.pending.push_back({e.at("token").get<std::string>(), e.at("productId").get<std::string>(),
                           e.at("orderId").get<std::string>(), e.at("quantity").get<int>(),
                           e.at("consumed").get<bool>()});
    j.granted = doc.at("granted").get<std::vector<std::string>>();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("PurchaseJournal: the journal cannot be read (") + e.what() +
                       "); it is kept under " + PurchaseJournal::kDamagedKey + " and a new one starts");
    engine::Store().SetString(PurchaseJournal::kDamagedKey, text);
    return {};
  }
  return j;
}

void Write(const Journal& j) {
  json pending = json::array();
  for (const auto& e : j.pending)
    pending.push_back({{"token", e.token},
                       {"productId", e.productId},
                       {"orderId", e.orderId},
                       {"quantity", e.quantity},
                       {"consumed", e.consumed}});
  engine::Store().SetString(PurchaseJournal::kKey, json{{"pending", pending}, {"granted", j.granted}}.dump());
}

// The predicate holds a reference to the token, so it must not outlive the caller's string.
auto ByToken(const std::string& token) {
  return [&token](const PurchaseJournal::Entry& e) { return e.token == token; };
}

}  // namespace

std::vector<PurchaseJournal::Entry> PurchaseJournal::Pending() { return Read().pending; }

std::optional<PurchaseJournal::Entry> PurchaseJournal::Find(const std::string& token) {
  Journal j = Read();
  auto it = std::find_if(j.pending.begin(), j.pending.end(), ByToken(token));
  if (it == j.pending.end()) return std::nullopt;
  return *it;
}

bool PurchaseJournal::Knows(const std::string& token) {
  Journal j = Read();
  return std::any_of(j.pending.begin(), j.pending.end(), ByToken(token)) ||
         std::find(j.granted.begin(), j.granted.end(), token) != j.granted.end();
}

// Does not look for duplicates itself; StorePurchase::Accept asks Knows first.
void PurchaseJournal::Add(const Entry& entry) {
  Journal j = Read();
  j.pending.push_back(entry);
  Write(j);
  engine::Store().Save();
}

// Saved at once, so that after a kill recovery knows not to consume this token again. An unknown
// token changes no entry.
void PurchaseJournal::MarkConsumed(const std::string& token) {
  Journal j = Read();
  for (Entry& e : j.pending)
    if (e.token == token) e.consumed = true;
  Write(j);
  engine::Store().Save();
}

void PurchaseJournal::Complete(const std::string& token) {
  Journal j = Read();
  std::erase_if(j.pending, ByToken(token));
  // New tokens go to the end, so the first is the oldest: the 201st token pushes out the first and
  // 200 remain.
  j.granted.push_back(token);
  if (j.granted.size() > kRecentTokens) j.granted.erase(j.granted.begin());
  Write(j);
}

}  // namespace hexpop
