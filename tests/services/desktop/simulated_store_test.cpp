// The simulated store on its own: answers from another thread, purchases
// kept across a restart until consumed, pending ones paid later, the
// history, a damaged ledger, and its settings file.
#include "services/desktop/simulated_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/log.h"
#include "services/desktop/desktop_android.h"
#include "services/desktop/store_ledger.h"
#include "services/services_fixture.h"

namespace services {
namespace {

using nlohmann::json;

// The callback: what came back, and on which thread it was sent.
class Reply : public JavaProxy {
 public:
  // The interface is nested in the store's class, hence the "$" of Java's binary class names.
  Reply() : JavaProxy(std::string(SimulatedStore::kClassName) + "$ICallback") {}
  // Counts deliveries, so an answer sent twice can be told from one sent once; result and error
  // keep the latest.
  int calls = 0;
  JavaValue result, error;

 protected:
  void Invoke(std::string_view method, const JavaArgs& args) override {
    EXPECT_EQ(method, "onResult");
    ++calls;
    // at() throws on a short argument list instead of reading past its end.
    result = args.at(0);
    error = args.at(1);
  }
};

class SimulatedStoreTest : public testing::ServicesTest {
 protected:
  // A store of this data directory, as after a start of the program.
  JavaRef Start(StoreSettings settings = {}) {
    // Both fields are forced, whatever the caller passes. Without a delay, an answer arrives
    // within the two frames that Call runs.
    settings.delay = 0;
    settings.confirm = true;
    // A new DesktopAndroid takes the place of the old one, so only what lies in the data directory
    // carries over, as in a real restart.
    android_ = std::make_unique<DesktopAndroid>();
    SimulatedStore::Register(*android_, settings, [](const std::string& id) -> std::optional<StoreProduct> {
      // nullopt marks a product the store does not sell; buying one is answered with
      // BillingResponse 4.
      if (id != "coins_100" && id != "coins_550") return std::nullopt;
      return StoreProduct{id, "Coins", "$0.99", ""};
    });
    return android_->New(SimulatedStore::kClassName, {});
  }
  // Appends the callback as the last argument and runs two frames, because the answer comes from
  // another thread and is delivered on the main one. The returned Reply already holds it.
  std::shared_ptr<Reply> Call(const JavaRef& store, const std::string& method, JavaArgs args) {
    auto reply = std::make_shared<Reply>();
    args.emplace_back(std::shared_ptr<JavaProxy>(reply));
    store->Call(method, args);
    loop_.RunFrames(2);
    return reply;
  }
  json Owned(const JavaRef& store) { return json::parse(Call(store, "queryPurchases", {"inapp"})->result.AsString()); }

  std::unique_ptr<DesktopAndroid> android_;
};

TEST_F(SimulatedStoreTest, APurchaseIsOwnedAcrossARestartUntilConsumedAndStaysInTheHistory) {
  JavaRef store = Start();
  // The explicit int32_t matters, as the argument must be a Java int.
  std::shared_ptr<Reply> bought = Call(store, "purchase", {"coins_100", int32_t(-1)});
  ASSERT_EQ(bought->calls, 1);
  ASSERT_TRUE(bought->error.IsNull());
  const json purchase = json::parse(bought->result.AsString());
  EXPECT_EQ(purchase["productIds"], json::array({"coins_100"}));
  EXPECT_EQ(purchase["purchaseState"], 1);
  // The token identifies the purchase: it must be the same after the restart, and consume takes
  // it.
  const std::string token = purchase["purchaseToken"];

  store = Start();  // a restart
  ASSERT_EQ(Owned(store).size(), 1u);
  EXPECT_EQ(Owned(store)[0]["purchaseToken"], token);
  EXPECT_TRUE(Call(store, "consume", {token})->error.IsNull());
  EXPECT_TRUE(Owned(store).empty());
  // Consuming removes the purchase from the owned ones, so the same token fails the second time,
  // yet the history below still lists it.
  EXPECT_EQ(Call(store, "consume", {token})->error.AsString(), "BillingResponse 8: the item is not owned");
  EXPECT_EQ(json::parse(Call(store, "queryPurchaseHistory", {"inapp"})->result.AsString()).size(), 1u);
  EXPECT_EQ(json::parse(Call(store, "queryProductDetails", {R"(["coins_100","nope"])", "inapp"})->result.AsString())
                .size(),
            1u)
      << "a store leaves out what it does not sell";
}

TEST_F(SimulatedStoreTest, EachOutcomeAnswersAsItsSettingSays) {
  struct Row {
    StoreOutcome outcome;
    int calls;
    const char* error;  // nullptr: a purchase comes back
  };
  const Row rows[] = {{StoreOutcome::Cancel, 1, ""},
                      {StoreOutcome::Error, 1, "Payment declined"},
                      {StoreOutcome::Twice, 2, nullptr},
                      {StoreOutcome::Pending, 1, nullptr}};
  for (const Row& row : rows) {
    // The rows share one data directory. The Pending row therefore buys coins_550 while the
    // purchase of the Twice row is still unconsumed, and gets no error.
    JavaRef store = Start({.outcome = row.outcome, .error = "Payment declined"});
    std::shared_ptr<Reply> reply = Call(store, "purchase", {"coins_550", int32_t(-1)});
    EXPECT_EQ(reply->calls, row.calls);
    // This tests the pointer and not the text, so the Cancel row is checked as an error too; a
    // null error in the reply means success.
    if (row.error) {
      EXPECT_EQ(reply->error.AsString(), row.error);
    } else {
      EXPECT_TRUE(reply->error.IsNull());
    }
  }
  EXPECT_EQ(Call(Start(), "purchase", {"unknown", int32_t(-1)})->error.AsString(),
            "BillingResponse 4: the item is not available");
  // A malformed call throws at the call itself rather than answering through a callback.
  EXPECT_THROW(Start()->Call("purchase", {"coins_100", "not an int"}), JavaException);
}

TEST_F(SimulatedStoreTest, APendingPurchaseCannotBeConsumedUntilItIsPaid) {
  JavaRef store = Start({.outcome = StoreOutcome::Pending, .pendingSeconds = 5});
  const json pending = json::parse(Call(store, "purchase", {"coins_100", int32_t(-1)})->result.AsString());
  // State 2 is a pending purchase and 1 a paid one. It is already listed and has a token, but
  // consume refuses it.
  EXPECT_EQ(pending["purchaseState"], 2);
  EXPECT_FALSE(Call(store, "consume", {pending["purchaseToken"].get<std::string>()})->error.IsNull());
  // 6 seconds pass the 5 of pendingSeconds, after which the same entry changes from 2 to 1.
  loop_.AdvanceSeconds(6);
  EXPECT_EQ(Owned(store)[0]["purchaseState"], 1) << "paid now";
}

TEST_F(SimulatedStoreTest, ADamagedLedgerIsSetAsideAndTheStoreStartsEmpty) {
  // The broken file has to be there before Start, since the store is to find it as its own ledger.
  std::ofstream(dir_ / SimulatedStore::kLedgerFile) << "{ not json";
  engine::LogCapture log;
  JavaRef store = Start();
  EXPECT_TRUE(Owned(store).empty());
  EXPECT_TRUE(log.Contains("is damaged"));
  // The unreadable ledger is kept under a new name, so its content is not lost when the store
  // starts afresh.
  EXPECT_TRUE(std::filesystem::exists(dir_ / (std::string(SimulatedStore::kLedgerFile) + ".damaged")));
}

TEST(StoreSettings, BadMembersAreLoggedByNameAndKeepTheirDefaults) {
  engine::LogCapture log;
  StoreSettings s = ParseStoreSettings(
      R"({"outcome": "twice", "delay": -1, "quantity": 2.5, "confirm": "yes", "pending_seconds": 3, "colour": 1})",
      "store.json");
  // Good members still count beside bad ones: "twice" and 3 are taken, while a negative delay, a
  // fractional quantity and a text for confirm are refused. An unknown name such as "colour" is
  // logged as well.
  EXPECT_EQ(s.outcome, StoreOutcome::Twice);
  EXPECT_EQ(s.delay, StoreSettings{}.delay);
  EXPECT_EQ(s.quantity, 1);
  EXPECT_FALSE(s.confirm);
  EXPECT_EQ(s.pendingSeconds, 3);
  for (const char* name : {"\"delay\"", "\"quantity\"", "\"confirm\"", "\"colour\""})
    EXPECT_TRUE(log.Contains(name)) << name;
  // Text that is JSON but not an object gives the defaults throughout.
  EXPECT_EQ(ParseStoreSettings("[1]", "store.json").outcome, StoreOutcome::Success);
}

}  // namespace
}  // namespace services
