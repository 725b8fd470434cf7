/*
 * Finishes purchases left over from an earlier run, once a map or game scene has loaded. Run
 * compares the journal with what the store says is owned, completes the journal's entries first,
 * then takes in owned purchases the journal does not know. Both paths end in Finish, which
 * consumes when needed and grants.
 */
#include "monetization/purchase_recovery.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "monetization/purchase_google_pay.h"
#include "monetization/purchase_journal.h"
#include "monetization/store_purchase.h"
#include "services/mask.h"
#include "shell/utils.h"

namespace hexpop {

namespace {

using Corvane::Pay::Purchase;
using Corvane::Pay::PurchaseGooglePay;

// Errors stop here, so one failing purchase does not keep Run from the others. `owned` decides
// whether the store must consume the purchase before the grant.
engine::Task<> Finish(PurchaseJournal::Entry entry, bool owned) {
  try {
    if (owned) co_await StorePurchase::ConsumeAndGrant(entry, true);
    else StorePurchase::Grant(entry, true);
  } catch (const std::exception& e) {
    engine::Log::Error("PurchaseRecovery: " + entry.productId + " (" + services::Masked(entry.token) +
                       ") is left for the next start: " + e.what());
  }
}

bool Owns(const std::vector<Purchase>& owned, const std::string& token) {
  return std::any_of(owned.begin(), owned.end(), [&](const Purchase& p) { return p.GetPurchaseToken() == token; });
}

}  // namespace

void PurchaseRecovery::Install() {
  static engine::EventHandle hook = 0;
  // Dropping the previous subscription first means that a repeated Install leaves a single one.
  engine::SceneManager::sceneLoaded().Unsubscribe(hook);
  hook = engine::SceneManager::sceneLoaded().Subscribe([](engine::Scene* scene, engine::LoadSceneMode) {
    if (!scene || (scene->name() != Utils::kMapScene && scene->name() != Utils::kGameScene)) return;
    // Unsubscribed before Run starts, so a scene loaded while Run still awaits the store cannot
    // start it a second time.
    engine::SceneManager::sceneLoaded().Unsubscribe(hook);
    Run();
  });
}

engine::Task<> PurchaseRecovery::Run() {
  std::vector<PurchaseJournal::Entry> pending = PurchaseJournal::Pending();
  std::vector<Purchase> owned;
  // An empty `owned` could mean "nothing owned" or "no answer"; this flag tells them apart.
  // Without it, a failed query would make an unconsumed entry look taken back, and it would be
  // granted without being consumed.
  bool asked = false;
  try {
    owned = co_await PurchaseGooglePay::instance().QueryPurchases("inapp");
    asked = true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("PurchaseRecovery: the store cannot list the purchases (") + e.what() +
                       "); only consumed ones are granted now");
  }
  for (const PurchaseJournal::Entry& entry : pending) {
    if (!entry.consumed && !asked) continue;
    const bool stillOwned = !entry.consumed && Owns(owned, entry.token);
    engine::Log::Info("PurchaseRecovery: finishing " + entry.productId + ", order " + entry.orderId);
    co_await Finish(entry, stillOwned);
  }
  for (const Purchase& purchase : owned) {
    // The journal is read afresh here, so purchases noted during the awaits count too. An entry
    // that failed above is still pending and therefore known, so it is not tried twice in one run.
    if (PurchaseJournal::Knows(purchase.GetPurchaseToken())) continue;  // finished above, or granted before
    if (purchase.purchaseState != 1) {
      engine::Log::Info("PurchaseRecovery: order " + purchase.orderId + " still waits for its payment");
      continue;
    }
    // The empty product id accepts any product the game sells, since no particular one was asked
    // for.
    if (std::optional<PurchaseJournal::Entry> entry = StorePurchase::Accept(purchase, "")) co_await Finish(*entry, true);
  }
}

}  // namespace hexpop
