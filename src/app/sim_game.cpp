#include "app/sim_game.h"

#include <unistd.h>

#include <vector>

#include "app/game_session_setup.h"
#include "app/game_types.h"
#include "app/startup.h"
#include "levelformat/level_data.h"
#include "levelformat/level_source.h"
#include "engine/core/log.h"
#include "engine/platform/presentation_backend.h"
#include "engine/resources/resource.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/data_directory.h"
#include "state/localization.h"
#include "state/states.h"

namespace hexpop {

namespace {

std::filesystem::path FreshDataDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "hexpop_sim_XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

SimGame::SimGame(double step, std::optional<std::pair<int, int>> window) : dataDir_(FreshDataDirectory()), loop_(step) {
  if (!dataDir_.empty()) engine::SetDataDirectory(dataDir_);
  RegisterGameTypes();
  if (window) {
    engine::DisplayOptions display{.width = window->first, .height = window->second};
    auto backend = std::make_unique<engine::PresentationBackend>(display);
    engine::PresentationBackend* presentation = backend.get();
    loop_.SetBackend(std::move(backend));
    BeforeFirstScene();
    loop_.Start();
    ok_ = engine::PresentationBackend::current() == presentation;
  } else {
    BeforeFirstScene();
    loop_.Start();
  }
}

SimGame::~SimGame() {
  loop_.Shutdown();
  // Scene objects go while the engine's services still exist.
  engine::SceneManager::Reset();
  engine::World::Get().Reset();
  std::error_code ignored;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ignored);
}

void SimGame::StartRun() {
  // The last run's scene goes first: for the frame a new scene takes to load,
  // its objects would still run against the state about to be reset.
  if (engine::Scene* last = engine::SceneManager::GetActiveScene()) {
    std::vector<engine::GameObject*> roots;
    for (const auto& root : last->roots()) roots.push_back(root.get());
    for (engine::GameObject* root : roots) engine::World::DestroyImmediate(root);
  }
  const LevelFileSource levels = GameLevelSource();  // the chosen file
  OpenGameSession();
  GameLevelSource() = levels;
  // The game lets the inflated level file go once a level has started; held
  // here, every run reads its level without inflating the file again.
  if (!levelFile_) levelFile_ = GameLevelSource().File();
  Localization::Initialize();
  if (!States::Initialize()) engine::Log::Warning("the run starts with incomplete tables (see the lines above)");
}

std::string LevelFilePath(const std::string& levels) {
  if (!levels.empty()) return levels;
  auto file = engine::Resources::FindFile(LevelData::kLevelsResource, engine::Resources::KindOf<engine::TextAsset>());
  return file ? file->string() : std::string();
}

}  // namespace hexpop
