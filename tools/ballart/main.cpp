// ballart: writes the ball art (every kind, half colour and state overlay,
// the effect particles and the game scene's furniture) as PNG files under
// the given sprite directory; with --sheet, the sheet of every ball look at
// phone size instead (docs/ball_looks.png).
//   ballart OUTDIR
//   ballart --sheet FILE
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "ball_looks.h"
#include "engine/platform/image_file.h"
#include "look_sheet.h"

namespace {

bool Save(const engine::Bitmap& image, const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  if (engine::SavePng(image, file.string())) return true;
  std::fprintf(stderr, "ballart: cannot write %s\n", file.string().c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const bool sheet = argc == 3 && std::string(argv[1]) == "--sheet";
  if (argc != 2 && !sheet) {
    std::fprintf(stderr, "usage: ballart OUTDIR | ballart --sheet FILE\n");
    return 2;
  }
  std::map<std::string, engine::Bitmap> pictures;
  for (const ballart::Look& look : ballart::AllLooks()) {
    ballart::Painter painter(look.width, look.height);
    look.draw(painter);
    if (sheet) {
      pictures[look.name] = painter.image();
    } else if (!Save(painter.image(), std::filesystem::path(argv[1]) / (look.name + ".png"))) {
      return 1;
    }
  }
  if (sheet && !Save(ballart::DrawLookSheet(pictures), std::filesystem::absolute(argv[2]))) return 1;
  return 0;
}
