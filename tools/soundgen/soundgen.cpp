// soundgen OUTPUT_DIR NAME...: writes OUTPUT_DIR/NAME.wav for each named cue.
//
// Every cue is synthesised from a few oscillators, noise and envelopes, so
// the build needs no recorded sound. Output is 44.1 kHz, 16-bit mono PCM,
// the same bytes on every build (the noise is seeded). The music track ends
// exactly on its loop point, so it loops without a click.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

// --- building blocks -------------------------------------------------------

class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  float Next() {  // white noise in -1..1 (xorshift32)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_) / 2147483648.f - 1.f;
  }

 private:
  uint32_t state_;
};

size_t Frames(double seconds) { return size_t(seconds * kRate); }

// A tone whose frequency glides exponentially from `from` to `to` Hz.
// `shape` 0 is a sine, 1 a triangle, 2 a soft square (sine plus odd partials).
void AddGlide(Samples& out, double start, double seconds, double from, double to, float gain, int shape = 0) {
  size_t first = Frames(start), count = Frames(seconds);
  if (out.size() < first + count) out.resize(first + count);
  double phase = 0;
  for (size_t i = 0; i < count; ++i) {
    double t = double(i) / double(count);
    phase += from * std::pow(to / from, t) / kRate;
    double x = 2 * kPi * phase, v;
    if (shape == 1)
      v = 2 / kPi * std::asin(std::sin(x));
    else if (shape == 2)
      v = std::sin(x) + std::sin(3 * x) / 3 + std::sin(5 * x) / 5;
    else
      v = std::sin(x);
    out[first + i] += gain * float(v);
  }
}

void AddTone(Samples& out, double start, double seconds, double hz, float gain, int shape = 0) {
  AddGlide(out, start, seconds, hz, hz, gain, shape);
}

// Low-passed noise; `brightness` 0..1 is the one-pole filter's coefficient.
void AddNoise(Samples& out, double start, double seconds, float gain, float brightness, uint32_t seed) {
  size_t first = Frames(start), count = Frames(seconds);
  if (out.size() < first + count) out.resize(first + count);
  Noise noise(seed);
  float low = 0;
  for (size_t i = 0; i < count; ++i) {
    low += brightness * (noise.Next() - low);
    out[first + i] += gain * low;
  }
}

// Multiplies a stretch by a quick attack and an exponential decay to -60 dB
// at its end, so every event fades out completely inside its own time.
void Envelope(Samples& s, double start, double seconds, double attack = 0.004) {
  size_t first = Frames(start), count = std::min(Frames(seconds), s.size() - std::min(s.size(), first));
  for (size_t i = 0; i < count; ++i) {
    double t = double(i) / kRate;
    double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double fall = std::pow(0.001, t / seconds);
    s[first + i] *= float(rise * fall);
  }
}

// One event written into its own buffer, cut to `seconds`, enveloped, then mixed in.
void Event(Samples& out, double start, double seconds, const std::function<void(Samples&)>& make,
           double attack = 0.004) {
  Samples e;
  make(e);
  e.resize(Frames(seconds));
  Envelope(e, 0, seconds, attack);
  size_t first = Frames(start);
  if (out.size() < first + e.size()) out.resize(first + e.size());
  for (size_t i = 0; i < e.size(); ++i) out[first + i] += e[i];
}

// A bell-like note: a sine with a quieter octave and twelfth.
void Bell(Samples& out, double start, double seconds, double hz, float gain) {
  Event(out, start, seconds, [&](Samples& e) {
    AddTone(e, 0, seconds, hz, gain);
    AddTone(e, 0, seconds, hz * 2, gain * 0.35f);
    AddTone(e, 0, seconds, hz * 3, gain * 0.12f);
  });
}

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

void Normalize(Samples& s, float peak) {
  float top = 0;
  for (float v : s) top = std::max(top, std::fabs(v));
  if (top > 0)
    for (float& v : s) v *= peak / top;
}

// --- the cues --------------------------------------------------------------

Samples Click() {
  Samples s;
  Event(s, 0, 0.03, [](Samples& e) {
    AddTone(e, 0, 0.03, 2200, 0.7f);
    AddNoise(e, 0, 0.03, 0.3f, 0.9f, 11);
  }, 0.001);
  return s;
}

Samples Shoot() {
  Samples s;
  Event(s, 0, 0.2, [](Samples& e) {
    AddGlide(e, 0, 0.2, 900, 280, 0.6f, 2);
    AddNoise(e, 0, 0.2, 0.35f, 0.5f, 23);
  });
  return s;
}

Samples Bounce() {
  Samples s;
  Event(s, 0, 0.12, [](Samples& e) { AddGlide(e, 0, 0.12, 620, 380, 0.8f); }, 0.002);
  return s;
}

Samples Hit() {
  Samples s;
  Event(s, 0, 0.1, [](Samples& e) {
    AddGlide(e, 0, 0.1, 260, 120, 0.7f);
    AddNoise(e, 0, 0.1, 0.6f, 0.35f, 37);
  }, 0.001);
  return s;
}

Samples Pop() {
  Samples s;
  Event(s, 0, 0.08, [](Samples& e) { AddGlide(e, 0, 0.08, 420, 1300, 0.8f); }, 0.001);
  return s;
}

Samples Drop() {
  Samples s;
  Event(s, 0, 0.35, [](Samples& e) { AddGlide(e, 0, 0.35, 820, 190, 0.7f, 1); });
  return s;
}

Samples Bomb() {
  Samples s;
  Event(s, 0, 0.9, [](Samples& e) {
    AddNoise(e, 0, 0.9, 1.0f, 0.06f, 41);
    AddGlide(e, 0, 0.9, 90, 35, 0.8f);
  }, 0.002);
  Event(s, 0, 0.25, [](Samples& e) { AddNoise(e, 0, 0.25, 0.5f, 0.6f, 43); }, 0.001);
  return s;
}

Samples Lightning() {
  Samples s;
  // A row of sharp crackles over a sizzle.
  Event(s, 0, 0.6, [](Samples& e) { AddNoise(e, 0, 0.6, 0.35f, 0.95f, 53); }, 0.002);
  Noise when(59);
  for (int k = 0; k < 9; ++k) {
    double at = 0.02 + 0.06 * k + 0.02 * double(when.Next());
    Event(s, at, 0.05, [&](Samples& e) { AddNoise(e, 0, 0.05, 0.9f, 0.8f, uint32_t(61 + k)); }, 0.0005);
  }
  return s;
}

Samples Star() {
  Samples s;
  const int notes[] = {15, 19, 22};  // C6 E6 G6
  for (int i = 0; i < 3; ++i) Bell(s, 0.07 * i, 0.35, Note(notes[i]), 0.5f);
  return s;
}

Samples Win() {
  Samples s;
  const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) Bell(s, 0.14 * i, i == 3 ? 0.8 : 0.45, Note(notes[i]), 0.5f);
  Bell(s, 0.42, 0.8, Note(10), 0.25f);
  Bell(s, 0.42, 0.8, Note(7), 0.25f);
  return s;
}

Samples Fail() {
  Samples s;
  const int notes[] = {-2, -6, -9};  // G4 Eb4 C4
  for (int i = 0; i < 3; ++i)
    Event(s, 0.25 * i, i == 2 ? 0.6 : 0.3, [&](Samples& e) { AddTone(e, 0, 0.6, Note(notes[i]), 0.6f, 1); }, 0.01);
  return s;
}

Samples Coin() {
  Samples s;
  Event(s, 0, 0.07, [](Samples& e) { AddTone(e, 0, 0.07, Note(14), 0.5f, 2); }, 0.001);      // B5
  Event(s, 0.07, 0.25, [](Samples& e) { AddTone(e, 0, 0.25, Note(19), 0.5f, 2); }, 0.001);   // E6
  return s;
}

Samples Swap() {
  Samples s;
  Event(s, 0, 0.08, [](Samples& e) { AddGlide(e, 0, 0.08, 320, 720, 0.6f); }, 0.003);
  Event(s, 0.07, 0.09, [](Samples& e) { AddGlide(e, 0, 0.09, 720, 320, 0.6f); }, 0.003);
  return s;
}

// A panel opening: a soft airy rise; closing: the same falling.
Samples PanelWhoosh(double from, double to) {
  Samples s;
  Event(s, 0, 0.18, [=](Samples& e) {
    AddGlide(e, 0, 0.18, from, to, 0.35f, 1);
    AddNoise(e, 0, 0.18, 0.25f, 0.25f, 31);
  }, 0.02);
  return s;
}
Samples Open() { return PanelWhoosh(380, 760); }
Samples Close() { return PanelWhoosh(700, 350); }

// Four bars of C, Am, F, G at 120 beats a minute: a bass note and a chord on
// every beat and an arpeggio in eighths. Each note fades inside its slot and
// the buffer is cut to exactly four bars, so the end meets the start.
Samples Music() {
  constexpr double beat = 0.5;
  const int chords[4][3] = {{-9, -5, -2}, {0, -9, -5}, {-4, 0, 3}, {-2, 2, 5}};  // C E G, A C E, F A C, G B D
  const int bass[4] = {-21, -24, -28, -26};                                       // C3 A2 F2 G2
  Samples s;
  for (int bar = 0; bar < 4; ++bar)
    for (int b = 0; b < 4; ++b) {
      double at = (bar * 4 + b) * beat;
      Event(s, at, beat * 0.95, [&](Samples& e) { AddTone(e, 0, beat, Note(bass[bar]), 0.5f, 1); }, 0.01);
      for (int n : chords[bar])
        Event(s, at, beat * 0.95, [&](Samples& e) { AddTone(e, 0, beat, Note(n), 0.12f); }, 0.02);
      for (int half = 0; half < 2; ++half) {
        int n = chords[bar][(b * 2 + half) % 3] + 12;
        Bell(s, at + half * beat / 2, beat / 2 * 0.95, Note(n), 0.18f);
      }
    }
  s.resize(Frames(16 * beat));
  return s;
}

struct Cue {
  std::string_view name;
  Samples (*make)();
};

constexpr Cue kCues[] = {
    {"click", Click}, {"shoot", Shoot}, {"bounce", Bounce}, {"hit", Hit},   {"pop", Pop},
    {"drop", Drop},   {"bomb", Bomb},   {"lightning", Lightning},           {"star", Star},
    {"win", Win},     {"fail", Fail},   {"coin", Coin},     {"swap", Swap}, {"music", Music},
    {"open", Open},   {"close", Close},
};

// --- output ----------------------------------------------------------------

void PutLittleEndian(std::ofstream& f, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) f.put(char((v >> (8 * i)) & 0xff));
}

bool WriteWav(const std::filesystem::path& file, const Samples& samples) {
  std::ofstream f(file, std::ios::binary);
  if (!f) return false;
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  f.write("RIFF", 4);
  PutLittleEndian(f, 36 + dataBytes, 4);
  f.write("WAVEfmt ", 8);
  PutLittleEndian(f, 16, 4);         // format chunk size
  PutLittleEndian(f, 1, 2);          // PCM
  PutLittleEndian(f, 1, 2);          // mono
  PutLittleEndian(f, kRate, 4);
  PutLittleEndian(f, kRate * 2, 4);  // bytes per second
  PutLittleEndian(f, 2, 2);          // bytes per frame
  PutLittleEndian(f, 16, 2);         // bits per sample
  f.write("data", 4);
  PutLittleEndian(f, dataBytes, 4);
  for (float v : samples) PutLittleEndian(f, uint32_t(uint16_t(int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 32767)))), 2);
  return bool(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: soundgen OUTPUT_DIR NAME...\n");
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  int failures = 0;
  for (int i = 2; i < argc; ++i) {
    std::string_view name = argv[i];
    const Cue* cue = std::find_if(std::begin(kCues), std::end(kCues), [&](const Cue& c) { return c.name == name; });
    if (cue == std::end(kCues)) {
      std::fprintf(stderr, "soundgen: no cue named '%s'\n", argv[i]);
      ++failures;
      continue;
    }
    Samples s = cue->make();
    Normalize(s, 0.8f);
    std::filesystem::path file = dir / (std::string(name) + ".wav");
    if (!WriteWav(file, s)) {
      std::fprintf(stderr, "soundgen: cannot write '%s'\n", file.string().c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
