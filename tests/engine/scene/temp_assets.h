#pragma once
// A throw-away resource root for scene and template tests: files written
// into it are what Resources, Template::Load and SceneManager find.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/resources/resources.h"

namespace engine::testing {

class TempAssets {
 public:
  TempAssets() {
    static int serial = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("hexpop-assets-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(root_);
    Resources::SetRoots({root_});
  }
  ~TempAssets() {
    Resources::SetRoots({});
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  // Writes `text` to <root>/<path>, making its folders.
  void Write(std::string_view path, std::string_view text) const {
    std::filesystem::path file = root_ / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

 private:
  std::filesystem::path root_;
};

}  // namespace engine::testing
