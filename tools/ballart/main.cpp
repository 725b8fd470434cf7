// ballart: writes the ball art (every kind, half colour and state overlay)
// as PNG files under the given sprite directory.
//   ballart OUTDIR
#include <cstdio>
#include <filesystem>

#include "ball_looks.h"
#include "engine/platform/image_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ballart OUTDIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  for (const ballart::Look& look : ballart::AllLooks()) {
    ballart::Painter painter(ballart::kSpriteSize);
    look.draw(painter);
    std::filesystem::path file = out / (look.name + ".png");
    std::filesystem::create_directories(file.parent_path());
    if (!engine::SavePng(painter.image(), file.string())) {
      std::fprintf(stderr, "ballart: cannot write %s\n", file.string().c_str());
      return 1;
    }
  }
  return 0;
}
