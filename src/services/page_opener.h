#pragma once
// Whether the desktop can open a web page: its opener program is on the
// PATH. The engine hands the page to it (Application::OpenURL); without
// one the caller says so to the player instead of asking into the void.
#include <string>
#include <string_view>

namespace services {

class PageOpener {
 public:
  static constexpr std::string_view kProgram = "xdg-open";
  static bool Available();
};

}  // namespace services
