#pragma once
// A sound asset (WAV or OGG), decoded by the audio output it was loaded on.
// The resource loader reads "Sounds/click" as Sounds/click.wav or .ogg once
// RegisterAudioClipLoader has run; LoadFile reads one file directly.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/resources/resource.h"

namespace engine {

class AudioClip final : public Resource {
 public:
  ENGINE_REFLECTED(AudioClip)

  AudioClip() = default;
  AudioClip(std::string name, std::shared_ptr<const AudioDevice::Sound> sound);

  // Null, with the file and the reason logged, when the file cannot be read.
  static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file);

  // The file's stem ("click"), as messages name the clip.
  const std::string& name() const { return name_; }
  // Null for a clip made without samples; playing it plays nothing.
  const AudioDevice::Sound* sound() const { return sound_.get(); }

 private:
  std::string name_;
  std::shared_ptr<const AudioDevice::Sound> sound_;
};

void ReflectAudioClip(Registry& r);
// Lets Resources load clips from .wav and .ogg files.
void RegisterAudioClipLoader();

}  // namespace engine
