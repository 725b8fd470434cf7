/*
 * Checks how a remote configuration read from a JSON file behaves through fetch, activation and
 * lookup. A fetch ends only while the fixture's loop runs frames, and its values stay unreadable
 * until ActivateAsync is called. The file itself can ask for a delay and for the way the fetch
 * ends, which lets the tests reach failures, throttling and cancellation without a server.
 */
#include "services/desktop/file_remote_config.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "services/services_fixture.h"

namespace {

using namespace services;
using services::testing::ServicesTest;

class FileRemoteConfigTest : public ServicesTest {
 protected:
  // Each call replaces the same remote.json. The temporary stream closes at the end of its
  // statement, so the text is on disk before the path is returned.
  std::filesystem::path Write(const std::string& text) {
    auto path = dir_ / "remote.json";
    std::ofstream(path) << text;
    return path;
  }
  // Fetches and runs frames until the fetch ends; the error's text, or "".
  std::string FetchAndWait(FileRemoteConfig& config) {
    engine::Task<void> fetch = config.FetchAsync(0);
    // The limit of 200 frames turns a fetch that never ends into a test failure instead of a hang.
    for (int i = 0; i < 200 && !fetch.IsCompleted(); ++i) loop_.RunFrames(1);
    EXPECT_TRUE(fetch.IsCompleted());
    // Cancellation is asked about before Result(), so that it gets its own word apart from the
    // error texts.
    if (fetch.IsCanceled()) return "canceled";
    try {
      fetch.Result();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(FileRemoteConfigTest, AFetchEndsAfterTheDelayAndActivationMakesTheValuesReadable) {
  FileRemoteConfig config({Write(R"({"config_ad_cdtime": 45, "config_enable_banner": false, "name": "x"})"), 1.0});
  engine::Task<void> fetch = config.FetchAsync(0);
  loop_.AdvanceSeconds(0.5);
  EXPECT_FALSE(fetch.IsCompleted());
  EXPECT_EQ(config.Info().lastFetchStatus, FetchStatus::Pending);
  // 0.5 + 0.6 = 1.1 seconds, just past the configured delay of 1.0.
  loop_.AdvanceSeconds(0.6);
  ASSERT_TRUE(fetch.IsCompletedSuccessfully());
  EXPECT_EQ(config.GetValue("config_ad_cdtime").source, ValueSource::StaticValue) << "not active before Activate";

  EXPECT_TRUE(config.ActivateAsync().Result());
  EXPECT_EQ(config.GetValue("config_ad_cdtime").DoubleValue(), 45.0);
  EXPECT_EQ(config.GetValue("config_enable_banner").BooleanValue(), false);
  // A value of the wrong type gives nullopt, whereas a missing key gives the plain defaults 0.0
  // and false.
  EXPECT_EQ(config.GetValue("name").DoubleValue(), std::nullopt) << "text is not a number";
  EXPECT_EQ(config.GetValue("missing").DoubleValue(), 0.0);
  EXPECT_EQ(config.GetValue("missing").BooleanValue(), false);
  EXPECT_FALSE(config.ActivateAsync().Result()) << "nothing new to activate";
}

TEST_F(FileRemoteConfigTest, TheFileCanAskForEachWayAFetchEnds) {
  struct Case {
    const char* outcome;
    std::string error;
    FetchStatus status;
    FetchFailureReason reason;
  } cases[] = {
      {"success", "", FetchStatus::Success, FetchFailureReason::Invalid},
      {"error", "the fetch failed (as the configuration file asks)", FetchStatus::Failure, FetchFailureReason::Error},
      {"throttled", "the fetch was throttled", FetchStatus::Failure, FetchFailureReason::Throttled},
      {"timeout", "The operation has timed out.", FetchStatus::Failure, FetchFailureReason::Error},
      {"cancel", "canceled", FetchStatus::Failure, FetchFailureReason::Invalid},
  };
  for (const Case& c : cases) {
    // Here the values sit under "values" with "fetch" beside them, while the first test keeps them
    // at the top level.
    FileRemoteConfig config(
        {Write(std::string(R"({"values": {"a": 1}, "fetch": {"delay": 0.2, "timeout": 1, "outcome": ")") + c.outcome +
               "\"}}"),
         0});
    EXPECT_EQ(FetchAndWait(config), c.error) << c.outcome;
    EXPECT_EQ(config.Info().lastFetchStatus, c.status) << c.outcome;
    // The reason is compared only after a failure; a cancelled fetch counts as one, with the
    // reason Invalid.
    if (c.status == FetchStatus::Failure) {
      EXPECT_EQ(config.Info().lastFetchFailureReason, c.reason) << c.outcome;
    }
  }
}

TEST_F(FileRemoteConfigTest, AMissingOrBrokenFileFailsTheFetchWithALoggedReason) {
  struct Case {
    std::filesystem::path file;
    size_t errors;  // a missing file is the usual desktop run, not an error
  } cases[] = {{Write("{ not json"), 1}, {Write("[1, 2]"), 1}, {dir_ / "absent.json", 0}, {{}, 0}};
  for (const Case& c : cases) {
    // A fresh capture for each case, set up before the config, keeps the error counts apart. An
    // empty path behaves like an absent file: the fetch fails and a line is logged, but not as an
    // error.
    engine::LogCapture capture;
    FileRemoteConfig config({c.file, 0});
    EXPECT_NE(FetchAndWait(config), "") << c.file;
    EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), c.errors) << c.file;
    EXPECT_TRUE(capture.Contains("[RemoteConfig] ")) << c.file;
  }
}

}  // namespace
