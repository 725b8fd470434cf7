#pragma once
// A fresh directory of its own below /tmp for one test or one suite, gone
// with everything in it when the object goes.
//
//   testing::TempDirectory dir("ads-e2e");           // /tmp/hexpop-ads-e2e-XXXXXX
//   fs::path remote = dir.Write("remote.json", "{}");
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace hexpop::testing {

class TempDirectory {
 public:
  explicit TempDirectory(std::string_view purpose) {
    std::string pattern = "/tmp/hexpop-" + std::string(purpose) + "-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDirectory() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
  // Writes `text` to the file `name` in the directory; its path.
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name) << text;
    return path_ / name;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace hexpop::testing
