#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_output.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::shared_ptr<const AudioDevice::Sound> sound)
    : name_(std::move(name)), sound_(std::move(sound)) {}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
  std::string error;
  auto sound = AudioOutput::Device().Load(file.string(), error);
  if (!sound) {
    Log::Error("AudioClip: cannot load '" + file.string() + "': " + error);
    return nullptr;
  }
  return std::make_shared<AudioClip>(file.stem().string(), std::move(sound));
}

void ReflectAudioClip(Registry& r) {
  Resources::KindOf<Resource>();  // the base must be registered first
  r.Class<AudioClip>("AudioClip", Assembly::Engine).Base<Resource>().Property("name", &AudioClip::name);
}

void RegisterAudioClipLoader() {
  Resources::RegisterLoader<AudioClip>({".wav", ".ogg"},
                                       [](const std::filesystem::path& file) { return AudioClip::LoadFile(file); });
}

}  // namespace engine
