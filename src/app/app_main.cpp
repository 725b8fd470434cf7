#include "app/app_main.h"

#include <cstdio>

#include "app/game_session_setup.h"
#include "app/options.h"
#include "app/script_driver.h"
#include "app/startup.h"
#include "app/game_types.h"
#include "app/stats_file.h"
#include "app/subcommand.h"
#include "levelformat/level_data.h"
#include "levelformat/level_source.h"
#include "engine/audio/audio_output.h"
#include "engine/core/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/loop/stop_signals.h"
#include "engine/platform/presentation_backend.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/data_directory.h"
#include "engine/time/random.h"
#include "session/game_session.h"
#include "app/store_catalogue.h"
#include "services/desktop/desktop_services.h"
#include "services/debug_console.h"
#include "services/event_log.h"
#include "shell/utils.h"
#include "state/states.h"

namespace hexpop {

namespace {

// The scene given on the command line; else the game on the level --level
// names; else the loading scene, where every run of a player starts.
std::string FirstScene(const Options& o) {
  if (!o.scene.empty()) return o.scene;
  return o.level ? std::string(Utils::kGameScene) : std::string(Utils::kLoadingScene);
}

// --levels replaces the shipped level file for the run; --level picks the
// level the game scene opens, and a run that opens the game starts it as the
// map's play button would. False (the reason printed) when the level file
// cannot be used.
bool ApplyLevelOptions(const Options& o, bool opensGame) {
  if (!o.levels.empty() && !LevelData::UseLevelFile(o.levels)) {
    std::fprintf(stderr, "hexpop: cannot use the level file %s\n", o.levels.c_str());
    return false;
  }
  if (o.level) States::openLevel = *o.level;
  if (opensGame) GameSession::Current().phase().Change(GameState::Ready, "--level");
  return true;
}

// --colour-blind turns the ball marks on as the settings switch does (and is
// kept like it). After the stored settings are read, which would undo it.
void ApplyColourBlindOption(const Options& o) {
  if (o.colourBlind) States::colourBlind = true;
}

// The desktop services: the event log in the data directory, the remote
// configuration from --remote-config (else DIR/remote_config.json), the
// simulated ads from --ads, the simulated store from --store.
void InstallServices(const Options& o) {
  services::DesktopServicesSettings settings;
  settings.eventLog = services::EventLog::DefaultFile();
  settings.remoteConfigFile =
      o.remoteConfig.empty() ? engine::DataDirectory() / "remote_config.json" : std::filesystem::path(o.remoteConfig);
  if (!o.ads.empty()) settings.ads = services::ReadMediationSettings(o.ads);
  if (!o.store.empty()) settings.store = services::ReadStoreSettings(o.store);
  settings.storeCatalogue = ShippedStoreProduct;
  services::InstallDesktopServices(settings);
}

int Play(const Options& o) {
  RegisterGameTypes();
  OpenGameSession();
  if (!ApplyLevelOptions(o, FirstScene(o) == "game")) return 1;
  // Ready by the time a level is first read: overlaps the window and the first scene.
  GameLevelSource().InflateInBackground();
  engine::Log::OpenFile((engine::DataDirectory() / "hexpop.log").string());
  InstallServices(o);
  engine::DisplayOptions display{.headless = o.headless, .showRedraws = o.showRedraws};
  if (o.window) std::tie(display.width, display.height) = *o.window;
  // The first frame does not wait for the sound system: the output opens
  // meanwhile and arrives with a later frame (audio_output.h).
  engine::AudioOutput::OpenPlatformInBackground();
  int exitCode = 0;
  {
    engine::FrameLoop loop(o.fixedDt);
    std::optional<StatsFile> stats;
    if (!o.statsFile.empty()) {
      stats.emplace(o.statsFile);
      loop.onFrameDrawn = [&] { stats->Write(loop.framesRun(), loop.framesDrawn()); };
    }
    auto backend = std::make_unique<engine::PresentationBackend>(display);
    engine::PresentationBackend* presentation = backend.get();
    loop.SetBackend(std::move(backend));
    BeforeFirstScene(!o.scene.empty());
    ApplyColourBlindOption(o);
    engine::SceneManager::LoadScene(FirstScene(o));
    loop.Start();
    if (engine::PresentationBackend::current() != presentation) {
      std::fprintf(stderr, "hexpop: no window could be opened (try --headless)\n");
      exitCode = 1;
    } else {
      loop.Run(o.frames);
    }
    loop.Shutdown();
  }
  // Scene objects go while the engine's services still exist.
  engine::SceneManager::Reset();
  engine::World::Get().Reset();
  services::Services::Reset();
  engine::AudioOutput::InstallSilent("the game has ended");
  engine::Log::CloseFile();
  return exitCode;
}

int RunScript(const Options& o) {
  RegisterGameTypes();
  OpenGameSession();
  if (!ApplyLevelOptions(o, o.level || o.scene == "game")) return 1;
  ScriptSessionOptions session{.scriptPath = o.script, .headless = o.headless};
  if (o.window) std::tie(session.width, session.height) = *o.window;
  if (!o.scene.empty() || o.level) session.scene = FirstScene(o);
  InstallServices(o);
  BeforeFirstScene(/*keepFirstScene=*/true);  // a script always names its first scene
  ApplyColourBlindOption(o);
  UseBindingExpressionsInScripts();
  int exitCode = RunScriptSession(session);
  services::Services::Reset();
  return exitCode;
}

int Usage(const std::string& error) {
  std::fprintf(stderr, "hexpop: %s\n\n%s", error.c_str(), UsageText(Subcommands()).c_str());
  return 2;
}

}  // namespace

int AppMain(int argc, char** argv) {
  std::span<char* const> args(argv + (argc > 0 ? 1 : 0), argc > 0 ? size_t(argc - 1) : 0);
  ParsedOptions parsed = ParseOptions(args, Subcommands());
  if (!parsed.error.empty()) return Usage(parsed.error);
  const Options& o = parsed.options;
  if (o.help) {
    std::fputs(UsageText(Subcommands()).c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::puts("hexpop " HEXPOP_VERSION);
    return 0;
  }
  if (!o.dataDir.empty()) engine::SetDataDirectory(o.dataDir);
  services::DebugConsole::SetEnabled(o.debugConsole);
  if (o.seed) engine::Random::Shared().Seed(*o.seed);
  if (o.subcommand) return o.subcommand->run(o.subcommandArgs);
  // A session stopped from outside saves and ends like a quit (a subcommand
  // has nothing to save and keeps the default action).
  engine::CatchStopSignals();
  if (!o.script.empty()) return RunScript(o);
  return Play(o);
}

}  // namespace hexpop
