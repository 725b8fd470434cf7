// The game's sounds really reach the sound device: under SDL's disk audio
// driver, which writes the mixed output to a file, the game scene's shot and
// burst cues make non-silent samples, with the sound switched off (the
// mixer's "soundVolume" at -80 dB) the same cues make only silence, and the
// scene's music is heard on its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/data_directory.h"
#include "app/game_types.h"
#include "shell/sound_base.h"

namespace hexpop {
namespace {

namespace fs = std::filesystem;

// 44.1 kHz, 16-bit stereo, as the output opens.
constexpr uintmax_t kBytesPerSecond = 44100 * 2 * 2;

class SoundOutput : public ::testing::Test {
 protected:
  SoundOutput() : file_(fs::temp_directory_path() / ("hexpop_disk_audio_" + std::to_string(::getpid()))) {
    engine::SetDataDirectory(fs::temp_directory_path() / "hexpop_sound_output_test");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    // The disk driver mixes a 1024-frame buffer per millisecond: the test
    // hears seconds of output in a few tens of milliseconds.
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
    RegisterGameTypes();
    engine::World::Get().Reset();
    engine::AudioOutput::OpenPlatform();
    // The scene's music plays through its own group; only the cues are measured.
    engine::AudioMixer::Main().SetFloat("musicVolume", engine::kSilenceDecibels);
  }
  ~SoundOutput() override {
    engine::SceneManager::Reset();
    engine::World::Get().Reset();
    engine::AudioMixer::Main().SetFloat("soundVolume", 0);
    engine::AudioMixer::Main().SetFloat("musicVolume", 0);
    engine::AudioOutput::InstallSilent("the sound output test has ended");
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_DISKAUDIODELAY");
    fs::remove(file_);
  }

  // Waits (for the device's thread, never longer than 10 s of real time)
  // until `seconds` more of output have been written; returns where that
  // stretch begins in the file.
  uintmax_t Listen(double seconds) {
    const uintmax_t from = Size();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Size() < from + uintmax_t(seconds * kBytesPerSecond) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::yield();
    return from;
  }
  uintmax_t Size() const {
    std::error_code error;
    uintmax_t size = fs::file_size(file_, error);
    return error ? 0 : size;
  }
  // The loudest sample between the two byte offsets.
  int Peak(uintmax_t from, uintmax_t to) const {
    std::ifstream in(file_, std::ios::binary);
    std::vector<int16_t> samples(size_t(to - from) / 2);
    in.seekg(std::streamoff(from));
    in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * 2));
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
  }
  void PlayShotAndBurst() {
    SoundBase* sound = SoundBase::Instance();
    ASSERT_NE(sound, nullptr);
    sound->PlaySound(sound->shoot);
    sound->PlaySound(sound->pops);
  }

  fs::path file_;
};

TEST_F(SoundOutput, ShotBurstAndMusicAreHeardAndSoundOffSilencesTheCues) {
  ASSERT_EQ(dynamic_cast<engine::SilentAudioDevice*>(&engine::AudioOutput::Device()), nullptr)
      << "the disk driver opened no device";
  engine::SceneManager::LoadScene("game");
  engine::SceneManager::EndOfFrame();

  const uintmax_t heard = Listen(0);
  PlayShotAndBurst();
  // Both cues are far shorter than this; the rest is the silence after them.
  Listen(2);
  const uintmax_t afterwards = Size();
  EXPECT_GT(Peak(heard, afterwards), 1000) << "the cues were not mixed into the output";

  engine::AudioMixer::Main().SetFloat("soundVolume", -80);
  const uintmax_t muted = Listen(0);
  PlayShotAndBurst();
  Listen(2);
  EXPECT_EQ(Peak(muted, Size()), 0) << "sound switched off still sounds";

  // The scene's music, on its own, with the sound still off.
  engine::AudioMixer::Main().SetFloat("musicVolume", 0);
  const uintmax_t music = Listen(0);
  Listen(1);
  EXPECT_GT(Peak(music, Size()), 1000) << "the music is not heard";
}

}  // namespace
}  // namespace hexpop
