// The binding package's costs: attaching markup, one frame of a scope with
// many bound variables, and evaluating a typical markup expression.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "binding/builtin.h"
#include "binding/expression.h"
#include "binding/value_variable.h"
#include "binding/view_model.h"
#include "engine/core/log.h"
#include "engine/render/presentation_types.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"

namespace {

using engine::GameObject;
using engine::Value;
using Kestrav::ViewModel;

// Must stay above 500, because the one-changing benchmark looks up v500.
constexpr int kBindings = 1000;

// Type registration sits in a static initialiser, so it runs once per process however many
// benchmarks call this. The world reset and ViewModel::Initialize run on every call.
void StartFramework() {
  static bool registered = [] {
    Kestrav::ReflectBinding(engine::Reflection());
    engine::RegisterPresentationTypes(engine::Reflection());
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    return true;
  }();
  (void)registered;
  engine::World::Get().Reset();
  ViewModel::Initialize();
}

// kBindings labels, each with the markup node <text={"Level " + vN}>.
GameObject* MakeLabels() {
  GameObject* root = GameObject::Create("Canvas");
  for (int i = 0; i < kBindings; ++i) {
    GameObject* label = GameObject::Create("Label" + std::to_string(i), root);
    label->AddComponent<engine::Text>();
    // The markup is the name of a child object, so label 7 gets a child named <text={"Level " +
    // v7}>. Each label reads its own variable.
    GameObject::Create("<text={\"Level \" + v" + std::to_string(i) + "}>", label);
  }
  return root;
}

void BM_ParseAndAttach1000Bindings(benchmark::State& state) {
  StartFramework();
  for (auto _ : state) {
    // Rebuilding the labels stays off the clock. Each iteration needs fresh ones, so that the
    // timed call meets markup not yet attached.
    state.PauseTiming();
    engine::World::Get().Reset();
    ViewModel::Initialize();
    MakeLabels();
    state.ResumeTiming();
    ViewModel::AttachViewsInAllScenes();
  }
  // Time per iteration / 1000 is the time per binding.
  state.SetItemsProcessed(state.iterations() * kBindings);
  engine::World::Get().Reset();
}
BENCHMARK(BM_ParseAndAttach1000Bindings)->Unit(benchmark::kMicrosecond);

void BM_FrameWith1000BoundVariablesOneChanging(benchmark::State& state) {
  StartFramework();
  MakeLabels();
  // Values go in before attaching, so each expression has an integer to show at the first
  // UpdateStep.
  for (int i = 0; i < kBindings; ++i) ViewModel::global()->Set("v" + std::to_string(i), Value(i));
  ViewModel::AttachViewsInAllScenes();
  ViewModel* scope = ViewModel::global();
  scope->UpdateStep();  // every label shows its first value
  // Fetched once here, which keeps the lookup by name out of the timed loop.
  std::shared_ptr<Kestrav::MvvmVariable> changing = scope->GetVariable("v500");
  int32_t n = 0;
  for (auto _ : state) {
    // The counter makes every value differ from the one before: v500 goes from 500 to 1, then 2, 3
    // and so on.
    changing->SetValue(Value(++n));
    scope->UpdateStep();
  }
  engine::World::Get().Reset();
}
BENCHMARK(BM_FrameWith1000BoundVariablesOneChanging)->Unit(benchmark::kMicrosecond);

void BM_EvaluateLevelText(benchmark::State& state) {
  Kestrav::Expression e("\"Level \" + lastLevel");
  // Connected by hand, so evaluation needs no ViewModel or scene.
  e.ConnectVariable("lastLevel", std::make_shared<Kestrav::ValueVariable>(Value(37)));
  for (auto _ : state) benchmark::DoNotOptimize(e.Eval());
}
BENCHMARK(BM_EvaluateLevelText);

}  // namespace
