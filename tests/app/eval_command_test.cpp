/*
 * Passes expressions and variable definitions to hexpop::RunEval in the test process and compares
 * the exit code and captured text. A successful run gives 0 and prints the value, followed by its
 * kind under --type. A failure in the expression or in a variable's value gives 1, and unusable
 * arguments give 2 with the usage.
 */
#include "app/eval_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Result {
  int code;
  std::string out, err;
};

Result Eval(std::vector<std::string> args) {
  // The pointers lead into the strings of args, which is taken by value so that they stay writable
  // and alive until RunEval returns. No program name comes first.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int code = hexpop::RunEval(argv);
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  return {code, out, err};
}

TEST(EvalCommand, PrintsTheTextAndWithTypeTheKind) {
  struct Row {
    std::vector<std::string> args;
    std::string out;
  };
  // A number keeps the kind its text gives it: nn=5 is an int and nn=5.0 a float, though both
  // print 5. Arithmetic yields a float even from whole numbers, as 1 + 2 shows. Null prints as
  // nothing, also inside a list.
  const Row rows[] = {
      {{"1 + 2"}, "3\n"},
      {{"--type", "1 + 2"}, "3\nfloat\n"},
      {{"--var", "nn=5", "--type", "\"Level \" + nn"}, "Level 5\nstring\n"},
      {{"--var", "nn=5", "--type", "nn"}, "5\nint\n"},
      {{"--var", "nn=5.0", "--type", "nn"}, "5\nfloat\n"},
      {{"--var", "ok=true", "--type", "!ok"}, "False\nbool\n"},
      {{"--type", "missing"}, "\nnull\n"},
      {{"--var", "items={\"bomb\":[1,2,3]}", "--type", "items.bomb[2]"}, "3\nint\n"},
      {{"--var", "items={\"bomb\":4}", "--type", "items"}, "{bomb: 4}\ndict\n"},
      {{"--var=list=[1,\"a\",null]", "--type", "list"}, "[1, a, ]\nlist\n"},
      {{"--var", "xx=1", "--type", "xx = xx + 1"}, "2\nfloat\n"},
      {{"--type", "#ff0000"}, "RGBA(1.000, 0.000, 0.000, 1.000)\ncolor\n"},
  };
  for (const Row& row : rows) {
    Result r = Eval(row.args);
    EXPECT_EQ(r.code, 0) << row.args.back() << ": " << r.err;
    EXPECT_EQ(r.out, row.out) << row.args.back();
  }
}

TEST(EvalCommand, ErrorsGoToStderrWithTheirExactMessage) {
  Result parse = Eval({"ab cd"});
  EXPECT_EQ(parse.code, 1);
  EXPECT_EQ(parse.out, "");
  EXPECT_EQ(parse.err, "No Operator found [5]@'ab cd'\n");

  Result eval = Eval({"aa.bb"});
  EXPECT_EQ(eval.code, 1);
  EXPECT_EQ(eval.err, "OP member source 'aa' is null!\n");

  Result json = Eval({"--var", "aa={oops", "aa"});
  EXPECT_EQ(json.code, 1);
  EXPECT_NE(json.err.find("is not JSON"), std::string::npos);

  // The limit is 256 levels, so 20000 brackets are refused with a message while the 200 further
  // down pass.
  const int deep = 20000;
  Result nested = Eval({"--var", "aa=" + std::string(deep, '[') + std::string(deep, ']'), "aa"});
  EXPECT_EQ(nested.code, 1);
  EXPECT_EQ(nested.err, "--var aa: the value nests deeper than 256 levels\n");
  EXPECT_EQ(Eval({"--var", "aa=" + std::string(200, '[') + std::string(200, ']'), "1"}).code, 0);
}

TEST(EvalCommand, BadUsagePrintsTheUsage) {
  for (std::vector<std::string> args : {std::vector<std::string>{}, {"--var", "novalue", "1"}, {"1", "2"}}) {
    Result r = Eval(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("usage: hexpop eval"), std::string::npos);
  }
}

}  // namespace
