/*
 * Makes clips from sound files and keeps their samples matched to the current output. A clip from
 * a file remembers its path and the output generation it was decoded on; reading its samples
 * compares that number with the live one and decodes again when they differ. A clip built from
 * samples has no path, so it keeps what it was given.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_output.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

std::shared_ptr<const AudioDevice::Sound> Decode(const std::filesystem::path& file) {
  std::string error;
  auto sound = AudioOutput::Device().Load(file.string(), error);
  if (!sound) Log::Error("AudioClip: cannot load '" + file.string() + "': " + error);
  return sound;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::shared_ptr<const AudioDevice::Sound> sound)
    : name_(std::move(name)), sound_(std::move(sound)), loadedOn_(AudioOutput::generation()) {}

AudioClip::AudioClip(std::filesystem::path file, std::shared_ptr<const AudioDevice::Sound> sound)
    : AudioClip(file.stem().string(), std::move(sound)) {
  file_ = std::move(file);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
  auto sound = Decode(file);
  if (!sound) return nullptr;
  return std::shared_ptr<AudioClip>(new AudioClip(file, std::move(sound)));
}

const AudioDevice::Sound* AudioClip::sound() const {
  if (!file_.empty() && loadedOn_ != AudioOutput::generation()) {
    // Stored before decoding, so a file that fails is logged once per output and not at every
    // later play.
    loadedOn_ = AudioOutput::generation();
    sound_ = Decode(file_);
  }
  return sound_.get();
}

void ReflectAudioClip(Registry& r) {
  Resources::KindOf<Resource>();  // the base must be registered first
  r.Class<AudioClip>("AudioClip", Assembly::Engine).Base<Resource>().Property("name", &AudioClip::name);
}

void RegisterAudioClipLoader() {
  Resources::RegisterLoader<AudioClip>({".wav"},
                                       [](const std::filesystem::path& file) { return AudioClip::LoadFile(file); });
}

}  // namespace engine
