#pragma once
// The one list of the remote configuration's fields, in order: everything
// that reads, writes or logs the record walks it.
#include "shell/remote_config_record.h"

namespace hexpop {

template <class Record, class Visit>
void ForEachConfigField(Record& r, Visit&& visit) {
  visit("config_ad_cdtime", r.config_ad_cdtime);
  visit("config_ad_protect", r.config_ad_protect);
  visit("config_ball_theme", r.config_ball_theme);
  visit("config_enable_banner", r.config_enable_banner);
  visit("config_enable_banner_bg", r.config_enable_banner_bg);
  visit("config_enable_map_banner", r.config_enable_map_banner);
  visit("gdpr_window_on", r.gdpr_window_on);
  visit("config_enable_splash_ad", r.config_enable_splash_ad);
  visit("config_splash_ad_cd", r.config_splash_ad_cd);
  visit("rating_level", r.rating_level);
}

}  // namespace hexpop
