// Utils: the persisted keys this class owns, and the sound and colour-blind switches.
//
//   key              type    default (absent)          property
//   agreeGDPR        int     0                         agreeGDPR (== 1)
//   noAds            int     0                         noAds (== 1)
//   wonLevel         int     0                         wonLevel
//   showRating       int     1                         showRating (== 1)
//   ballGroupId      int     0                         ballGroupId
//   PackageChannel   string  "PUBLISH_GOOGLEPLAY", written on first read
//   FirstVersion     string  the app's version, written on first read
//
// A key holding another kind of entry reads as its default, logged.
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/store/key_value_store.h"
#include "shell/sound_base.h"
#include "shell/utils.h"
#include "state/states.h"

namespace hexpop {

namespace {

void LogWrongKind(std::string_view key, std::string_view kind) {
  engine::Log::Warning("Utils: the stored \"" + std::string(key) + "\" is not " + std::string(kind) +
                       "; its default is used");
}

// The store answers a missing key and a key of another kind alike with the
// fallback; two different fallbacks tell them apart.
int ReadInt(std::string_view key, int fallback) {
  engine::KeyValueStore& store = engine::Store();
  if (!store.Has(key)) return fallback;
  int value = store.GetInt(key, 0);
  if (value == 0 && store.GetInt(key, 1) == 1) {
    LogWrongKind(key, "a whole number");
    return fallback;
  }
  return value;
}

bool ReadFlag(std::string_view key, bool fallback) { return ReadInt(key, fallback ? 1 : 0) == 1; }

void WriteInt(std::string_view key, int value) { engine::Store().SetInt(key, value); }

// A string key that is written with `initial` the first time it is read.
std::string ReadStringOrWrite(std::string_view key, const std::string& initial) {
  engine::KeyValueStore& store = engine::Store();
  if (store.Has(key)) {
    std::string value = store.GetString(key, "\x01");
    if (value != "\x01") return value;
    LogWrongKind(key, "a text");
  }
  store.SetString(key, initial);
  return initial;
}

}  // namespace

bool Utils::agreeGDPR() { return ReadFlag("agreeGDPR", false); }
void Utils::SetAgreeGDPR(bool agreed) { WriteInt("agreeGDPR", agreed ? 1 : 0); }
bool Utils::noAds() { return ReadFlag("noAds", false); }
void Utils::SetNoAds(bool value) { WriteInt("noAds", value ? 1 : 0); }
int Utils::wonLevel() { return ReadInt("wonLevel", 0); }
void Utils::SetWonLevel(int level) { WriteInt("wonLevel", level); }
bool Utils::showRating() { return ReadFlag("showRating", true); }
void Utils::SetShowRating(bool value) { WriteInt("showRating", value ? 1 : 0); }
int Utils::ballGroupId() { return ReadInt("ballGroupId", 0); }
void Utils::SetBallGroupId(int group) { WriteInt("ballGroupId", group); }

std::string Utils::PackageChannel() { return ReadStringOrWrite("PackageChannel", std::string(DefaultPackageChannel)); }
void Utils::SetPackageChannel(std::string channel) { engine::Store().SetString("PackageChannel", std::move(channel)); }
std::string Utils::FirstVersion() { return ReadStringOrWrite("FirstVersion", engine::Application::version()); }

void Utils::SwitchSound() {
  States::sound = !States::sound;
  States::SetGlobalDirty("sound");
  InitSoundAndMusic();
}

void Utils::SwitchMusic() {
  States::music = !States::music;
  States::SetGlobalDirty("music");
  InitSoundAndMusic();
}

void Utils::SwitchColourBlind() {
  States::colourBlind = !States::colourBlind;
  States::SetGlobalDirty("colourBlind");
}

void Utils::InitSoundAndMusic() {
  if (engine::GameObject* music = engine::GameObject::FindInScenes("Music"))
    if (auto* source = music->GetComponent<engine::AudioSource>()) source->SetVolume(States::music ? 1 : 0);
  if (SoundBase* sound = SoundBase::Instance())
    if (engine::AudioSource* source = sound->audioSource()) source->SetVolume(States::sound ? 1 : 0);
  engine::AudioMixer::Main().SetFloat(std::string(SoundBase::kMixerParameter),
                                      States::sound ? 1.f : engine::kSilenceDecibels);
}

}  // namespace hexpop
