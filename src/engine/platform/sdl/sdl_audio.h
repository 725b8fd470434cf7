#pragma once
// The sound output on SDL's own audio device: clips are read with SDL's WAV
// loader and converted once to the device's format (44.1 kHz, 16-bit
// stereo); the device's callback mixes up to kChannels voices. Only
// platform/sdl/ sees this header; the engine reaches it through
// AudioOutput::OpenPlatform (or, on a worker thread, OpenPlatformInBackground).
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"

namespace engine::sdl {

class SdlAudioDevice final : public AudioDevice {
 public:
  static constexpr int kChannels = 32;
  // The voices and the open device, shared by the callback thread (under
  // SDL's device lock) and the clips, which silence their voices when freed.
  struct Voices;

  // Opens the default device; null with `error` set when there is none.
  // Logs nothing, so it may run on a worker thread.
  static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
  ~SdlAudioDevice() override;

  std::shared_ptr<const Sound> Load(const std::string& path, std::string& error) override;
  VoiceId Play(const Sound& sound, bool loop, float gain) override;
  void SetGain(VoiceId voice, float gain) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;

 private:
  explicit SdlAudioDevice(std::shared_ptr<Voices> voices);

  std::shared_ptr<Voices> voices_;
};

}  // namespace engine::sdl
