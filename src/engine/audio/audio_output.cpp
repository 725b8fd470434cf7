#include "engine/audio/audio_output.h"

#include "engine/audio/silent_audio_device.h"

namespace engine::AudioOutput {
namespace {

// Never destroyed, so sources and clips released during exit still find an
// output; the program installs a silent one at shutdown to close a real device.
std::unique_ptr<AudioDevice>& Current() {
  static auto& device =
      *new std::unique_ptr<AudioDevice>(std::make_unique<SilentAudioDevice>("no audio device was opened"));
  return device;
}

}  // namespace

void OpenPlatform() {
  std::string error;
  auto device = OpenPlatformAudioDevice(error);
  if (device)
    Install(std::move(device));
  else
    InstallSilent("no audio device (" + error + ")");
}

void Install(std::unique_ptr<AudioDevice> device) {
  if (!device) {
    InstallSilent("no audio device was given");
    return;
  }
  Current() = std::move(device);
}

void InstallSilent(std::string reason) { Current() = std::make_unique<SilentAudioDevice>(std::move(reason)); }

AudioDevice& Device() { return *Current(); }

}  // namespace engine::AudioOutput
