#pragma once
// The sound output on SDL2_mixer: clips are decoded into mixer chunks, and
// every voice is a mixer channel. Only platform/sdl/ sees this header; the
// engine reaches it through AudioOutput::OpenPlatform (or, on a worker
// thread, OpenPlatformInBackground).
#include <array>
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"

namespace engine::sdl {

class SdlAudioDevice final : public AudioDevice {
 public:
  static constexpr int kChannels = 32;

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
  SdlAudioDevice() = default;
  // The channel that still plays `voice`, or -1 when the voice has ended or
  // its channel has been given to a newer voice.
  int ChannelOf(VoiceId voice) const;

  // A voice id is (serial × kChannels + channel); the channel's current id
  // tells whether the voice still owns it.
  std::array<VoiceId, kChannels> voiceOnChannel_{};
  VoiceId serial_ = 0;
  // Found while opening; logged, on the main thread, at the first load.
  std::string openingWarning_;
};

}  // namespace engine::sdl
