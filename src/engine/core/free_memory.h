#pragma once
// Gives the memory the allocator holds free back to the system. After a
// burst of drawing (scaled copies made and dropped, frames recorded) the C
// library keeps the freed pages; a game resting on a still screen returns
// them, so its resident size is what it really holds.
namespace engine {

void ReturnFreeMemory();

}  // namespace engine
