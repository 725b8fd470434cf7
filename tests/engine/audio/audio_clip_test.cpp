/*
 * Checks that sound files become clips and that the shared audio output plays, stops and replaces
 * them. SetUp installs a real device in AudioOutput, whose state the whole process shares, and
 * TearDown puts a silent one back. Opening in the background takes two drains of MainThreadQueue:
 * the first starts the worker, the second installs the finished device, so the output changes only
 * on the main thread.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/audio_output.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/core/log.h"
#include "engine/tasks/main_thread_queue.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// The real output on SDL's dummy driver (no sound card needed), playing the
// cues the build generated.
class SdlAudioClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without overwriting, a driver already chosen in the environment is kept. It has to be set
    // before the device is opened below.
    setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
    const char* generated = std::getenv("HEXPOP_GENERATED");
    sounds = fs::path(generated ? generated : HEXPOP_GENERATED_DIR) / "Sounds";
    if (!fs::exists(sounds / "music.wav")) GTEST_SKIP() << "the generated sounds are not built: " << sounds;
    std::string error;
    auto device = OpenPlatformAudioDevice(error);
    if (!device) GTEST_SKIP() << "no SDL audio output here: " << error;
    // The plain pointer is taken before the move empties the unique_ptr. It does not own the
    // device, so tests that install another output use AudioOutput::Device() instead.
    output = device.get();
    AudioOutput::Install(std::move(device));
  }
  void TearDown() override { AudioOutput::InstallSilent("tests are over"); }

  fs::path sounds;
  AudioDevice* output = nullptr;
};

TEST_F(SdlAudioClipTest, GeneratedCuesDecodeAndVoicesStartAndStop) {
  for (const char* cue : {"click", "shoot", "bounce", "hit", "pop", "drop", "bomb", "lightning", "star", "win",
                          "fail", "coin", "swap", "music"}) {
    auto clip = AudioClip::LoadFile(sounds / (std::string(cue) + ".wav"));
    ASSERT_NE(clip, nullptr) << cue;
    EXPECT_EQ(clip->name(), cue);
    ASSERT_NE(clip->sound(), nullptr) << cue;
  }

  auto music = AudioClip::LoadFile(sounds / "music.wav");
  VoiceId loop = output->Play(*music->sound(), /*loop=*/true, 0.5f);
  ASSERT_NE(loop, kNoVoice);
  EXPECT_TRUE(output->IsPlaying(loop));
  // The same sound may play twice at once, each time under its own voice id.
  VoiceId other = output->Play(*music->sound(), true, 0.5f);
  EXPECT_NE(other, loop);
  output->Stop(loop);
  EXPECT_FALSE(output->IsPlaying(loop));
  EXPECT_TRUE(output->IsPlaying(other)) << "stopping one voice leaves the others";
  output->Stop(loop);  // a stale id is harmless
  output->SetGain(loop, 1);
  output->Stop(other);
}

TEST_F(SdlAudioClipTest, AFileThatIsNotSoundIsLoggedAndGivesNoClip) {
  fs::path junk = fs::temp_directory_path() / "hexpop_not_a_sound.wav";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // clip is loaded.
  std::ofstream(junk) << "plain text";
  LogCapture log;
  EXPECT_EQ(AudioClip::LoadFile(junk), nullptr);
  EXPECT_TRUE(log.Contains("AudioClip: cannot load '" + junk.string() + "': "));
  fs::remove(junk);
}

// The game opens its output on a worker thread while the first frame is
// drawn; clips the first scene loaded meanwhile decode again on it.
TEST_F(SdlAudioClipTest, TheOutputOpenedInTheBackgroundArrivesWithTheNextDrainAndEarlierClipsPlayOnIt) {
  AudioOutput::InstallSilent("loading before the output opened");
  auto early = AudioClip::LoadFile(sounds / "pop.wav");
  ASSERT_NE(early, nullptr);

  AudioOutput::OpenPlatformInBackground();
  MainThreadQueue::Drain();  // the opening starts in the frame after the call
  // The worker signals that it is done by queueing work. The deadline turns an opening that never
  // finishes into a failed check instead of a hanging test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!MainThreadQueue::HasWork() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  EXPECT_NE(dynamic_cast<SilentAudioDevice*>(&AudioOutput::Device()), nullptr)
      << "the main thread's output changed before it drained its queue";
  MainThreadQueue::Drain();
  ASSERT_EQ(dynamic_cast<SilentAudioDevice*>(&AudioOutput::Device()), nullptr) << "no output arrived";

  // The clip was loaded under the silent output, so the new device can play it only after decoding
  // its file again.
  VoiceId voice = AudioOutput::Device().Play(*early->sound(), false, 1);
  EXPECT_NE(voice, kNoVoice) << "the clip loaded while silent was not decoded again";
  AudioOutput::Device().Stop(voice);
}

TEST_F(SdlAudioClipTest, AnOutputStillOpeningWhenAnotherIsInstalledIsClosedAndNeverArrives) {
  AudioOutput::OpenPlatformInBackground();
  MainThreadQueue::Drain();
  AudioOutput::InstallSilent("the game ended at once");
  // If the opening had already queued its device, this drain would handle it; the silent output
  // must still be in place afterwards.
  MainThreadQueue::Drain();
  EXPECT_NE(dynamic_cast<SilentAudioDevice*>(&AudioOutput::Device()), nullptr);
}

}  // namespace
