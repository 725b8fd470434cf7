#pragma once
// What the simulated store does when "Buy" is pressed in its dialog, read
// from the `--store FILE` settings (a JSON object; every member optional,
// docs/shop.md lists them):
//   {"outcome": "error", "error": "Payment declined", "delay": 0.5}
// A member of the wrong type or out of range is logged by name and keeps its
// default; a file that cannot be read or is not a JSON object keeps them all.
#include <filesystem>
#include <string>

namespace services {

enum class StoreOutcome {
  Success,  // paid: the purchase is owned until consumed
  Cancel,   // the payment sheet was dismissed: an empty error text
  Error,    // the store fails with `error`
  Pending,  // owned but not paid yet (purchase state 2)
  Twice,    // paid, and the reply is delivered twice
};

struct StoreSettings {
  StoreOutcome outcome = StoreOutcome::Success;
  std::string error = "BillingResponse 6: the store had an error";
  double delay = 0.3;        // seconds (unscaled game time) from an action to its reply
  int quantity = 1;          // units in a purchase
  bool confirm = false;      // answer as if "Buy" were pressed, without a dialog
  bool consumeFails = false;  // consume replies with `error` and keeps the purchase
  // A pending purchase becomes paid this many seconds after it was made
  // (the next query sees it); negative: it stays pending.
  double pendingSeconds = -1;
};

StoreSettings ReadStoreSettings(const std::filesystem::path& file);
// The same from JSON text; `where` names it in the logged problems.
StoreSettings ParseStoreSettings(const std::string& json, const std::string& where);

}  // namespace services
