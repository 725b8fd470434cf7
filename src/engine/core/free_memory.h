#pragma once
// How the allocator holds memory the game has freed.
namespace engine {

// Gives the memory the allocator holds free back to the system. After a
// burst of drawing (scaled copies made and dropped, frames recorded) the C
// library keeps the freed pages; a game resting on a still screen returns
// them, so its resident size is what it really holds.
void ReturnFreeMemory();

// Pictures (textures, scaled copies, the inflated level file: 256 KiB and
// more) get pages of their own that go back to the system when freed. By
// default the C library raises that threshold to the largest block freed so
// far, so after one full-screen copy every picture comes from the heap, and
// the heap keeps the holes they leave (2 MiB in a level). Play costs the
// same: pictures are made once and kept while drawn.
void KeepPicturesOffTheHeap();

}  // namespace engine
