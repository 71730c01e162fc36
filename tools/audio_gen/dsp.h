// Small synthesis toolkit for the sound generator: noise, filters, envelopes, plucked strings.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace orvik::audio_gen {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Frequency of a MIDI note (A4 = 69 = 440 Hz); fractional notes allowed.
inline double MidiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Deterministic noise source (splitmix64); every sound seeds its own, so output never depends on
// the order in which sounds are made.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // Uniform in [-1, 1).
  double Bipolar() { return Unit() * 2.0 - 1.0; }

 private:
  uint64_t state_;
};

// RBJ biquad. Coefficients may be changed every sample for sweeps; the state carries over.
class Biquad {
 public:
  enum class Kind { kLowpass, kHighpass, kBandpass, kPeak };

  void Set(Kind kind, double rate, double freq, double q, double gain_db = 0.0) {
    freq = std::clamp(freq, 10.0, rate * 0.45);
    const double w = kTwoPi * freq / rate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    double b0 = 0, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (kind) {
      case Kind::kLowpass:
        b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
        a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        break;
      case Kind::kHighpass:
        b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
        a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        break;
      case Kind::kBandpass:  // 0 dB peak gain
        b0 = alpha, b1 = 0, b2 = -alpha;
        a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        break;
      case Kind::kPeak: {
        const double a = std::pow(10.0, gain_db / 40.0);
        b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
        a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
        break;
      }
    }
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
  }

  double Process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }

  static Biquad Make(Kind kind, double rate, double freq, double q, double gain_db = 0.0) {
    Biquad b;
    b.Set(kind, rate, freq, q, gain_db);
    return b;
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole lowpass, cheap smoothing for noise colour and control signals.
class OnePole {
 public:
  void SetCutoff(double rate, double freq) { a_ = std::exp(-kTwoPi * freq / rate); }
  double Process(double x) { return y_ = x + a_ * (y_ - x); }

 private:
  double a_ = 0, y_ = 0;
};

// Smooth 0..1 ramp (raised cosine).
inline double SmoothStep(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return 0.5 - 0.5 * std::cos(kPi * x);
}

// Attack then exponential decay: rises over `attack` seconds, falls by e every `tau` seconds.
inline double AttackDecay(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return SmoothStep(t / attack);
  return std::exp(-(t - attack) / tau);
}

inline std::size_t Frames(double rate, double seconds) {
  return static_cast<std::size_t>(std::lround(rate * seconds));
}

// Adds `src` into `dst` starting at frame `at`, growing `dst` as needed.
inline void MixInto(std::vector<double>& dst, const std::vector<double>& src, std::size_t at,
                    double gain = 1.0) {
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0);
  for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

inline double Peak(const std::vector<double>& x) {
  double p = 0;
  for (double v : x) p = std::max(p, std::abs(v));
  return p;
}

// Removes any DC offset: subtracts the mean, then a gentle 15 Hz highpass for slow drift.
inline void RemoveDc(std::vector<double>& x, double rate) {
  if (x.empty()) return;
  double mean = 0;
  for (double v : x) mean += v;
  mean /= static_cast<double>(x.size());
  Biquad hp = Biquad::Make(Biquad::Kind::kHighpass, rate, 15.0, 0.707);
  for (double& v : x) v = hp.Process(v - mean);
}

// Raised-cosine fades at both ends so a sound never starts or stops with a click.
inline void Fade(std::vector<double>& x, double rate, double in_s, double out_s) {
  const std::size_t n = x.size();
  const std::size_t fin = std::min(n, Frames(rate, in_s));
  const std::size_t fout = std::min(n, Frames(rate, out_s));
  for (std::size_t i = 0; i < fin; ++i) x[i] *= SmoothStep(static_cast<double>(i) / static_cast<double>(fin));
  for (std::size_t i = 0; i < fout; ++i)
    x[n - 1 - i] *= SmoothStep(static_cast<double>(i) / static_cast<double>(fout));
}

inline void Normalize(std::vector<double>& x, double peak) {
  const double p = Peak(x);
  if (p <= 0) return;
  for (double& v : x) v *= peak / p;
}

// Karplus-Strong plucked string with a fractional (allpass) delay so it tunes exactly.
// `brightness` 0..1 colours the pluck; `decay_s` is roughly the time to fall by 60 dB;
// `pluck_pos` (0..0.5) notches harmonics the way plucking near the bridge does.
struct PluckParams {
  double freq = 220;
  double seconds = 1.0;
  double brightness = 0.6;
  double decay_s = 1.5;
  double pluck_pos = 0.12;
  uint64_t seed = 1;
};

inline std::vector<double> Pluck(double rate, const PluckParams& p) {
  const std::size_t n = Frames(rate, p.seconds);
  // Loop delay: the buffer length plus half a sample from the averaging filter plus the allpass.
  const double total = rate / p.freq;
  auto len = static_cast<std::size_t>(std::floor(total - 0.5 - 0.1));
  const double frac = total - 0.5 - static_cast<double>(len);  // in [0.1, 1.1)
  const double ap = (1.0 - frac) / (1.0 + frac);
  std::vector<double> line(len);
  Rng rng(p.seed);
  OnePole colour;
  colour.SetCutoff(rate, 400.0 + 9000.0 * p.brightness * p.brightness);
  for (auto& v : line) v = colour.Process(rng.Bipolar());
  // Pluck-position comb.
  const auto pos =
      static_cast<std::size_t>(std::max(1.0, std::round(p.pluck_pos * static_cast<double>(len))));
  std::vector<double> shaped(len);
  for (std::size_t i = 0; i < len; ++i) shaped[i] = line[i] - 0.9 * line[(i + len - pos) % len];
  double mean = 0;
  for (double v : shaped) mean += v;
  mean /= static_cast<double>(len);
  for (std::size_t i = 0; i < len; ++i) line[i] = shaped[i] - mean;

  // Per-period loss so the string falls 60 dB in decay_s.
  const double loss = std::pow(10.0, -3.0 / (p.freq * p.decay_s));
  std::vector<double> out(n);
  std::size_t idx = 0;
  double prev = 0, ap_x1 = 0, ap_y1 = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double cur = line[idx];
    out[i] = cur;
    const double avg = 0.5 * (cur + prev) * loss;
    prev = cur;
    const double y = ap * avg + ap_x1 - ap * ap_y1;
    ap_x1 = avg, ap_y1 = y;
    line[idx] = y;
    idx = (idx + 1) % len;
  }
  return out;
}

}  // namespace orvik::audio_gen
