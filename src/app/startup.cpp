#include "app/startup.h"

#include "app/script_driver.h"
#include "binding/expression.h"
#include "binding/mvvm_variable.h"
#include "binding/value_variable.h"
#include "binding/view_model.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "monetization/ad_manager.h"
#include "services/debug_console.h"
#include "shell/debug_console_overlay.h"
#include "shell/firebase_manager.h"
#include "shell/ui_loading.h"
#include "shell/utils.h"
#include "monetization/purchase_recovery.h"
#include "state/localization.h"
#include "state/resources_mgr.h"
#include "state/states.h"

namespace hexpop {

void BeforeFirstScene(bool keepFirstScene) {
  Kestrav::ViewModel::Initialize();
  Localization::Initialize();
  ResourcesMgr::Initialize();
  AdManager::__Initialize();
  UILoading::DisableAnalytics();
  Utils::RegisterConsoleCommands();
  // States and Utils start once, after the first scene is in place.
  static engine::EventHandle firstScene = 0;
  firstScene = engine::SceneManager::sceneLoaded().Subscribe([keepFirstScene](engine::Scene*, engine::LoadSceneMode) {
    engine::SceneManager::sceneLoaded().Unsubscribe(firstScene);
    if (!States::Initialize()) engine::Log::Warning("the game starts with incomplete tables (see the lines above)");
    std::string first = engine::SceneManager::activeSceneName();
    Utils::Initialize(keepFirstScene);
    // The loading scene starts the services; a start straight into another
    // scene (a developer's --level or --scene) starts them here.
    bool chained = first == Utils::kLoadingScene || first == Utils::kMapScene || first == Utils::kGameScene;
    if (first != Utils::kLoadingScene && (chained || keepFirstScene)) FirebaseManager::InitFirebase();
    if (services::DebugConsole::enabled()) DebugConsoleOverlay::Create();
  });
  // Purchases a previous run left unfinished, once the map or a level is up.
  PurchaseRecovery::Install();
}

void UseBindingExpressionsInScripts() {
  SetExpressionEvaluator([](const std::string& script, std::string& error) -> std::optional<engine::Value> {
    try {
      Kestrav::Expression expression(script);
      for (const std::string& name : expression.variableList()) {
        auto global = Kestrav::ViewModel::global()->GetVariableInParent(name);
        const auto& mirror = global->reflection();
        engine::Value now = mirror && mirror->IsReadable() ? mirror->Read() : global->GetValue();
        expression.ConnectVariable(name, std::make_shared<Kestrav::ValueVariable>(std::move(now)));
      }
      return expression.Eval();
    } catch (const std::exception& e) {
      error = e.what();
      return std::nullopt;
    }
  });
}

}  // namespace hexpop
