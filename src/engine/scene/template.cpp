#include "engine/scene/template.h"

#include "engine/core/log.h"
#include "engine/core/read_file.h"
#include "engine/resources/resources.h"
#include "engine/scene/object_data_builder.h"

namespace engine {

namespace {

// A root without a name is named after its file, as the UI manager expects
// ("Prefabs/GUI/Panels/PanelWin" makes an object "PanelWin").
std::string FileBaseName(const std::filesystem::path& file) { return file.stem().string(); }

std::shared_ptr<Resource> LoadTemplateFile(const std::filesystem::path& file) {
  std::string reason;
  std::optional<std::string> text = ReadWholeFile(file, reason);
  if (!text) {
    Log::Error("Cannot read " + file.string() + ": " + reason);
    return nullptr;
  }
  std::optional<ObjectData> root = ParseTemplateData(*text, file.string());
  if (!root) return nullptr;
  if (!root->name) root->name = FileBaseName(file);
  return std::make_shared<Template>(std::move(*root));
}

}  // namespace

void ReflectTemplate(Registry& r) { r.Class<Template>("Template", Assembly::Engine).Base<Resource>(); }

void RegisterTemplateKind() {
  static const bool registered = [] {
    // Any call into the loader registers its built-in kinds, Resource among
    // them, which the Template kind derives from.
    (void)Resources::liveAssetCount();
    ReflectTemplate(Reflection());
    Resources::RegisterLoader<Template>({".json"}, LoadTemplateFile);
    return true;
  }();
  (void)registered;
}

std::shared_ptr<Template> Template::Load(std::string_view path) {
  RegisterTemplateKind();
  return Resources::Load<Template>(path);
}

GameObject* Instantiate(const Template* original, GameObject* parent) {
  if (!original) {
    Log::Error("Instantiate: the template is null (missing or broken file)");
    return nullptr;
  }
  return BuildObjectTree(original->root(), parent, original->path());
}

}  // namespace engine
