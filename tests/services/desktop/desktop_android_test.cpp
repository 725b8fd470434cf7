/*
 * Checks that Java calls made by name on a DesktopAndroid give the values, or the exception texts,
 * that Android-side code would see. Calls go out through New, CallStatic and Call, and their
 * results convert on demand, throwing when the type does not fit. Callbacks come back the other
 * way: a JavaProxy called from another thread is queued until the main-thread queue is drained. No
 * frame loop runs here, so the proxy test drains that queue by hand.
 */
#include "services/desktop/desktop_android.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/tasks/main_thread_queue.h"
#include "services/services_fixture.h"

namespace {

using namespace services;
using services::testing::ServicesTest;

TEST(DesktopAndroid, FreeMemoryComesThroughTheActivityManagerFromProcMeminfo) {
  DesktopAndroid android;
  JavaRef info = android.New("android.app.ActivityManager$MemoryInfo", {});
  JavaRef manager = android.CurrentActivity()->Call("getSystemService", {"activity"}).AsObject();
  // getMemoryInfo fills the object it is handed, so the figure is read back from info.
  manager->Call("getMemoryInfo", {info});
  EXPECT_GT(info->Get("availMem").AsLong(), 0);
  EXPECT_EQ(info->Get("availMem").AsLong(), DesktopAndroid::AvailableMemoryBytes());
}

TEST(DesktopAndroid, MissingClassesAndMethodsFailWithTheAndroidSidesText) {
  DesktopAndroid android;
  // A call that wrongly succeeds yields "no failure", which matches none of the expected texts.
  auto failure = [](auto call) -> std::string {
    try {
      call();
    } catch (const JavaException& e) {
      return e.what();
    }
    return "no failure";
  };
  EXPECT_EQ(failure([&] { android.CallStatic("miui.os.MiuiInit", "isPreinstalledPackage", {"x"}); }),
            "java.lang.ClassNotFoundException: miui.os.MiuiInit");
  EXPECT_EQ(failure([&] { android.CurrentActivity()->Call("finishAffinity", {}); }),
            "java.lang.NoSuchMethodError: no method \"finishAffinity\" in class android.app.Activity");
  EXPECT_EQ(failure([&] { JavaValue("text").AsLong(); }), "java.lang.ClassCastException: the value is not an integer");
}

TEST(DesktopAndroid, TheLocaleComesFromTheEnvironmentsLocaleName) {
  struct Case {
    const char* locale;
    const char* country;
    // The country is what follows "_" or "-", up to any "." or "@": "pt_BR@euro" gives BR and pt.
    const char* language;
  } cases[] = {{"fr_FR.UTF-8", "FR", "fr"}, {"de-AT", "AT", "de"}, {"C", "", "en"}, {"pt_BR@euro", "BR", "pt"}};
  for (const Case& c : cases)
    EXPECT_EQ(LocaleCountryAndLanguage(c.locale), std::make_pair(std::string(c.country), std::string(c.language)))
        << c.locale;
}

// A callback proxy answered from another thread runs on the main thread, at
// the next drain of the main-thread queue.
class RecordingProxy : public JavaProxy {
 public:
  RecordingProxy() : JavaProxy("com.example.ICallback") {}
  std::thread::id ranOn;
  std::string result;

 protected:
  void Invoke(std::string_view method, const JavaArgs& args) override {
    ASSERT_EQ(method, "onResult");
    ranOn = std::this_thread::get_id();
    result = args[0].AsString();
  }
};

TEST(DesktopAndroid, AProxyAnsweredFromAnotherThreadRunsOnTheMainThread) {
  auto proxy = std::make_shared<RecordingProxy>();
  // The join guarantees that the call has been queued before the result is checked.
  std::thread android([proxy] { proxy->InvokeFromAndroid("onResult", {"{\"ok\":true}", nullptr}); });
  android.join();
  EXPECT_EQ(proxy->result, "") << "not before the main thread drains";
  engine::MainThreadQueue::Drain();
  EXPECT_EQ(proxy->result, "{\"ok\":true}");
  EXPECT_EQ(proxy->ranOn, std::this_thread::get_id());
}

}  // namespace
