#include "shell/firebase_manager.h"

#include "engine/core/log.h"

namespace hexpop {

engine::Task<> FirebaseManager::InitFirebase() {
  engine::Log::Info("FirebaseManager: no analytics or remote configuration service; the defaults stay");
  co_return;
}

void FirebaseManager::OnCustomEvent(const std::string& name, const std::vector<std::string>& args) {
  std::string line = "FirebaseManager: event " + name;
  for (const std::string& a : args) line += " " + a;
  engine::Log::Info(line);
}

}  // namespace hexpop
