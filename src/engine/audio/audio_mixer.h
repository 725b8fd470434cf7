#pragma once
// The program's audio mixer: named groups that sources play through, each
// with a volume exposed as a named parameter in decibels. 0 dB is full
// volume, −80 dB (or lower) silence. The main mixer has the groups "Sound"
// (parameter "soundVolume") and "Music" (parameter "musicVolume").
//
// A parameter change reaches the voices already playing at once.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection.h"

namespace engine {

constexpr float kSilenceDecibels = -80;

// Linear gain of a level in decibels: 10^(dB/20), and 0 at −80 dB or lower.
float DecibelsToGain(float decibels);

class AudioMixer final : public Object {
 public:
  ENGINE_REFLECTED(AudioMixer)

  static AudioMixer& Main();

  // Adds a group whose volume is the parameter `exposedName` (0 dB at first).
  void AddGroup(std::string group, std::string exposedName);

  // Sets an exposed parameter; false, with a logged warning, for an unknown name.
  bool SetFloat(const std::string& exposedName, float decibels);
  // The parameter's value; none for an unknown name.
  std::optional<float> GetFloat(std::string_view exposedName) const;

  // The linear gain of a group; 1 for "" (no group) and for an unknown group.
  float GroupGain(std::string_view group) const;

 private:
  struct Group {
    std::string name, exposedName;
    float decibels = 0;
  };
  std::vector<Group> groups_;
};

void ReflectAudioMixer(Registry& r);

}  // namespace engine
