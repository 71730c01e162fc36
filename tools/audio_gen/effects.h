// The game's sound effects, each synthesised from scratch: pops, blasts, clicks, jingles, fanfares.
#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/audio_gen/dsp.h"
#include "tools/audio_gen/ogg_encode.h"

namespace orvik::audio_gen {

namespace fx {

// Each recipe renders at this rate, and both finishing functions store it in the Sound cast to
// int. It is a whole number, so the cast loses nothing, while the double type keeps the phase and
// time divisions in floating point.
inline constexpr double kRate = 44100.0;

// D Hijaz (Phrygian dominant): the desert colour of every jingle and fanfare.
inline constexpr std::array<int, 7> kHijaz = {0, 1, 4, 5, 7, 8, 10};
// Seven semitones below A4 (69), so MidiHz gives about 293.7 Hz.
inline constexpr int kD4 = 62;

// MIDI note of a Hijaz degree counted from D4 (0 = D4, 7 = D5, -1 = C4).
inline int HijazNote(int degree) {
  // Integer division truncates toward zero, so negative degrees are rounded down by hand. Degree
  // -1 gives -((1 + 6) / 7) = -1, and degree -8 gives -(14 / 7) = -2.
  const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  // With the octave rounded down, the index is always 0..6. For degree -1 it is -1 + 7 = 6, so the
  // note is 62 - 12 + 10 = 60, which is C4.
  return kD4 + 12 * octave + kHijaz[static_cast<std::size_t>(degree - 7 * octave)];
}

// Time is computed from the frame index, not summed step by step, so rounding errors do not build
// up over a long sound.
inline double Seconds(std::size_t i) { return static_cast<double>(i) / kRate; }

// Cleans up a mono take: no DC, soft edges, normalised to the given peak (dBFS).
inline Sound Finish(std::vector<double> x, double peak_db, double fade_in = 0.003, double fade_out = 0.02) {
  // The order matters. The DC filter changes the samples at both ends, so the fades come after it,
  // and both steps can change the peak, so the gain is set last. A peak of -3 dB becomes a factor
  // of about 0.708. Silent input stays silent, because Normalize returns early when the peak is
  // zero.
  RemoveDc(x, kRate);
  Fade(x, kRate, fade_in, fade_out);
  Normalize(x, std::pow(10.0, peak_db / 20.0));
  return Sound{static_cast<int>(kRate), {std::move(x)}};
}

// Stereo version: both sides share one gain so the image stays as mixed.
inline Sound FinishStereo(std::vector<double> l, std::vector<double> r, double peak_db,
                          double fade_in = 0.003, double fade_out = 0.02) {
  // The shorter side is padded with silence first, so both channels have the same length and their
  // fade-outs end on the same frame.
  const std::size_t n = std::max(l.size(), r.size());
  l.resize(n, 0.0), r.resize(n, 0.0);
  for (auto* c : {&l, &r}) {
    RemoveDc(*c, kRate);
    Fade(*c, kRate, fade_in, fade_out);
  }
  // The louder channel sets the gain and reaches peak_db, while the other stays below it in
  // proportion. Normalising each side separately would undo the panning. For pure silence the gain
  // falls back to 1, which avoids dividing by zero.
  const double peak = std::max(Peak(l), Peak(r));
  const double gain = peak > 0 ? std::pow(10.0, peak_db / 20.0) / peak : 1.0;
  for (auto* c : {&l, &r})
    for (double& v : *c) v *= gain;
  return Sound{static_cast<int>(kRate), {std::move(l), std::move(r)}};
}

// A brass-like note (additive, brighter when louder) with a little scoop into pitch and vibrato.
inline std::vector<double> Brass(double midi, double hold_s, double release_s = 0.12, double bright = 1.0) {
  const double f = MidiHz(midi);
  std::vector<double> out(Frames(kRate, hold_s + release_s));
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    // A 35 ms rise with a small accent on top, whose extra 15% dies away with an 80 ms time
    // constant and leaves a steady level of 0.85.
    double env = SmoothStep(t / 0.035) * (0.85 + 0.15 * std::exp(-t / 0.08));
    // The release time constant is a quarter of release_s, so the level is down to about e^-4, or
    // 2%, when the buffer ends. The Fade after the loop covers the second half of the release and
    // takes the rest to zero.
    if (t > hold_s) env *= std::exp(-(t - hold_s) / (release_s / 4));
    // SmoothStep clamps negative input to 0, so there is no vibrato for the first 0.15 s and full
    // depth (0.4%) only from 0.35 s. Short notes therefore stay almost straight.
    const double vib = 0.004 * std::sin(kTwoPi * 5.5 * t) * SmoothStep((t - 0.15) / 0.2);
    // The note starts 2% flat, about a third of a semitone, and slides up with a 30 ms time
    // constant.
    const double freq = f * (1.0 - 0.02 * std::exp(-t / 0.03) + vib);
    // The phase is summed step by step because the frequency changes on every frame. Computing
    // sin(2 pi f t) with a moving f would bend the pitch wrongly, more so as t grows.
    phase += kTwoPi * freq / kRate;
    // This is the level ratio from one harmonic to the next, so a louder envelope gives a slower
    // roll-off and a brighter tone. At the steady level 0.85 with bright = 1 it is about 0.75. The
    // cap of 0.92 keeps the series falling for larger bright values.
    const double b = std::clamp((0.45 + 0.35 * env) * bright, 0.0, 0.92);
    double s = 0, w = 1;
    // Harmonics stop at 45% of the sample rate, 19845 Hz, so none folds back as an audible alias.
    // The limit of 24 is reached first for notes below about 827 Hz.
    for (int k = 1; k <= 24 && k * freq < kRate * 0.45; ++k) {
      s += w * std::sin(k * phase) / std::sqrt(static_cast<double>(k));
      w *= b;
    }
    out[i] = s * env;
  }
  Fade(out, kRate, 0.0, release_s * 0.5);
  return out;
}

// A struck bar / small bell: slightly inharmonic partials, the upper ones dying first.
inline std::vector<double> Bell(double freq, double ring_s) {
  // The three tables run in parallel: frequency ratio, level and relative life of each partial.
  // Add or remove entries in all of them together.
  static constexpr std::array<double, 5> kRatio = {1.0, 2.0, 2.76, 4.07, 5.40};
  static constexpr std::array<double, 5> kAmp = {1.0, 0.3, 0.45, 0.18, 0.22};
  static constexpr std::array<double, 5> kLife = {1.0, 0.6, 0.35, 0.2, 0.12};
  // The extra 20% gives the tail room. The closing Fade is half of ring_s long, so it starts at
  // 0.7 * ring_s.
  std::vector<double> out(Frames(kRate, ring_s * 1.2));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    double s = 0;
    for (std::size_t k = 0; k < kRatio.size(); ++k) {
      if (freq * kRatio[k] > kRate * 0.45) continue;
      // Dividing by 3 makes the lowest partial fall to e^-3, about 5%, at ring_s. The top one,
      // with a life of 0.12, gets there in 12% of that time. The frequencies are constant, so the
      // phase can be taken straight from t.
      s += kAmp[k] * std::exp(-t / (ring_s * kLife[k] / 3.0)) * std::sin(kTwoPi * freq * kRatio[k] * t);
    }
    out[i] = s * SmoothStep(t / 0.002);
  }
  Fade(out, kRate, 0.0, ring_s * 0.5);
  return out;
}

// A plucked qanun-like string.
inline std::vector<double> QanunString(double midi, double seconds, double brightness, uint64_t seed) {
  // The decay is fixed at 1.2 s whatever the note length, so a shorter note is still ringing when
  // its buffer ends. The Fade over the last 40% turns that cut into a soft ending.
  PluckParams p;
  p.freq = MidiHz(midi);
  p.seconds = seconds;
  p.brightness = brightness;
  p.decay_s = 1.2;
  p.pluck_pos = 0.13;
  p.seed = seed;
  auto out = Pluck(kRate, p);
  Fade(out, kRate, 0.0, seconds * 0.4);
  return out;
}

// Band-passed noise whose centre follows `centre(t)`; used for whooshes and zips.
inline std::vector<double> SweptNoise(double seconds, uint64_t seed, double q,
                                      const std::function<double(double)>& centre) {
  std::vector<double> out(Frames(kRate, seconds));
  Rng rng(seed);
  // Two equal band-passes in series give steeper sides than one. They must live outside the loop,
  // because Set replaces only the coefficients and the filter memory has to carry over from frame
  // to frame as the centre moves.
  Biquad bp, bp2;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double c = centre(Seconds(i));
    bp.Set(Biquad::Kind::kBandpass, kRate, c, q);
    bp2.Set(Biquad::Kind::kBandpass, kRate, c, q);
    out[i] = bp2.Process(bp.Process(rng.Bipolar()));
  }
  return out;
}

// ---- the effects ----

inline Sound Warning() {
  // The beeps start 0.2 s apart and last 0.13 s, which leaves 70 ms of silence between them.
  // MixInto grows the empty buffer to fit each one.
  std::vector<double> x;
  for (int beep = 0; beep < 2; ++beep) {
    std::vector<double> b(Frames(kRate, 0.13));
    const double f = 988.0;  // B5
    for (std::size_t i = 0; i < b.size(); ++i) {
      const double t = Seconds(i);
      const double env = SmoothStep(t / 0.006) * SmoothStep((0.13 - t) / 0.02);
      const double ph = kTwoPi * f * t;
      b[i] =
          env * (std::sin(ph) + 0.3 * std::sin(3 * ph) + 0.12 * std::sin(2 * ph) + 0.08 * std::sin(5 * ph));
    }
    MixInto(x, b, Frames(kRate, 0.2 * beep));
  }
  // The added 20 ms equals the default fade-out in Finish, so that fade falls on silence and
  // leaves the end of the second beep alone.
  x.resize(x.size() + Frames(kRate, 0.02), 0.0);
  return Finish(std::move(x), -8.0);
}

// A bursting group: a bubbly upward-chirping pop. `step` 0..2 raises the pitch a major third each.
inline Sound ChainPop(int step) {
  // Four semitones per step: 392 Hz, then about 494 Hz, then about 622 Hz.
  const double f = 392.0 * std::pow(2.0, 4.0 * step / 12.0);
  std::vector<double> x(Frames(kRate, 0.22));
  Rng rng(300 + static_cast<uint64_t>(step));
  Biquad click = Biquad::Make(Biquad::Kind::kBandpass, kRate, f * 3.0, 1.2);
  double phase = 0, phase2 = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = Seconds(i);
    // Both oscillators share this sweep, so they keep their 2.5 ratio while the pitch climbs from
    // 0.6 to 1.6 times f in 35 ms. For step 0 that is about 235 to 627 Hz.
    const double sweep = 0.6 + 1.0 * SmoothStep(t / 0.035);
    phase += kTwoPi * f * sweep / kRate;
    phase2 += kTwoPi * f * 2.5 * sweep / kRate;
    const double body = std::sin(phase) * AttackDecay(t, 0.002, 0.05);
    const double sparkle = 0.35 * std::sin(phase2) * AttackDecay(t, 0.001, 0.025);
    const double pop = click.Process(rng.Bipolar()) * AttackDecay(t, 0.0005, 0.006) * 2.5;
    x[i] = body + sparkle + pop;
  }
  return Finish(std::move(x), -3.0, 0.001, 0.03);
}

// Bomb blasts: `weight` 1 is a small crack, 5 a deep heavy boom.
inline Sound Bomb(int weight) {
  // Maps weight 1..5 to w 0..1, and nearly all the settings below are straight lines in w. Weight
  // 3 gives w = 0.5 and a length of 0.995 s. The divisor is 4.0 because integer division would
  // turn weights 2 to 4 into 0.
  const double w = (weight - 1) / 4.0;
  const double seconds = 0.32 + 1.35 * w;
  std::vector<double> x(Frames(kRate, seconds));
  Rng rng(500 + static_cast<uint64_t>(weight));
  Biquad crack_hp = Biquad::Make(Biquad::Kind::kHighpass, kRate, 1800.0, 0.7);
  Biquad body_lp, body_lp2;
  OnePole rumble;
  rumble.SetCutoff(kRate, 90.0);
  double phase = 0;
  const double crack_tau = 0.008 + 0.012 * w;
  const double body_tau = 0.05 + 0.4 * w;
  const double thump_tau = 0.06 + 0.22 * w;
  const double f_hi = 170.0 - 95.0 * w, f_lo = 58.0 - 24.0 * w;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = Seconds(i);
    // One noise value per frame feeds the crack, the body and the rumble, so the layers are
    // filtered views of the same burst and blend together.
    const double n = rng.Bipolar();
    const double crack = crack_hp.Process(n) * AttackDecay(t, 0.0005, crack_tau) * (1.1 - 0.6 * w);
    // The cutoff falls from 5500 toward 300 Hz for weight 1, and from 2150 toward 150 Hz, more
    // slowly, for weight 5. Heavier blasts are therefore darker from the start.
    const double cutoff = (300.0 - 150.0 * w) + (5200.0 - 3200.0 * w) * std::exp(-t / (0.04 + 0.12 * w));
    body_lp.Set(Biquad::Kind::kLowpass, kRate, cutoff, 0.8);
    body_lp2.Set(Biquad::Kind::kLowpass, kRate, cutoff, 0.6);
    const double body =
        body_lp2.Process(body_lp.Process(n)) * AttackDecay(t, 0.002, body_tau) * (0.5 + 0.5 * w);
    const double freq = f_lo + (f_hi - f_lo) * std::exp(-t / (0.04 + 0.1 * w));
    phase += kTwoPi * freq / kRate;
    const double thump = std::sin(phase) * AttackDecay(t, 0.003, thump_tau) * (0.25 + 0.9 * w);
    // The factor w removes the rumble entirely at weight 1 and brings it in gradually for heavier
    // bombs.
    const double rumble_v = rumble.Process(n) * AttackDecay(t, 0.03, body_tau * 1.4) * 6.0 * w;
    x[i] = crack + body + thump + rumble_v;
  }
  // A tiny soft clip glues the blast together without ever reaching full scale.
  for (double& v : x) v = std::tanh(v * 1.4);
  // Finish comes after the soft clip because the amount of clipping depends on the level going in.
  // The final peak is set here, whatever the tanh leaves.
  return Finish(std::move(x), -2.5, 0.002, 0.08);
}

// The destroyer: a crunchy hit, a sizzle of sparks, and a falling magical shimmer.
inline Sound DestroyBug() {
  const double seconds = 0.85;
  std::vector<double> x(Frames(kRate, seconds));
  Rng rng(600);
  Biquad crunch_bp = Biquad::Make(Biquad::Kind::kBandpass, kRate, 520.0, 0.9);
  Biquad sizzle_hp = Biquad::Make(Biquad::Kind::kHighpass, kRate, 3500.0, 0.7);
  Biquad spark_bp = Biquad::Make(Biquad::Kind::kBandpass, kRate, 5200.0, 2.0);
  double ph_c = 0, ph_m = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = Seconds(i);
    const double n = rng.Bipolar();
    // Driving the filtered noise four times into tanh flattens its peaks, and this distortion
    // gives the crunch.
    const double crunch = std::tanh(4.0 * crunch_bp.Process(n)) * AttackDecay(t, 0.002, 0.06) * 0.9;
    // Sparse random crackles for the sizzle.
    const double density = 0.09 * std::exp(-t / 0.35);
    // Each frame fires with this probability, 9% at the start and about 3.3% after 0.35 s. The
    // second random number is drawn only on a hit, so a change to the density shifts all the later
    // noise in this sound.
    const double imp = rng.Unit() < density ? rng.Bipolar() * 3.0 : 0.0;
    const double sizzle = (spark_bp.Process(imp) + 0.25 * sizzle_hp.Process(n)) * AttackDecay(t, 0.01, 0.3) *
                          (0.7 + 0.3 * std::sin(kTwoPi * 31.0 * t));
    // FM shimmer falling from high to mid.
    const double fc = 300.0 + 1500.0 * std::exp(-t / 0.25);
    // The modulator runs at 1.41 times the carrier. Both follow fc, so the metallic, inharmonic
    // colour stays the same while the pitch falls from 1800 Hz toward 300 Hz.
    ph_m += kTwoPi * fc * 1.41 / kRate;
    ph_c += kTwoPi * fc / kRate;
    const double shimmer = std::sin(ph_c + 2.0 * std::sin(ph_m)) * AttackDecay(t, 0.03, 0.25) * 0.45 *
                           (0.6 + 0.4 * std::sin(kTwoPi * 18.0 * t));
    x[i] = crunch + sizzle + shimmer;
  }
  return Finish(std::move(x), -3.0, 0.001, 0.1);
}

// Three layers start together and die at different speeds: noise in 2.5 ms, a high ping in 7 ms
// and a low knock in 12 ms. The fade-in is only 0.3 ms because the default 3 ms would swallow most
// of the noise tick.
inline Sound ButtonClick() {
  std::vector<double> x(Frames(kRate, 0.07));
  Rng rng(700);
  Biquad hp = Biquad::Make(Biquad::Kind::kHighpass, kRate, 3000.0, 0.7);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = Seconds(i);
    const double tick = hp.Process(rng.Bipolar()) * AttackDecay(t, 0.0003, 0.0025);
    const double ping = std::sin(kTwoPi * 1750.0 * t) * AttackDecay(t, 0.0005, 0.007) * 0.6;
    const double knock = std::sin(kTwoPi * 340.0 * t) * AttackDecay(t, 0.001, 0.012) * 0.5;
    x[i] = tick + ping + knock;
  }
  return Finish(std::move(x), -4.0, 0.0003, 0.015);
}

// A lighter relative of ButtonClick, with a higher tone and a peak 8 dB lower, so moving over
// controls stays less prominent than pressing them.
inline Sound HoverTick() {
  std::vector<double> x(Frames(kRate, 0.05));
  Rng rng(701);
  Biquad bp = Biquad::Make(Biquad::Kind::kBandpass, kRate, 4500.0, 1.5);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = Seconds(i);
    x[i] = std::sin(kTwoPi * 2600.0 * t) * AttackDecay(t, 0.0008, 0.006) +
           0.4 * bp.Process(rng.Bipolar()) * AttackDecay(t, 0.0005, 0.003);
  }
  return Finish(std::move(x), -12.0, 0.0008, 0.012);
}

// Combo jingles on a qanun-like string in D Hijaz; `level` 1..3 grows longer and brighter.
inline Sound Combo(int level) {
  // Degrees counted from D4: a run up, then a chord struck over it.
  std::vector<int> run, chord;
  // These defaults are the level 1 settings. Level 1 also leaves the chord empty, so the chord
  // loop below does nothing for it.
  double spacing = 0.085, brightness = 0.55, tail = 0.55;
  if (level == 1) {
    run = {7, 9, 11};
  } else if (level == 2) {
    run = {4, 7, 8, 9, 11};
    chord = {7, 9, 11};
    spacing = 0.075, brightness = 0.7, tail = 0.7;
  } else {
    // Any level other than 1 or 2 ends up here. The run climbs the scale from D5 to D6, and the
    // chord reaches up to F#6.
    run = {7, 8, 9, 10, 11, 12, 13, 14};
    chord = {9, 11, 14, 16};
    spacing = 0.055, brightness = 0.85, tail = 0.95;
  }
  std::vector<double> l, r;
  // Each level has its own block of 20 seeds, and each string takes the next one. Level 3 uses the
  // most, 8 + 4 = 12, so the blocks do not overlap.
  uint64_t seed = 800 + static_cast<uint64_t>(level) * 20;
  for (std::size_t i = 0; i < run.size(); ++i) {
    const double at = spacing * static_cast<double>(i);
    const auto s = QanunString(HijazNote(run[i]), tail + 0.3, brightness, seed++);
    // The run moves from 0.2 toward the right. The divisor is the note count, so it stops short of
    // 0.8: the last of eight notes sits at 0.725. The two side gains add up to 1.
    const double pan = 0.2 + 0.6 * static_cast<double>(i) / static_cast<double>(run.size());
    MixInto(l, s, Frames(kRate, at), 1.0 - pan);
    MixInto(r, s, Frames(kRate, at), pan);
  }
  // The chord waits one more spacing plus 30 ms after the last run note. For level 2 that is 5 *
  // 0.075 + 0.03 = 0.405 s. Its strings then follow each other by 12 ms, like a quick strum.
  const double chord_at = spacing * static_cast<double>(run.size()) + 0.03;
  for (std::size_t i = 0; i < chord.size(); ++i) {
    const double at = chord_at + 0.012 * static_cast<double>(i);
    const auto s = QanunString(HijazNote(chord[i]), tail + 0.4, brightness, seed++);
    MixInto(l, s, Frames(kRate, at), 0.55);
    MixInto(r, s, Frames(kRate, at), 0.55);
  }
  if (level >= 2) {  // a bell on top makes the bigger combos sparkle
    // Degree 14 is D6 and degree 21 is D7, so the largest combo gets its bell an octave higher.
    const auto b = Bell(MidiHz(HijazNote(level == 2 ? 14 : 21)), tail);
    MixInto(l, b, Frames(kRate, chord_at), 0.25);
    MixInto(r, b, Frames(kRate, chord_at), 0.25);
  }
  return FinishStereo(std::move(l), std::move(r), -3.0, 0.002, 0.15);
}

// The rainbow bug: a harp glissando up two octaves with a rising chorus shimmer, left to right.
inline Sound Rainbow() {
  std::vector<double> l, r;
  const int notes = 15;
  for (int i = 0; i < notes; ++i) {
    // Fifteen scale degrees, 0 to 14, run from D4 to D6. The last starts at 0.77 s and rings until
    // 1.47 s, past the end of the 1.25 s shimmer.
    const double at = 0.055 * i;
    const auto s = QanunString(HijazNote(i), 0.7, 0.6 + 0.02 * i, 900 + static_cast<uint64_t>(i));
    // Dividing by notes - 1 makes the last note land exactly at 1. The left gain goes from 0.8 to
    // 0.24 and the right gain does the opposite, so neither side falls silent.
    const double pan = static_cast<double>(i) / (notes - 1);
    MixInto(l, s, Frames(kRate, at), 0.8 * (1.0 - 0.7 * pan));
    MixInto(r, s, Frames(kRate, at), 0.8 * (0.3 + 0.7 * pan));
  }
  const double seconds = 1.25;
  std::vector<double> shl(Frames(kRate, seconds)), shr(shl.size());
  std::array<double, 3> ph{};
  static constexpr std::array<double, 3> kDetune = {1.0, 1.006, 0.994};
  for (std::size_t i = 0; i < shl.size(); ++i) {
    const double t = Seconds(i);
    // Rises three octaves, from 300 to 2400 Hz, in 0.95 s and then holds. The pan below uses the
    // same clamp, so pitch and position arrive together.
    const double f = 300.0 * std::pow(8.0, std::min(t / 0.95, 1.0));
    double s = 0;
    for (std::size_t v = 0; v < ph.size(); ++v) {
      // Each voice needs its own running phase. The 0.6% detune makes the voices drift against
      // each other, and this slow beating is the chorus effect.
      ph[v] += kTwoPi * f * kDetune[v] / kRate;
      s += std::sin(ph[v]) + 0.2 * std::sin(2 * ph[v]);
    }
    const double env = SmoothStep(t / 0.2) * SmoothStep((seconds - t) / 0.35);
    const double trem = 0.65 + 0.35 * std::sin(kTwoPi * 14.0 * t);
    const double pan = std::min(t / 0.95, 1.0);
    s *= env * trem * 0.12;
    shl[i] = s * (1.0 - 0.6 * pan);
    shr[i] = s * (0.4 + 0.6 * pan);
  }
  MixInto(l, shl, 0);
  MixInto(r, shr, 0);
  return FinishStereo(std::move(l), std::move(r), -3.0, 0.002, 0.2);
}

// The strong bug charging up: a growling tone that climbs while its pulse speeds up.
inline Sound StrongCharge() {
  const double seconds = 1.0;
  std::vector<double> x(Frames(kRate, seconds));
  Rng rng(1000);
  Biquad lp, noise_bp;
  double phase = 0, pulse_phase = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = Seconds(i);
    const double u = t / seconds;
    // Climbs two octaves, from 90 to 360 Hz, at a steady musical rate.
    const double f = 90.0 * std::pow(4.0, u);
    phase += kTwoPi * f / kRate;
    double saw = 0;
    // A sawtooth built from sines at 1/k level. At the top pitch the 30th harmonic is 10800 Hz,
    // well below the aliasing limit.
    for (int k = 1; k <= 30 && k * f < kRate * 0.45; ++k) saw += std::sin(k * phase) / k;
    // The pulse speeds up from 5 to 19 beats per second, mostly near the end because u is squared.
    // Its phase is accumulated so that the beats stay even as the rate changes.
    const double pulse_rate = 5.0 + 14.0 * u * u;
    pulse_phase += kTwoPi * pulse_rate / kRate;
    const double c = 0.5 + 0.5 * std::cos(pulse_phase);
    const double pulse = 0.3 + 0.7 * c * c;
    // The filter opens with both the rising charge and each pulse, so the beats get brighter as
    // well as louder. The cutoff starts at 400 Hz and can reach 4000 Hz at the end.
    lp.Set(Biquad::Kind::kLowpass, kRate, 400.0 + 3600.0 * u * (0.5 + 0.5 * c), 1.8);
    noise_bp.Set(Biquad::Kind::kBandpass, kRate, 800.0 + 4000.0 * u, 2.0);
    const double tone = lp.Process(saw) * pulse;
    const double air = noise_bp.Process(rng.Bipolar()) * u * 0.6;
    x[i] = (tone + air) * (0.45 + 0.55 * u);
  }
  return Finish(std::move(x), -3.0, 0.02, 0.04);
}

// Frame-drum hit for the fanfares: a low boom with a papery slap.
inline std::vector<double> FrameDrum(double seconds, uint64_t seed) {
  std::vector<double> x(Frames(kRate, seconds));
  Rng rng(seed);
  Biquad bp = Biquad::Make(Biquad::Kind::kBandpass, kRate, 900.0, 0.8);
  double phase = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = Seconds(i);
    // The pitch drops from 115 toward 70 Hz with a 30 ms time constant, which gives the skin its
    // struck sound.
    phase += kTwoPi * (70.0 + 45.0 * std::exp(-t / 0.03)) / kRate;
    x[i] = std::sin(phase) * AttackDecay(t, 0.002, 0.16) +
           bp.Process(rng.Bipolar()) * AttackDecay(t, 0.001, 0.03);
  }
  Fade(x, kRate, 0.0, seconds * 0.4);
  return x;
}

inline Sound LevelComplete() {
  struct Note {
    double at, hold;
    int degree;
  };
  // A rising Hijaz triplet call, a Bb-A turn, then a held high D over the tonic chord.
  const std::vector<Note> melody = {{0.00, 0.11, -3}, {0.13, 0.11, 0}, {0.26, 0.11, 2}, {0.39, 0.32, 4},
                                    {0.78, 0.12, 5},  {0.91, 0.14, 4}, {1.10, 1.30, 7}};
  std::vector<double> x;
  // The 0.25 s release runs past the start of the next note, so the melody sounds joined: the
  // first note ends at 0.36 s and the second begins at 0.13 s.
  for (const auto& n : melody)
    MixInto(x, Brass(HijazNote(n.degree), n.hold, 0.25, 1.05), Frames(kRate, n.at), 0.7);
  for (int d : {0, 2, 4}) MixInto(x, Brass(HijazNote(d) - 12, 1.3, 0.3, 0.8), Frames(kRate, 1.10), 0.3);
  // The seed comes from the hit time, so the three drum hits have different slaps, and moving a
  // hit also changes its noise.
  for (double at : {0.0, 0.39, 1.10})
    MixInto(x, FrameDrum(0.6, 1100 + static_cast<uint64_t>(at * 100)), Frames(kRate, at), 0.7);
  // The bell is the last sound to end, at 1.10 + 1.4 * 1.2 = 2.78 s, so it decides the total
  // length and where the final fade falls.
  MixInto(x, Bell(MidiHz(HijazNote(21)), 1.4), Frames(kRate, 1.10), 0.12);
  return Finish(std::move(x), -3.0, 0.002, 0.3);
}

// D4, A4 and D5 in quick steps, with a softer D4 under the held top note. The drum marks the first
// note and the arrival at 0.24 s.
inline Sound LevelStart() {
  std::vector<double> x;
  MixInto(x, Brass(HijazNote(0), 0.1, 0.12), 0, 0.7);
  MixInto(x, Brass(HijazNote(4), 0.1, 0.12), Frames(kRate, 0.12), 0.7);
  MixInto(x, Brass(HijazNote(7), 0.7, 0.25, 1.05), Frames(kRate, 0.24), 0.75);
  MixInto(x, Brass(HijazNote(0), 0.7, 0.25, 0.8), Frames(kRate, 0.24), 0.3);
  MixInto(x, FrameDrum(0.5, 1200), 0, 0.7);
  MixInto(x, FrameDrum(0.5, 1201), Frames(kRate, 0.24), 0.8);
  return Finish(std::move(x), -3.0, 0.002, 0.2);
}

// A shot bug landing: a short soft thud; `variant` 1..3 shifts the pitch a little.
inline Sound BugThud(int variant) {
  static constexpr std::array<double, 3> kPitch = {112.0, 128.0, 98.0};
  // The variant must be 1 to 3, because it indexes the table directly.
  const double f = kPitch[static_cast<std::size_t>(variant - 1)];
  std::vector<double> x(Frames(kRate, 0.18));
  Rng rng(1300 + static_cast<uint64_t>(variant));
  Biquad lp = Biquad::Make(Biquad::Kind::kLowpass, kRate, 1400.0, 0.7);
  double phase = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = Seconds(i);
    // The pitch starts at 1.8 times f and settles within a few tens of milliseconds. For variant 1
    // it falls from about 202 to 112 Hz.
    phase += kTwoPi * f * (1.0 + 0.8 * std::exp(-t / 0.012)) / kRate;
    x[i] = std::sin(phase) * AttackDecay(t, 0.001, 0.04) +
           0.6 * lp.Process(rng.Bipolar()) * AttackDecay(t, 0.0005, 0.008);
  }
  return Finish(std::move(x), -3.0, 0.0005, 0.04);
}

// The web spinning shut: a silky zip whose teeth speed up as it rises.
inline Sound LockZip() {
  const double seconds = 0.32;
  // The noise centre rises from 900 to 4950 Hz. The lambda holds a reference to seconds, which is
  // fine because SweptNoise calls it only before returning.
  auto x = SweptNoise(seconds, 1400, 3.0, [&](double t) { return 900.0 * std::pow(5.5, t / seconds); });
  double tooth = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = Seconds(i);
    // The tooth rate grows from 70 to 230 per second. Squaring the raised sine below narrows each
    // peak, so the teeth sound separate.
    tooth += kTwoPi * (70.0 + 160.0 * t / seconds) / kRate;
    const double teeth = 0.55 + 0.45 * std::pow(0.5 + 0.5 * std::sin(tooth), 2.0);
    const double silk = 0.08 * std::sin(kTwoPi * 2000.0 * std::pow(3.0, t / seconds) * t);
    x[i] = (x[i] * teeth * 6.0 + silk) * SmoothStep(t / 0.03) * SmoothStep((seconds - t) / 0.08);
  }
  return Finish(std::move(x), -4.0, 0.005, 0.03);
}

// The lock shutting: a metal bar struck twice in quick succession.
inline Sound LockClank() {
  // The close pairs, 1.0 with 1.013 and 2.76 with 2.79, beat against each other and give the metal
  // its roughness. At 560 Hz the first pair beats about 7 times per second. The three tables share
  // one index.
  static constexpr std::array<double, 6> kRatio = {1.0, 1.013, 2.76, 2.79, 5.40, 8.93};
  static constexpr std::array<double, 6> kAmp = {1.0, 0.7, 0.6, 0.4, 0.35, 0.2};
  static constexpr std::array<double, 6> kTau = {0.16, 0.14, 0.08, 0.07, 0.04, 0.025};
  auto hit = [](double f, uint64_t seed) {
    std::vector<double> x(Frames(kRate, 0.5));
    Rng rng(seed);
    Biquad bp = Biquad::Make(Biquad::Kind::kBandpass, kRate, 3000.0, 0.9);
    for (std::size_t i = 0; i < x.size(); ++i) {
      const double t = Seconds(i);
      double s = 0;
      for (std::size_t k = 0; k < kRatio.size(); ++k)
        s += kAmp[k] * std::sin(kTwoPi * f * kRatio[k] * t) * std::exp(-t / kTau[k]);
      x[i] = s * SmoothStep(t / 0.0008) + 1.5 * bp.Process(rng.Bipolar()) * AttackDecay(t, 0.0003, 0.006);
    }
    Fade(x, kRate, 0.0, 0.2);
    return x;
  };
  std::vector<double> x;
  MixInto(x, hit(560.0, 1500), 0, 0.6);
  // The second strike is lower and louder, and comes 55 ms later while the first is still ringing.
  MixInto(x, hit(470.0, 1501), Frames(kRate, 0.055), 1.0);
  return Finish(std::move(x), -3.0, 0.0005, 0.08);
}

// "Go!": a horn call leaping up a fourth, A4 to D5.
inline Sound Go() {
  // The second note starts at 0.16 s, before the first one ends at 0.21 s, so the leap has no gap.
  // A quiet D4 supports the D5 from below.
  std::vector<double> x;
  MixInto(x, Brass(HijazNote(4), 0.13, 0.08, 1.1), 0, 0.8);
  MixInto(x, Brass(HijazNote(7), 0.42, 0.18, 1.15), Frames(kRate, 0.16), 0.9);
  MixInto(x, Brass(HijazNote(0), 0.42, 0.18, 0.9), Frames(kRate, 0.16), 0.3);
  return Finish(std::move(x), -3.0, 0.002, 0.1);
}

// A sine that jumps from 500 to 1500 Hz in 20 ms, about as long as its own decay, so the rise is
// heard as a pop and not as a slide. A very short noise burst adds the edge.
inline Sound SmallPop() {
  std::vector<double> x(Frames(kRate, 0.09));
  Rng rng(1700);
  Biquad bp = Biquad::Make(Biquad::Kind::kBandpass, kRate, 2500.0, 1.0);
  double phase = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = Seconds(i);
    phase += kTwoPi * (500.0 + 1000.0 * SmoothStep(t / 0.02)) / kRate;
    x[i] = std::sin(phase) * AttackDecay(t, 0.001, 0.018) +
           bp.Process(rng.Bipolar()) * AttackDecay(t, 0.0003, 0.003);
  }
  return Finish(std::move(x), -4.0, 0.0005, 0.02);
}

inline Sound LevelUp() {
  std::vector<double> l, r;
  const std::array<int, 4> degrees = {7, 9, 11, 14};
  for (std::size_t i = 0; i < degrees.size(); ++i) {
    const double at = 0.1 * static_cast<double>(i);
    const double f = MidiHz(HijazNote(degrees[i]));
    auto b = Bell(f, 1.2);
    // The string is mixed into the bell before panning, so the two stay at one position. At 1.0 s
    // it is shorter than the 1.44 s bell and does not lengthen the buffer.
    MixInto(b, QanunString(HijazNote(degrees[i]), 1.0, 0.7, 1800 + i), 0, 0.5);
    const double pan = 0.25 + 0.5 * static_cast<double>(i) / 3.0;
    MixInto(l, b, Frames(kRate, at), 1.0 - pan);
    MixInto(r, b, Frames(kRate, at), pan);
  }
  return FinishStereo(std::move(l), std::move(r), -3.0, 0.001, 0.25);
}

// Menu whoosh: a swell of air sweeping up and back down while passing left to right.
inline Sound MenuWhoosh() {
  const double seconds = 0.5;
  auto x = SweptNoise(seconds, 1900, 1.6, [&](double t) {
    const double u = t / seconds;
    // The sweep finishes at u = 0.83, having gone from 400 to 2800 Hz and back. The clamp then
    // holds it at 400 Hz while the envelope dies away.
    return 400.0 + 2400.0 * std::sin(kPi * std::min(u * 1.2, 1.0));
  });
  std::vector<double> l(x.size()), r(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double u = Seconds(i) / seconds;
    const double env = std::pow(std::sin(kPi * u), 2.0);
    l[i] = x[i] * env * (1.0 - 0.7 * u);
    r[i] = x[i] * env * (0.3 + 0.7 * u);
  }
  return FinishStereo(std::move(l), std::move(r), -4.0, 0.005, 0.03);
}

// The strong bug flying: a fast whoosh with a low humming body that drops as it passes.
inline Sound PowerFly() {
  const double seconds = 0.7;
  auto air = SweptNoise(seconds, 2000, 1.8, [&](double t) {
    const double u = t / seconds;
    // The centre peaks at 3200 Hz near u = 0.38, before the loudest point at u = 0.5, so the air
    // is already falling in pitch as it passes.
    return 600.0 + 2600.0 * std::sin(kPi * std::min(u * 1.3, 1.0));
  });
  std::vector<double> l(air.size()), r(air.size());
  double phase = 0;
  for (std::size_t i = 0; i < air.size(); ++i) {
    const double t = Seconds(i);
    const double u = t / seconds;
    // The hum slides from 82 to 64 Hz between u = 0.3 and 0.7, around the loudest moment, like a
    // Doppler drop.
    phase += kTwoPi * (82.0 - 18.0 * SmoothStep((u - 0.3) / 0.4)) / kRate;
    const double hum = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase);
    // The sine must not go negative, because pow with the exponent 1.5 would then give NaN. It
    // holds here since u stays from 0 to just below 1.
    const double env = std::pow(std::sin(kPi * u), 1.5);
    const double s = (air[i] * 3.0 + 0.35 * hum) * env;
    // The gains run opposite to those of MenuWhoosh, so this sound passes from right to left.
    l[i] = s * (0.3 + 0.7 * u);
    r[i] = s * (1.0 - 0.7 * u);
  }
  return FinishStereo(std::move(l), std::move(r), -3.0, 0.005, 0.03);
}

}  // namespace fx

// Synthesises the effect stored under `file_name` (a name from the sound slot table).
inline Sound MakeEffect(std::string_view file_name) {
  using namespace fx;
  struct Entry {
    std::string_view name;
    std::function<Sound()> make;
  };
  // Built once, on the first call. The entries hold functions and not finished sounds, so only the
  // requested effect is synthesised. The names are string literals, which outlive the views that
  // point to them.
  static const std::vector<Entry> kEffects = {
      {"01_warning.ogg", Warning},
      {"03_sbivanie_1.ogg", [] { return ChainPop(0); }},
      {"03_sbivanie_2.ogg", [] { return ChainPop(1); }},
      {"03_sbivanie_3.ogg", [] { return ChainPop(2); }},
      {"05_bomba_1.ogg", [] { return Bomb(1); }},
      {"05_bomba_2.ogg", [] { return Bomb(2); }},
      {"05_bomba_3.ogg", [] { return Bomb(3); }},
      {"05_bomba_4.ogg", [] { return Bomb(4); }},
      {"05_bomba_5.ogg", [] { return Bomb(5); }},
      {"06_destroy_bug.ogg", DestroyBug},
      {"07_button.ogg", ButtonClick},
      {"07_button_2.ogg", HoverTick},
      {"08_combo_1.ogg", [] { return Combo(1); }},
      {"08_combo_2.ogg", [] { return Combo(2); }},
      {"08_combo_3.ogg", [] { return Combo(3); }},
      {"09_Ranbow.ogg", Rainbow},
      {"10_Strong.ogg", StrongCharge},
      {"11_Level _Complete.ogg", LevelComplete},
      {"12_Level_Start.ogg", LevelStart},
      {"13_Bug_St_1.ogg", [] { return BugThud(1); }},
      {"13_Bug_St_2.ogg", [] { return BugThud(2); }},
      {"13_Bug_St_3.ogg", [] { return BugThud(3); }},
      {"14_Lockit.ogg", LockZip},
      {"15_LockClank.ogg", LockClank},
      {"16_Go.ogg", Go},
      {"17_Pop.ogg", SmallPop},
      {"18_LevelUp.ogg", LevelUp},
      {"19_Show_Menu.ogg", MenuWhoosh},
      {"20_power_fly.ogg", PowerFly},
  };
  // The match is exact, so case, spaces and unusual spellings in the table are part of the key.
  // Nothing is cached: each call renders again, with the same result because the seeds are fixed.
  for (const auto& e : kEffects)
    if (e.name == file_name) return e.make();
  throw std::runtime_error("no recipe for sound " + std::string(file_name));
}

}  // namespace orvik::audio_gen
