/*
 * Turns the command line into an Options value, driven by one table of option specs. ParseOptions
 * walks the arguments, finds each option's spec by name, settles its value and lets the spec's
 * `apply` check and store it; the first argument without a leading dash ends the options and picks
 * the subcommand. The first mistake stops the walk with an error text. UsageText prints the same
 * table, so a new row there is both parsed and shown in the help.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

#include "app/script_driver.h"

namespace hexpop {

namespace {

// One option: its name, the name of its value (empty for a switch), its help
// line, and how it is stored. `apply` returns false when the value is wrong.
struct OptionSpec {
  std::string_view name;
  std::string_view valueName;
  std::string_view help;
  std::string_view expected;  // what a good value looks like, for the error
  // False makes ParseOptions build its error from `expected`. A switch's `apply` has to return
  // true, because that error also quotes a value, which a switch does not have.
  std::function<bool(Options&, std::string_view value)> apply;
};

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
  // The whole text must be the number: "12x" stops at the x and fails, and so does a number too
  // big for T. With an unsigned T a minus sign is no part of a number, so `--seed -1` is refused.
  T v{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<double> ParseSeconds(std::string_view text) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars also reads "inf" and "nan", which are no length of time, so the finite check is
  // needed besides the other two.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

bool SetText(std::string& into, std::string_view value) {
  into = std::string(value);
  return !value.empty();
}

const std::vector<OptionSpec>& OptionTable() {
  // Built on the first call and kept for the rest of the program, so the pointers FindOption gives
  // out stay valid. The order of the rows is the order of the help text.
  static const std::vector<OptionSpec> table = {
      {"--help", "", "print this help and exit", "", [](Options& o, auto) { return o.help = true; }},
      {"--version", "", "print the version and exit", "", [](Options& o, auto) { return o.version = true; }},
      {"--data-dir", "DIR", "keep the store and the log in DIR instead of the XDG data directory", "a directory",
       [](Options& o, std::string_view v) { return SetText(o.dataDir, v); }},
      {"--headless", "", "run without a window (offscreen rendering)", "",
       [](Options& o, auto) { return o.headless = true; }},
      {"--debug-console", "", "enable the developer console (the ` key) and the debug keys", "",
       [](Options& o, auto) { return o.debugConsole = true; }},
      {"--seed", "N", "seed the random generator with N", "a non-negative integer",
       [](Options& o, std::string_view v) { return bool(o.seed = ParseInteger<uint64_t>(v)); }},
      {"--frames", "N", "run N frames, then quit cleanly", "a non-negative integer",
       [](Options& o, std::string_view v) {
         auto n = ParseInteger<int64_t>(v);
         // Negative counts are refused because -1 in Options::frames means that no limit was
         // given.
         if (!n || *n < 0) return false;
         o.frames = *n;
         return true;
       }},
      {"--fixed-dt", "SECONDS", "use a simulated clock that moves SECONDS per frame", "seconds above 0, at most 1",
       [](Options& o, std::string_view v) {
         auto s = ParseSeconds(v);
         if (!s || *s <= 0 || *s > 1) return false;
         o.fixedDt = *s;
         return true;
       }},
      {"--window", "WxH", "window size in pixels, such as 540x960", "WIDTHxHEIGHT, such as 540x960",
       [](Options& o, std::string_view v) { return bool(o.window = ParseWindowSize(v)); }},
      {"--script", "FILE", "run the driver script FILE and exit with its result", "a file",
       [](Options& o, std::string_view v) { return SetText(o.script, v); }},
      {"--scene", "NAME", "start in the scene NAME", "a scene name",
       [](Options& o, std::string_view v) { return SetText(o.scene, v); }},
      {"--level", "N", "start in level N", "a level number from 1",
       [](Options& o, std::string_view v) {
         auto n = ParseInteger<int>(v);
         if (!n || *n < 1) return false;
         o.level = *n;
         return true;
       }},
      {"--levels", "FILE", "read the levels from FILE", "a file",
       [](Options& o, std::string_view v) { return SetText(o.levels, v); }},
      {"--show-redraws", "", "tint every area a frame redraws, for a moment (finds needless redraws)", "",
       [](Options& o, auto) { return o.showRedraws = true; }},
      {"--stats", "FILE", "keep FILE up to date with the frames run and drawn (scripts/perf.sh reads it)", "a file",
       [](Options& o, std::string_view v) { return SetText(o.statsFile, v); }},
      {"--ads", "FILE", "simulate the ad networks as FILE says (docs/services.md)", "a file",
       [](Options& o, std::string_view v) { return SetText(o.ads, v); }},
      {"--store", "FILE", "simulate the store billing as FILE says (docs/shop.md)", "a file",
       [](Options& o, std::string_view v) { return SetText(o.store, v); }},
      {"--colour-blind", "", "mark each ball colour with its own shape", "",
       [](Options& o, auto) { return o.colourBlind = true; }},
      {"--remote-config", "FILE", "fetch the remote configuration from FILE (docs/services.md)", "a file",
       [](Options& o, std::string_view v) { return SetText(o.remoteConfig, v); }},
  };
  return table;
}

const OptionSpec* FindOption(std::string_view name) {
  for (const OptionSpec& spec : OptionTable())
    if (spec.name == name) return &spec;
  return nullptr;
}

// The result points into the caller's span and ends up in Options::subcommand, so the subcommand
// table must outlive the parsed options.
const Subcommand* FindSubcommand(std::string_view name, std::span<const Subcommand> subcommands) {
  for (const Subcommand& s : subcommands)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace

ParsedOptions ParseOptions(std::span<char* const> args, std::span<const Subcommand> subcommands) {
  ParsedOptions out;
  Options& o = out.options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // An argument without a leading dash is taken for the subcommand's name. What follows it is
    // passed on unread, so in `sim --seed 7` the seed belongs to the subcommand and not to this
    // table.
    if (!arg.starts_with("-")) {
      o.subcommand = FindSubcommand(arg, subcommands);
      if (!o.subcommand) out.error = "unknown subcommand '" + std::string(arg) + "'";
      o.subcommandArgs = args.subspan(i + 1);
      return out;
    }
    size_t equals = arg.find('=');
    // Without '=' the position is npos and substr gives the whole argument as the name.
    std::string_view name = arg.substr(0, equals);
    const OptionSpec* spec = FindOption(name);
    if (!spec) {
      out.error = "unknown option '" + std::string(name) + "'";
      return out;
    }
    // An absent value and an empty one are different: `--seed=` has the empty value and fails in
    // `apply`, while `--seed` as the last argument has none and is reported as needing one. A
    // separate value is taken even when it starts with a dash, and the extra ++i keeps the loop
    // from reading it again as an option.
    std::optional<std::string_view> value;
    if (equals != std::string_view::npos)
      value = arg.substr(equals + 1);
    else if (!spec->valueName.empty() && i + 1 < args.size())
      value = args[++i];
    // Reached by the '=' form, such as `--headless=1`; a switch never takes the next argument as
    // its value.
    if (spec->valueName.empty() && value) {
      out.error = "option '" + std::string(name) + "' takes no value";
      return out;
    }
    if (!spec->valueName.empty() && !value) {
      out.error = "option '" + std::string(name) + "' needs a value (" + std::string(spec->valueName) + ")";
      return out;
    }
    if (!spec->apply(o, value.value_or(""))) {
      out.error = "option '" + std::string(name) + "' takes " + std::string(spec->expected) + ", found '" +
                  std::string(*value) + "'";
      return out;
    }
  }
  return out;
}

std::string UsageText(std::span<const Subcommand> subcommands) {
  std::string text =
      "usage: hexpop [OPTIONS]                      play\n"
      "       hexpop [OPTIONS] SUBCOMMAND [ARGS]    run a subcommand (hexpop SUBCOMMAND --help)\n"
      "\noptions:\n";
  auto column = [&](std::string left, std::string_view help) {
    // Pads the left part to 26 characters so that the help texts line up, with at least two spaces
    // after a longer one. "--seed N" has 8 characters and gets 18 spaces; a left part of 30 would
    // grow to 32.
    left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
    text += "  " + left + std::string(help) + "\n";
  };
  for (const OptionSpec& spec : OptionTable()) {
    std::string left(spec.name);
    if (!spec.valueName.empty()) left.append(" ").append(spec.valueName);
    column(left, spec.help);
  }
  if (!subcommands.empty()) text += "\nsubcommands:\n";
  for (const Subcommand& s : subcommands) column(std::string(s.name), s.summary);
  return text;
}

}  // namespace hexpop
