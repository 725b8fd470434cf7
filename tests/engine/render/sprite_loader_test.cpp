/*
 * Writes small PNG files to a temporary directory and checks what the resource loader and the PNG
 * size reader make of them. The fixture points the resource roots at a directory of its own, so a
 * test saves a file under Sprites and then loads it by its path without the extension. The last
 * test needs no roots and reads sizes straight from a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/image_file.h"
#include "engine/render/presentation_types.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class SpriteLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPresentationTypes(Reflection());
    root = fs::temp_directory_path() / ("hexpop_sprites_" + std::to_string(::getpid()));
    fs::create_directories(root / "Sprites");
    Resources::SetRoots({root});
  }
  void TearDown() override {
    // The test body's sprite pointers are already gone here, so they keep no asset in use when the
    // unload runs.
    Resources::SetRoots({});
    Resources::UnloadUnusedAssets();
    fs::remove_all(root);
  }
  fs::path root;
};

TEST_F(SpriteLoaderTest, APngLoadsAsASpriteByItsPathWithoutExtension) {
  Bitmap picture(40, 20, {10, 20, 30, 255});
  // One translucent pixel shows whether colour survives apart from alpha: premultiplied, its red
  // of 200 would come back as about 100.
  picture.Set(0, 0, {200, 100, 50, 128});
  ASSERT_TRUE(SavePng(picture, (root / "Sprites/bar.png").string()));
  auto sprite = Resources::Load<Sprite>("Sprites/bar");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->rect().width, 40);
  EXPECT_EQ(sprite->rect().height, 20);
  EXPECT_FLOAT_EQ(sprite->worldSize().x, 0.4f) << "100 pixels a unit";
  EXPECT_EQ(sprite->texture()->Picture().At(0, 0), (Rgba8{200, 100, 50, 128})) << "read back exactly, alpha too";
  EXPECT_EQ(Resources::Load<Sprite>("Sprites/bar"), sprite) << "a second load shares the first";
  EXPECT_TRUE(Resources::Load<Texture>("Sprites/bar"));
}

TEST_F(SpriteLoaderTest, AMissingOrBrokenPictureGivesNoSprite) {
  EXPECT_FALSE(Resources::Load<Sprite>("Sprites/none"));
  std::ofstream(root / "Sprites/broken.png") << "not a png";
  LogCapture log;
  EXPECT_FALSE(Resources::Load<Sprite>("Sprites/broken"));
  EXPECT_TRUE(log.Contains("could not be read")) << "the reason is logged";
}

// A PNG is measured by its header when loaded and read when first drawn.
TEST_F(SpriteLoaderTest, APngWhosePixelsAreDamagedIsDrawnTransparentWithTheReasonLogged) {
  ASSERT_TRUE(SavePng(Bitmap(30, 10, {10, 20, 30, 255}), (root / "Sprites/cut.png").string()));
  fs::resize_file(root / "Sprites/cut.png", 40);  // the header, and a little of the pixels
  auto sprite = Resources::Load<Sprite>("Sprites/cut");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->rect().width, 30);
  // Capturing starts only after the load, so the message must come from asking for the pixels.
  LogCapture log;
  Bitmap picture = sprite->texture()->Picture();
  EXPECT_TRUE(log.Contains("could not be read"));
  EXPECT_EQ(picture.width(), 30);
  EXPECT_EQ(picture.At(5, 5), Rgba8{});
}

TEST(PngSize, ComesFromTheHeaderAndNothingFromAnythingElse) {
  const fs::path file = fs::temp_directory_path() / ("hexpop_png_size_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(SavePng(Bitmap(300, 7), file.string()));
  std::optional<ImageSize> size = ReadPngSize(file.string());
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 300);
  EXPECT_EQ(size->height, 7);
  // Twenty bytes end just after the width (bytes 16 to 19), before the height.
  fs::resize_file(file, 20);
  EXPECT_FALSE(ReadPngSize(file.string())) << "a header cut short";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // read.
  std::ofstream(file, std::ios::binary) << "GIF89a and more bytes than a header";
  EXPECT_FALSE(ReadPngSize(file.string())) << "another format";
  EXPECT_FALSE(ReadPngSize((file.string() + ".none"))) << "no file";
  fs::remove(file);
}

}  // namespace
}  // namespace engine
