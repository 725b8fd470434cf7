/*
 * Fans analytics out to Firebase and the attribution service and keeps the remotely configured
 * values. InitFirebase sets IsFirebaseReady, starts the remote config and messaging, and in the
 * end starts the attribution service whatever became of Firebase. OnCustomEvent sends to whichever
 * of the two is ready and logs one line per event. InitRemoteConfig first loads the saved values
 * into cfg, then overwrites them through ApplyActivatedValues after a successful fetch.
 */
#include "shell/firebase_manager.h"

#include <cmath>
#include <ctime>
#include <map>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/store/key_value_store.h"
#include "engine/tasks/task_errors.h"
#include "services/analytics.h"
#include "services/mask.h"
#include "services/services.h"
#include "shell/firebase_message.h"
#include "shell/remote_config_fields.h"
#include "shell/utils.h"

namespace hexpop {

namespace {

const char* ReachabilityName(engine::NetworkReachability r) {
  switch (r) {
    case engine::NetworkReachability::NotReachable: return "NotReachable";
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
  }
  // Reached only for a value outside the enum, which is reported as no connection.
  return "NotReachable";
}

// Parameter names whose values are credentials.
bool IsCredential(std::string_view key) { return key == "token"; }

// Null and bool are turned into the texts "null", "True" and "False"; strings, integers and
// doubles pass through with their own type.
services::ParameterValue ToParameter(const EventArg& arg) {
  return std::visit(
      [](const auto& v) -> services::ParameterValue {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::nullptr_t>)
          return std::string("null");
        else if constexpr (std::is_same_v<T, bool>)
          return std::string(v ? "True" : "False");
        else
          return v;
      },
      arg.value());
}

std::string LocalTimeText(double unix) {
  // Zero or less stands for a time that was never set. Otherwise the fraction of a second is cut
  // off before formatting.
  if (unix <= 0) return "never";
  std::time_t t = std::time_t(unix);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// The pairs of an argument list; throws on an odd length or a repeated key.
std::vector<services::Parameter> Pairs(std::span<const EventArg> args) {
  if (args.size() % 2 != 0)
    throw std::invalid_argument("the argument list has " + std::to_string(args.size()) +
                                " elements; it must hold key, value pairs");
  std::vector<services::Parameter> out;
  for (size_t i = 0; i < args.size(); i += 2) {
    const std::string* key = args[i].text();
    // A key that is not text, null included, drops its pair: {"a", 1, 7, 2} yields only a = 1.
    if (!key) continue;
    // Compared with the keys accepted so far. The throw rejects the whole list, so OnCustomEvent
    // sends nothing for it.
    for (const services::Parameter& p : out)
      if (p.name == *key) throw std::invalid_argument("the key \"" + *key + "\" is given twice");
    out.push_back({*key, ToParameter(args[i + 1])});
  }
  return out;
}

}  // namespace

bool FirebaseManager::fetched() { return engine::Store().GetInt(kFetchedKey, 0) != 0; }

void FirebaseManager::OnCustomEvent(std::string_view name, std::span<const EventArg> args) {
  std::vector<std::string> noted;
  std::vector<services::Parameter> parameters;
  try {
    parameters = Pairs(args);
    // Added to each event after the caller's own pairs, together with the free memory.
    parameters.push_back({"netstat", std::string(ReachabilityName(engine::Application::internetReachability()))});
    parameters.push_back({"free_memory", Utils::GetFreeMemory()});
    // Events that arrive before InitFirebase has finished this part are not queued for Firebase;
    // they can still go to the attribution service below.
    if (IsFirebaseReady) {
      services::Services::analytics().LogEvent(name, parameters);
      noted.push_back("Firebase");
    }
    // The attribution service takes text only, so the typed values are converted, including the
    // two added above.
    std::map<std::string, std::string> texts;
    for (const services::Parameter& p : parameters) texts[p.name] = services::ParameterText(p.value);
    if (adjust.Event(std::string(name), texts)) noted.push_back("Adjust");
  } catch (const std::exception& e) {
    engine::Log::Error("[OnCustomEvent] " + std::string(name) + ": " + e.what());
    // The log line below is still written, with an empty parameter list. It names Firebase if that
    // call had gone through before the exception.
    parameters.clear();
  }
  // Gives a line such as: Event [Firebase,Adjust] start {level:12,netstat:NotReachable,...}. Empty
  // brackets mean that no service took the event.
  std::string line = "Event [";
  for (size_t i = 0; i < noted.size(); ++i) line += (i ? "," : "") + noted[i];
  line += "] " + std::string(name) + " {";
  for (size_t i = 0; i < parameters.size(); ++i) {
    const services::Parameter& p = parameters[i];
    std::string value = services::ParameterText(p.value);
    // Masked in the log only; the services have received the full value.
    line += (i ? "," : "") + p.name + ":" + (IsCredential(p.name) ? services::Masked(value) : value);
  }
  engine::Log::Info(line + "}");
}

void FirebaseManager::EventImpression(const services::ImpressionData& adInfo) {
  try {
    // Must come first: it throws when the impression has no revenue, which keeps the dereference
    // of adInfo.revenue below valid. It also throws before the attribution service has started,
    // and then the ad_impression event is left out as well.
    adjust.EventImpression(adInfo);
    OnCustomEvent("ad_impression", {"ad_platform", "max", "ad_source", adInfo.adNetwork, "ad_unit_name", adInfo.adUnit,
                                    "ad_format", "ImpressionData", "currency", "USD", "value", *adInfo.revenue});
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[EventImpression] nothing is sent for the impression: ") + e.what());
  }
}

engine::Task<void> FirebaseManager::InitFirebase() {
  try {
    services::DependencyStatus status = co_await services::Services::analytics().CheckAndFixDependencies();
    services::Analytics& analytics = services::Services::analytics();
    if (status != services::DependencyStatus::Available) {
      engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                         services::DependencyStatusName(status));
    } else {
      // The user properties are set before collection is enabled and before IsFirebaseReady lets
      // OnCustomEvent log its first event.
      analytics.SetUserProperty("channel", Utils::PackageChannel());
      analytics.SetUserProperty("first_version", Utils::FirstVersion());
      analytics.SetAnalyticsCollectionEnabled(true);
      IsFirebaseReady = true;
      // Not awaited, so messaging and the attribution service do not wait for the fetch to finish.
      InitRemoteConfig();
      FirebaseMessage::Initialize();
    }
  } catch (const engine::TaskTimeout&) {
    // A time-out of the service start is not worth a line.
  } catch (const std::exception& e) {
    engine::Log::Exception(e);
  }
  // Outside the try block, so it runs after success, after an unavailable status and after a
  // caught exception alike.
  adjust.Initialize();
}

engine::Task<void> FirebaseManager::InitRemoteConfig() {
  // The values saved by the last successful run apply while the fetch is under way, and stay in
  // force if it fails. With nothing saved, an empty JSON object is parsed.
  cfg = Config::FromJson(engine::Store().GetString(kStoredConfigKey, "{}"));
  try {
    // An exception here is only logged. The code goes on to the switch, where the status reported
    // by the service decides what happens.
    co_await services::Services::remoteConfig().FetchAsync(0);
    engine::Log::Info("Fetch completed successfully!");
  } catch (const engine::TaskCanceled&) {
    engine::Log::Info("Fetch canceled.");
  } catch (const std::exception&) {
    engine::Log::Info("Fetch encountered an error.");
  }
  services::FetchInfo info = services::Services::remoteConfig().Info();
  switch (info.lastFetchStatus) {
    case services::FetchStatus::Success:
      // Fetched values become readable only through activation, so this has to finish before
      // ApplyActivatedValues calls GetValue.
      co_await services::Services::remoteConfig().ActivateAsync();
      ApplyActivatedValues(info.fetchTime);
      break;
    case services::FetchStatus::Failure:
      if (info.lastFetchFailureReason == services::FetchFailureReason::Throttled)
        engine::Log::Info("Fetch throttled until " + LocalTimeText(info.throttledEndTime));
      else if (info.lastFetchFailureReason == services::FetchFailureReason::Error)
        engine::Log::Info("Fetch failed for unknown reason");
      break;
    case services::FetchStatus::Pending:
      engine::Log::Info("Latest Fetch call still pending.");
      break;
  }
}

void FirebaseManager::ApplyActivatedValues(double fetchTime) {
  services::RemoteConfig& remote = services::Services::remoteConfig();
  // Runs once per config field, and the field's own type selects the reader: a bool is read as a
  // boolean, anything else as a double cast to that type. A value that cannot be read leaves its
  // field alone and does not stop the others.
  ForEachConfigField(cfg, [&](const char* name, auto& field) {
    services::ConfigValue value = remote.GetValue(name);
    using T = std::decay_t<decltype(field)>;
    std::optional<T> read;
    if constexpr (std::is_same_v<T, bool>)
      read = value.BooleanValue();
    else if (std::optional<double> d = value.DoubleValue())
      read = T(*d);
    if (read)
      field = *read;
    else
      engine::Log::Error("[REMOTECONFIG] \"" + std::string(name) + "\" = \"" + value.text +
                         "\" is not of its field's type; keeping the value it had");
  });
  engine::KeyValueStore& store = engine::Store();
  // Saved after all fields have been handled, so the stored JSON also contains the fields that
  // kept their earlier value. The next InitRemoteConfig starts from it.
  store.SetString(kStoredConfigKey, cfg.ToJson());
  engine::Log::Info("[REMOTECONFIG] (last fetch time " + LocalTimeText(fetchTime) + ") {" + cfg.Describe() + "}");
  // The flag is kept in the store, so the remote ball theme is applied only at the first
  // successful activation and later fetches leave the ball group alone. The flag is set even when
  // the theme is 4 or more and therefore ignored.
  if (!fetched()) {
    store.SetInt(kFetchedKey, 1);
    // The fraction is cut off: 2.7 selects group 2.
    if (cfg.config_ball_theme < 4) Utils::SetBallGroupId(int(std::trunc(cfg.config_ball_theme)));
  }
  services::Analytics& analytics = services::Services::analytics();
  char splashCd[32];
  // Prints without trailing zeros: 30 becomes "30" and 2.5 becomes "2.5".
  std::snprintf(splashCd, sizeof splashCd, "%g", double(cfg.config_splash_ad_cd));
  const char* splashOn = cfg.config_enable_splash_ad ? "True" : "False";
  // The same two values are reported under two names each, so a change to one name's value has to
  // be made to its partner too.
  analytics.SetUserProperty("config_ad_sleepis_cdtime", splashCd);
  analytics.SetUserProperty("config_splash_ad_cd", splashCd);
  analytics.SetUserProperty("config_enable_sleepis", splashOn);
  analytics.SetUserProperty("config_enable_splash_ad", splashOn);
}

// Puts the members back to their starting state. The config JSON is not removed here, so a later
// InitRemoteConfig can load it again.
void FirebaseManager::Reset() {
  adjust.Reset();
  IsFirebaseReady = false;
  cfg = Config();
  FirebaseMessage::Reset();
}

void ReflectFirebaseManager(engine::Registry& r) {
  // The config entries are lambdas that read cfg at each access, so they show the fetched values
  // once those have been applied.
  r.Class<FirebaseManager>("FirebaseManager", engine::Assembly::Game)
      .StaticField("IsFirebaseReady", &FirebaseManager::IsFirebaseReady)
      .StaticProperty("fetched", [] { return FirebaseManager::fetched(); })
      .StaticProperty("config_enable_banner", [] { return FirebaseManager::cfg.config_enable_banner; })
      .StaticProperty("config_enable_map_banner", [] { return FirebaseManager::cfg.config_enable_map_banner; })
      .StaticProperty("config_ad_cdtime", [] { return FirebaseManager::cfg.config_ad_cdtime; })
      .StaticProperty("config_ad_protect", [] { return FirebaseManager::cfg.config_ad_protect; });
}

}  // namespace hexpop
