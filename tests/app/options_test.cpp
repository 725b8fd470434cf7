/*
 * Feeds command lines to the option parser and checks either the options they fill in or the exact
 * error text. The parser works on a small subcommand table of its own here, whose handlers do
 * nothing, and gets the words without a program name. The last test goes through AppMain instead,
 * with the program name first, to check the exit code and the usage text on standard error.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app_main.h"

namespace {

using namespace hexpop;

int RunNothing(std::span<char* const>) { return 0; }

// The parser reports its choice as a pointer to a row of this table, and a test compares it with
// the address of row 1, so the order of the rows matters.
const Subcommand kTable[] = {
    {"level", "level file tools", "usage: hexpop level ...", RunNothing},
    {"eval", "evaluate an expression", "usage: hexpop eval ...", RunNothing},
};

// Keeps the strings alive for the char* view the parser takes.
struct Args {
  std::vector<std::string> text;
  // These point into the strings of text, so text must not change once they are collected, and a
  // copied Args would still point into the original's strings.
  std::vector<char*> pointers;
  explicit Args(std::vector<std::string> t) : text(std::move(t)) {
    for (auto& s : text) pointers.push_back(s.data());
  }
  std::span<char* const> span() const { return pointers; }
};

ParsedOptions Parse(std::vector<std::string> args) {
  static std::vector<std::unique_ptr<Args>> kept;  // subcommandArgs points into them
  // Each Args sits in its own allocation, so growing the list moves only the owning pointers and
  // earlier results keep valid arguments. Nothing is removed until the process ends.
  kept.push_back(std::make_unique<Args>(std::move(args)));
  return ParseOptions(kept.back()->span(), kTable);
}

TEST(OptionsTest, GoodCommandLinesFillTheOptions) {
  struct Case {
    std::vector<std::string> args;
    std::function<bool(const Options&)> holds;
  };
  // With no words, frames is -1 and fixedDt is 0, both meaning not given; that keeps "--frames=0"
  // distinct as a real request. The long seed is the largest 64-bit unsigned value, which must fit
  // without loss.
  const Case cases[] = {
      {{}, [](const Options& o) { return !o.help && !o.headless && o.frames == -1 && o.fixedDt == 0 && !o.subcommand; }},
      {{"--help"}, [](const Options& o) { return o.help; }},
      {{"--version"}, [](const Options& o) { return o.version; }},
      {{"--data-dir", "/tmp/x"}, [](const Options& o) { return o.dataDir == "/tmp/x"; }},
      {{"--data-dir=/tmp/y"}, [](const Options& o) { return o.dataDir == "/tmp/y"; }},
      {{"--headless", "--frames", "120"}, [](const Options& o) { return o.headless && o.frames == 120; }},
      {{"--frames=0"}, [](const Options& o) { return o.frames == 0; }},
      {{"--seed", "18446744073709551615"}, [](const Options& o) { return o.seed == UINT64_MAX; }},
      {{"--fixed-dt", "0.016"}, [](const Options& o) { return o.fixedDt == 0.016; }},
      {{"--window", "1080x1920"}, [](const Options& o) { return o.window == std::pair(1080, 1920); }},
      {{"--script", "a.txt", "--scene", "game"}, [](const Options& o) { return o.script == "a.txt" && o.scene == "game"; }},
      {{"--level", "3529", "--levels", "l.bytes"}, [](const Options& o) { return o.level == 3529 && o.levels == "l.bytes"; }},
      // Everything after the subcommand's name is the subcommand's, options included.
      {{"--seed", "1", "eval", "--seed", "x"},
       [](const Options& o) {
         // The seed stays 1 because parsing stops at "eval"; had the parser read on, "x" would
         // have been refused as a seed. The size is tested before element 1 is read.
         return o.seed == 1u && o.subcommand == &kTable[1] && o.subcommandArgs.size() == 2 &&
                std::string(o.subcommandArgs[1]) == "x";
       }},
  };
  for (const Case& c : cases) {
    ParsedOptions p = Parse(c.args);
    std::string line = ::testing::PrintToString(c.args);
    EXPECT_EQ(p.error, "") << line;
    EXPECT_TRUE(c.holds(p.options)) << line;
  }
}

TEST(OptionsTest, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // A word after an option that needs a value is taken as that value even when it starts with a
  // dash, so "-1" is reported as a bad seed, not as an unknown option. A number too large for the
  // type is refused, not clamped, and "nan" must fail the range check although it compares false
  // with everything.
  const Case cases[] = {
      {{"--fly"}, "unknown option '--fly'"},
      {{"-x"}, "unknown option '-x'"},
      {{"play"}, "unknown subcommand 'play'"},
      {{"--seed"}, "option '--seed' needs a value (N)"},
      {{"--seed", "-1"}, "option '--seed' takes a non-negative integer, found '-1'"},
      {{"--seed", "12ab"}, "option '--seed' takes a non-negative integer, found '12ab'"},
      {{"--frames", "-5"}, "option '--frames' takes a non-negative integer, found '-5'"},
      {{"--frames", "99999999999999999999"}, "option '--frames' takes a non-negative integer, found '99999999999999999999'"},
      {{"--fixed-dt", "0"}, "option '--fixed-dt' takes seconds above 0, at most 1, found '0'"},
      {{"--fixed-dt", "nan"}, "option '--fixed-dt' takes seconds above 0, at most 1, found 'nan'"},
      {{"--fixed-dt", "2"}, "option '--fixed-dt' takes seconds above 0, at most 1, found '2'"},
      {{"--window", "540by960"}, "option '--window' takes WIDTHxHEIGHT, such as 540x960, found '540by960'"},
      {{"--window", "0x960"}, "option '--window' takes WIDTHxHEIGHT, such as 540x960, found '0x960'"},
      {{"--level", "0"}, "option '--level' takes a level number from 1, found '0'"},
      {{"--data-dir="}, "option '--data-dir' takes a directory, found ''"},
      {{"--headless=yes"}, "option '--headless' takes no value"},
  };
  // The whole message is compared, so any change of wording in the parser has to be repeated in
  // this table.
  for (const Case& c : cases) EXPECT_EQ(Parse(c.args).error, c.error) << ::testing::PrintToString(c.args);
}

TEST(OptionsTest, HelpListsEveryOptionAndSubcommand) {
  std::string usage = UsageText(kTable);
  // Each text is searched for on its own, so neither the order of the rows nor the spacing between
  // columns is fixed by this test.
  for (const char* row : {"--help", "--version", "--data-dir DIR", "--headless", "--seed N", "--frames N",
                          "--fixed-dt SECONDS", "--window WxH", "--script FILE", "--level N", "--levels FILE",
                          "level", "level file tools", "eval", "evaluate an expression"})
    EXPECT_NE(usage.find(row), std::string::npos) << row;
}

TEST(OptionsTest, TheProgramExitsWithCode2OnABadCommandLine) {
  // One line for each kind of mistake: a bad value, an unknown option and an unknown subcommand.
  for (std::vector<std::string> line : {std::vector<std::string>{"hexpop", "--frames", "many"},
                                        std::vector<std::string>{"hexpop", "--nope"},
                                        std::vector<std::string>{"hexpop", "no-such-subcommand"}}) {
    // Args has to outlive the call, since AppMain receives pointers into its strings.
    Args args(line);
    ::testing::internal::CaptureStderr();
    int code = AppMain(int(args.pointers.size()), args.pointers.data());
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2) << line[1];
    EXPECT_NE(err.find("usage: hexpop"), std::string::npos) << line[1];
  }
}

}  // namespace
