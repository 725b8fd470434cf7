// uiart: writes the panel theme's pictures (frames, buttons, icons, spinner,
// backdrop) and the item and product pictures as PNG files under the given
// sprite directory.
//   uiart OUTDIR
#include <cstdio>
#include <filesystem>

#include "engine/platform/image_file.h"
#include "item_art.h"
#include "theme_art.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: uiart OUTDIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::vector<uiart::Art> all = uiart::AllArt();
  for (uiart::Art& art : uiart::ItemArt()) all.push_back(std::move(art));
  for (uiart::Art& art : uiart::FlowArt()) all.push_back(std::move(art));
  for (const uiart::Art& art : all) {
    ballart::Painter painter(art.width, art.height);
    art.draw(painter);
    std::filesystem::path file = out / (art.name + ".png");
    std::filesystem::create_directories(file.parent_path());
    if (!engine::SavePng(painter.image(), file.string())) {
      std::fprintf(stderr, "uiart: cannot write %s\n", file.string().c_str());
      return 1;
    }
  }
  return 0;
}
