/*
 * Turns JSON settings text into a MediationSettings, one member at a time. ReadMediationSettings
 * loads the file's text and hands it to ParseMediationSettings, which starts from the struct's
 * defaults and lets a Reader overwrite the members it finds valid. A missing key is silent, while
 * a bad one is logged and leaves its target as it was, so one mistake does not lose the rest. The
 * order of reads matters for the fill rates, where the general key comes before the per-format
 * ones.
 */
#include "services/desktop/mediation_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"

namespace services {

namespace {

using nlohmann::json;

// Keeps references to the document and the name, so both must outlive the reader.
class Reader {
 public:
  Reader(const json& doc, const std::string& where) : doc_(doc), where_(where) {}

  void Number(const char* key, double& into, double min, double max) {
    const json* v = Find(key);
    if (!v) return;
    // Both bounds are allowed: with 0 to 1, a rate of 1 is stored and 1.2 is rejected. The type
    // test comes first because get would throw on a string.
    if (!v->is_number() || v->get<double>() < min || v->get<double>() > max)
      return Bad(key, "a number from " + Text(min) + " to " + Text(max));
    into = v->get<double>();
  }
  void Seed(const char* key, uint64_t& into) {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_number_unsigned()) return Bad(key, "a non-negative integer");
    into = v->get<uint64_t>();
  }
  void OptionalNumber(const char* key, std::optional<double>& into) {
    const json* v = Find(key);
    if (!v) return;
    // Null clears the value, unlike a missing key, which keeps the default.
    if (v->is_null()) {
      into.reset();
      return;
    }
    if (!v->is_number() || v->get<double>() < 0) return Bad(key, "a number from 0, or null");
    into = v->get<double>();
  }
  void Names(const char* key, std::vector<std::string>& into) {
    const json* v = Find(key);
    if (!v) return;
    std::vector<std::string> names;
    if (v->is_array())
      for (const json& n : *v)
        if (n.is_string() && !n.get<std::string>().empty()) names.push_back(n.get<std::string>());
    // All or nothing: a list of one name and one number collects one name from two entries and is
    // rejected. An empty list is rejected too, because SimulatedMediation picks an index from it.
    if (names.empty() || names.size() != v->size()) return Bad(key, "a list of network names");
    into = std::move(names);
  }
  void Reachability(const char* key, engine::NetworkReachability& into) {
    const json* v = Find(key);
    if (!v) return;
    static const std::pair<const char*, engine::NetworkReachability> kNames[] = {
        {"NotReachable", engine::NetworkReachability::NotReachable},
        {"ReachableViaCarrierDataNetwork", engine::NetworkReachability::ReachableViaCarrierDataNetwork},
        {"ReachableViaLocalAreaNetwork", engine::NetworkReachability::ReachableViaLocalAreaNetwork}};
    for (const auto& [name, value] : kNames)
      if (v->is_string() && v->get<std::string>() == name) {
        into = value;
        return;
      }
    Bad(key, "NotReachable, ReachableViaCarrierDataNetwork or ReachableViaLocalAreaNetwork");
  }

 private:
  const json* Find(const char* key) const {
    auto it = doc_.find(key);
    return it == doc_.end() ? nullptr : &*it;
  }
  // Call it only for a key that Find has found, since the result is dereferenced for the message.
  void Bad(const char* key, const std::string& expected) {
    engine::Log::Error(where_ + ": \"" + key + "\" should be " + expected + ", found " + Find(key)->dump() +
                       "; keeping the default");
  }
  static std::string Text(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }
  const json& doc_;
  const std::string& where_;
};

}  // namespace

MediationSettings ParseMediationSettings(const std::string& text, const std::string& where) {
  MediationSettings s;
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Log::Error(where + " is not a JSON object; the simulated ads keep their defaults");
    return s;
  }
  Reader r(doc, where);
  r.Seed("seed", s.seed);
  r.Number("init_delay", s.initDelay, 0, 3600);
  r.Number("load_delay", s.loadDelay, 0, 3600);
  // -1 lies outside the accepted range, so after the read it still marks a missing or rejected
  // key. With fill_rate 0.5 and rewarded_fill_rate 1, interstitials and banners get 0.5 and
  // rewarded videos 1.
  double fill = -1;
  r.Number("fill_rate", fill, 0, 1);
  if (fill >= 0) s.interstitialFillRate = s.rewardedFillRate = s.bannerFillRate = fill;
  r.Number("interstitial_fill_rate", s.interstitialFillRate, 0, 1);
  r.Number("rewarded_fill_rate", s.rewardedFillRate, 0, 1);
  r.Number("banner_fill_rate", s.bannerFillRate, 0, 1);
  r.Number("show_failure_rate", s.showFailureRate, 0, 1);
  r.Number("interstitial_seconds", s.interstitialSeconds, 0, 600);
  r.Number("rewarded_seconds", s.rewardedSeconds, 0, 600);
  r.OptionalNumber("revenue", s.revenue);
  r.Names("networks", s.networks);
  r.Reachability("network", s.network);
  r.Number("network_up_after", s.networkUpAfter, -1, 86400);
  return s;
}

MediationSettings ReadMediationSettings(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::Log::Error("cannot read the ad settings " + file.string() + "; the simulated ads keep their defaults");
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseMediationSettings(text.str(), file.string());
}

}  // namespace services
