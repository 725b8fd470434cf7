/*
 * Keeps the simulated store's purchases in memory and mirrors them to one JSON file. The
 * constructor loads the file; after that the methods work on the vector alone, and a change
 * reaches the disk when the caller runs Save, which rewrites the whole ledger. Consumed purchases
 * stay in the list as history and are skipped by the lookups of owned ones.
 */
#include "services/desktop/store_ledger.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/log.h"
#include "engine/core/read_file.h"

namespace services {

namespace {

using nlohmann::json;

// The member names must match those FromJson reads, or a saved ledger would be rejected as damaged
// at the next start.
json ToJson(const StorePurchase& p) {
  return {{"productId", p.productId}, {"orderId", p.orderId}, {"token", p.token},   {"quantity", p.quantity},
          {"state", p.state},         {"timeMs", p.timeMs},   {"paidAt", p.paidAt}, {"consumed", p.consumed}};
}

// A missing or mistyped member throws, which Load turns into a damaged ledger. `paidAt` alone may
// be absent and then reads as 0.
StorePurchase FromJson(const json& j) {
  StorePurchase p;
  p.productId = j.at("productId").get<std::string>();
  p.orderId = j.at("orderId").get<std::string>();
  p.token = j.at("token").get<std::string>();
  p.quantity = j.at("quantity").get<int>();
  p.state = j.at("state").get<int>();
  p.timeMs = j.at("timeMs").get<int64_t>();
  p.paidAt = j.value("paidAt", 0.0);
  p.consumed = j.at("consumed").get<bool>();
  return p;
}

// A token as long and unguessable as a store's: 32 random hex digits.
std::string NewToken() {
  // Static, so the generator is seeded once per process and later tokens continue its sequence.
  static std::random_device device;
  static std::mt19937_64 random(device());
  char text[40];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                static_cast<unsigned long long>(random()));
  return text;
}

// Writes `text` to `file` through a temporary file that is flushed to the
// disk and then renamed over it.
bool WriteReplacing(const std::filesystem::path& file, const std::string& text, std::string& reason) {
  const std::filesystem::path temporary = file.string() + ".tmp";
  // O_TRUNC discards what an interrupted earlier save may have left; mode 0600 keeps a newly
  // created file private to the user.
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) {
    reason = "cannot create " + temporary.string();
    return false;
  }
  // A short write counts as a failure. The fsync has to come before the rename, or the new name
  // could point to text that is not yet on the disk.
  bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
  // close stands first in the expression so that the descriptor is released even when the write
  // failed.
  written = ::close(fd) == 0 && written;
  if (!written || std::rename(temporary.c_str(), file.c_str()) != 0) {
    reason = "cannot write " + file.string();
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

StoreLedger::StoreLedger(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void StoreLedger::Load() {
  std::error_code error;
  // No file is the normal first start: the ledger stays empty and order numbers begin at 1.
  if (!std::filesystem::exists(file_, error)) return;
  std::string reason;
  std::optional<std::string> text = engine::ReadWholeFile(file_, reason);
  try {
    // An unreadable file is thrown into the handler below and treated like one that does not
    // parse.
    if (!text) throw std::runtime_error(reason);
    json doc = json::parse(*text);
    nextOrder_ = doc.at("nextOrder").get<int64_t>();
    for (const json& p : doc.at("purchases")) purchases_.push_back(FromJson(p));
  } catch (const std::exception& e) {
    engine::Log::Error("[SimulatedStore] the ledger " + file_.string() + " is damaged (" + e.what() +
                       "); it is kept as .damaged and the store starts empty");
    std::filesystem::rename(file_, file_.string() + ".damaged", error);
    // Parsing may have failed halfway, so the purchases and the order number already taken over
    // are dropped too.
    purchases_.clear();
    nextOrder_ = 1;
  }
}

std::vector<StorePurchase> StoreLedger::Owned() const {
  std::vector<StorePurchase> owned;
  for (const StorePurchase& p : purchases_)
    if (!p.consumed) owned.push_back(p);
  return owned;
}

// The pointer goes into the vector, so it must not be kept across an Add, which may move the
// elements.
StorePurchase* StoreLedger::FindOwned(const std::string& token) {
  for (StorePurchase& p : purchases_)
    if (!p.consumed && p.token == token) return &p;
  return nullptr;
}

StorePurchase& StoreLedger::Add(std::string productId, int quantity, int state, int64_t timeMs) {
  char order[40];
  // Order number 12345 gives "SIM.2345-012345": the last four digits, then the whole number padded
  // to six.
  std::snprintf(order, sizeof order, "SIM.%04lld-%06lld", static_cast<long long>(nextOrder_ % 10000),
                static_cast<long long>(nextOrder_));
  ++nextOrder_;
  // `paidAt` stays 0 here. For a pending purchase the caller must set it, or the next
  // SettlePending finds 0 <= now and marks it paid.
  purchases_.push_back({.productId = std::move(productId),
                        .orderId = order,
                        .token = NewToken(),
                        .quantity = quantity,
                        .state = state,
                        .timeMs = timeMs});
  return purchases_.back();
}

// Changes memory only, so a true result tells the caller there is something to save. With `paidAt`
// 100 a purchase settles at 100 or later; with -1 it never does.
bool StoreLedger::SettlePending(double nowSeconds) {
  bool settled = false;
  for (StorePurchase& p : purchases_)
    if (p.state == 2 && !p.consumed && p.paidAt >= 0 && p.paidAt <= nowSeconds) {
      p.state = 1;
      settled = true;
    }
  return settled;
}

bool StoreLedger::Save() const {
  json list = json::array();
  for (const StorePurchase& p : purchases_) list.push_back(ToJson(p));
  std::string reason;
  if (WriteReplacing(file_, json{{"nextOrder", nextOrder_}, {"purchases", list}}.dump(1), reason)) return true;
  engine::Log::Error("[SimulatedStore] " + reason);
  return false;
}

}  // namespace services
