#pragma once
// The program's one sound output. Until a device is opened (and whenever
// opening one failed) it is a SilentAudioDevice, so every audio call works in
// tests and headless runs. A clip keeps the samples of the output it was
// loaded on and decodes again on its first use after another output came;
// looping sources that were playing start again on the new output.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"

namespace engine {

// The platform's sound output (SDL's default audio device, see
// platform/sdl/sdl_audio.cpp); null with `error` set when there is none.
// Safe to call from a worker thread: it logs nothing.
std::unique_ptr<AudioDevice> OpenPlatformAudioDevice(std::string& error);
// Frees what the platform keeps for the calling thread (SDL's error text);
// a worker thread that opened the output calls it before it ends.
void ReleasePlatformThreadState();

namespace AudioOutput {

// Opens the platform output; when that fails the output is silent, and says
// why (once) when first used.
void OpenPlatform();
// The same on a worker thread, so nothing waits for the sound system (probing
// for a device where there is none can take a tenth of a second). The thread
// starts at the next MainThreadQueue drain (in a frame: the window is open by
// then, and SDL's subsystems must not start on two threads at once); the
// drain after it has finished installs what it opened. Until then the output
// is silent without a word, and sounds played meanwhile are not heard.
void OpenPlatformInBackground();
// Each of these first waits for a background opening and closes what it
// opened; the output they install stays.
void Install(std::unique_ptr<AudioDevice> device);
// Goes silent, closing any real device; `reason` is what the silent output
// logs the first time it is used.
void InstallSilent(std::string reason);
AudioDevice& Device();
// Changes whenever another output is installed (clips compare it).
uint64_t generation();
// Called on the main thread after each installation; null: nobody is told.
void SetInstalledHandler(std::function<void()> handler);

}  // namespace AudioOutput
}  // namespace engine
