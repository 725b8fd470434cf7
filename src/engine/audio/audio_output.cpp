#include "engine/audio/audio_output.h"

#include <mutex>
#include <utility>
#include <thread>

#include "engine/audio/silent_audio_device.h"
#include "engine/tasks/main_thread_queue.h"

namespace engine::AudioOutput {
namespace {

// What a background opening hands to the main thread.
struct Opening {
  std::mutex mutex;
  std::unique_ptr<AudioDevice> device;
  std::string error;
};

// Never destroyed, so sources and clips released during exit still find an
// output; the program installs a silent one at shutdown to close a real device.
std::unique_ptr<AudioDevice>& Current() {
  static auto& device =
      *new std::unique_ptr<AudioDevice>(std::make_unique<SilentAudioDevice>("no audio device was opened"));
  return device;
}
uint64_t& Generation() {
  static uint64_t generation = 0;
  return generation;
}
std::function<void()>& InstalledHandler() {
  static auto& handler = *new std::function<void()>;
  return handler;
}
// The opening under way, and its thread (joined before anything else is installed).
std::shared_ptr<Opening>& Pending() {
  static auto& pending = *new std::shared_ptr<Opening>;
  return pending;
}
std::thread& Opener() {
  static auto& thread = *new std::thread;
  return thread;
}

void Replace(std::unique_ptr<AudioDevice> device) {
  Current() = std::move(device);
  ++Generation();
  if (InstalledHandler()) InstalledHandler()();
}

std::unique_ptr<AudioDevice> SilentBecause(const std::string& error) {
  return std::make_unique<SilentAudioDevice>("no audio device (" + error + ")");
}

// Waits for the opener and closes, here on the main thread, what it opened.
void AbandonOpening() {
  if (Opener().joinable()) Opener().join();
  if (std::shared_ptr<Opening> opening = std::exchange(Pending(), nullptr)) {
    std::lock_guard lock(opening->mutex);
    opening->device.reset();
  }
}

// Runs from the MainThreadQueue; an opening abandoned meanwhile is no longer pending.
void Adopt(const std::shared_ptr<Opening>& opening) {
  if (Pending() != opening) return;
  Opener().join();  // posting this was its last step
  Pending().reset();
  std::unique_ptr<AudioDevice> device;
  std::string error;
  {
    std::lock_guard lock(opening->mutex);
    device = std::move(opening->device);
    error = opening->error;
  }
  Replace(device ? std::move(device) : SilentBecause(error));
}

// The opener thread's whole work.
void OpenOnThisThread(const std::shared_ptr<Opening>& opening) {
  std::string error;
  std::unique_ptr<AudioDevice> device = OpenPlatformAudioDevice(error);
  {
    std::lock_guard lock(opening->mutex);
    opening->device = std::move(device);
    opening->error = std::move(error);
  }
  ReleasePlatformThreadState();
  MainThreadQueue::Post([opening] { Adopt(opening); });
}

}  // namespace

void OpenPlatform() {
  AbandonOpening();
  std::string error;
  auto device = OpenPlatformAudioDevice(error);
  Replace(device ? std::move(device) : SilentBecause(error));
}

void OpenPlatformInBackground() {
  AbandonOpening();
  // Silent without a word meanwhile: the outcome is logged when it arrives.
  Replace(std::make_unique<SilentAudioDevice>(""));
  auto opening = std::make_shared<Opening>();
  Pending() = opening;
  MainThreadQueue::Post([opening] {
    if (Pending() == opening) Opener() = std::thread(OpenOnThisThread, opening);
  });
}

void Install(std::unique_ptr<AudioDevice> device) {
  if (!device) {
    InstallSilent("no audio device was given");
    return;
  }
  AbandonOpening();
  Replace(std::move(device));
}

void InstallSilent(std::string reason) {
  AbandonOpening();
  Replace(std::make_unique<SilentAudioDevice>(std::move(reason)));
}

AudioDevice& Device() { return *Current(); }

uint64_t generation() { return Generation(); }

void SetInstalledHandler(std::function<void()> handler) { InstalledHandler() = std::move(handler); }

}  // namespace engine::AudioOutput
