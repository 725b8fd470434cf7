#pragma once
// An audio output for tests that records every voice instead of sounding:
// which clip, looping or not, its gain now, and whether it still plays. A
// test ends a voice by hand (Finish) where a real one would run out.
#include <filesystem>
#include <map>
#include <string>

#include "engine/audio/audio_device.h"

namespace engine::testing {

class RecordingAudioDevice final : public AudioDevice {
 public:
  struct Voice {
    std::string clip;
    bool loop = false;
    float gain = 0;
    bool playing = true;
  };
  struct NamedSound final : Sound {
    explicit NamedSound(std::string n) : name(std::move(n)) {}
    std::string name;
  };

  // Any path loads except one whose name starts with "missing".
  std::shared_ptr<const Sound> Load(const std::string& path, std::string& error) override {
    std::string stem = std::filesystem::path(path).stem().string();
    if (stem.rfind("missing", 0) == 0) {
      error = "no such file";
      return nullptr;
    }
    return std::make_shared<const NamedSound>(stem);
  }
  VoiceId Play(const Sound& sound, bool loop, float gain) override {
    voices[next] = {static_cast<const NamedSound&>(sound).name, loop, gain, true};
    return next++;
  }
  void SetGain(VoiceId voice, float gain) override {
    if (auto it = voices.find(voice); it != voices.end()) it->second.gain = gain;
  }
  void Stop(VoiceId voice) override { Finish(voice); }
  bool IsPlaying(VoiceId voice) const override {
    auto it = voices.find(voice);
    return it != voices.end() && it->second.playing;
  }

  void Finish(VoiceId voice) {
    if (auto it = voices.find(voice); it != voices.end()) it->second.playing = false;
  }
  int PlayingCount() const {
    int n = 0;
    for (const auto& [id, v] : voices) n += v.playing ? 1 : 0;
    return n;
  }
  const Voice& Last() const { return voices.rbegin()->second; }
  VoiceId LastId() const { return voices.rbegin()->first; }

  std::map<VoiceId, Voice> voices;
  VoiceId next = 1;
};

}  // namespace engine::testing
