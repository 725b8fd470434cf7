// The store billing's JSON records: what a reply fills, what it leaves at
// the start values, and which replies cannot be read at all.
#include "monetization/purchase_records.h"

#include <gtest/gtest.h>

namespace hexpop::Corvane::Pay {
namespace {

TEST(PurchaseRecords, MissingFieldsKeepTheirStartValuesAndTheTokensFallBack) {
  Purchase p = PurchaseFromJson(R"({"purchaseToken": "pt", "productId": "x", "orderId": "o-1"})");
  EXPECT_EQ(p.quantity, 1);
  EXPECT_EQ(p.purchaseState, 1);
  EXPECT_TRUE(p.acknowledged);
  EXPECT_EQ(p.orderId, "o-1");
  EXPECT_EQ(p.GetPurchaseToken(), "pt") << "without token, purchaseToken";
  EXPECT_EQ(p.GetProductIds(), std::vector<std::string>{"x"}) << "without productIds, the single productId";

  p = PurchaseFromJson(R"({"token": "t", "purchaseToken": "pt", "productIds": ["a", "b"], "productId": "x",
                           "quantity": 3, "purchaseTime": 1766620000123, "acknowledged": false})");
  EXPECT_EQ(p.GetPurchaseToken(), "t");
  EXPECT_EQ(p.GetProductIds(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(p.quantity, 3);
  EXPECT_EQ(p.purchaseTime, 1766620000123);
  EXPECT_FALSE(p.acknowledged);
  EXPECT_EQ(PurchaseFromJson(R"({"quantity": null, "token": null, "purchaseToken": "pt"})").GetPurchaseToken(), "pt");
}

TEST(PurchaseRecords, ArraysReadThroughTheListWrapper) {
  EXPECT_TRUE(ListFormJson<Purchase>("[]").empty());
  std::vector<PurchaseHistoryRecord> history =
      ListFormJson<PurchaseHistoryRecord>(R"([{"productIds": ["coins_100"], "purchaseToken": "a"}, {"quantity": 2}])");
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].GetProductIds(), std::vector<std::string>{"coins_100"});
  EXPECT_EQ(history[1].quantity, 2);
  EXPECT_EQ(history[1].GetPurchaseToken(), "");
}

TEST(PurchaseRecords, RepliesThatCannotBeGrantedSafelyAreUnreadable) {
  const char* rows[] = {
      "",                                  // no reply at all
      "{\"quantity\": ",                   // not JSON
      "[1, 2]",                            // not a record
      R"({"quantity": "3"})",              // a text where a number belongs
      R"({"quantity": 1.5})",              // not a whole number
      R"({"quantity": 4294967297})",       // beyond the int range
      R"({"productIds": ["a", 7]})",       // a list of not only texts
      R"({"acknowledged": 1})",            // a number where a bool belongs
  };
  for (const char* reply : rows) EXPECT_THROW(PurchaseFromJson(reply), JsonReadError) << reply;
  EXPECT_THROW(ListFormJson<Purchase>("{}"), JsonReadError) << "an object is not an array";
  EXPECT_THROW(ListFormJson<Purchase>("[{\"quantity\": \"x\"}]"), JsonReadError);
  EXPECT_THROW(ListFormJson<Purchase>("[] , \"list\": 5"), JsonReadError) << "a reply cannot rewrite the wrapper";
}

}  // namespace
}  // namespace hexpop::Corvane::Pay
