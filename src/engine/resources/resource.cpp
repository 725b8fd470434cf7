/*
 * Exposes path and text to reflection, with TextAsset registered as derived from Resource.
 */
#include "engine/resources/resource.h"

namespace engine {

void ReflectResource(Registry& r) {
  r.Class<Resource>("Resource", Assembly::Engine).Property("path", &Resource::path);
}

void ReflectTextAsset(Registry& r) {
  r.Class<TextAsset>("TextAsset", Assembly::Engine).Base<Resource>().Property("text", &TextAsset::text);
}

}  // namespace engine
