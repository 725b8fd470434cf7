/*
 * Checks how service identifiers are read from JSON text and from the settings file. One complete
 * text and the struct it must produce serve as the base; each bad case edits one fragment of the
 * text and clears the matching field of the struct. A bad entry costs only itself, whereas text
 * that is not a JSON object costs everything. In both cases the log names the problem without
 * showing the value.
 */
#include "services/service_identifiers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace services {
namespace {

namespace fs = std::filesystem;

// Must agree with kComplete entry by entry, as the tests compare the whole struct.
const ServiceIdentifiers kWritten = {
    .attributionAppToken = "apptoken0001",
    .attributionEventTokens = {{"level_start", "evt001"}, {"ad_revenue", "evt002"}},
    .mediationAppKey = "mediakey1",
    .rewardedUnitId = "rewardedunit0001",
    .mediationSdkKey = "sdkkey_0001",
    .mediationAppToken = "medtoken1",
    .bannerPlacementId = "901",
    .adNetworkAppId = "pub-0000000000000001~0000000001",
};

// Edited looks for fragments of this text literally, so a change of spacing or order here can
// break the cases below.
const char* kComplete = R"({
  "attribution": {"app_token": "apptoken0001", "event_tokens": {"level_start": "evt001", "ad_revenue": "evt002"}},
  "ad_mediation": {"app_key": "mediakey1", "rewarded_unit_id": "rewardedunit0001", "sdk_key": "sdkkey_0001",
                   "app_token": "medtoken1", "banner_placement_id": "901"},
  "ad_network": {"app_id": "pub-0000000000000001~0000000001"}
})";

// The complete text with `from` replaced by `to`.
std::string Edited(const std::string& from, const std::string& to) {
  std::string text = kComplete;
  // Only the first match is replaced. If nothing matches, find gives npos and replace throws
  // std::out_of_range, so an outdated fragment cannot pass unnoticed.
  text.replace(text.find(from), from.size(), to);
  return text;
}

TEST(ServiceIdentifiers, EveryEntryOfACompleteFileIsRead) {
  engine::LogCapture capture;
  EXPECT_EQ(ParseServiceIdentifiers(kComplete, "ids.json"), kWritten);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

// A bad entry is named, never shown, and leaves only itself empty.
TEST(ServiceIdentifiers, ABadEntryIsLoggedByNameWithoutItsValueAndOnlyItStaysEmpty) {
  struct Case {
    std::string text;
    std::string named;
    std::string hidden;  // a value of the bad entry that must not be logged
    ServiceIdentifiers expected;
  };
  // Each copy loses exactly what its bad entry costs: one token for a bad token, but the whole map
  // when event_tokens is no object.
  ServiceIdentifiers noAppKey = kWritten, noUnit = kWritten, noLevelStart = kWritten, noEvents = kWritten,
                     noNetwork = kWritten;
  noAppKey.mediationAppKey.clear();
  noUnit.rewardedUnitId.clear();
  noLevelStart.attributionEventTokens.erase("level_start");
  noEvents.attributionEventTokens.clear();
  noNetwork.adNetworkAppId.clear();
  // The entries are removed, or given a wrong type or content. When "ad_network" is itself a
  // string, the error still names the entry below it, "ad_network.app_id".
  const Case cases[] = {
      {Edited(R"("app_key": "mediakey1", )", ""), "\"ad_mediation.app_key\" is missing", "", noAppKey},
      {Edited(R"("rewardedunit0001")", "8046123987"), "\"ad_mediation.rewarded_unit_id\"", "8046123987", noUnit},
      {Edited(R"("evt001")", R"("")"), "\"attribution.event_tokens.level_start\"", "", noLevelStart},
      {Edited(R"("evt001")", R"(["evt001x"])"), "\"attribution.event_tokens.level_start\"", "evt001x", noLevelStart},
      {Edited(R"({"level_start": "evt001", "ad_revenue": "evt002"})", R"("evt001evt002")"),
       "\"attribution.event_tokens\" is missing or not an object", "evt001evt002", noEvents},
      {Edited(R"({"app_id": "pub-0000000000000001~0000000001"})", R"("pub-0000000000000001~0000000001")"),
       "\"ad_network.app_id\"", "pub-0000000000000001", noNetwork},
  };
  for (const Case& c : cases) {
    engine::LogCapture capture;
    EXPECT_EQ(ParseServiceIdentifiers(c.text, "ids.json"), c.expected) << c.named;
    // Exactly one error: a bad entry must not cause complaints about its neighbours.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u) << c.named;
    EXPECT_TRUE(capture.Contains("ids.json: " + c.named)) << c.named;
    if (!c.hidden.empty()) {
      EXPECT_FALSE(capture.Contains(c.hidden)) << c.named;
    }
  }
}

TEST(ServiceIdentifiers, AFileThatIsNotAJsonObjectGivesNoIdentifierAndNoValueInTheLog) {
  // The first 120 characters hold the whole "attribution" part but not the closing brace, so even
  // entries that were complete must not be kept.
  for (std::string text : {std::string(kComplete).substr(0, 120), std::string("[\"apptoken0001\"]"), std::string()}) {
    engine::LogCapture capture;
    EXPECT_EQ(ParseServiceIdentifiers(text, "ids.json"), ServiceIdentifiers{}) << text;
    EXPECT_TRUE(capture.Contains("ids.json is not a JSON object; every service identifier stays empty")) << text;
    EXPECT_FALSE(capture.Contains("apptoken0001")) << text;
  }
}

class ServiceSettingsFile : public ::testing::Test {
 protected:
  // A variable already set in the environment would replace the shipped file, so each test starts
  // without it.
  void SetUp() override { unsetenv(kServiceSettingsVariable); }
  void TearDown() override {
    unsetenv(kServiceSettingsVariable);
    // Removing a file that is already gone is no error, which matters because the test deletes it
    // itself.
    fs::remove(file_);
  }
  // The process id keeps test processes running at the same time from sharing a file.
  fs::path file_ = fs::temp_directory_path() / ("hexpop_service_ids_" + std::to_string(::getpid()) + ".json");
};

// Every identifier the game sends is in the shipped file.
TEST_F(ServiceSettingsFile, TheShippedFileIsCompleteAndTheVariableNamesAnother) {
  engine::LogCapture capture;
  ServiceIdentifiers shipped = ReadServiceIdentifiers();
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
  // The exact count has to change along with the shipped file whenever an event token is added or
  // removed.
  EXPECT_EQ(shipped.attributionEventTokens.size(), 16u);

  std::ofstream(file_) << kComplete;
  // The last argument lets setenv replace an existing value.
  setenv(kServiceSettingsVariable, file_.c_str(), 1);
  EXPECT_EQ(ReadServiceIdentifiers(), kWritten);

  fs::remove(file_);
  // The file is read anew on each call: once it is deleted, the identifiers read a moment ago are
  // not returned again.
  EXPECT_EQ(ReadServiceIdentifiers(), ServiceIdentifiers{});
  // The reason between the brackets is left unchecked; only the text around it is fixed.
  EXPECT_TRUE(capture.Contains("cannot read the service settings " + file_.string() + " ("));
  EXPECT_TRUE(capture.Contains("); every service identifier stays empty"));
}

}  // namespace
}  // namespace services
