/*
 * Checks the decibel-to-gain formula and then that a mixer parameter reaches voices already
 * playing as well as ones started later. The fixture installs a recording device as the output, so
 * a test plays through real sources and reads back the gain the device last received for a voice
 * id. The mixer is shared by the whole process, so teardown puts both volume parameters back to 0
 * dB.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "recording_audio_device.h"

namespace {

using namespace engine;
using engine::testing::RecordingAudioDevice;

TEST(DecibelsToGain, MapsLevelsToLinearGainWithSilenceAtMinusEighty) {
  struct Row {
    float decibels, gain;
  };
  const Row rows[] = {
      {0, 1},
      {-6.0206f, 0.5f},
      {-20, 0.1f},
      {-40, 0.01f},
      {-79.9f, 1.0116e-4f},  // just above silence is still (barely) audible
      {-80, 0},
      {-200, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {1, 1.1220f},  // the "on" level some callers use; voices clamp it to full volume
  };
  // Gain is 10^(dB/20), so -20 gives 0.1. The tolerance is absolute: a result of 0 for -79.9 dB
  // would be off by 1.0116e-4, just over 1e-4, and fail.
  for (const Row& r : rows) EXPECT_NEAR(DecibelsToGain(r.decibels), r.gain, 1e-4f) << r.decibels << " dB";
}

class AudioMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    auto recording = std::make_unique<RecordingAudioDevice>();
    // Taken before the move, since the output owns the device afterwards. The pointer is good only
    // while this device stays installed.
    device = recording.get();
    AudioOutput::Install(std::move(recording));
    clip = AudioClip::LoadFile("pop.wav");
  }
  void TearDown() override {
    // Sources go first, while the device that holds their voices is still installed.
    World::Get().Reset();
    AudioMixer::Main().SetFloat("soundVolume", 0);
    AudioMixer::Main().SetFloat("musicVolume", 0);
    AudioOutput::InstallSilent("tests are over");
  }
  AudioSource* Source(std::string group, float volume) {
    auto* s = GameObject::Create("source")->AddComponent<AudioSource>();
    s->mixerGroup = std::move(group);
    s->SetVolume(volume);
    return s;
  }

  RecordingAudioDevice* device = nullptr;
  std::shared_ptr<AudioClip> clip;
};

TEST_F(AudioMixerTest, SoundVolumeReachesPlayingVoicesOfTheSoundGroupAtOnce) {
  AudioMixer& mixer = AudioMixer::Main();
  AudioSource* sound = Source("Sound", 0.5f);
  AudioSource* music = Source("Music", 1);
  AudioSource* plain = Source("", 1);
  sound->PlayOneShot(clip);
  VoiceId cue = device->LastId();
  sound->PlayOneShot(clip, 0.5f);
  VoiceId quiet = device->LastId();
  music->PlayOneShot(clip);
  VoiceId song = device->LastId();
  plain->PlayOneShot(clip);
  VoiceId other = device->LastId();
  EXPECT_FLOAT_EQ(device->voices[cue].gain, 0.5f);
  EXPECT_FLOAT_EQ(device->voices[quiet].gain, 0.25f) << "a one-shot's scale multiplies the volume";

  // -6.0206 dB is a gain of 0.5, so 0.5 drops to 0.25 and 0.25 to 0.125 with no new play call.
  ASSERT_TRUE(mixer.SetFloat("soundVolume", -6.0206f));
  EXPECT_NEAR(device->voices[cue].gain, 0.25f, 1e-4f);
  EXPECT_NEAR(device->voices[quiet].gain, 0.125f, 1e-4f);
  EXPECT_FLOAT_EQ(device->voices[song].gain, 1) << "the music group has its own parameter";
  EXPECT_FLOAT_EQ(device->voices[other].gain, 1) << "a source outside every group";

  mixer.SetFloat("soundVolume", kSilenceDecibels);
  EXPECT_EQ(device->voices[cue].gain, 0);
  sound->PlayOneShot(clip);
  EXPECT_EQ(device->Last().gain, 0) << "new voices start silent too";

  mixer.SetFloat("soundVolume", 1);
  // 0.5 * 1.122 is 0.561, under full volume and so not cut. At volume 1 the product 1.122 is cut
  // to 1, which shows that the clamp acts on the product and not on the group's gain.
  EXPECT_FLOAT_EQ(device->voices[cue].gain, 0.5f * 1.1220185f);
  sound->SetVolume(1);
  EXPECT_FLOAT_EQ(device->voices[cue].gain, 1) << "a gain above full volume is clamped";
  EXPECT_EQ(mixer.GetFloat("soundVolume"), 1.f);

  mixer.SetFloat("musicVolume", kSilenceDecibels);
  EXPECT_EQ(device->voices[song].gain, 0);
}

TEST_F(AudioMixerTest, AnUnknownParameterIsAWarningAndChangesNothing) {
  LogCapture log;
  EXPECT_FALSE(AudioMixer::Main().SetFloat("sfxVolume", -80));
  EXPECT_TRUE(log.Contains("AudioMixer has no exposed parameter 'sfxVolume'"));
  EXPECT_EQ(AudioMixer::Main().GetFloat("sfxVolume"), std::nullopt);
  EXPECT_EQ(AudioMixer::Main().GroupGain("Sound"), 1);
}

}  // namespace
