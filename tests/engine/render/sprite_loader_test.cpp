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
    Resources::SetRoots({});
    Resources::UnloadUnusedAssets();
    fs::remove_all(root);
  }
  fs::path root;
};

TEST_F(SpriteLoaderTest, APngLoadsAsASpriteByItsPathWithoutExtension) {
  Bitmap picture(40, 20, {10, 20, 30, 255});
  picture.Set(0, 0, {200, 100, 50, 128});
  ASSERT_TRUE(SavePng(picture, (root / "Sprites/bar.png").string()));
  auto sprite = Resources::Load<Sprite>("Sprites/bar");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->rect().width, 40);
  EXPECT_EQ(sprite->rect().height, 20);
  EXPECT_FLOAT_EQ(sprite->worldSize().x, 0.4f) << "100 pixels a unit";
  EXPECT_EQ(sprite->texture()->image().At(0, 0), (Rgba8{200, 100, 50, 128})) << "read back exactly, alpha too";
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

}  // namespace
}  // namespace engine
