#pragma once
// The steps of a store purchase after the store has answered, shared by the
// shop's "Buy" and the recovery at start-up (PurchaseRecovery). In order:
//
//   Accept           check the answer (a product we sell, the one asked
//                    for, paid, a positive quantity, a token not seen
//                    before), note it in the journal, send "iap_success"
//   ConsumeAndGrant  consume it at the store, mark it consumed, then grant
//                    it (PanelShop::GettingProduct) and complete the
//                    journal entry in the same save
//
// docs/shop.md explains why a kill between any two steps loses nothing and
// grants nothing twice. The crash-test steps (engine::CrashPoint) are named
// "purchase.replied", "purchase.noted", "purchase.consumed",
// "purchase.granted" and "purchase.saved".
#include <string>

#include "engine/tasks/task.h"
#include "monetization/purchase_journal.h"
#include "monetization/purchase_records.h"

namespace hexpop::StorePurchase {

// Why `purchase` cannot be granted as `productId` (empty: it can). An empty
// `productId` accepts any product the game sells.
std::string Refusal(const Corvane::Pay::Purchase& purchase, const std::string& productId);
// Checks, notes and reports a purchase; nullopt (logged) when refused.
std::optional<PurchaseJournal::Entry> Accept(const Corvane::Pay::Purchase& purchase, const std::string& productId);
// Throws Corvane::Pay::PurchaseError when the store refuses the consume;
// the entry then stays in the journal for the next start.
engine::Task<> ConsumeAndGrant(PurchaseJournal::Entry entry, bool showPurchased);
// The grant of a consumed entry, completing it.
void Grant(const PurchaseJournal::Entry& entry, bool showPurchased);

// The US-dollar amount of a price text such as "$4.99" (0 when there is none).
double CashValue(const std::string& cash);

}  // namespace hexpop::StorePurchase
