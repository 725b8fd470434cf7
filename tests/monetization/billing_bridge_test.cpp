// The billing bridge against a scripted Android side: the method names and
// argument order it calls, how the one callback becomes a result or a
// failure, and the replies nobody waits for.
#include "monetization/purchase_google_pay.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/log.h"
#include "services/desktop/desktop_android.h"
#include "support/services_game_fixture.h"

namespace hexpop {
namespace {

using Corvane::Pay::JsonReadError;
using Corvane::Pay::PurchaseError;
using Corvane::Pay::PurchaseGooglePay;
using services::JavaArgs;
using services::JavaValue;

// One call as the Android side received it.
struct ReceivedCall {
  std::string method;
  JavaArgs args;
};

// The desktop Android has a single class registered, a recorder that notes each call and answers
// nothing by itself. A reply comes only from Answer, so a test can look at a task before its
// reply, after it, or after two of them.
class BillingBridgeTest : public testing::ServicesGameTest {
 protected:
  void SetUp() override {
    ServicesGameTest::SetUp();
    auto android = std::make_unique<services::DesktopAndroid>();
    services::SimulatedClass recorder;
    recorder.construct = [this](const JavaArgs&) -> services::JavaRef {
      return std::make_shared<Recorder>(PurchaseGooglePay::kJavaClass, &calls_);
    };
    android->RegisterClass(PurchaseGooglePay::kJavaClass, std::move(recorder));
    services::ServiceSet set;
    set.android = std::move(android);
    // Runs after the base SetUp, so this is the last set installed before the test body starts.
    services::Services::Install(std::move(set));
  }
  // The Android side answers the last call, from a thread of its own.
  void Answer(JavaValue result, JavaValue error) {
    // The callback is the last argument of the newest recorded call, so a call must have been made
    // first. Nothing is taken off calls_, so answering twice reaches the same callback twice.
    std::shared_ptr<services::JavaProxy> callback = calls_.back().args.back().AsProxy();
    // join() returns once the reply has been delivered, which also keeps the locals alive that the
    // lambda captures by reference.
    std::thread([&] { callback->InvokeFromAndroid("onResult", {result, error}); }).join();
  }
  template <class T>
  T Await(engine::Task<T> task) {
    // A reply takes effect only while frames run. The limit of ten turns a task that never
    // completes into a failed expectation instead of an endless loop.
    for (int i = 0; i < 10 && !task.IsCompleted(); ++i) loop_.RunFrames(1);
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
  }
  void AwaitVoid(engine::Task<> task) {
    for (int i = 0; i < 10 && !task.IsCompleted(); ++i) loop_.RunFrames(1);
    task.Result();
  }

  class Recorder : public services::JavaObject {
   public:
    Recorder(std::string name, std::vector<ReceivedCall>* calls) : JavaObject(std::move(name)), calls_(calls) {}
    // The empty return value tells the caller nothing; the outcome travels through the callback
    // kept in args.
    JavaValue Call(std::string_view method, const JavaArgs& args) override {
      calls_->push_back({std::string(method), args});
      return {};
    }

   private:
    // Points at the fixture's vector and does not own it.
    std::vector<ReceivedCall>* calls_;
  };

  std::vector<ReceivedCall> calls_;
};

TEST_F(BillingBridgeTest, EachOperationCallsItsMethodWithItsArgumentsInOrderAndTheCallbackLast) {
  PurchaseGooglePay& pay = PurchaseGooglePay::instance();
  // The returned tasks are dropped and no frame is run: the calls must reach the Android side at
  // once, in this order.
  pay.QueryProductDetails({"a", "b"}, "inapp");
  pay.QueryPurchases("inapp");
  pay.QueryPurchaseHistory("inapp");
  pay.Purchase("coins_100", -1);
  pay.Consume("tok");
  pay.RestorePurchases();
  ASSERT_EQ(calls_.size(), 6u);
  auto text = [](const JavaValue& v) { return v.AsString(); };
  EXPECT_EQ(calls_[0].method, "queryProductDetails");
  EXPECT_EQ(text(calls_[0].args[0]), R"(["a","b"])") << "the id list goes as one JSON text";
  EXPECT_EQ(text(calls_[0].args[1]), "inapp");
  EXPECT_EQ(calls_[1].method, "queryPurchases");
  EXPECT_EQ(calls_[2].method, "queryPurchaseHistory");
  EXPECT_EQ(calls_[3].method, "purchase");
  EXPECT_EQ(text(calls_[3].args[0]), "coins_100");
  EXPECT_EQ(calls_[3].args[1].AsLong(), -1);
  // AsLong() gives -1 here whatever the stored width, so the held type is checked on its own.
  EXPECT_TRUE(std::holds_alternative<int32_t>(calls_[3].args[1].v)) << "a 32-bit int goes as it is";
  EXPECT_EQ(calls_[4].method, "consume");
  EXPECT_EQ(text(calls_[4].args[0]), "tok");
  EXPECT_EQ(calls_[5].method, "restorePurchases");
  // The counts include the callback: queryProductDetails has two arguments and the callback, 3,
  // while restorePurchases has the callback alone, 1.
  const size_t arity[] = {3, 2, 2, 3, 2, 1};
  for (size_t i = 0; i < calls_.size(); ++i) {
    ASSERT_EQ(calls_[i].args.size(), arity[i]) << calls_[i].method;
    EXPECT_EQ(calls_[i].args.back().AsProxy()->interfaceName(), PurchaseGooglePay::kCallbackInterface);
  }
}

TEST_F(BillingBridgeTest, TheCallbackCompletesTheCallOnTheMainThread) {
  PurchaseGooglePay& pay = PurchaseGooglePay::instance();
  engine::Task<Corvane::Pay::Purchase> purchase = pay.Purchase("coins_100", -1);
  Answer(R"({"orderId": "o-7", "purchaseToken": "pt", "productIds": ["coins_100"]})", nullptr);
  // Answer has already joined its thread, so the reply is in and only a frame is lacking.
  EXPECT_FALSE(purchase.IsCompleted()) << "nothing runs on the Android side's thread";
  EXPECT_EQ(Await(purchase).orderId, "o-7");

  engine::Task<std::optional<std::string>> details = pay.QueryProductDetails({"a"}, "inapp");
  Answer(nullptr, nullptr);
  EXPECT_EQ(Await(details), std::nullopt) << "a null result is a result";

  engine::Task<std::vector<Corvane::Pay::Purchase>> owned = pay.QueryPurchases("inapp");
  Answer(R"([{"purchaseToken": "abcdefghijklmnop", "productId": "coins_100"}])", nullptr);
  // Capturing begins after the reply is delivered, so the line looked for is written when a frame
  // handles it.
  engine::LogCapture log;
  EXPECT_EQ(Await(owned).size(), 1u);
  EXPECT_TRUE(log.Contains("queryPurchases"));
  EXPECT_FALSE(log.Contains("abcdefghijklmnop")) << "tokens are masked in the log";
}

TEST_F(BillingBridgeTest, AnErrorTextFailsTheCallWithExactlyThatTextEvenWhenEmpty) {
  PurchaseGooglePay& pay = PurchaseGooglePay::instance();
  // The empty text separates "no error", which is null, from an error that has no words. The
  // result "{}" is sent along to show that the error wins over a readable result.
  for (const char* error : {"BillingResponse 7: owned", ""}) {
    engine::Task<Corvane::Pay::Purchase> purchase = pay.Purchase("coins_100", -1);
    Answer("{}", error);
    // Frames are run by hand because Await ends in Result(), which would throw the failure before
    // it could be examined.
    for (int i = 0; i < 3; ++i) loop_.RunFrames(1);
    ASSERT_TRUE(purchase.IsFaulted());
    try {
      purchase.Result();
    } catch (const PurchaseError& e) {
      EXPECT_STREQ(e.what(), error);
    }
  }
  // With a null error the result is parsed, and a text that is no JSON fails the task with the
  // reader's own exception, not with PurchaseError.
  engine::Task<Corvane::Pay::Purchase> unreadable = pay.Purchase("coins_100", -1);
  Answer("not json", nullptr);
  for (int i = 0; i < 3; ++i) loop_.RunFrames(1);
  EXPECT_THROW(unreadable.Result(), JsonReadError);
}

TEST_F(BillingBridgeTest, ASecondReplyIsLoggedAndChangesNothing) {
  engine::Task<Corvane::Pay::Purchase> purchase = PurchaseGooglePay::instance().Purchase("coins_100", -1);
  Answer(R"({"orderId": "first"})", nullptr);
  // Both replies are delivered before any frame runs, so the first must win by its order and not
  // by having completed the task earlier.
  Answer(R"({"orderId": "second"})", nullptr);
  engine::LogCapture log;
  EXPECT_EQ(Await(purchase).orderId, "first");
  loop_.RunFrames(2);
  EXPECT_TRUE(log.Contains("a second reply to purchase is ignored"));
}

TEST_F(BillingBridgeTest, WithoutTheAndroidClassEveryCallFailsWithTheReason) {
  services::ServiceSet set;
  // No class is registered on this Android side. Consume must still return a task, and the failure
  // shows in that task instead of being thrown at the caller.
  set.android = std::make_unique<services::DesktopAndroid>();
  services::Services::Install(std::move(set));
  engine::Task<> consume = PurchaseGooglePay::instance().Consume("tok");
  loop_.RunFrames(1);
  ASSERT_TRUE(consume.IsFaulted());
  EXPECT_THROW(consume.Result(), PurchaseError);
}

}  // namespace
}  // namespace hexpop
