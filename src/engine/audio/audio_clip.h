#pragma once
// A sound asset (WAV), decoded by the audio output it was loaded on.
// The resource loader reads "Sounds/click" as Sounds/click.wav once
// RegisterAudioClipLoader has run; LoadFile reads one file directly. A clip
// from a file follows the output: loaded while the output was still silent
// (it opens in the background), it decodes again when first played on the
// real one.
#include <cstdint>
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
  // Null for a clip made without samples, or whose file the current output
  // cannot decode; playing it plays nothing.
  const AudioDevice::Sound* sound() const;

 private:
  AudioClip(std::filesystem::path file, std::shared_ptr<const AudioDevice::Sound> sound);

  std::string name_;
  std::filesystem::path file_;  // empty for a clip made from samples
  // Decoded again (hence mutable) when the output changed since.
  mutable std::shared_ptr<const AudioDevice::Sound> sound_;
  mutable uint64_t loadedOn_ = 0;  // the output's generation
};

void ReflectAudioClip(Registry& r);
// Lets Resources load clips from .wav files.
void RegisterAudioClipLoader();

}  // namespace engine
