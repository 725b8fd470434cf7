/*
 * Runs short command scripts through RunScriptSession inside the test process, headless, and
 * judges each by its exit code, its printed text and the screenshots it leaves. The fixture resets
 * the game, moves into a temporary directory and registers a small reflected type for scripts to
 * read and write. RunText puts inline text into a file and hands it to Run, which captures both
 * output streams around the session. DriverFacts::coins and the expression evaluator outlive a
 * session, so a test that changes them puts them back itself.
 */
#include "app/script_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/platform/image_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "support/game_reset.h"
#include "support/temp_directory.h"

namespace hexpop {
namespace {

namespace fs = std::filesystem;

// Reached from scripts by its registered name, as in "expect DriverFacts.coins == 120", with no
// object needed in the scene.
struct DriverFacts : engine::Object {
  // The failure table expects the text "found 120", so this start value and those messages have to
  // change together.
  static inline int32_t coins = 120;
};

class ScriptDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetGame();
    previous = fs::current_path();
    fs::current_path(dir.path());  // screenshots land here
    // SetUp runs before every test, but the registration lasts for the process, so the type is
    // added only when the lookup finds none.
    if (!engine::Reflection().Find("DriverFacts"))
      engine::Reflection().Class<DriverFacts>("DriverFacts", engine::Assembly::Game).StaticField("coins", &DriverFacts::coins);
  }
  // Leaves the temporary directory before the member that owns it is destroyed, which happens
  // after TearDown.
  void TearDown() override {
    fs::current_path(previous);
    testing::ResetGame();
  }

  // Built from HEXPOP_TESTS_DIR because the working directory is already the temporary one when a
  // test asks for a script.
  static std::string ScriptPath(const char* name) {
    return (fs::path(HEXPOP_TESTS_DIR) / "app" / "scripts" / name).string();
  }

  // Runs a script file on a scene (the demo); returns the exit code and what it printed.
  int Run(const std::string& path, std::string& printed, const std::string& scene = "demo") {
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    int code = RunScriptSession({.scriptPath = path, .width = 540, .height = 960, .headless = true, .scene = scene});
    // All of stdout comes before all of stderr, so the order of lines between the two streams is
    // lost; tests search for fragments instead. Fetching the text also ends each capture, without
    // which the next Run could not start one.
    printed = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    return code;
  }

  // Each call overwrites the same inline.txt, the name that the expected messages start with.
  int RunText(const std::string& text, std::string& printed, const std::string& scene = "demo") {
    std::string path = (dir / "inline.txt").string();
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
    // file closed before Run opens it.
    std::ofstream(path) << text;
    return Run(path, printed, scene);
  }

  testing::TempDirectory dir{"script"};
  fs::path previous;
};

// Each cast keeps the low byte: 0x1E2A44 shifted by 8 is 0x1E2A, which leaves 0x2A, so the colour
// is 30, 42, 68 and opaque.
engine::Rgba8 Hex(uint32_t rgb) { return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255}; }

TEST_F(ScriptDriverTest, TheDemoScriptClicksScrollsAndChoosesThenTakesAScreenshot) {
  std::string printed;
  ASSERT_EQ(Run(ScriptPath("demo.txt"), printed), 0) << printed;
  // The count is tied to demo.txt: adding or removing a command there changes this text.
  EXPECT_NE(printed.find("demo.txt: 20 commands passed"), std::string::npos) << printed;
  engine::Bitmap shot = engine::LoadImageFile((dir / "demo_screenshot.png").string());
  ASSERT_EQ(shot.width(), 540);
  ASSERT_EQ(shot.height(), 960);
  // Positions are pixels of the 540x960 screenshot, so a change of layout or session size moves
  // what they hit.
  struct Pixel {
    const char* what;
    int x, y;
    engine::Rgba8 colour;
  } pixels[] = {
      {"camera background", 10, 300, Hex(0x1E2A44)},
      {"button, away from its text", 350, 460, Hex(0xFF9A2E)},
      {"filled part of the bar", 120, 535, Hex(0x3CC85A)},
      {"empty part of the bar", 420, 535, Hex(0x555B66)},
      {"faded blue over the background", 445, 850, {45, 76, 149, 255}},
  };
  // Each colour channel may be off by 2; alpha is not compared.
  for (const Pixel& p : pixels) {
    SCOPED_TRACE(p.what);
    engine::Rgba8 c = shot.At(p.x, p.y);
    EXPECT_NEAR(c.r, p.colour.r, 2);
    EXPECT_NEAR(c.g, p.colour.g, 2);
    EXPECT_NEAR(c.b, p.colour.b, 2);
  }
  engine::Rgba8 grey = shot.At(345, 850);
  EXPECT_TRUE(grey.r == grey.g && grey.g == grey.b) << "the greyed-out red image";
}

TEST_F(ScriptDriverTest, FailuresNameTheLineAndWhatWasExpected) {
  struct Row {
    const char* script;
    const char* message;
  } rows[] = {
      {"frames 1\nexpect \"Canvas/SafeArea/Label:Text.text\" == Other\n",
       "inline.txt:2: expected Canvas/SafeArea/Label:Text.text == \"Other\", found \"Not clicked yet\""},
      {"frames 1\n\njump 10 10\n", "inline.txt:3: unknown command \"jump\""},
      {"expect DriverFacts.coins >= 500\n", "inline.txt:1: expected DriverFacts.coins >= 500, found 120"},
      {"expect DriverFacts.gems == 1\n", "inline.txt:1: expect DriverFacts.gems: type DriverFacts has no member \"gems\""},
      {"click Canvas/Nowhere\n", "inline.txt:1: click: no object at \"Canvas/Nowhere\""},
      {"wait soon\n", "inline.txt:1: wait: \"soon\" is not a number of seconds"},
      {"wait nan\n", "inline.txt:1: wait: \"nan\" is not a number of seconds"},
      {"wait inf\n", "inline.txt:1: wait: \"inf\" is not a number of seconds"},
      {"frames 1e30\n", "inline.txt:1: frames: \"1e30\" is not a whole number of frames"},
      {"key Hyper\n", "inline.txt:1: key: unknown key \"Hyper\""},
      {"log-contains never logged\n", "inline.txt:1: log-contains: no log line so far contains \"never logged\""},
      {"expect NoSuchThing == 1\n", "inline.txt:1: expect: \"NoSuchThing\" is neither a registered field"},
      {"expect Canvas:RectTransform.sizeDelta contains 2400\n", "cannot compare 100,100 that way"},
      {"resize 0 960\n", "inline.txt:1: resize: \"0 960\" is not a screen size in pixels"},
      {"frames 1\nexpect Canvas/SafeArea/Label.active == false\n",
       "inline.txt:2: expected Canvas/SafeArea/Label.active == false, found true"},
      {"expect Canvas:Transform.position ~ 99999,0 0.5\n",
       "inline.txt:1: expected Canvas:Transform.position ~ 99999,0 within 0.5, found "},
      {"expect Canvas:Transform.position ~ 1,2 -1\n", "inline.txt:1: expect: the tolerance \"-1\" is not a number"},
      {"expect Canvas:Transform.spin == 1\n", "inline.txt:1: expect Canvas:Transform.spin: Transform has no member \"spin\""},
      {"set DriverFacts.coins many\n", "inline.txt:1: set DriverFacts.coins: \"many\" does not fit coins (Int32)"},
      {"set DriverFacts.coins 2.5\n", "inline.txt:1: set DriverFacts.coins: 2.5 does not fit coins (Int32)"},
      {"set Canvas/Nowhere.active false\n", "inline.txt:1: set Canvas/Nowhere.active: no object at \"Canvas/Nowhere\""},
      {"set Canvas.active maybe\n", "inline.txt:1: set Canvas.active: \"maybe\" is not true or false"},
      {"set Canvas:Transform.position 1,2,3,4\n", "inline.txt:1: set Canvas:Transform.position: \"1,2,3,4\" is not a vector"},
      {"set DriverFacts.coins\n", "inline.txt:1: usage: set NAME VALUE"},
      {"set \"coins * 2\" 3\n", "inline.txt:1: set: \"coins * 2\" is not a registered member"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.script);
    std::string printed;
    EXPECT_EQ(RunText(row.script, printed), 1);
    EXPECT_NE(printed.find(row.message), std::string::npos) << printed;
    // SetUp ran once for the whole table, so the scene and world are cleared here to keep one
    // row's objects out of the next row's session.
    engine::SceneManager::Reset();
    engine::World::Get().Reset();
  }
}

TEST_F(ScriptDriverTest, StaticFieldsExpressionsAndTheLogAreChecked) {
  SetExpressionEvaluator([](const std::string& e, std::string& error) -> std::optional<engine::Value> {
    // This line is what the script's log-contains command later finds.
    engine::Log::Info("evaluating " + e);
    if (e == "coins * 2" || e == "DriverFacts.coins * 2") return engine::Value(int32_t(DriverFacts::coins * 2));
    error = "cannot evaluate " + e;
    return std::nullopt;
  });
  std::string printed;
  // With coins at 120 both expressions give 240. The last line would fail as an unknown command,
  // so exit code 0 shows that quit ended the script before it.
  EXPECT_EQ(RunText("expect DriverFacts.coins == 120\n"
                    "expect \"coins * 2\" == 240\n"
                    "expect \"DriverFacts.coins * 2\" == 240\n"
                    "expect DriverFacts.coins != 7\n"
                    "log-contains evaluating coins * 2\n"
                    "quit\n"
                    "this line is never read\n",
                    printed),
            0)
      << printed;
  SetExpressionEvaluator(nullptr);
  // The log is read from the start of the session, the first scene's load included.
  EXPECT_EQ(RunText("log-contains Scene 'nowhere' not found\n", printed, "nowhere"), 0) << printed;
}

TEST_F(ScriptDriverTest, SetWritesFieldsPlacementsAndActiveStates) {
  SetExpressionEvaluator([](const std::string& e, std::string& error) -> std::optional<engine::Value> {
    if (e == "coins * 2") return engine::Value(int32_t(DriverFacts::coins * 2));
    error = "cannot evaluate " + e;
    return std::nullopt;
  });
  std::string printed;
  // Coins go from 120 to 300, then the braces have the evaluator double them to 600. Comparing 600
  // with 601 at tolerance 1 passes, so the bound is inclusive. A vector given as 1.5,2 equals
  // 1.5,2,0. Switching off SafeArea makes its child Label read as inactive, though Label itself
  // was never set.
  EXPECT_EQ(RunText("frames 1\n"
                    "set DriverFacts.coins 300\n"
                    "expect DriverFacts.coins == 300\n"
                    "set DriverFacts.coins \"{coins * 2}\"\n"
                    "expect DriverFacts.coins == 600\n"
                    "set Canvas/SafeArea/Label:Text.text \"Set by the script\"\n"
                    "expect Canvas/SafeArea/Label:Text.text == \"Set by the script\"\n"
                    "set Canvas/SafeArea/Label:Transform.localPosition 1.5,2\n"
                    "expect Canvas/SafeArea/Label:Transform.localPosition ~ 1.5,2 0.01\n"
                    "expect Canvas/SafeArea/Label:Transform.localPosition == 1.5,2,0\n"
                    "expect Canvas/SafeArea/Label:Transform.localPosition != 1.5,2.1\n"
                    "expect DriverFacts.coins ~ 601 1\n"
                    "expect Canvas/SafeArea/Label.active == true\n"
                    "set Canvas/SafeArea.active false\n"
                    "expect Canvas/SafeArea/Label.active == false\n",
                    printed),
            0)
      << printed;
  SetExpressionEvaluator(nullptr);
  // The script left 600 here. The checks above are EXPECTs, which do not leave the test on
  // failure, so this restore is still reached.
  DriverFacts::coins = 120;
}

TEST_F(ScriptDriverTest, AResizeIsAScreenChangeTheUiFollows) {
  std::string printed;
  EXPECT_EQ(RunText("frames 2\n"
                    "screenshot portrait.png\n"  // textures are on the first screen's device
                    "resize 1080 2400\n"
                    "expect Canvas:Canvas.scaleFactor == 1\n"
                    "click Canvas/SafeArea/Button\n"
                    "expect Canvas/SafeArea/Label:Text.text == Clicked!\n"
                    "screenshot tall.png\n",
                    printed),
            0)
      << printed;
  engine::Bitmap shot = engine::LoadImageFile((dir / "tall.png").string());
  EXPECT_EQ(shot.width(), 1080);
  EXPECT_EQ(shot.height(), 2400);
  // The scene is drawn on the new screen, not only its clear colour.
  int differing = 0;
  // Every eighth pixel both ways gives 135 by 300, or 40,500 samples, each compared with the top
  // left corner as the background.
  for (int y = 0; y < shot.height(); y += 8)
    for (int x = 0; x < shot.width(); x += 8) differing += shot.At(x, y) == shot.At(0, 0) ? 0 : 1;
  // A little over 1.2% of the samples must differ, far more than a few stray pixels.
  EXPECT_GT(differing, 500);
}

TEST_F(ScriptDriverTest, TheWindowSizeOptionIsWidthByHeight) {
  EXPECT_EQ(ParseWindowSize("540x960"), (std::pair{540, 960}));
  // Both sides must be present and positive, with nothing left over: "540x960x2" is refused
  // although it begins with a valid size.
  for (const char* bad : {"540", "x960", "540x", "0x960", "540x960x2", "-5x10", "abcxdef"})
    EXPECT_FALSE(ParseWindowSize(bad)) << bad;
}

}  // namespace
}  // namespace hexpop
