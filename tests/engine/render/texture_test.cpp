// A texture read from a file keeps only its size: the picture is read for
// each upload (the first, a new device's, the grey copy's) and let go once
// the device has it. A texture made from a picture in memory keeps it.
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// Keeps what each upload sent.
class RecordingDevice final : public RenderDevice {
 public:
  int width() const override { return 8; }
  int height() const override { return 8; }
  // The picture is copied into the list and the handle is the list's length after that, so a
  // device's first texture gets 1.
  TextureHandle CreateTexture(const Bitmap& image, bool) override {
    uploads.push_back(image);
    return TextureHandle(uploads.size());
  }
  void UpdateTexture(TextureHandle, const Bitmap& image) override { uploads.push_back(image); }
  void DestroyTexture(TextureHandle) override {}
  void Clear(Color) override {}
  void DrawTriangles(TextureHandle, std::span<const Vertex>, std::span<const int>) override {}
  void SetClip(std::optional<PixelRect>) override {}
  Bitmap ReadPixels() override { return {}; }
  Rgba8 ReadPixel(int, int) override { return {}; }
  std::string name() const override { return "recording"; }

  std::vector<Bitmap> uploads;
};

constexpr Rgba8 kRed{200, 0, 0, 255};

struct CountingReader {
  // A pointer, so that the const call operator can still count and copies of the reader add to the
  // same number. The counter must outlive the texture that holds the reader.
  int* reads;
  Bitmap picture;
  Bitmap operator()() const {
    ++*reads;
    return picture;
  }
};

TEST(Texture, APictureFromAFileIsReadForEachUploadAndNotKeptBetween) {
  int reads = 0;
  Texture texture("ball", 4, 2, CountingReader{&reads, Bitmap(4, 2, kRed)});
  EXPECT_EQ(texture.width(), 4);
  EXPECT_EQ(texture.height(), 2);
  EXPECT_EQ(reads, 0) << "measured, not read, until drawn";

  RecordingDevice first;
  TextureHandle handle = texture.Upload(first);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(texture.Upload(first), handle);
  EXPECT_EQ(reads, 1) << "the device has it: drawing again reads nothing";
  ASSERT_EQ(first.uploads.size(), 1u);
  EXPECT_EQ(first.uploads[0].At(3, 1), kRed);

  {
    // A second device has nothing uploaded yet, so the handle from the first one is no use here
    // and the picture must be read again.
    RecordingDevice second;
    texture.Upload(second);
    EXPECT_EQ(reads, 2) << "a new device reads the file again";
    ASSERT_EQ(second.uploads.size(), 1u);
    EXPECT_EQ(second.uploads[0].At(0, 0), kRed);

    const std::shared_ptr<Texture>& grey = texture.Greyscale();
    EXPECT_EQ(grey->width(), 4);
    grey->Upload(second);
    EXPECT_EQ(reads, 3) << "the grey copy is read from the file too";
    // The source pixel is red, {200, 0, 0, 255}, so equal channels can only come from the grey
    // conversion; alpha passes through it unchanged.
    const Rgba8 g = second.uploads.back().At(1, 1);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    EXPECT_EQ(g.a, 255);
  }

  // Edited in place (as the glyph atlas does), the picture is kept from then on.
  texture.EditImage().Set(0, 0, {0, 0, 255, 255});
  // Reads so far: one for each of the two devices, one for the grey copy, and now one for the
  // edit, which needs the pixels that the texture had let go.
  EXPECT_EQ(reads, 4);
  texture.Upload(first);
  texture.Upload(first);
  EXPECT_EQ(reads, 4);
  EXPECT_EQ(first.uploads.back().At(0, 0), (Rgba8{0, 0, 255, 255}));
  // The pixel beside the edited one is still red: the edit was made on the file's picture, not on
  // a blank one.
  EXPECT_EQ(texture.Picture().At(1, 0), kRed);
}

TEST(Texture, APictureThatCannotBeReadAgainIsDrawnTransparentAtItsSize) {
  // An empty bitmap plays the failed read, and 8 by 8 a file that no longer matches the 4 by 2
  // given to the constructor.
  struct Row {
    const char* what;
    Bitmap read;
    bool logged;
  } rows[] = {
      {"the file is gone (the reader logs why)", Bitmap(), false},
      {"the file changed size", Bitmap(8, 8, kRed), true},
  };
  for (Row& row : rows) {
    int reads = 0;
    Texture texture("ball", 4, 2, CountingReader{&reads, row.read});
    RecordingDevice device;
    LogCapture log;
    texture.Upload(device);
    ASSERT_EQ(device.uploads.size(), 1u) << row.what;
    EXPECT_EQ(device.uploads[0].width(), 4) << row.what << ": the sprites cut from it stay where they were";
    // Red here would mean that the wrongly sized picture had been used after all.
    EXPECT_EQ(device.uploads[0].At(1, 1), Rgba8{}) << row.what;
    EXPECT_EQ(log.Contains("changed size on disk"), row.logged) << row.what;
  }
}

TEST(Texture, APictureMadeInMemoryIsKept) {
  Texture texture("square", Bitmap(2, 2, kRed));
  RecordingDevice device;
  texture.Upload(device);
  // No reader was given, so these pixels could not be fetched again if the upload had dropped
  // them.
  EXPECT_EQ(texture.Picture().At(1, 1), kRed);
  texture.Greyscale()->Upload(device);
  EXPECT_EQ(device.uploads.back().At(0, 0).r, device.uploads.back().At(0, 0).g);
}

}  // namespace
}  // namespace engine
