#pragma once
// Named layers of scene objects (up to 32), and masks built from their names.
// "Default" is layer 0 and "UI" layer 5; other names get the next free index
// on first use, so scenes and code can name layers the game invents ("Border").
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::Layers {

// The layer's index; registers a new name. -1 when all 32 are taken.
int NameToLayer(std::string_view name);
// The name of a layer, empty when unused.
std::string LayerToName(int layer);
// Mask with the bit of each named layer.
uint32_t GetMask(std::initializer_list<std::string_view> names);

constexpr uint32_t kAllLayers = 0xffffffffu;

}  // namespace engine::Layers
