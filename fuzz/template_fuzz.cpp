// The template and scene JSON reader and the object builder on arbitrary
// text: the first byte chooses whether the rest is a template or a scene
// file; what parses is built into the world (components by registered name, fields by type, "$ref" and "$res"
// references resolved) and destroyed again. Bad content is logged; a crash, a
// sanitizer report or a hang is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/physics/physics_audio_types.h"
#include "engine/render/presentation_types.h"
#include "engine/scene/object_data.h"
#include "engine/scene/object_data_builder.h"
#include "engine/scene/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    engine::Log::SetStderrLevel(engine::LogLevel::Exception);
    engine::RegisterPresentationTypes(engine::Reflection());
    engine::RegisterPhysicsAudioTypes(engine::Reflection());
    return true;
  }();
  (void)registered;
  if (size == 0) return 0;
  std::string_view json(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<engine::ObjectData> roots;
  if (data[0] & 1) {
    if (std::optional<engine::SceneData> scene = engine::ParseSceneData(json, "fuzz")) roots = std::move(scene->roots);
  } else if (std::optional<engine::ObjectData> root = engine::ParseTemplateData(json, "fuzz")) {
    roots.push_back(std::move(*root));
  }
  for (const engine::ObjectData& root : roots)
    if (engine::GameObject* built = engine::BuildObjectTree(root, nullptr, "fuzz")) engine::World::DestroyImmediate(built);
  engine::World::Get().Reset();
  return 0;
}
