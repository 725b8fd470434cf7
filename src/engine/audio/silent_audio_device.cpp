/*
 * Stands in for a real output: loading only checks that the file opens, playing returns no voice,
 * and the first of either logs the reason.
 */
#include "engine/audio/silent_audio_device.h"

#include <fstream>

#include "engine/core/log.h"

namespace engine {

SilentAudioDevice::SilentAudioDevice(std::string reason) : reason_(std::move(reason)) {}

void SilentAudioDevice::NoteSilence() {
  if (logged_ || reason_.empty()) return;
  logged_ = true;
  Log::Info("Audio: " + reason_ + "; sounds and music are silent");
}

std::shared_ptr<const AudioDevice::Sound> SilentAudioDevice::Load(const std::string& path, std::string& error) {
  NoteSilence();
  if (!std::ifstream(path, std::ios::binary)) {
    error = "no such file";
    return nullptr;
  }
  // An empty sound, not null, because AudioClip::LoadFile takes null as a failed load.
  return std::make_shared<const Sound>();
}

VoiceId SilentAudioDevice::Play(const Sound&, bool, float) {
  NoteSilence();
  return kNoVoice;
}

}  // namespace engine
