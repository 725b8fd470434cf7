#pragma once
// The program's one sound output. Until a device is opened (and whenever
// opening one failed) it is a SilentAudioDevice, so every audio call works in
// tests and headless runs. Open the output before loading clips: a clip keeps
// the samples of the output it was loaded on.
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"

namespace engine {

// The platform's sound output (SDL2_mixer on the default device, see
// platform/sdl/sdl_audio.cpp); null with `error` set when there is none.
std::unique_ptr<AudioDevice> OpenPlatformAudioDevice(std::string& error);

namespace AudioOutput {

// Opens the platform output; when that fails the output is silent, and says
// why (once) when first used.
void OpenPlatform();
void Install(std::unique_ptr<AudioDevice> device);
// Goes silent, closing any real device; `reason` is what the silent output
// logs the first time it is used.
void InstallSilent(std::string reason);
AudioDevice& Device();

}  // namespace AudioOutput
}  // namespace engine
