// The SDL output's own mixing, heard through SDL's disk audio driver (which
// writes the mixed 16-bit stereo output to a file): a clip is converted to
// the device's format, played at its gain, looped without a gap at the seam,
// and silenced by Stop or by freeing the clip.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/audio_output.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr uintmax_t kBytesPerSecond = 44100 * 2 * 2;

// A 44.1 kHz 16-bit mono WAV holding `frames` samples of `value`.
void WriteConstantWav(const fs::path& file, int16_t value, uint32_t frames) {
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  u32(36 + frames * 2);
  out << "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(44100), u32(44100 * 2), u16(2), u16(16);
  out << "data";
  u32(frames * 2);
  for (uint32_t i = 0; i < frames; ++i) u16(uint16_t(value));
}

class SdlMixingTest : public ::testing::Test {
 protected:
  SdlMixingTest() : dir_(fs::temp_directory_path() / ("hexpop_sdl_mixing_" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", (dir_ / "out.raw").c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
  }
  void SetUp() override {
    std::string error;
    auto device = OpenPlatformAudioDevice(error);
    if (!device) GTEST_SKIP() << "no SDL disk audio here: " << error;
    output_ = device.get();
    AudioOutput::Install(std::move(device));
  }
  ~SdlMixingTest() override {
    AudioOutput::InstallSilent("tests are over");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_DISKAUDIODELAY");
    fs::remove_all(dir_);
  }

  uintmax_t Size() const {
    std::error_code error;
    uintmax_t size = fs::file_size(dir_ / "out.raw", error);
    return error ? 0 : size;
  }
  // Waits (never longer than 10 s) for `seconds` more of output.
  void Listen(double seconds) const {
    const uintmax_t until = Size() + uintmax_t(seconds * kBytesPerSecond);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Size() < until && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  }
  std::vector<int16_t> Samples(uintmax_t from, uintmax_t to) const {
    std::ifstream in(dir_ / "out.raw", std::ios::binary);
    std::vector<int16_t> samples(size_t(to - from) / 2);
    in.seekg(std::streamoff(from));
    in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * 2));
    return samples;
  }
  // The last 1024 frames written.
  std::vector<int16_t> Tail() const {
    const uintmax_t end = Size();
    return Samples(end - 4096, end);
  }
  std::shared_ptr<const AudioDevice::Sound> Load(int16_t value, uint32_t frames) {
    const fs::path file = dir_ / ("clip" + std::to_string(value) + ".wav");
    WriteConstantWav(file, value, frames);
    std::string error;
    auto sound = output_->Load(file.string(), error);
    EXPECT_NE(sound, nullptr) << error;
    return sound;
  }

  fs::path dir_;
  AudioDevice* output_ = nullptr;
};

// The samples from the first one the voice made to `to`: every one of them,
// across many seams of a 100-frame loop, is the clip's value at the gain.
TEST_F(SdlMixingTest, ALoopPlaysAtItsGainWithoutAGapAndStopSilencesIt) {
  auto clip = Load(10000, 100);
  ASSERT_NE(clip, nullptr);
  const uintmax_t start = Size();
  VoiceId voice = output_->Play(*clip, /*loop=*/true, 0.5f);
  ASSERT_NE(voice, kNoVoice);
  Listen(0.5);
  const uintmax_t playing = Size();
  std::vector<int16_t> heard = Samples(start, playing);
  auto first = std::find_if(heard.begin(), heard.end(), [](int16_t s) { return s != 0; });
  ASSERT_NE(first, heard.end()) << "the voice was not mixed";
  ASSERT_GT(heard.end() - first, 44100) << "less than half a second of the loop was heard";
  for (auto s = first; s != heard.end(); ++s)
    ASSERT_EQ(*s, 5000) << "sample " << (s - heard.begin()) << " of the loop";

  output_->SetGain(voice, 0.25f);
  Listen(0.2);
  std::vector<int16_t> quieter = Tail();
  EXPECT_EQ(quieter.back(), 2500) << "a gain change does not reach the playing voice";

  output_->Stop(voice);
  EXPECT_FALSE(output_->IsPlaying(voice));
  Listen(0.2);
  std::vector<int16_t> after = Tail();
  EXPECT_EQ(*std::max_element(after.begin(), after.end()), 0) << "a stopped voice still sounds";
}

TEST_F(SdlMixingTest, AOneShotEndsByItselfAndAFreedClipFallsSilent) {
  auto shot = Load(8000, 441);  // 10 ms
  VoiceId once = output_->Play(*shot, false, 1);
  auto music = Load(-12000, 1000);
  VoiceId loop = output_->Play(*music, true, 1);
  Listen(0.2);
  EXPECT_FALSE(output_->IsPlaying(once)) << "a one-shot never ended";
  EXPECT_TRUE(output_->IsPlaying(loop));
  std::vector<int16_t> tail = Tail();
  EXPECT_EQ(tail.back(), -12000);

  music.reset();  // the clip's samples go: its voice must not read them
  EXPECT_FALSE(output_->IsPlaying(loop));
  Listen(0.2);
  tail = Tail();
  EXPECT_EQ(*std::min_element(tail.begin(), tail.end()), 0) << "a freed clip still sounds";
}

TEST_F(SdlMixingTest, LoudVoicesAreClippedAndBusyVoicesDropTheCue) {
  auto loud = Load(30000, 1000);
  std::vector<VoiceId> voices;
  for (int i = 0; i < 40; ++i) voices.push_back(output_->Play(*loud, true, 1));
  EXPECT_EQ(std::count(voices.begin(), voices.end(), kNoVoice), 8) << "32 voices play, the rest are dropped";
  Listen(0.2);
  std::vector<int16_t> tail = Tail();
  EXPECT_EQ(tail.back(), 32767) << "the sum is clipped, not wrapped";
  for (VoiceId v : voices) output_->Stop(v);
}

}  // namespace
