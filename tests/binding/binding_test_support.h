#pragma once
// What the binding tests share: a game-state type registered the way the
// game registers its own (attribute "Mvvm", four stored fields, a "click"
// of its own), and a fixture with a simulated frame loop, a fresh store in
// a temporary directory and a fresh world.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "binding/builtin.h"
#include "binding/click_guard.h"
#include "binding/event_action.h"
#include "binding/view_model.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/loop/frame_loop.h"
#include "engine/render/presentation_types.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/text.h"

namespace binding_test {

// Static game state, like the game's global state class.
struct Progress {
  static inline int32_t coin = 20;       // stored
  static inline bool sound = true;       // stored
  static inline float volume = 1.f;      // stored
  static inline int32_t lastLevel = 1;   // stored
  static inline std::string title = "";  // bound by name only
  static inline int32_t stars = 0;
  static inline int32_t score = 0;
  static inline engine::Value items;
  static inline float lastClickTime = 0;
  static inline int clickSounds = 0;

  static void Reset() {
    coin = 20, sound = true, volume = 1.f, lastLevel = 1, title = "", stars = 0, score = 0;
    items = engine::Value();
    lastClickTime = 0;
    clickSounds = 0;
  }
  static int32_t Twice(int32_t v) { return v * 2; }
  // The game's click: guarded, with a click sound after each accepted click.
  static void AddEventClick(engine::GameObject* object, std::shared_ptr<Kestrav::EventAction> action) {
    Kestrav::ClickGuard::AddEventClick(object, std::move(action), lastClickTime,
                                       {nullptr, nullptr, [] { ++clickSounds; }});
  }
};

inline void RegisterTypesOnce() {
  static bool done = [] {
    engine::Registry& r = engine::Reflection();
    Kestrav::ReflectBinding(r);
    engine::RegisterPresentationTypes(r);
    r.Class<Progress>("Progress", engine::Assembly::Game)
        .Attr("Mvvm")
        .StaticField("coin", &Progress::coin).Attr("MvvmStorage")
        .StaticField("sound", &Progress::sound).Attr("MvvmStorage")
        .StaticField("volume", &Progress::volume).Attr("MvvmStorage")
        .StaticField("lastLevel", &Progress::lastLevel).Attr("MvvmStorage")
        .StaticField("title", &Progress::title)
        .StaticField("stars", &Progress::stars)
        .StaticField("score", &Progress::score)
        .StaticField("items", &Progress::items)
        .StaticMethod("Twice", &Progress::Twice, {"v"})
        .StaticMethod("AddEventClick", &Progress::AddEventClick, {"obj", "action"})
        .Attr("MvvmEvent", {engine::Value("click")});
    return true;
  }();
  (void)done;
}

class BindingTest : public ::testing::Test {
 protected:
  BindingTest() : loop_(1.0 / 60.0) {
    RegisterTypesOnce();
    Progress::Reset();
    // The process id too: under the address sanitizer every test process
    // puts its fixture at the same address, and ctest runs them side by side.
    dataDir_ = std::filesystem::temp_directory_path() /
               ("kestrav_test_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    engine::CloseStore();
    engine::SetDataDirectory(dataDir_);
    engine::Store().DeleteAll();
    loop_.Start();
  }
  ~BindingTest() override {
    Kestrav::ViewModel::Shutdown();
    loop_.Shutdown();
    engine::SceneManager::Reset();
    engine::Scheduler::Get().Reset();
    engine::World::Get().Reset();
    engine::CloseStore();
    engine::SetDataDirectory({});
    std::filesystem::remove_all(dataDir_);
  }

  void Frames(int n) { loop_.RunFrames(n); }
  static Kestrav::ViewModel* Global() { return Kestrav::ViewModel::global(); }

  // A child object with a UI text, under `parent` (a root when null).
  static engine::GameObject* Label(std::string name, engine::GameObject* parent = nullptr) {
    engine::GameObject* o = engine::GameObject::Create(std::move(name), parent);
    o->AddComponent<engine::Text>();
    return o;
  }
  static std::string TextOf(const engine::GameObject* o) { return o->GetComponent<engine::Text>()->text; }
  static engine::GameObject* Markup(std::string name, engine::GameObject* parent) {
    return engine::GameObject::Create(std::move(name), parent);
  }

  std::filesystem::path dataDir_;
  engine::FrameLoop loop_;
};

}  // namespace binding_test
