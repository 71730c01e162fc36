// The music module's instruments: oud, qanun, ney, reed, bass, pad and the percussion, all synthesised.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/audio_gen/dsp.h"
#include "tools/audio_gen/xm_writer.h"

namespace orvik::audio_gen::music {

inline constexpr double kSampleRate = 22050.0;

// Instrument numbers in the module (1-based, as the patterns use them).
enum Inst : uint8_t {
  kOud = 1,
  kQanun,
  kNey,
  kReed,
  kBass,
  kPad,
  kDoum,
  kTek,
  kRiq,
  kZills,
  kBendir,
  kInstrumentCount = kBendir
};

namespace detail {

inline std::vector<int16_t> ToPcm16(std::vector<double> x, double peak = 0.9) {
  Normalize(x, peak);
  std::vector<int16_t> out(x.size());
  for (std::size_t i = 0; i < x.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(x[i], -1.0, 1.0) * 32767.0));
  return out;
}

inline double T(std::size_t i) { return static_cast<double>(i) / kSampleRate; }

// Plucked instruments: no loop; the envelope only shapes the release after a key-off.
inline xm::Envelope PluckEnvelope() { return {{{0, 64}, {1, 64}, {24, 0}}, 1}; }
// Sustained instruments: short swell, hold while the key is down, soft release.
inline xm::Envelope BlowEnvelope(uint16_t attack, uint16_t release) {
  return {{{0, 0}, {attack, 64}, {static_cast<uint16_t>(attack + release), 0}}, 1};
}

// Fills `x` with a band-limited periodic noise of period `n` (filters run twice round the
// buffer so the end meets the start), for breath that loops without a seam.
inline std::vector<double> LoopedNoise(std::size_t n, uint64_t seed, double centre, double q) {
  Rng rng(seed);
  std::vector<double> white(n);
  for (auto& v : white) v = rng.Bipolar();
  Biquad bp = Biquad::Make(Biquad::Kind::kBandpass, kSampleRate, centre, q);
  std::vector<double> out(n);
  for (int pass = 0; pass < 3; ++pass)
    for (std::size_t i = 0; i < n; ++i) out[i] = bp.Process(white[i]);
  return out;
}

// A blown tone with an attack section and a seamless loop. The period is a whole number of
// samples and the loop a whole number of periods, so harmonics and breath both repeat exactly.
struct BlownVoice {
  std::vector<double> harmonics;  // amplitude of harmonic 1, 2, ...
  double breath = 0.1;            // noise level in the sustain
  double chiff = 0.4;             // extra noise in the attack
  double breath_centre = 1500;
  uint64_t seed = 1;
};

inline xm::Sample Blown(const BlownVoice& voice, const char* name) {
  constexpr std::size_t kPeriod = 84;            // 262.5 Hz at 22050 Hz, close to middle C
  constexpr std::size_t kAttack = kPeriod * 26;  // ~0.1 s
  constexpr std::size_t kLoop = kPeriod * 80;    // ~0.3 s
  const double f0 = kSampleRate / static_cast<double>(kPeriod);
  const auto noise = LoopedNoise(kLoop, voice.seed, voice.breath_centre, 0.8);
  std::vector<double> x(kAttack + kLoop);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = T(i);
    const double ph = kTwoPi * f0 * t;
    double tone = 0;
    for (std::size_t k = 0; k < voice.harmonics.size(); ++k) {
      if (f0 * static_cast<double>(k + 1) > kSampleRate * 0.45) break;
      tone += voice.harmonics[k] * std::sin(static_cast<double>(k + 1) * ph);
    }
    const double rise = SmoothStep(t / 0.07);
    const double chiff = voice.chiff * std::exp(-t / 0.02) * SmoothStep(t / 0.005);
    x[i] = tone * rise + noise[i % kLoop] * (voice.breath * rise + chiff) * 4.0;
  }
  xm::Sample s;
  s.name = name;
  s.data = ToPcm16(std::move(x), 0.85);
  s.loop = true;
  s.loop_start = static_cast<uint32_t>(kAttack);
  s.loop_length = static_cast<uint32_t>(kLoop);
  s.Tune(kSampleRate, f0);
  return s;
}

inline xm::Sample OudSample() {
  PluckParams p;
  p.freq = MidiHz(48);  // C3
  p.seconds = 1.4;
  p.brightness = 0.5;
  p.decay_s = 1.8;
  p.pluck_pos = 0.18;
  p.seed = 11;
  auto x = Pluck(kSampleRate, p);
  // Wooden body: a warm bump low down, a nasal one higher, the fizz rolled off.
  Biquad body = Biquad::Make(Biquad::Kind::kPeak, kSampleRate, 240.0, 1.2, 5.0);
  Biquad nasal = Biquad::Make(Biquad::Kind::kPeak, kSampleRate, 1300.0, 2.0, 3.0);
  Biquad lp = Biquad::Make(Biquad::Kind::kLowpass, kSampleRate, 4500.0, 0.7);
  for (auto& v : x) v = lp.Process(nasal.Process(body.Process(v)));
  Fade(x, kSampleRate, 0.001, 0.05);
  xm::Sample s;
  s.name = "oud";
  s.data = ToPcm16(std::move(x));
  s.panning = 104;
  s.Tune(kSampleRate, p.freq);
  return s;
}

inline xm::Sample QanunSample() {
  // Three strings of a course, a few cents apart, plucked with a plectrum near the bridge.
  std::vector<double> x;
  for (int k = -1; k <= 1; ++k) {
    PluckParams p;
    p.freq = MidiHz(60.0 + 0.04 * k);
    p.seconds = 1.5;
    p.brightness = 0.8;
    p.decay_s = 2.4;
    p.pluck_pos = 0.09;
    p.seed = 20 + static_cast<uint64_t>(k + 1);
    MixInto(x, Pluck(kSampleRate, p), 0);
  }
  Fade(x, kSampleRate, 0.0005, 0.05);
  xm::Sample s;
  s.name = "qanun";
  s.data = ToPcm16(std::move(x));
  s.panning = 152;
  s.Tune(kSampleRate, MidiHz(60));
  return s;
}

inline xm::Sample NeySample() {
  BlownVoice voice;
  voice.harmonics = {1.0, 0.32, 0.16, 0.07, 0.05, 0.025, 0.015};
  voice.breath = 0.09;
  voice.chiff = 0.35;
  voice.breath_centre = 1400;
  voice.seed = 31;
  auto s = Blown(voice, "ney");
  s.panning = 120;
  return s;
}

inline xm::Sample ReedSample() {
  // A double-reed shawm (mizmar): strong upper harmonics shaped by two formants.
  BlownVoice voice;
  const double f0 = kSampleRate / 84.0;
  for (int k = 1; k <= 36; ++k) {
    const double f = f0 * k;
    const double formants = 1.0 + 2.2 * std::exp(-std::pow((f - 1250.0) / 450.0, 2)) +
                            1.3 * std::exp(-std::pow((f - 2700.0) / 600.0, 2));
    voice.harmonics.push_back(formants / std::pow(static_cast<double>(k), 0.8) * (k % 2 ? 1.0 : 0.7));
  }
  voice.breath = 0.04;
  voice.chiff = 0.2;
  voice.breath_centre = 2500;
  voice.seed = 41;
  auto s = Blown(voice, "reed");
  s.panning = 136;
  return s;
}

inline xm::Sample BassSample() {
  const double f = MidiHz(36);  // C2
  std::vector<double> x(static_cast<std::size_t>(kSampleRate * 1.6));
  Rng rng(51);
  OnePole lp;
  lp.SetCutoff(kSampleRate, 1200.0);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = T(i);
    const double ph = kTwoPi * f * t;
    const double v = std::sin(ph) * std::exp(-t / 0.7) + 0.45 * std::sin(2 * ph) * std::exp(-t / 0.35) +
                     0.2 * std::sin(3 * ph) * std::exp(-t / 0.2) +
                     0.1 * std::sin(4 * ph) * std::exp(-t / 0.1);
    const double thumb = lp.Process(rng.Bipolar()) * std::exp(-t / 0.01) * 0.6;
    x[i] = std::tanh(1.6 * v) * SmoothStep(t / 0.004) + thumb;
  }
  Fade(x, kSampleRate, 0.0, 0.08);
  xm::Sample s;
  s.name = "bass";
  s.data = ToPcm16(std::move(x));
  s.Tune(kSampleRate, f);
  return s;
}

inline xm::Sample PadSample() {
  // A soft "aah" of three detuned voices. The loop is exactly one second and every partial a
  // whole number of hertz, so it repeats without a seam.
  constexpr std::size_t kLoop = static_cast<std::size_t>(kSampleRate);
  static constexpr std::array<double, 3> kVoices = {130.0, 131.0, 132.0};
  std::vector<double> x(kLoop, 0.0);
  Rng rng(61);
  for (double f : kVoices) {
    for (int k = 1; k * f < 7000.0; ++k) {
      const double fk = f * k;
      const double formant = 0.25 + std::exp(-std::pow((fk - 700.0) / 300.0, 2)) +
                             0.5 * std::exp(-std::pow((fk - 1150.0) / 250.0, 2));
      const double amp = formant / (k * (1.0 + std::pow(fk / 1500.0, 2)));
      const double phase = rng.Unit() * kTwoPi;
      for (std::size_t i = 0; i < kLoop; ++i) x[i] += amp * std::sin(kTwoPi * fk * T(i) + phase);
    }
  }
  xm::Sample s;
  s.name = "pad";
  s.data = ToPcm16(std::move(x), 0.8);
  s.loop = true;
  s.loop_start = 0;
  s.loop_length = static_cast<uint32_t>(kLoop);
  s.Tune(kSampleRate, 131.0);
  return s;
}

// Darbuka "doum": the deep centre stroke.
inline xm::Sample DoumSample() {
  std::vector<double> x(static_cast<std::size_t>(kSampleRate * 0.45));
  Rng rng(71);
  Biquad lp = Biquad::Make(Biquad::Kind::kLowpass, kSampleRate, 700.0, 0.7);
  double ph = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = T(i);
    ph += kTwoPi * (78.0 + 40.0 * std::exp(-t / 0.025)) / kSampleRate;
    x[i] = std::sin(ph) * AttackDecay(t, 0.002, 0.12) +
           0.3 * std::sin(2.3 * ph) * AttackDecay(t, 0.002, 0.04) +
           0.5 * lp.Process(rng.Bipolar()) * AttackDecay(t, 0.0005, 0.012);
  }
  Fade(x, kSampleRate, 0.0, 0.05);
  xm::Sample s{.name = "doum", .data = ToPcm16(std::move(x))};
  s.Tune(kSampleRate, 261.6255653);
  return s;
}

// Darbuka "tek": the sharp rim stroke (played higher and softer it is the "ka").
inline xm::Sample TekSample() {
  std::vector<double> x(static_cast<std::size_t>(kSampleRate * 0.16));
  Rng rng(81);
  Biquad hp = Biquad::Make(Biquad::Kind::kHighpass, kSampleRate, 2200.0, 0.7);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = T(i);
    x[i] = std::sin(kTwoPi * 540.0 * t) * AttackDecay(t, 0.0005, 0.025) +
           0.5 * std::sin(kTwoPi * 1130.0 * t) * AttackDecay(t, 0.0005, 0.012) +
           0.9 * hp.Process(rng.Bipolar()) * AttackDecay(t, 0.0003, 0.008);
  }
  Fade(x, kSampleRate, 0.0, 0.04);
  xm::Sample s{.name = "tek", .data = ToPcm16(std::move(x))};
  s.panning = 140;
  s.Tune(kSampleRate, 261.6255653);
  return s;
}

// Riq: a shake of small cymbal jingles, a few clashing a hair apart.
inline xm::Sample RiqSample() {
  std::vector<double> x(static_cast<std::size_t>(kSampleRate * 0.22));
  Rng rng(91);
  std::array<Biquad, 3> bands = {Biquad::Make(Biquad::Kind::kBandpass, kSampleRate, 5200.0, 6.0),
                                 Biquad::Make(Biquad::Kind::kBandpass, kSampleRate, 7100.0, 7.0),
                                 Biquad::Make(Biquad::Kind::kBandpass, kSampleRate, 8900.0, 8.0)};
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = T(i);
    const double hits = AttackDecay(t, 0.0005, 0.02) + 0.6 * AttackDecay(t - 0.012, 0.0005, 0.03) +
                        0.35 * AttackDecay(t - 0.027, 0.0005, 0.045);
    const double n = rng.Bipolar() * hits;
    double v = 0;
    for (auto& b : bands) v += b.Process(n);
    x[i] = v;
  }
  Fade(x, kSampleRate, 0.0, 0.05);
  xm::Sample s{.name = "riq", .data = ToPcm16(std::move(x))};
  s.panning = 176;
  s.Tune(kSampleRate, 261.6255653);
  return s;
}

// Finger cymbals (zills): bright inharmonic ring with slow beating.
inline xm::Sample ZillsSample() {
  static constexpr std::array<double, 6> kPartials = {2210.0, 2236.0, 3540.0, 4970.0, 5012.0, 6820.0};
  static constexpr std::array<double, 6> kAmp = {1.0, 0.8, 0.6, 0.45, 0.4, 0.25};
  std::vector<double> x(static_cast<std::size_t>(kSampleRate * 1.1));
  Rng rng(101);
  Biquad hp = Biquad::Make(Biquad::Kind::kHighpass, kSampleRate, 4000.0, 0.7);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = T(i);
    double v = 0;
    for (std::size_t k = 0; k < kPartials.size(); ++k)
      v += kAmp[k] * std::sin(kTwoPi * kPartials[k] * t) *
           std::exp(-t / (0.35 - 0.04 * static_cast<double>(k)));
    x[i] = v * SmoothStep(t / 0.001) + 0.8 * hp.Process(rng.Bipolar()) * AttackDecay(t, 0.0003, 0.004);
  }
  Fade(x, kSampleRate, 0.0, 0.1);
  xm::Sample s{.name = "zills", .data = ToPcm16(std::move(x))};
  s.panning = 92;
  s.Tune(kSampleRate, 261.6255653);
  return s;
}

// Bendir: a large frame drum, a soft boom with the snare's buzz behind it.
inline xm::Sample BendirSample() {
  std::vector<double> x(static_cast<std::size_t>(kSampleRate * 0.7));
  Rng rng(111);
  Biquad buzz_bp = Biquad::Make(Biquad::Kind::kBandpass, kSampleRate, 1800.0, 0.9);
  double ph = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = T(i);
    ph += kTwoPi * (62.0 + 30.0 * std::exp(-t / 0.04)) / kSampleRate;
    const double boom = std::sin(ph) * AttackDecay(t, 0.004, 0.2);
    const double buzz = buzz_bp.Process(rng.Bipolar()) * AttackDecay(t, 0.003, 0.09) *
                        (0.6 + 0.4 * std::sin(kTwoPi * 62.0 * t));
    x[i] = boom + 0.5 * buzz;
  }
  Fade(x, kSampleRate, 0.0, 0.08);
  xm::Sample s{.name = "bendir", .data = ToPcm16(std::move(x))};
  s.Tune(kSampleRate, 261.6255653);
  return s;
}

}  // namespace detail

// All instruments, in `Inst` order.
inline std::vector<xm::Instrument> MakeInstruments() {
  using namespace detail;
  std::vector<xm::Instrument> out(kInstrumentCount);
  auto set = [&out](Inst id, const char* name, xm::Sample s, xm::Envelope env, uint16_t fadeout) {
    auto& ins = out[id - 1];
    ins.name = name;
    ins.sample = std::move(s);
    ins.volume_envelope = std::move(env);
    ins.fadeout = fadeout;
    return &ins;
  };
  set(kOud, "Oud", OudSample(), PluckEnvelope(), 1024);
  set(kQanun, "Qanun", QanunSample(), PluckEnvelope(), 1024);
  auto* ney = set(kNey, "Ney", NeySample(), BlowEnvelope(3, 14), 1024);
  ney->vibrato_sweep = 40, ney->vibrato_depth = 8, ney->vibrato_rate = 26;
  auto* reed = set(kReed, "Reed", ReedSample(), BlowEnvelope(2, 10), 1024);
  reed->vibrato_sweep = 30, reed->vibrato_depth = 6, reed->vibrato_rate = 30;
  set(kBass, "Bass", BassSample(), PluckEnvelope(), 1024);
  set(kPad, "Pad", PadSample(), BlowEnvelope(28, 60), 256);
  set(kDoum, "Darbuka doum", DoumSample(), {}, 0);
  set(kTek, "Darbuka tek", TekSample(), {}, 0);
  set(kRiq, "Riq", RiqSample(), {}, 0);
  set(kZills, "Zills", ZillsSample(), {}, 0);
  set(kBendir, "Bendir", BendirSample(), {}, 0);
  return out;
}

}  // namespace orvik::audio_gen::music
