/*
 * Keeps one process-wide table of 32 layer names and looks it up in both directions. NameToLayer
 * writes to the table as well as reading it, so asking for an index or a mask can claim a slot,
 * and no slot is ever given back.
 */
#include "engine/scene/layers.h"

#include <array>

#include "engine/core/log.h"

namespace engine::Layers {
namespace {

std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

}  // namespace

int NameToLayer(std::string_view name) {
  auto& names = Names();
  for (int i = 0; i < 32; ++i)
    if (names[size_t(i)] == name) return i;
  // Starting at 8 keeps the unnamed slots 3, 6 and 7 from being handed out: the first new name
  // gets 8, the next 9.
  for (int i = 8; i < 32; ++i)
    if (names[size_t(i)].empty()) {
      names[size_t(i)] = std::string(name);
      return i;
    }
  Log::Error("no free layer for '" + std::string(name) + "'");
  return -1;
}

std::string LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return Names()[size_t(layer)];
}

uint32_t GetMask(std::initializer_list<std::string_view> names) {
  // A name that gets no index adds no bit; the other names still count.
  uint32_t mask = 0;
  for (std::string_view n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
  return mask;
}

}  // namespace engine::Layers
