#include "app/app_main.h"

#include <cstdio>

#include "app/options.h"
#include "app/script_driver.h"
#include "app/subcommand.h"
#include "binding/engine_types.h"
#include "board/board_types.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/loop/frame_loop.h"
#include "engine/physics/physics_audio_types.h"
#include "engine/platform/presentation_backend.h"
#include "engine/render/presentation_types.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/data_directory.h"
#include "engine/time/random.h"
#include "state/state_types.h"

namespace hexpop {

namespace {

// Every layer's registration tables, bottom layer first, once per run. The
// scene-object records come first: later tables name them as field types.
void RegisterTypes() {
  static const bool registered = [] {
    engine::Registry& r = engine::Reflection();
    Kestrav::ReflectEngineTypes(r);
    engine::RegisterPresentationTypes(r);
    engine::RegisterPhysicsAudioTypes(r);
    RegisterStateTypes(r);
    RegisterBoardTypes(r);
    return true;
  }();
  (void)registered;
}

// The scene given on the command line, else the demo when it ships, else
// the placeholder.
std::string FirstScene(const Options& o) {
  if (!o.scene.empty()) return o.scene;
  return engine::Resources::FindFile("Scenes/demo") ? "demo" : "placeholder";
}

int Play(const Options& o) {
  RegisterTypes();
  engine::Log::OpenFile((engine::DataDirectory() / "hexpop.log").string());
  engine::DisplayOptions display{.headless = o.headless};
  if (o.window) std::tie(display.width, display.height) = *o.window;
  int exitCode = 0;
  {
    engine::FrameLoop loop(o.fixedDt);
    auto backend = std::make_unique<engine::PresentationBackend>(display);
    engine::PresentationBackend* presentation = backend.get();
    loop.SetBackend(std::move(backend));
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
  engine::Log::CloseFile();
  return exitCode;
}

int RunScript(const Options& o) {
  RegisterTypes();
  ScriptSessionOptions session{.scriptPath = o.script, .headless = o.headless};
  if (o.window) std::tie(session.width, session.height) = *o.window;
  if (!o.scene.empty()) session.scene = o.scene;
  return RunScriptSession(session);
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
  if (o.seed) engine::Random::Shared().Seed(*o.seed);
  if (o.subcommand) return o.subcommand->run(o.subcommandArgs);
  if (!o.script.empty()) return RunScript(o);
  return Play(o);
}

}  // namespace hexpop
