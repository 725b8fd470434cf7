#pragma once
// The output used when there is no audio device (CI, headless runs, a machine
// without sound): clips still load and sources still play, but nothing sounds
// and no voice is ever playing. The first time it is asked for anything it
// logs, once, why the game is silent; with no reason it says nothing (it only
// stands in while the real output opens).
#include <string>

#include "engine/audio/audio_device.h"

namespace engine {

class SilentAudioDevice final : public AudioDevice {
 public:
  explicit SilentAudioDevice(std::string reason);

  // Checks that the file can be read, so a missing clip is reported here too.
  std::shared_ptr<const Sound> Load(const std::string& path, std::string& error) override;
  VoiceId Play(const Sound& sound, bool loop, float gain) override;
  void SetGain(VoiceId, float) override {}
  void Stop(VoiceId) override {}
  bool IsPlaying(VoiceId) const override { return false; }

 private:
  void NoteSilence();

  std::string reason_;
  bool logged_ = false;
};

}  // namespace engine
