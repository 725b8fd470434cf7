#pragma once
// The Android side of the store billing, simulated: the class
// "com.corvane.purchase.PurchaseGooglePay" registered with DesktopAndroid.
// Its objects answer the methods the game's billing bridge calls, with the
// same arguments in the same order, the callback object last:
//
//   queryProductDetails(String idsJson, String type, ICallback)
//   queryPurchases(String type, ICallback)
//   queryPurchaseHistory(String type, ICallback)
//   purchase(String productId, int selectedOfferIndex, ICallback)
//   consume(String purchaseToken, ICallback)
//   restorePurchases(ICallback)
//
// Each call returns at once; "onResult"(result, error) comes later, exactly
// once (twice only when the settings ask for it), from another thread,
// after `delay` seconds of unscaled game time. A purchase first shows the
// store's sheet (StoreDialog) unless the settings confirm on their own.
// Bad arguments throw JavaException, as a Java method would.
//
// Purchases are kept in a StoreLedger in the data directory, so a purchase
// not consumed is owned across restarts and the queries find it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/desktop/store_dialog.h"
#include "services/desktop/store_settings.h"

namespace services {

class DesktopAndroid;
class JavaProxy;
class StoreLedger;

// A product of the store's catalogue (the game ships the table it comes from).
struct StoreProduct {
  std::string id;
  std::string title;
  std::string price;   // "$0.99"
  std::string sprite;  // icon sprite name
};
// Looks a product up by id; nullopt when the store does not sell it.
using StoreCatalogue = std::function<std::optional<StoreProduct>(const std::string& id)>;

class SimulatedStore : public std::enable_shared_from_this<SimulatedStore> {
 public:
  static constexpr const char* kClassName = "com.corvane.purchase.PurchaseGooglePay";
  static constexpr const char* kLedgerFile = "store_purchases.json";

  SimulatedStore(StoreSettings settings, StoreCatalogue catalogue);
  ~SimulatedStore();

  // Registers the class with the desktop's Android side.
  static void Register(DesktopAndroid& android, StoreSettings settings, StoreCatalogue catalogue);

  StoreSettings& settings() { return settings_; }
  // The ledger, opened in the data directory at its first use.
  StoreLedger& ledger();

 private:
  class Object;
  using Callback = std::shared_ptr<JavaProxy>;

  void QueryProductDetails(const std::string& idsJson, Callback callback);
  void QueryPurchases(Callback callback);
  void QueryPurchaseHistory(Callback callback);
  void Purchase(const std::string& productId, Callback callback);
  void Consume(const std::string& token, Callback callback);
  void RestorePurchases(Callback callback);

  void Settle(const std::string& productId, Callback callback);
  // "onResult"(result, error) after the delay, `times` times, from a thread of its own.
  void Reply(Callback callback, std::optional<std::string> result, std::optional<std::string> error, int times = 1);
  std::string OwnedJson();

  StoreSettings settings_;
  StoreCatalogue catalogue_;
  std::unique_ptr<StoreLedger> ledger_;
  engine::Ref<StoreDialog> dialog_;
};

}  // namespace services
