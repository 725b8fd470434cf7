/*
 * Exercises the two kinds of voice a source has, its own from Play and the overlapping one-shots,
 * against a device that records voices instead of sounding. A recorded voice ends only through
 * Stop or Finish, so the counts do not depend on timing. Tests compare what the device holds with
 * what the source reports, through enabling, destruction, a change of output and missing clips.
 * The last test drives the same source by name through reflection.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_output.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/physics/physics_audio_types.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "recording_audio_device.h"

namespace {

using namespace engine;
using engine::testing::RecordingAudioDevice;

class AudioSourceTest : public ::testing::Test {
 protected:
  // The registry is shared by the process, so registering once is enough for the test that looks
  // up AudioSource by name.
  static void SetUpTestSuite() { RegisterPhysicsAudioTypes(Reflection()); }
  void SetUp() override {
    World::Get().Reset();
    auto recording = std::make_unique<RecordingAudioDevice>();
    device = recording.get();
    AudioOutput::Install(std::move(recording));
    click = AudioClip::LoadFile("Sounds/click.wav");
    music = AudioClip::LoadFile("Sounds/music.wav");
  }
  void TearDown() override {
    World::Get().Reset();
    AudioOutput::InstallSilent("tests are over");
  }

  // A source set up before it wakes, as a scene or template builds it.
  AudioSource* Source(const std::string& name, std::shared_ptr<AudioClip> clip = nullptr, bool loop = false,
                      bool playOnAwake = false) {
    GameObject* o = GameObject::Create(name);
    // The object stays inactive while the fields are filled in, so that play-on-awake finds its
    // clip and loop flag already set when the object is activated below.
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    s->playOnAwake = playOnAwake;
    o->SetActive(true);
    return s;
  }

  RecordingAudioDevice* device = nullptr;
  std::shared_ptr<AudioClip> click, music;
};

TEST_F(AudioSourceTest, OneShotsOverlapWhilePlayRestartsTheSourcesOwnVoice) {
  AudioSource* s = Source("SoundBase", music);
  s->PlayOneShot(click);
  s->PlayOneShot(click);
  s->PlayOneShot(click);
  EXPECT_EQ(device->PlayingCount(), 3) << "one-shots of the same clip do not cut each other";
  EXPECT_EQ(s->playingVoiceCount(), 3);
  EXPECT_FALSE(s->isPlaying()) << "one-shots are not the source's own voice";

  s->Play();
  VoiceId first = device->LastId();
  // Voice ids count up from 1: the one-shots are 1 to 3, the first Play is 4 and the restart is 5.
  // Voice 4 has ended, which leaves four playing.
  s->Play();
  EXPECT_FALSE(device->IsPlaying(first)) << "a second Play restarts the own voice";
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->playingVoiceCount(), 4);

  // Nothing tells the source about this, so its count must come from asking the device and not
  // from counting starts.
  device->Finish(1);  // the first one-shot runs out
  EXPECT_EQ(s->playingVoiceCount(), 3);
  // Stop ends the own voice and the two one-shots still running, not just the own voice.
  s->Stop();
  EXPECT_EQ(device->PlayingCount(), 0);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopingMusicStartsWhenEnabledAndStopsWhenDisabledOrDestroyed) {
  AudioSource* s = Source("Music", music, /*loop=*/true, /*playOnAwake=*/true);
  ASSERT_EQ(device->PlayingCount(), 1);
  EXPECT_EQ(device->Last().clip, "music");
  EXPECT_TRUE(device->Last().loop);

  s->SetEnabled(false);
  EXPECT_EQ(device->PlayingCount(), 0);
  s->SetEnabled(true);
  EXPECT_EQ(device->PlayingCount(), 1) << "it starts again each time it is enabled";
  s->gameObject()->SetActive(false);
  EXPECT_EQ(device->PlayingCount(), 0);
  s->gameObject()->SetActive(true);
  s->PlayOneShot(click);
  // Destruction is deferred to EndOfFrame, so the voices may only be checked after that call. Both
  // the restarted loop and a one-shot are playing at this point.
  World::Destroy(s->gameObject());
  World::Get().EndOfFrame();
  EXPECT_EQ(device->PlayingCount(), 0) << "destroying the object stops its music and its one-shots";
}

// The output opens in the background: the scene's music asked for before it
// arrives starts on it; a stopped loop does not.
TEST_F(AudioSourceTest, ALaterOutputStartsTheLoopsThatWereAskedFor) {
  // This replaces the device made in SetUp, so the test reads the new one through its own pointer
  // and leaves the fixture's alone.
  AudioOutput::InstallSilent("the output is still opening");
  AudioSource* music1 = Source("Music", music, /*loop=*/true, /*playOnAwake=*/true);
  AudioSource* stopped = Source("Stopped", music, /*loop=*/true, /*playOnAwake=*/true);
  // Without a device there is no voice to end. Stop must instead withdraw the remembered request,
  // or this loop would start on the later output too.
  stopped->Stop();

  auto later = std::make_unique<RecordingAudioDevice>();
  RecordingAudioDevice* arrived = later.get();
  AudioOutput::Install(std::move(later));
  // No frame runs and no source is touched in between: Install itself has to start the waiting
  // loop.
  ASSERT_EQ(arrived->PlayingCount(), 1);
  EXPECT_EQ(arrived->Last().clip, "music");
  EXPECT_TRUE(arrived->Last().loop);
  EXPECT_TRUE(music1->isPlaying());
  EXPECT_FALSE(stopped->isPlaying());
}

TEST_F(AudioSourceTest, MissingClipsAreLoggedAndPlayNothing) {
  LogCapture log;
  EXPECT_EQ(AudioClip::LoadFile("Sounds/missing_cue.wav"), nullptr);
  EXPECT_TRUE(log.Contains("AudioClip: cannot load 'Sounds/missing_cue.wav': no such file"));

  AudioSource* s = Source("Speaker", nullptr, false, /*playOnAwake=*/true);
  // The missing file above was not logged as a warning, so a count of 0 speaks for the file as
  // well as for waking without a clip.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "waking without a clip is normal for a one-shot player";
  s->Play();
  s->PlayOneShot(nullptr);
  EXPECT_TRUE(log.Contains("AudioSource.Play on 'Speaker' has no clip to play"));
  EXPECT_TRUE(log.Contains("AudioSource.PlayOneShot on 'Speaker' has no clip to play"));
  // An empty map is stricter than a playing count of 0: the device was never asked to start a
  // voice.
  EXPECT_TRUE(device->voices.empty());
  EXPECT_FALSE(s->isPlaying());
  s->Stop();
}

TEST_F(AudioSourceTest, DataSetsTheFieldsAndCallsTheMethods) {
  const TypeInfo* type = Reflection().Find("AudioSource");
  ASSERT_NE(type, nullptr);
  ASSERT_TRUE(type->create);
  AudioSource* s = Source("FromData");
  type->FindField("clip")->Set(s, Value::FromShared(music));
  type->FindProperty("volume")->Set(s, Value(0.25f));
  type->FindField("loop")->Set(s, Value(true));
  EXPECT_EQ(s->clip, music);
  EXPECT_FLOAT_EQ(s->volume(), 0.25f);
  EXPECT_TRUE(s->loop);

  type->FindMethod("Play")->Invoke(s, {});
  EXPECT_TRUE(device->Last().loop);
  EXPECT_FLOAT_EQ(device->Last().gain, 0.25f);
  const MethodInfo* oneShot = type->FindMethod("PlayOneShot");
  ASSERT_EQ(oneShot->params.size(), 2u);
  ASSERT_TRUE(oneShot->params[1].defaultValue);
  // The caller supplies both arguments here, taking the default for the second one from the
  // method's own description.
  Value args[] = {Value::FromShared(click), *oneShot->params[1].defaultValue};
  oneShot->Invoke(s, args);
  EXPECT_EQ(device->Last().clip, "click");
  // The looping voice from Play is still running, so this holds although the newest voice is a
  // one-shot.
  EXPECT_EQ(type->FindProperty("isPlaying")->Get(s), Value(true));

  // An integer is accepted for a float property, and the setter's clamp applies as it does for a
  // direct call: 3 becomes 1.
  type->FindProperty("volume")->Set(s, Value(3));
  EXPECT_FLOAT_EQ(s->volume(), 1) << "volume is clamped to 0..1";
}

}  // namespace
