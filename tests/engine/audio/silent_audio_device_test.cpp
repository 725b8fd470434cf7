/*
 * Takes a source through its usual calls on an output without a device, checking that clips still
 * load, no voice is reported and the silence is logged a single time.
 */
#include "engine/audio/silent_audio_device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace {

using namespace engine;

TEST(SilentAudioDevice, WithoutADeviceEverythingRunsAndTheSilenceIsLoggedOnce) {
  World::Get().Reset();
  auto dir = std::filesystem::temp_directory_path() / "hexpop_silent_audio_test";
  std::filesystem::create_directories(dir);
  // The content is plain text, so a clip loaded from it shows that the silent output needs the
  // file to exist but not to be valid audio.
  std::ofstream(dir / "click.wav") << "not decoded when silent";

  LogCapture log;
  AudioOutput::InstallSilent("no audio device (test run)");
  EXPECT_EQ(log.lines().size(), 0u) << "going silent is logged when the output is first used";
  auto click = AudioClip::LoadFile(dir / "click.wav");
  ASSERT_NE(click, nullptr) << "clips load so that scenes and templates still get them";
  EXPECT_EQ(AudioClip::LoadFile(dir / "missing.wav"), nullptr) << "a missing file is still reported";

  GameObject* o = GameObject::Create("Music");
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>();
  s->clip = click;
  s->loop = true;
  o->SetActive(true);
  // Six play requests in all, counting the Play below, give the log line every chance to repeat.
  for (int i = 0; i < 5; ++i) s->PlayOneShot(click);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->playingVoiceCount(), 0);
  s->SetVolume(0.5f);
  s->Stop();

  size_t silenceLines = 0;
  // Each comparison adds 0 or 1. The text looked for begins with the reason given to
  // InstallSilent, so the reason must reach the log.
  for (const LogLine& l : log.lines())
    silenceLines += l.text.find("no audio device (test run); sounds and music are silent") != std::string::npos;
  EXPECT_EQ(silenceLines, 1u);
  EXPECT_TRUE(log.Contains("AudioClip: cannot load '" + (dir / "missing.wav").string() + "': no such file"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "only the missing file is an error";

  World::Get().Reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
