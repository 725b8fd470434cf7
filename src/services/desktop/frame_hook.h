#pragma once
// Work the desktop services do once per frame, after the game's own (the
// event log's flush): a component on a persistent object calls the hooks in
// LateUpdate and once more when the app quits. The object is made again
// when a world reset took it, so a hook survives tests and restarts.
#include <functional>

namespace services {

// `key` names the hook; adding it again while it is there does nothing.
void AddFrameHook(const void* key, std::function<void()> hook);
void RemoveFrameHook(const void* key);

}  // namespace services
