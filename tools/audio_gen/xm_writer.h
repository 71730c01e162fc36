// Writes a FastTracker 2 extended module (.xm): header, packed patterns, instruments, 16-bit samples.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvik::audio_gen::xm {

// Builds a complete XM module in memory and returns it as bytes. A caller fills a Module with
// patterns, an order list and instruments, using NoteFromMidi for note numbers and Sample::Tune
// for pitch, then passes it to Write. Write checks the order list and the counts first, then
// appends the header, the patterns and the instruments in file order through one little-endian
// byte buffer. Pattern and instrument limits are checked as each one is reached, and a failure
// throws, so no partial module is returned.
inline constexpr uint8_t kKeyOff = 97;
inline constexpr uint8_t kFxPositionJump = 0x0B;
inline constexpr uint8_t kFxSetSpeed = 0x0F;  // below 0x20: ticks per row; from 0x20: BPM

struct Cell {
  uint8_t note = 0;        // 1..96 (1 = C-0), kKeyOff, or 0 for none
  uint8_t instrument = 0;  // 1-based, 0 for none
  uint8_t volume = 0;      // volume column byte (0x10 + 0..64 sets the volume), 0 for none
  uint8_t effect = 0;
  uint8_t param = 0;
  // A cell is empty only if all five bytes are zero, the same test for presence that PackPattern
  // applies to each byte.
  bool empty() const { return note == 0 && instrument == 0 && volume == 0 && effect == 0 && param == 0; }
};

struct Pattern {
  int rows = 64;
  int channels = 0;
  std::vector<Cell> cells;
  Pattern(int rows_, int channels_)
      : rows(rows_), channels(channels_), cells(static_cast<std::size_t>(rows_ * channels_)) {}
  // Cells are stored row by row: with 8 channels, row 2 channel 3 is cells[19]. A flat index
  // outside the vector throws std::out_of_range.
  Cell& at(int row, int channel) { return cells.at(static_cast<std::size_t>(row * channels + channel)); }
  const Cell& at(int row, int channel) const {
    return cells.at(static_cast<std::size_t>(row * channels + channel));
  }
};

struct Envelope {
  std::vector<std::pair<uint16_t, uint16_t>> points;  // (tick, value 0..64)
  // Counts from 0 into points. Write sets the sustain flag only if this is not negative and the
  // envelope has points.
  int sustain = -1;                                   // point index, or -1
};

struct Sample {
  std::string name;
  std::vector<int16_t> data;
  bool loop = false;
  uint32_t loop_start = 0, loop_length = 0;  // in sample frames
  uint8_t volume = 64;
  uint8_t panning = 128;
  int8_t relative_note = 0;
  int8_t finetune = 0;

  // Sets relative note and finetune so that pattern note C-4 plays the sample at middle C
  // (261.63 Hz), given that the recording's fundamental is `fundamental_hz` at `rate` Hz.
  // Unpitched samples pass 261.63 to play at their own rate on C-4.
  void Tune(double rate, double fundamental_hz) {
    // With linear frequencies an untuned sample plays at 8363 Hz on C-4, so this is the distance
    // in semitones from that rate to the one that gives middle C. A 44100 Hz recording of middle C
    // gives about 28.78.
    const double semis = 12.0 * std::log2(261.6255653 * rate / (8363.0 * fundamental_hz));
    int rel = static_cast<int>(std::lround(semis));
    // Finetune counts 1/128 semitone and may be negative, since rel is rounded to the nearest
    // semitone: 28.78 becomes relative note 29 and finetune -28.
    int fine = static_cast<int>(std::lround((semis - rel) * 128.0));
    if (fine > 127) fine = 127;
    relative_note = static_cast<int8_t>(rel);
    finetune = static_cast<int8_t>(fine);
  }
};

struct Instrument {
  std::string name;
  Sample sample;
  Envelope volume_envelope;
  uint16_t fadeout = 0;
  uint8_t vibrato_type = 0, vibrato_sweep = 0, vibrato_depth = 0, vibrato_rate = 0;
};

struct Module {
  std::string name;
  std::string tracker = "Orvik audio gen";
  int channels = 8;
  int default_speed = 6;
  int default_bpm = 125;
  uint16_t restart = 0;
  std::vector<uint8_t> orders;
  std::vector<Pattern> patterns;
  std::vector<Instrument> instruments;
};

// Pattern note number for a MIDI note (C-4 = 49 = MIDI 60).
inline uint8_t NoteFromMidi(int midi) {
  // Accepts MIDI 12 to 107, which become notes 1 to 96; 97 is left out because it means key off.
  const int n = midi - 11;
  if (n < 1 || n > 96)
    throw std::runtime_error("note out of the tracker's range: MIDI " + std::to_string(midi));
  return static_cast<uint8_t>(n);
}

namespace detail {

class Out {
 public:
  // Keeps only the low byte, so U16 can pass a wider value without masking it first.
  void U8(unsigned v) { b.push_back(static_cast<unsigned char>(v & 0xFF)); }
  void U16(unsigned v) { U8(v), U8(v >> 8); }
  void U32(uint32_t v) { U16(v & 0xFFFF), U16(v >> 16); }
  // Writes exactly width bytes: longer text is cut, shorter text is padded with zeros. Later
  // fields depend on this fixed size.
  void Text(std::string_view s, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) U8(i < s.size() ? static_cast<unsigned char>(s[i]) : 0);
  }
  void Zeros(std::size_t n) { b.insert(b.end(), n, 0); }
  std::vector<unsigned char> b;
};

inline std::vector<unsigned char> PackPattern(const Pattern& p) {
  std::vector<unsigned char> out;
  for (int r = 0; r < p.rows; ++r) {
    for (int c = 0; c < p.channels; ++c) {
      const Cell& cell = p.at(r, c);
      // The high bit marks a packed cell, and the low five bits say which bytes follow, in field
      // order. Note 49 with instrument 1 becomes 0x83, 49, 1; an empty cell is the single byte
      // 0x80.
      unsigned flags = 0x80;
      if (cell.note) flags |= 0x01;
      if (cell.instrument) flags |= 0x02;
      if (cell.volume) flags |= 0x04;
      if (cell.effect) flags |= 0x08;
      if (cell.param) flags |= 0x10;
      out.push_back(static_cast<unsigned char>(flags));
      if (cell.note) out.push_back(cell.note);
      if (cell.instrument) out.push_back(cell.instrument);
      if (cell.volume) out.push_back(cell.volume);
      if (cell.effect) out.push_back(cell.effect);
      if (cell.param) out.push_back(cell.param);
    }
  }
  return out;
}

}  // namespace detail

inline std::vector<unsigned char> Write(const Module& m) {
  if (m.orders.empty() || m.orders.size() > 256) throw std::runtime_error("an XM needs 1..256 orders");
  if (m.channels < 2 || m.channels > 32 || m.channels % 2)
    throw std::runtime_error("XM channel count must be even, 2..32");
  if (m.patterns.size() > 256 || m.instruments.size() > 128)
    throw std::runtime_error("too many patterns or instruments");
  // Orders index the pattern list from 0, so with three patterns the highest valid order is 2.
  for (uint8_t o : m.orders)
    if (o >= m.patterns.size()) throw std::runtime_error("order refers to a missing pattern");

  detail::Out o;
  o.Text("Extended Module: ", 17);
  o.Text(m.name, 20);
  o.U8(0x1A);
  o.Text(m.tracker, 20);
  o.U16(0x0104);
  // The sum is 4 bytes for this field, 16 for the eight 16-bit fields and 256 for the order table.
  // The table is always written in full, whatever the number of orders.
  o.U32(276);  // header size, counted from this field
  o.U16(static_cast<unsigned>(m.orders.size()));
  o.U16(m.restart);
  o.U16(static_cast<unsigned>(m.channels));
  o.U16(static_cast<unsigned>(m.patterns.size()));
  o.U16(static_cast<unsigned>(m.instruments.size()));
  o.U16(1);  // linear frequency table
  o.U16(static_cast<unsigned>(m.default_speed));
  o.U16(static_cast<unsigned>(m.default_bpm));
  for (std::size_t i = 0; i < 256; ++i) o.U8(i < m.orders.size() ? m.orders[i] : 0);

  for (const Pattern& p : m.patterns) {
    if (p.channels != m.channels || p.rows < 1 || p.rows > 256) throw std::runtime_error("bad pattern shape");
    const auto packed = detail::PackPattern(p);
    o.U32(9);
    o.U8(0);
    o.U16(static_cast<unsigned>(p.rows));
    // The packed size fits 16 bits: 256 rows of 32 channels at 6 bytes a cell make at most 49152.
    o.U16(static_cast<unsigned>(packed.size()));
    o.b.insert(o.b.end(), packed.begin(), packed.end());
  }

  for (const Instrument& ins : m.instruments) {
    const Sample& s = ins.sample;
    const auto& env = ins.volume_envelope;
    if (env.points.size() > 12) throw std::runtime_error("an envelope has at most 12 points");
    o.U32(263);  // instrument header size
    o.Text(ins.name, 22);
    o.U8(0);
    o.U16(1);     // one sample
    o.U32(40);    // sample header size
    o.Zeros(96);  // every note plays sample 0
    // All 12 point slots are written, with zeros in the unused ones, because the fields after them
    // sit at fixed offsets.
    for (std::size_t i = 0; i < 12; ++i) {
      o.U16(i < env.points.size() ? env.points[i].first : 0);
      o.U16(i < env.points.size() ? env.points[i].second : 0);
    }
    o.Zeros(48);  // no panning envelope
    o.U8(static_cast<unsigned>(env.points.size()));
    o.U8(0);
    o.U8(env.sustain >= 0 ? static_cast<unsigned>(env.sustain) : 0);
    o.U8(0), o.U8(0);  // no envelope loop
    o.U8(0), o.U8(0), o.U8(0);
    // Bit 0 turns the envelope on and bit 1 turns on its sustain point. Without points both stay
    // clear.
    unsigned vol_type = env.points.empty() ? 0 : 1;
    if (!env.points.empty() && env.sustain >= 0) vol_type |= 2;
    o.U8(vol_type);
    o.U8(0);
    o.U8(ins.vibrato_type), o.U8(ins.vibrato_sweep), o.U8(ins.vibrato_depth), o.U8(ins.vibrato_rate);
    o.U16(ins.fadeout);
    o.Zeros(22);  // reserved, pads the header to 263 bytes

    const auto frames = static_cast<uint32_t>(s.data.size());
    if (s.loop && (s.loop_length == 0 || s.loop_start + s.loop_length > frames))
      throw std::runtime_error("sample loop outside the sample: " + s.name);
    // Length and loop are stored in bytes, while Sample counts 16-bit frames, hence the doubling.
    o.U32(frames * 2);
    o.U32(s.loop ? s.loop_start * 2 : 0);
    o.U32(s.loop ? s.loop_length * 2 : 0);
    o.U8(s.volume);
    o.U8(static_cast<uint8_t>(s.finetune));
    o.U8((s.loop ? 1u : 0u) | 0x10u);  // forward loop, 16-bit
    o.U8(s.panning);
    o.U8(static_cast<uint8_t>(s.relative_note));
    o.U8(0);
    o.Text(s.name, 22);
    int16_t prev = 0;
    for (int16_t v : s.data) {  // delta coded
      // Each value is stored as the difference from the one before, modulo 65536. Samples 100 and
      // 40 are written as 100 and 65476, and a player's 16-bit addition wraps back to 40.
      o.U16(static_cast<uint16_t>(static_cast<uint16_t>(v) - static_cast<uint16_t>(prev)));
      prev = v;
    }
  }
  // o.b is a member, not a local variable, so without the move the whole buffer would be copied.
  return std::move(o.b);
}

}  // namespace orvik::audio_gen::xm
