/*
 * Checks the events command and its time parser, using an event log made anew in a temporary
 * directory for each fixture test. Plain queries go through hexpop::RunEvents with captured
 * streams. Tailing needs a second process, because the command keeps running while the test
 * appends to the same log. The time parser is called directly with a fixed present.
 */
#include "app/events_command.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "services/event_log.h"
#include "support/program_run.h"

namespace {

struct Result {
  int code;
  std::string out, err;
};

Result Events(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int code = hexpop::RunEvents(argv);
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  return {code, out, err};
}

class EventsCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/hexpop-eventscmd-XXXXXX";
    dir_ = mkdtemp(pattern);
    // The log is a local, so its destructor runs before a command opens the same file. The order
    // of the appends matters, since a test compares the positions of the names in the output.
    services::EventLog log(dir_ / "events.sqlite");
    log.Append("analytics", "AdSdkInitStart", R"({"free_memory":512,"netstat":"ReachableViaLocalAreaNetwork"})");
    log.Append("attribution", "abc123", R"({"callback":{"scene":"Lumen Ads"}})");
    log.Append("analytics", "LoadInterstitial", "{}");
    log.SetUserProperty("analytics", "channel", "PUBLISH_GOOGLEPLAY");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(EventsCommand, PrintsEveryEventInOrderOrOnlyTheNamedOne) {
  Result all = Events({"--data-dir", dir_.string()});
  ASSERT_EQ(all.code, 0) << all.err;
  EXPECT_NE(all.out.find("analytics   AdSdkInitStart {\"free_memory\":512"), std::string::npos) << all.out;
  EXPECT_LT(all.out.find("AdSdkInitStart"), all.out.find("abc123"));
  EXPECT_LT(all.out.find("abc123"), all.out.find("LoadInterstitial"));

  Result named = Events({"--data-dir=" + dir_.string(), "--name", "LoadInterstitial", "--json"});
  ASSERT_EQ(named.code, 0);
  EXPECT_NE(named.out.find(R"("name":"LoadInterstitial","parameters":{},"sink":"analytics")"), std::string::npos)
      << named.out;
  EXPECT_EQ(named.out.find("AdSdkInitStart"), std::string::npos);

  Result future = Events({"--data-dir", dir_.string(), "--since", "2999-01-01"});
  EXPECT_EQ(future.out, "");
  Result properties = Events({"--data-dir", dir_.string(), "--properties"});
  EXPECT_NE(properties.out.find("channel = PUBLISH_GOOGLEPLAY"), std::string::npos);
}

TEST_F(EventsCommand, BadArgumentsPrintTheUsageAndAMissingLogIsAnError) {
  // Usage errors give 2 without a log directory being named; a well-formed call whose directory
  // holds no log gives 1.
  EXPECT_EQ(Events({"--since", "yesterday"}).code, 2);
  EXPECT_EQ(Events({"--name"}).code, 2);
  EXPECT_EQ(Events({"--colour"}).code, 2);
  Result missing = Events({"--data-dir", (dir_ / "nowhere").string()});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("no event log at"), std::string::npos);
}

// --tail prints what is there and then each row a running game adds.
TEST_F(EventsCommand, TailFollowsRowsWrittenAfterItStarted) {
  hexpop::testing::Child tail({"events", "--data-dir", dir_.string(), "--tail"});
  // Seeing the last event from SetUp means the tail has reached the end of the existing rows.
  // Without this wait the new row could be written first and printed along with the old ones,
  // proving nothing about following.
  ASSERT_TRUE(tail.ReadUntil("LoadInterstitial"));
  {
    services::EventLog game(dir_ / "events.sqlite");
    game.Append("analytics", "OnLevelStart", R"({"level":4})");
    game.Flush();
  }
  EXPECT_TRUE(tail.ReadUntil(R"(OnLevelStart {"level":4})"));
  tail.Signal(SIGTERM);
  tail.Wait();
}

TEST(EventsSince, AcceptsUnixSecondsAUtcTimeOrASpanBackFromNow) {
  // A fixed present makes the spans exact: 15m is 15 * 60 = 900 seconds back. Clock times count
  // from midnight UTC, so 21:30 adds 77400 seconds to the bare date. Empty text, a negative span,
  // month 13 and a plain word give no value.
  const double now = 1'800'000'000;
  struct Case {
    const char* text;
    std::optional<double> since;
  } cases[] = {
      {"1700000000.5", 1700000000.5},
      {"2026-12-24", 1798070400},
      {"2026-12-24T21:30:00", 1798147800},
      {"2026-12-24T21:30", 1798147800},
      {"90s", now - 90},
      {"15m", now - 900},
      {"2h", now - 7200},
      {"1d", now - 86400},
      {"", std::nullopt},
      {"-5m", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"soon", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(hexpop::ParseSinceTime(c.text, now), c.since) << c.text;
}

}  // namespace
