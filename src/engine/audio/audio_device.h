#pragma once
// What the engine's audio needs from a sound output: decode a clip file, start
// voices, change their gain, stop them. The SDL output (its own mixing on
// SDL's audio device) lives in platform/sdl; SilentAudioDevice stands in when
// there is no output.
// Gains are linear, 0..1 (a device clamps anything above 1).
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// A playing sound; ids are never reused, so a stale id is harmless.
using VoiceId = uint64_t;
constexpr VoiceId kNoVoice = 0;

class AudioDevice {
 public:
  // Decoded samples in the device's own format.
  class Sound {
   public:
    virtual ~Sound() = default;
  };

  virtual ~AudioDevice() = default;

  // Decodes a WAV file. Null, with `error` saying why, when it cannot.
  virtual std::shared_ptr<const Sound> Load(const std::string& path, std::string& error) = 0;
  // Starts a voice; kNoVoice when the device plays nothing (silent, or every
  // voice busy: a dropped cue is not an error).
  virtual VoiceId Play(const Sound& sound, bool loop, float gain) = 0;
  virtual void SetGain(VoiceId voice, float gain) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
};

}  // namespace engine
