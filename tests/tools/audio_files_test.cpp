// The generated audio: every effect decodes and sounds clean, the music's six tunes each loop on
// their own, the instruments are in tune, and the generator repeats itself byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <libopenmpt/libopenmpt.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/sound_files.h"
#include "tools/audio_gen/generate.h"

namespace {

namespace fs = std::filesystem;
using namespace orvik;

// The macro must be defined when this is compiled; the sound and music folders are looked up below
// it.
const fs::path kRunDir = ORVIK_RUN_DIR;

fs::path EffectPath(std::string_view name) { return kRunDir / host::kSoundsFolder / name; }
// Slot 0 of kSoundSlots is the music module and the later slots are effects; EffectNames and the
// generator test rely on that order.
fs::path MusicPath() { return kRunDir / host::kMusicFolder / host::kSoundSlots[0]; }

std::vector<char> ReadAll(const fs::path& path) {
  // A file that cannot be opened gives an empty vector, not an error, so callers check for
  // emptiness themselves.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Decoded {
  int channels = 0;
  long rate = 0;
  std::vector<std::vector<float>> samples;  // per channel
  // Reads samples[0], so it needs at least one channel; DecodeOgg returns nothing rather than a
  // Decoded without samples.
  double seconds() const { return static_cast<double>(samples[0].size()) / static_cast<double>(rate); }
};

std::optional<Decoded> DecodeOgg(const fs::path& path) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return std::nullopt;
  Decoded d;
  // The info belongs to vf, so channels and rate are copied out before ov_clear releases it.
  const vorbis_info* info = ov_info(&vf, -1);
  d.channels = info->channels;
  d.rate = info->rate;
  d.samples.resize(static_cast<std::size_t>(d.channels));
  float** pcm = nullptr;
  int section = 0;
  long n = 0;
  // Returns frames per channel, 0 at the end and a negative number on an error. The buffers behind
  // pcm belong to the decoder, so each block is copied before the next read; n outlives the loop
  // to tell a clean end from a failure.
  while ((n = ov_read_float(&vf, &pcm, 4096, &section)) > 0)
    for (int c = 0; c < d.channels; ++c) d.samples[c].insert(d.samples[c].end(), pcm[c], pcm[c] + n);
  ov_clear(&vf);
  // Checked after ov_clear, so a failed decode releases the decoder too.
  if (n < 0 || d.samples.empty() || d.samples[0].empty()) return std::nullopt;
  return d;
}

// Channel average, for measurements that do not care about the stereo image.
std::vector<double> Mono(const Decoded& d) {
  std::vector<double> m(d.samples[0].size(), 0.0);
  for (const auto& ch : d.samples)
    for (std::size_t i = 0; i < m.size(); ++i) m[i] += static_cast<double>(ch[i]) / d.channels;
  return m;
}

// Zero crossings per second: a rough pitch/brightness gauge.
double CrossingRate(const std::vector<double>& x, double rate) {
  std::size_t crossings = 0;
  // Zero counts as positive. A plain sine crosses twice per cycle, so 440 Hz reads as about 880;
  // the result is fit for comparing sounds, not for naming a pitch.
  for (std::size_t i = 1; i < x.size(); ++i) crossings += (x[i] >= 0) != (x[i - 1] >= 0);
  return static_cast<double>(crossings) * rate / static_cast<double>(x.size());
}

// Energy below ~150 Hz, the "weight" of a blast.
double LowEnergy(const std::vector<double>& x, double rate) {
  // Share of the old value that a one-pole low-pass keeps per sample: at 44100 Hz, exp(-0.0214) is
  // about 0.979. Deriving it from the rate keeps the cutoff at 150 Hz for other rates.
  const double a = std::exp(-2.0 * 3.14159265358979 * 150.0 / rate);
  double y1 = 0, y2 = 0, e = 0;
  for (double v : x) {
    y1 = v + a * (y1 - v);
    // A second pass over the first one's output makes the roll-off above the cutoff steeper.
    y2 = y1 + a * (y2 - y1);
    e += y2 * y2;
  }
  // Dividing by the rate turns the sum into energy over time, so files of different sample rates
  // can be compared. A longer sound still scores higher than a short one of equal loudness.
  return e / rate;
}

// Expected length range (seconds) for each kind of effect.
struct LengthRange {
  double min_s, max_s;
};
std::optional<LengthRange> ExpectedLength(std::string_view name) {
  struct Rule {
    std::string_view prefix;
    LengthRange range;
  };
  static const Rule kRules[] = {
      {"07_button", {0.02, 0.3}},
      {"17_Pop", {0.02, 0.3}},
      {"03_sbivanie", {0.05, 0.4}},
      {"13_Bug_St", {0.05, 0.4}},
      {"01_warning", {0.15, 1.0}},
      {"05_bomba", {0.2, 2.5}},
      {"06_destroy_bug", {0.3, 1.5}},
      {"08_combo", {0.4, 2.5}},
      {"09_Ranbow", {0.5, 2.0}},
      {"10_Strong", {0.7, 1.5}},
      {"11_Level _Complete", {1.5, 3.5}},
      {"12_Level_Start", {0.6, 2.0}},
      {"14_Lockit", {0.1, 0.6}},
      {"15_LockClank", {0.15, 1.0}},
      {"16_Go", {0.3, 1.2}},
      {"18_LevelUp", {0.6, 2.5}},
      {"19_Show_Menu", {0.2, 1.0}},
      {"20_power_fly", {0.3, 1.2}},
  };
  // The first matching prefix wins, and numbered variants such as 05_bomba_1 to 05_bomba_5 share
  // one rule. A name without a rule gives nullopt, which fails its test, so a new effect needs a
  // rule here.
  for (const auto& r : kRules)
    if (name.starts_with(r.prefix)) return r.range;
  return std::nullopt;
}

std::vector<std::string> EffectNames() { return {host::kSoundSlots.begin() + 1, host::kSoundSlots.end()}; }

class AudioEffectFile : public ::testing::TestWithParam<std::string> {};

TEST_P(AudioEffectFile, DecodesAsACleanSoundOfItsKind) {
  const std::string& name = GetParam();
  const auto range = ExpectedLength(name);
  ASSERT_TRUE(range) << "no expected length for " << name;
  const auto d = DecodeOgg(EffectPath(name));
  ASSERT_TRUE(d) << name << " is not a readable Ogg Vorbis file";
  EXPECT_TRUE(d->channels == 1 || d->channels == 2);
  EXPECT_TRUE(d->rate == 44100 || d->rate == 22050) << d->rate;
  EXPECT_GE(d->seconds(), range->min_s);
  EXPECT_LE(d->seconds(), range->max_s);

  double peak = 0, sum_sq = 0;
  for (const auto& ch : d->samples) {
    double sum = 0;
    for (float v : ch) {
      peak = std::max(peak, static_cast<double>(std::abs(v)));
      sum_sq += static_cast<double>(v) * v;
      sum += v;
    }
    EXPECT_LT(std::abs(sum / static_cast<double>(ch.size())), 0.005) << "DC offset";
    // Soft edges: the sound starts from and returns to silence.
    EXPECT_LT(std::abs(ch.front()), 0.05) << "starts with a click";
    // 88 samples at 44100 Hz, 44 at 22050.
    const std::size_t tail = static_cast<std::size_t>(d->rate) / 500;  // 2 ms
    for (std::size_t i = ch.size() - tail; i < ch.size(); ++i)
      ASSERT_LT(std::abs(ch[i]), 0.02) << "ends with a click";
  }
  // sum_sq gathers all channels, so it is divided by channels times frames; a stereo file is not
  // counted as louder than a mono one.
  const double rms = std::sqrt(sum_sq / static_cast<double>(d->samples.size() * d->samples[0].size()));
  EXPECT_GT(rms, 0.01) << "too quiet";
  EXPECT_LT(peak, 0.891) << "peak above -1 dBFS";
}

INSTANTIATE_TEST_SUITE_P(AudioEffects, AudioEffectFile, ::testing::ValuesIn(EffectNames()),
                         [](const auto& param_info) {
                           // gtest takes only letters, digits and underscores in test names, and
                           // they must be unique. The four characters of ".ogg" are cut and the
                           // rest replaced: "11_Level _Complete.ogg" becomes 11_Level__Complete.
                           std::string id;
                           const std::string& file = param_info.param;
                           for (char c : file.substr(0, file.size() - 4))
                             id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return id;
                         });

// Numbered series climb the way their names promise.
TEST(AudioEffectSeries, RiseAsNamed) {
  auto load = [](const std::string& name) {
    auto d = DecodeOgg(EffectPath(name));
    // ASSERT macros need a function returning void, so this lambda throws instead; gtest reports
    // the exception as a failure.
    if (!d) throw std::runtime_error("cannot decode " + name);
    return *d;
  };
  double last_pitch = 0;
  for (int i = 1; i <= 3; ++i) {
    const auto d = load("03_sbivanie_" + std::to_string(i) + ".ogg");
    const double pitch = CrossingRate(Mono(d), static_cast<double>(d.rate));
    // Starting from 0, the first pop just has to have some pitch; after that each must beat the
    // last by a tenth, so 1000 crossings per second calls for more than 1100 next.
    EXPECT_GT(pitch, last_pitch * 1.1) << "chain pop " << i << " is not higher than the one before";
    last_pitch = pitch;
  }
  double last_len = 0, last_low = 0;
  for (int i = 1; i <= 5; ++i) {
    const auto d = load("05_bomba_" + std::to_string(i) + ".ogg");
    const double low = LowEnergy(Mono(d), static_cast<double>(d.rate));
    EXPECT_GT(d.seconds(), last_len) << "bomb " << i << " is not longer than the one before";
    EXPECT_GT(low, last_low * 1.2) << "bomb " << i << " is not heavier than the one before";
    last_len = d.seconds(), last_low = low;
  }
  // Still holds the length of the fifth bomb, which the first combo must not be measured against.
  last_len = 0;
  for (int i = 1; i <= 3; ++i) {
    const auto d = load("08_combo_" + std::to_string(i) + ".ogg");
    EXPECT_GT(d.seconds(), last_len) << "combo " << i << " is not longer than the one before";
    last_len = d.seconds();
  }
}

// The module as the game uses it: playback is moved to order n to start tune n.
TEST(AudioMusic, EachOfTheSixTunesLoopsOnItsOwn) {
  const auto bytes = ReadAll(MusicPath());
  ASSERT_FALSE(bytes.empty());
  EXPECT_LT(bytes.size(), 1u << 20) << "the module should stay well under 1 MB";
  openmpt::module mod(bytes);
  ASSERT_GE(mod.get_num_orders(), 6);
  // Repeats without end, so a read that returns no frames below means playback really stopped.
  mod.set_repeat_count(-1);

  constexpr int kRate = 44100;
  // The position is looked at once per chunk; 256 frames are about 6 ms, fine enough to see the
  // rows go by.
  constexpr std::size_t kChunk = 256;
  std::vector<std::set<int>> visited(6);
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE("tune " + std::to_string(n));
    mod.set_position_order_row(n, 0);
    std::vector<float> left(kChunk), right(kChunk);
    std::size_t frames = 0;
    double sum_sq = 0, peak = 0;
    bool left_start = false, looped = false;
    int last_row = -1;
    // Gives up after 180 seconds of audio, so a tune that never returns fails the looped check
    // instead of hanging the test.
    while (frames < static_cast<std::size_t>(kRate) * 180) {
      const std::size_t got = mod.read(kRate, kChunk, left.data(), right.data());
      ASSERT_GT(got, 0u) << "playback stopped instead of looping";
      frames += got;
      for (std::size_t i = 0; i < got; ++i) {
        sum_sq += static_cast<double>(left[i]) * left[i] + static_cast<double>(right[i]) * right[i];
        peak =
            std::max({peak, static_cast<double>(std::abs(left[i])), static_cast<double>(std::abs(right[i]))});
      }
      const int order = mod.get_current_order(), row = mod.get_current_row();
      // Two ways to be back at the start: playback returns to order n after leaving it, or, for a
      // tune of a single order, the row jumps back, say from 63 to 0. Row alone would not do for
      // longer tunes, nor order alone for single ones.
      if (order == n && (left_start || row < last_row)) {
        looped = true;
        break;
      }
      visited[n].insert(order);
      // Orders 0 to 5 are the six starting points, so reaching another one means this tune has run
      // on into its neighbour. FAIL leaves the whole test, and later tunes go unchecked.
      if (order < 6 && order != n) FAIL() << "ran into the start of tune " << order;
      if (order != n)
        left_start = true;
      else
        last_row = row;
    }
    ASSERT_TRUE(looped) << "never came back to its first order";
    // Frames were counted from the start to the return, so this is the loop's length to within a
    // chunk.
    const double seconds = static_cast<double>(frames) / kRate;
    EXPECT_GE(seconds, 30.0) << "the loop is too short";
    EXPECT_GT(std::sqrt(sum_sq / (2.0 * static_cast<double>(frames))), 0.02) << "silent";
    EXPECT_LT(peak, 0.99) << "clips";
  }
  // Each pair is compared once. A shared order would let one tune continue along the other's path.
  for (int a = 0; a < 6; ++a)
    for (int b = a + 1; b < 6; ++b)
      for (int o : visited[a])
        EXPECT_FALSE(visited[b].count(o)) << "tunes " << a << " and " << b << " share order " << o;
}

// Pitch by autocorrelation, good to a few cents on a steady tone.
double MeasurePitch(const std::vector<float>& x, double rate, double lo_hz, double hi_hz) {
  // Sums the products of the signal with itself shifted by lag; the sum peaks where the shift
  // matches a whole period.
  auto corr = [&x](int lag) {
    double s = 0;
    for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < x.size(); ++i)
      s += static_cast<double>(x[i]) * x[i + lag];
    return s;
  };
  int best = 0;
  double best_v = -1e300;
  // Lags are periods in samples, so the high limit gives the shortest. For 440 Hz searched from
  // 308 to 616 Hz they run from 71 to 143, around a true period of about 100.2; half and double
  // periods, which could pass for an octave error, fall outside.
  for (int lag = static_cast<int>(rate / hi_hz); lag <= static_cast<int>(rate / lo_hz); ++lag) {
    const double v = corr(lag);
    if (v > best_v) best_v = v, best = lag;
  }
  // Whole lags are too coarse: 100 and 101 samples are 441 and 436.6 Hz, some 17 cents apart. A
  // parabola through the peak and its neighbours finds the fraction: sums 8, 10, 9 move the lag up
  // by 0.5 * -1 / -3, about 0.17.
  const double a = corr(best - 1), b = best_v, c = corr(best + 1);
  return rate / (best + 0.5 * (a - c) / (a - 2 * b + c));
}

// Every pitched instrument, played alone on A, sounds A: the samples' tuning is right.
TEST(AudioMusic, PitchedInstrumentsPlayInTune) {
  using namespace orvik::audio_gen;
  const auto instruments = music::MakeInstruments();
  struct Case {
    music::Inst inst;
    int midi;
  };
  const Case cases[] = {{music::kOud, 57},  {music::kQanun, 69}, {music::kNey, 69},
                        {music::kReed, 69}, {music::kBass, 45},  {music::kPad, 57}};
  for (const auto& c : cases) {
    // Instrument numbers count from one, the vector from zero.
    SCOPED_TRACE(instruments[c.inst - 1].name);
    xm::Module m;
    m.channels = 2;
    m.instruments = instruments;
    xm::Pattern p(16, 2);
    p.at(0, 0) = {xm::NoteFromMidi(c.midi), c.inst, 0x50, 0, 0};
    m.patterns.push_back(p);
    m.orders = {0};
    const auto bytes = xm::Write(m);
    openmpt::module mod(bytes);
    constexpr double kRate = 44100;
    std::vector<float> out(static_cast<std::size_t>(kRate * 0.5));
    ASSERT_EQ(mod.read(static_cast<std::int32_t>(kRate), out.size(), out.data()), out.size());
    // Skips the first 6000 samples, about 136 ms, to get past the attack, then measures 8192;
    // together they fit in the 22050 rendered.
    const std::vector<float> steady(out.begin() + 6000, out.begin() + 6000 + 8192);
    const double want = MidiHz(c.midi);
    EXPECT_NEAR(MeasurePitch(steady, kRate, want * 0.7, want * 1.4), want, want * 0.006);  // 10 cents
  }
}

// The melody notation refuses lines that would put the tune out of step.
TEST(AudioMusic, MelodyNotationCatchesMistakes) {
  using audio_gen::music::Song;
  struct Case {
    std::string_view line;
    bool ok;
  };
  // The number after the colon is a length, and 16 fill a bar: 4+4+8 passes, 4+4+4 leaves the bar
  // at 12 and is refused.
  const Case cases[] = {
      {"1:4 2:4 3:8 |", true},
      {"1:4 2:4 3:4 |", false},  // a short bar
      {"1:16 | 1:16 |", true},
      {"8:4", false},  // no degree 8
      {"1:", false},
      {"1:4x", false},                             // missing length, stray mark
      {"1:16 | 1:16 | 1:16 | 1:16 | 1:4", false},  // runs past the tune's end
  };
  for (const auto& c : cases) {
    // A new four-bar song for each line, so notes placed before a throw cannot affect the next
    // case.
    Song s("test", 4, 100, {60, audio_gen::music::kHijaz});
    if (c.ok)
      EXPECT_NO_THROW(s.Line(0, audio_gen::music::kOud, 40, 0, 0, c.line)) << c.line;
    else
      EXPECT_THROW(s.Line(0, audio_gen::music::kOud, 40, 0, 0, c.line), std::runtime_error) << c.line;
  }
}

// A second run of the generator (the build made the first) writes the very same bytes.
TEST(AudioGenerator, RebuildsIdenticalFiles) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("orvik_audio_gen_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  audio_gen::WriteAudioFiles(dir);
  for (std::string_view name : host::kSoundSlots) {
    const bool music = name == host::kSoundSlots[0];
    const auto again = ReadAll(dir / (music ? host::kMusicFolder : host::kSoundsFolder) / name);
    const auto built = ReadAll(music ? MusicPath() : EffectPath(name));
    // Two missing files would both read as empty and compare equal, so emptiness is checked on its
    // own.
    EXPECT_FALSE(again.empty()) << name;
    // Compared inside EXPECT_TRUE, as EXPECT_EQ would try to print the bytes of both files on a
    // mismatch.
    EXPECT_TRUE(again == built) << name << " differs between runs";
  }
  fs::remove_all(dir);
}

}  // namespace
