#pragma once
// DebugConsoleOverlay: the developer console on screen, for runs started
// with --debug-console. The backquote key shows or hides it; while shown,
// letters, digits, space and minus type into its line, Backspace deletes,
// Return runs the line (services::DebugConsole) and prints the answer.
// It lives on a kept object above every other canvas.
#include <string>

#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace hexpop {

class DebugConsoleOverlay : public engine::Component {
 public:
  ENGINE_REFLECTED(DebugConsoleOverlay)

  // Makes the overlay (hidden) unless one exists.
  static void Create();

  bool shown() const { return shown_; }
  const std::string& line() const { return line_; }

 protected:
  void Update() override;

 private:
  void SetShown(bool shown);
  void Type();
  void Refresh();

  engine::Ref<engine::GameObject> panel_;
  engine::Ref<engine::Text> text_;
  std::string line_;
  std::string output_ = "Type a command and press Return; \"help\" lists them.";
  bool shown_ = false;
};

void ReflectDebugConsoleOverlay(engine::Registry& r);

}  // namespace hexpop
