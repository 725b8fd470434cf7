#pragma once
// A component that plays clips. Its own voice plays `clip` (looping when
// `loop` is set: the music source); PlayOneShot starts extra voices that
// overlap each other and the own voice, for sound cues. Every voice's gain is
// volume × the gain of the mixer group the source plays through
// (AudioMixer::Main()), and follows changes of either at once.
//
//   enabled on an active object: plays `clip` when playOnAwake is set
//   Play()                       restarts the own voice with `clip`
//   PlayOneShot(c, scale)        one more voice of c at volume × scale
//   Stop(), disabled, destroyed  stops every voice of the source
//
// A missing clip is a logged warning and plays nothing; with no audio device
// everything works and nothing sounds (isPlaying stays false). When another
// output is installed (the real one, opened in the background), a looping
// own voice that was asked to play starts again on it.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource final : public Component {
 public:
  ENGINE_REFLECTED(AudioSource)
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = true;
  std::string mixerGroup;  // "" plays outside every group

  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1

  void Play();
  // Takes the clip by value: reflection passes arguments as values.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
  void Stop();
  bool isPlaying() const;  // the own voice
  // Voices of this source still sounding: the own one and every one-shot.
  int playingVoiceCount() const;

  // Re-applies the mixer's gains to the voices of every enabled source.
  static void ApplyMixerToAll();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Voice {
    VoiceId id;
    float scale;  // the one-shot's volume scale; 1 for the own voice
  };
  float GainOf(const Voice& v) const;
  void ApplyGains();
  VoiceId StartVoice(const AudioClip* c, bool looping, float scale, const char* call);
  static void RestartLoops();

  float volume_ = 1;
  Voice main_{kNoVoice, 1};
  std::vector<Voice> oneShots_;
  bool listed_ = false;  // in the list of enabled sources
  bool playAsked_ = false;  // Play() called since the last Stop()
};

void ReflectAudioSource(Registry& r);

}  // namespace engine
