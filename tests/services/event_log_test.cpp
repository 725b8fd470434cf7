/*
 * Follows analytics and attribution events from the call that logs them to the rows of a SQLite
 * file. Appended rows wait in memory until a flush, by hand or from the frame hook, hands them to
 * a writer; Sync then waits for that writer. ReadEventLog opens the file on its own and sees only
 * what was written, while an EventLog's Events() also finds rows appended just before.
 */
#include "services/event_log.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "services/desktop/desktop_analytics.h"
#include "services/services_fixture.h"

namespace {

using namespace services;
using services::testing::ServicesTest;

class EventLogTest : public ServicesTest {
 protected:
  std::filesystem::path file() const { return dir_ / "events.sqlite"; }
};

TEST_F(EventLogTest, EventsReachTheFileOnlyAtTheFlushAndComeBackInOrderWithTypedParameters) {
  auto log = std::make_shared<EventLog>(file());
  DesktopAnalytics analytics(log);
  Parameter params[] = {{"level", int64_t(4)}, {"value", 0.25}, {"scene", std::string("UIWin_Next")}};
  analytics.LogEvent("OnLevelWin", params);
  analytics.LogEvent("OnLevelStart", std::span(params, 1));
  analytics.SetUserProperty("channel", "PUBLISH_GOOGLEPLAY");
  EXPECT_TRUE(ReadEventLog(file(), {}).events.empty()) << "nothing is written before the frame ends";

  loop_.RunFrames(1);  // the frame hook hands the rows to the writer
  // The frame only hands the rows over, so the file is not read until Sync has returned.
  ASSERT_TRUE(log->Sync());
  EventLogReadResult read = ReadEventLog(file(), {});
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.events.size(), 2u);
  EXPECT_EQ(read.events[0].sink, "analytics");
  EXPECT_EQ(read.events[0].name, "OnLevelWin");
  // The keys come out sorted, not in the order passed, and 4 stays an integer beside 0.25.
  EXPECT_EQ(read.events[0].parameters, R"({"level":4,"scene":"UIWin_Next","value":0.25})");
  EXPECT_EQ(read.events[1].name, "OnLevelStart");
  ASSERT_EQ(read.properties.size(), 1u);
  EXPECT_EQ(read.properties[0].value, "PUBLISH_GOOGLEPLAY");
}

TEST_F(EventLogTest, FiltersByNameTimeAndLastSeenRow) {
  EventLog log(file());
  log.Append("analytics", "a", "{}");
  log.Append("attribution", "b", "{}");
  log.Append("analytics", "a", "{}");
  log.Flush();
  EXPECT_EQ(log.Events({.name = "a"}).size(), 2u);
  // afterId is exclusive: past the second of three rows, one is left.
  EXPECT_EQ(log.Events({.afterId = log.Events()[1].id}).size(), 1u);
  EXPECT_EQ(log.Events({.since = log.Events()[0].time + 3600}).size(), 0u);
}

TEST_F(EventLogTest, CredentialsAreStoredMaskedAndCollectionOffDropsEvents) {
  auto log = std::make_shared<EventLog>(file());
  DesktopAnalytics analytics(log);
  Parameter token[] = {{"token", std::string("fcm-registration-token-0123456789")}};
  analytics.LogEvent("OnTokenReceived", token);
  analytics.SetAnalyticsCollectionEnabled(false);
  analytics.LogEvent("Dropped", {});
  // No frame has run and nothing was flushed, yet Events() returns the row.
  auto events = log->Events();
  ASSERT_EQ(events.size(), 1u);
  // "registration" comes from the middle of the token, so finding it would mean the token was
  // stored unmasked.
  EXPECT_EQ(events[0].parameters.find("registration"), std::string::npos) << events[0].parameters;
}

TEST_F(EventLogTest, AttributionRowsCarryCallbackParametersAndRevenue) {
  auto log = std::make_shared<EventLog>(file());
  DesktopAttribution attribution(log);
  AttributionEvent event{.token = "abc123"};
  event.AddCallbackParameter("ad_type", "interstitial");
  event.revenue = 0.002;
  event.currency = "USD";
  // The same event is tracked twice, but only the call after Start leaves a row.
  attribution.TrackEvent(event);  // before the start: dropped
  attribution.Start({.appToken = "abcdefghijkl"});
  attribution.TrackEvent(event);
  auto events = log->Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].sink, "attribution");
  EXPECT_EQ(events[0].parameters, R"({"callback":{"ad_type":"interstitial"},"currency":"USD","revenue":0.002})");
}

TEST_F(EventLogTest, AFileThatIsNoEventLogIsReportedAndAnUnusableOneDropsEventsWithOneLine) {
  std::ofstream(file()) << "not a database";
  // Reading reports a bad or absent file in error instead of throwing.
  EXPECT_NE(ReadEventLog(file(), {}).error, "");
  EXPECT_NE(ReadEventLog(dir_ / "missing.sqlite", {}).error, "");

  engine::LogCapture capture;
  // The parent directory does not exist, so the database cannot be opened. Append and Sync still
  // work for the caller, and the log gets one error rather than one for each event.
  EventLog log(dir_ / "no-such-dir" / "events.sqlite");
  log.Append("analytics", "a", "{}");
  EXPECT_TRUE(log.Sync());
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
