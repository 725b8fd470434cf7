/*
 * Takes a store answer from check to grant. Accept runs Refusal and notes the purchase in the
 * journal, ConsumeAndGrant has the store consume it and marks that, and Grant hands it to the
 * shop. The journal is written before the next step begins, so PurchaseRecovery can pick up from
 * there.
 */
#include "monetization/store_purchase.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/crash_point.h"
#include "engine/core/log.h"
#include "monetization/panel_shop.h"
#include "monetization/purchase_google_pay.h"
#include "services/mask.h"
#include "shell/firebase_manager.h"
#include "state/states.h"

namespace hexpop::StorePurchase {

using Corvane::Pay::Purchase;

// Gives the first reason found, or an empty string when the purchase may be accepted. The order
// matters: ids[0] is used only after the list is known to hold exactly one id.
std::string Refusal(const Purchase& purchase, const std::string& productId) {
  const std::vector<std::string> ids = purchase.GetProductIds();
  if (ids.size() != 1 || ids[0].empty()) return "the answer does not name one product";
  if (!productId.empty() && ids[0] != productId) return "the answer is for '" + ids[0] + "', not '" + productId + "'";
  if (!States::products.Find(ids[0])) return "the game does not sell '" + ids[0] + "'";
  if (purchase.purchaseState != 1) return "the purchase is not paid (state " + std::to_string(purchase.purchaseState) + ")";
  if (purchase.quantity < 1) return "the quantity " + std::to_string(purchase.quantity) + " is not positive";
  const std::string token = purchase.GetPurchaseToken();
  if (token.empty()) return "the answer has no purchase token";
  if (PurchaseJournal::Knows(token)) return "the purchase " + services::Masked(token) + " has been answered before";
  return {};
}

std::optional<PurchaseJournal::Entry> Accept(const Purchase& purchase, const std::string& productId) {
  engine::CrashPoint("purchase.replied");
  if (std::string why = Refusal(purchase, productId); !why.empty()) {
    engine::Log::Error("Store purchase refused: " + why + "; nothing is granted");
    return std::nullopt;
  }
  PurchaseJournal::Entry entry{purchase.GetPurchaseToken(), purchase.GetProductIds()[0], purchase.orderId,
                               purchase.quantity};
  // Noted before the event and before any consume, so a kill from here on leaves an entry to
  // finish.
  PurchaseJournal::Add(entry);
  engine::CrashPoint("purchase.noted");
  // Find cannot come back empty here, as Refusal has just looked up the same id. A cash text of
  // "$4.99" with quantity 2 gives 9.98.
  const double price = CashValue(States::products.Find(entry.productId)->cash) * entry.quantity;
  FirebaseManager::OnCustomEvent("iap_success", {"trans_id", purchase.orderId, "product_id", entry.productId,
                                                 "quantity", entry.quantity, "value", price, "currency", "USD"});
  return entry;
}

// The entry is taken by value because the coroutine outlives the call while it waits. If Consume
// throws, the entry stays unconsumed and nothing is granted.
engine::Task<> ConsumeAndGrant(PurchaseJournal::Entry entry, bool showPurchased) {
  co_await Corvane::Pay::PurchaseGooglePay::instance().Consume(entry.token);
  PurchaseJournal::MarkConsumed(entry.token);
  engine::CrashPoint("purchase.consumed");
  Grant(entry, showPurchased);
}

void Grant(const PurchaseJournal::Entry& entry, bool showPurchased) {
  PanelShop::GettingProduct(entry.productId, entry.quantity, entry.token, showPurchased);
  engine::CrashPoint("purchase.saved");
}

// Keeps digits and points and turns a comma into a point: "4,99 €" becomes "4.99". A text without
// any of these counts as 0.
double CashValue(const std::string& cash) {
  std::string number;
  for (char c : cash)
    if ((c >= '0' && c <= '9') || c == '.') number += c;
    else if (c == ',') number += '.';
  return number.empty() ? 0 : std::strtod(number.c_str(), nullptr);
}

}  // namespace hexpop::StorePurchase
