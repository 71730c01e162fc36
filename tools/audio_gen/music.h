// The game's music: six looping desert tunes written into one tracker module.
#pragma once

#include <array>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/audio_gen/music_instruments.h"
#include "tools/audio_gen/xm_writer.h"

namespace orvik::audio_gen::music {

// Channel roles, the same in every tune.
enum Channel : int {
  kLead = 0,
  kLead2,
  kArp,
  kBassLine,
  kPadRoot,
  kPadFifth,
  kPadThird,
  kDrumLow,   // doum / bendir
  kDrumHigh,  // tek / ka
  kJingle,    // riq / zills
  kControl,   // tempo and jumps, never a note
  kControl2,  // speed
  kChannels
};
inline constexpr int kMelodicChannels = kPadThird + 1;

inline constexpr int kStepsPerBar = 16;  // one row is a sixteenth note at speed 6
inline constexpr int kBarsPerPattern = 4;
inline constexpr int kSpeed = 6;

inline constexpr std::array<int, 7> kHijaz = {0, 1, 4, 5, 7, 8, 10};           // Phrygian dominant
inline constexpr std::array<int, 7> kDoubleHarmonic = {0, 1, 4, 5, 7, 8, 11};  // "Arabic" scale

struct Scale {
  int root;  // MIDI note of degree 1 in the lead's octave
  std::array<int, 7> steps;
  // MIDI note of a 0-based scale index (7 = degree 1 an octave up, -1 = degree 7 below).
  int Note(int index) const {
    const int octave = index >= 0 ? index / 7 : -((-index + 6) / 7);
    return root + 12 * octave + steps[static_cast<std::size_t>(index - 7 * octave)];
  }
};

// One tune as a grid of rows, written with a small melody notation:
//   tokens separated by spaces; "5" is scale degree 5, "5'" an octave up, "5," an octave down,
//   "5#"/"5b" a semitone up/down; ":n" sets the length in sixteenths (it carries over to the
//   next tokens); "!" accents, "?" softens; "r" is a rest, "_" holds the previous note;
//   "|" checks that a bar ends exactly there.
class Song {
 public:
  Song(std::string name, int bars, int bpm, Scale scale)
      : name_(std::move(name)),
        bars_(bars),
        bpm_(bpm),
        scale_(scale),
        grid_(static_cast<std::size_t>(bars * kStepsPerBar * kChannels)) {
    if (bars % kBarsPerPattern) throw std::runtime_error(name_ + ": bars must fill whole patterns");
  }

  int bars() const { return bars_; }
  int bpm() const { return bpm_; }
  const std::string& name() const { return name_; }
  double Seconds() const { return bars_ * kStepsPerBar * 2.5 * kSpeed / bpm_; }

  // A melody from `bar` on. `release` sends a key-off on rests (for blown and sustained sounds).
  void Line(int channel, Inst inst, int volume, int octave, int bar, std::string_view text,
            bool release = false, int shift = 0) {
    int row = bar * kStepsPerBar;
    const int start = row;
    int length = 4;
    std::size_t pos = 0;
    while (pos < text.size()) {
      while (pos < text.size() && text[pos] == ' ') ++pos;
      std::size_t end = pos;
      while (end < text.size() && text[end] != ' ') ++end;
      if (end == pos) break;
      const std::string_view tok = text.substr(pos, end - pos);
      pos = end;
      if (tok == "|") {
        if ((row - start) % kStepsPerBar)
          Fail("a bar does not add up to 16 sixteenths near row " + std::to_string(row));
        continue;
      }
      std::size_t i = 1;
      int index = 0, semis = 0, vol = volume;
      const char c = tok[0];
      const bool rest = c == 'r', hold = c == '_';
      if (!rest && !hold) {
        if (c < '1' || c > '7') Fail("bad note token '" + std::string(tok) + "'");
        index = c - '1';
      }
      for (; i < tok.size(); ++i) {
        if (tok[i] == '\'')
          index += 7;
        else if (tok[i] == ',')
          index -= 7;
        else if (tok[i] == '#')
          ++semis;
        else if (tok[i] == 'b')
          --semis;
        else
          break;
      }
      if (i < tok.size() && tok[i] == ':') {
        std::size_t j = ++i;
        while (j < tok.size() && std::isdigit(static_cast<unsigned char>(tok[j]))) ++j;
        if (j == i) Fail("missing length in '" + std::string(tok) + "'");
        length = std::stoi(std::string(tok.substr(i, j - i)));
        i = j;
      }
      for (; i < tok.size(); ++i) {
        if (tok[i] == '!')
          vol += 10;
        else if (tok[i] == '?')
          vol -= 12;
        else
          Fail("bad note token '" + std::string(tok) + "'");
      }
      if (rest && release) KeyOff(row, channel);
      if (!rest && !hold) Note(row, channel, scale_.Note(index + shift) + 12 * octave + semis, inst, vol);
      row += length;
    }
    if (row > bars_ * kStepsPerBar) Fail("a line runs past the end");
  }

  // The same one-bar figure for bars [from, to), moved along the scale to each bar's chord.
  void OverChords(int channel, Inst inst, int volume, int octave, int from, int to,
                  const std::vector<int>& chords, std::string_view figure) {
    for (int b = from; b < to; ++b)
      Line(channel, inst, volume, octave, b, figure, false, ChordOf(chords, b) - 1);
  }

  // Sustained chords for bars [from, to): root and fifth low, the third an octave up; a chord
  // is struck again only when it changes.
  void Pad(int volume, int from, int to, const std::vector<int>& chords) {
    int prev = 0;
    for (int b = from; b < to; ++b) {
      const int c = ChordOf(chords, b);
      if (c == prev) continue;
      prev = c;
      const int row = b * kStepsPerBar;
      Note(row, kPadRoot, scale_.Note(c - 1) - 12, kPad, volume);
      Note(row, kPadFifth, scale_.Note(c - 1 + 4) - 12, kPad, volume - 4);
      Note(row, kPadThird, scale_.Note(c - 1 + 2), kPad, volume - 6);
    }
    if (to < bars_)
      for (int ch : {kPadRoot, kPadFifth, kPadThird}) KeyOff(to * kStepsPerBar, ch);
  }

  // Percussion for bars [from, to) from a rhythm string (cycled, one letter per sixteenth):
  //   D/d doum loud/soft, T/t tek loud/soft, k ka, B/b bendir, J/j riq, Z/z zills, . nothing.
  // Riq and zills go to `jingle_channel`.
  void Perc(int from, int to, std::string_view rhythm, int jingle_channel = kJingle) {
    std::string steps;
    for (char c : rhythm)
      if (c != ' ' && c != '|') steps += c;
    if (steps.empty() || steps.size() % kStepsPerBar) Fail("a rhythm must fill whole bars");
    for (int row = from * kStepsPerBar; row < to * kStepsPerBar; ++row) {
      const char c = steps[static_cast<std::size_t>(row - from * kStepsPerBar) % steps.size()];
      switch (c) {
        case 'D':
          Note(row, kDrumLow, 60, kDoum, 56);
          break;
        case 'd':
          Note(row, kDrumLow, 60, kDoum, 36);
          break;
        case 'B':
          Note(row, kDrumLow, 60, kBendir, 54);
          break;
        case 'b':
          Note(row, kDrumLow, 60, kBendir, 32);
          break;
        case 'T':
          Note(row, kDrumHigh, 60, kTek, 48);
          break;
        case 't':
          Note(row, kDrumHigh, 60, kTek, 28);
          break;
        case 'k':
          Note(row, kDrumHigh, 65, kTek, 22);
          break;
        case 'J':
          Note(row, jingle_channel, 60, kRiq, 30);
          break;
        case 'j':
          Note(row, jingle_channel, 60, kRiq, 17);
          break;
        case 'Z':
          Note(row, jingle_channel, 60, kZills, 26);
          break;
        case 'z':
          Note(row, jingle_channel, 62, kZills, 15);
          break;
        case '.':
          break;
        default:
          Fail(std::string("unknown drum letter '") + c + "'");
      }
    }
  }

  // The tune cut into patterns. The first row sets speed and tempo, so the tune sounds right
  // whichever tune played before it; melodic channels silent there get a key-off, so nothing
  // from another tune hangs on.
  std::vector<xm::Pattern> Patterns() const {
    std::vector<xm::Pattern> out;
    const int rows = kBarsPerPattern * kStepsPerBar;
    for (int p = 0; p < bars_ / kBarsPerPattern; ++p) {
      xm::Pattern pat(rows, kChannels);
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kChannels; ++c) pat.at(r, c) = CellAt(p * rows + r, c);
      out.push_back(std::move(pat));
    }
    xm::Pattern& first = out.front();
    first.at(0, kControl) = {0, 0, 0, xm::kFxSetSpeed, static_cast<uint8_t>(bpm_)};
    first.at(0, kControl2) = {0, 0, 0, xm::kFxSetSpeed, static_cast<uint8_t>(kSpeed)};
    for (int c = 0; c < kMelodicChannels; ++c)
      if (first.at(0, c).note == 0) first.at(0, c).note = xm::kKeyOff;
    return out;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { throw std::runtime_error(name_ + ": " + what); }

  int ChordOf(const std::vector<int>& chords, int bar) const {
    if (static_cast<int>(chords.size()) != bars_) Fail("one chord per bar is needed");
    return chords[static_cast<std::size_t>(bar)];
  }

  xm::Cell& CellAt(int row, int channel) {
    if (row < 0 || row >= bars_ * kStepsPerBar) Fail("row out of the tune");
    return grid_[static_cast<std::size_t>(row * kChannels + channel)];
  }
  const xm::Cell& CellAt(int row, int channel) const {
    return grid_[static_cast<std::size_t>(row * kChannels + channel)];
  }

  void Note(int row, int channel, int midi, Inst inst, int volume) {
    xm::Cell& c = CellAt(row, channel);
    c.note = xm::NoteFromMidi(midi);
    c.instrument = inst;
    // Parts are balanced against each other in the tunes; the whole mix is lifted here.
    c.volume = static_cast<uint8_t>(0x10 + std::clamp(static_cast<int>(std::lround(volume * 1.25)), 0, 64));
  }
  void KeyOff(int row, int channel) {
    xm::Cell& c = CellAt(row, channel);
    c = {};
    c.note = xm::kKeyOff;
  }

  std::string name_;
  int bars_, bpm_;
  Scale scale_;
  std::vector<xm::Cell> grid_;
};

// ---- the tunes ----

// Menu: "Hall of the scarabs". D Hijaz, 96 BPM, ney over an oud arpeggio, maqsum rhythm.
inline Song MenuTune() {
  Song s("menu", 16, 96, {62, kHijaz});
  const std::vector<int> chords = {1, 1, 2, 1, 1, 2, 2, 1, 4, 2, 1, 1, 1, 1, 2, 1};
  s.Pad(18, 0, 16, chords);
  s.OverChords(kArp, kOud, 34, -1, 0, 4, chords, "1:4 5:2 1':2 5:4 3':4");
  s.OverChords(kArp, kOud, 30, -1, 4, 16, chords, "1:2 5:2 1':2 5:2 3':2 5:2 1':2 5:2");
  s.OverChords(kBassLine, kBass, 26, -2, 4, 16, chords, "1:8 1:4 5,:4");
  s.Line(kLead, kNey, 40, 0, 4,
         "5:6 6:2 5:4 4:2 3:2 | 2:4 3:4 4:6 r:2 | 3:4 2:2 1:2 2:8 | 1:12 r:4 | "
         "5:4 6:4 7:4 1':4 | 2':6 1':2 7:4 6:4 | 5:4 6:2 5:2 4:4 3:4 | 2:4 1:10 r:2 |",
         true);
  s.Line(kLead2, kQanun, 40, 0, 12, "5':2 6':2 5':2 4':2 3':4 2':4 | 3':2 4':2 3':2 2':2 1':8 |");
  s.Line(kLead, kNey, 32, 0, 14, "5:16 | 4:8 3:4 2:2 r:2 |", true);
  s.Perc(0, 4, "d.......d.......");
  s.Perc(0, 4, "j...j...j...j...");
  s.Perc(4, 16, "D.T...T.D...T... D.T...T.D...T... D.T...T.D...T... D.T.kkT.D.k.T.kk");
  s.Perc(4, 16, "J...j.j.J...j.j.");
  return s;
}

// First game tune: E Hijaz, 120 BPM, a driving oud riff, the reed takes the tune, maqsum.
inline Song GameTune1() {
  Song s("game 1", 20, 120, {64, kHijaz});
  const std::vector<int> chords = {1, 1, 2, 1, 1, 1, 1, 1, 4, 1, 2, 1, 1, 1, 2, 1, 1, 1, 1, 1};
  const std::string_view riff = "1:2 1:1 1:1 2:2 3:2 2:2 1:2 7,:2 1:2 | 3:2 4:2 5:2 4:2 3:2 2:2 1:4 |";
  for (int b : {0, 2, 16, 18}) s.Line(kArp, kOud, 38, -1, b, riff);
  s.OverChords(kArp, kOud, 28, -1, 4, 12, chords, "1:4 r:2 1:2 5,:4 1:4");
  s.OverChords(kBassLine, kBass, 27, -2, 0, 20, chords, "1:3 1:1 r:2 1:2 1:4 5,:2 7,:2");
  s.Pad(13, 4, 20, chords);
  const std::string_view tune_a =
      "5:4 5:2 6:2 5:4 4:2 3:2 | 4:2 3:2 2:2 3:2 1:8 | 3:2 4:2 5:4 6:2 7:2 1':4 | 7:2 6:2 5:4 r:8 |";
  s.Line(kLead, kReed, 40, 0, 4, tune_a, true);
  s.Line(kLead, kReed, 40, 0, 8,
         "1':4 2':2 1':2 7:4 6:4 | 5:2 6:2 5:2 4:2 3:8 | 4:2 3:2 2:4 3:2 2:2 1:4 | 1:12 r:4 |", true);
  const std::string_view break_b =
      "5:2 6:2 5:2 4:2 3:2 4:2 5:4 | 6:2 5:2 4:2 3:2 2:4 1:4 | "
      "2:2 3:2 4:2 5:2 6:2 5:2 4:2 3:2 | 2:4 3:2 2:2 1:8 |";
  s.Line(kLead2, kQanun, 40, 0, 12, break_b);
  s.Line(kArp, kOud, 36, -1, 12, break_b);
  s.Line(kLead, kReed, 38, 0, 16, tune_a, true);
  s.Perc(0, 20, "D.T...T.D...T... D.T...T.D...T... D.T...T.D...T... D.TkT.TkD.k.TkTk");
  s.Perc(0, 20, "J.jjJ.jjJ.jjJ.jj");
  return s;
}

// Second game tune: A double harmonic, 108 BPM, qanun ostinato under a ney, saidi rhythm.
inline Song GameTune2() {
  Song s("game 2", 16, 108, {69, kDoubleHarmonic});
  const std::vector<int> chords = {1, 1, 2, 1, 1, 1, 4, 1, 1, 1, 2, 1, 1, 4, 1, 2};
  s.OverChords(kArp, kQanun, 26, -1, 0, 16, chords, "1:2 5:2 2:2 5:2 3:2 5:2 2:2 5:2");
  s.OverChords(kBassLine, kBass, 27, -2, 0, 16, chords, "1:6 1:2 1:4 5,:4");
  s.Pad(15, 0, 16, chords);
  s.Line(kLead, kNey, 38, -1, 4,
         "1':8 7:2 1':2 2':4 | 1':4 7:4 6:4 5:4 | 6:2 5:2 4:2 3:2 4:4 3:2 2:2 | 1:12 r:4 | "
         "3:4 4:2 5:2 6:8 | 5:2 6:2 7:4 1':8 | 2':4 1':2 7:2 6:4 5:4 | 4:2 3:2 2:4 1:8 | "
         "5:16 | 6:8 5:8 | 4:8 3:8 | 2:8 1:6 r:2 |",
         true);
  s.Line(kLead2, kOud, 30, -1, 12, "5:4 r:12 | 6:4 r:4 5:4 r:4 | 4:4 r:12 | 2:4 r:4 1:4 r:4 |");
  s.Perc(0, 16, "D.T...D.D...T... D.T...D.D...T... D.T...D.D...T... D.T.k.D.D.k.TkTk");
  s.Perc(0, 16, "J...j.j.J...j.j.");
  return s;
}

// Third game tune: C Hijaz, 136 BPM, fast qanun runs and a reed over malfuf, the urgent one.
inline Song GameTune3() {
  Song s("game 3", 24, 136, {60, kHijaz});
  const std::vector<int> chords = {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 2, 1, 1, 4, 1, 2, 1, 1, 1, 1, 1};
  s.OverChords(kArp, kOud, 32, -1, 0, 24, chords, "1:3 1:3 2:2 1:3 7,:3 1:2");
  s.OverChords(kBassLine, kBass, 27, -2, 0, 24, chords, "1:3 1:3 1:2 1:3 5,:3 1:2");
  const std::string_view run_a =
      "5:2 6:1 5:1 4:2 3:2 2:2 3:2 1:4 | 1:2 2:1 1:1 7,:2 1:2 2:2 3:2 4:4 | "
      "5:2 6:1 5:1 4:2 5:2 6:2 7:2 1':4 | 2':2 1':2 7:2 6:2 5:8 |";
  s.Line(kLead, kQanun, 40, 1, 4, run_a);
  s.Line(kLead, kQanun, 40, 1, 8,
         "1':1 7:1 6:1 5:1 6:1 5:1 4:1 3:1 4:1 3:1 2:1 1:1 2:4 | 3:2 4:2 5:4 4:2 3:2 2:4 | "
         "1:2 2:2 3:2 4:2 5:2 6:2 5:2 4:2 | 3:4 2:4 1:8 |");
  s.Line(kLead, kReed, 40, 0, 12,
         "5:8 6:4 5:4 | 4:4 3:4 2:8 | 3:4 4:4 5:4 6:4 | 5:14 r:2 | 6:8 5:4 4:4 | 3:4 4:4 3:4 2:4 | "
         "1:4 2:4 3:4 2:4 | 1:14 r:2 |",
         true);
  s.OverChords(kLead2, kQanun, 22, 0, 12, 20, chords, "1':2 5:2 3:2 5:2 1':2 5:2 3:2 5:2");
  s.Line(kLead, kQanun, 42, 2, 20, run_a);
  s.Pad(13, 12, 20, chords);
  s.Perc(0, 24, "D..T..T.D..T..T. D..T..T.D..T..T. D..T..T.D..T..T. D..T..TkD.kT.kTk");
  s.Perc(0, 24, "J.j.J.j.J.j.J.j.");
  s.Perc(0, 12, "Z.......z.......", kLead2);
  s.Perc(20, 24, "Z.......z.......", kLead2);
  return s;
}

// Congratulations: G Hijaz, 116 BPM, a festive reed tune with qanun flourishes, riq and zills.
inline Song CongratsTune() {
  Song s("congratulations", 16, 116, {67, kHijaz});
  const std::vector<int> chords = {1, 1, 1, 1, 1, 2, 4, 1, 1, 1, 2, 1, 1, 1, 1, 1};
  const std::string_view flourish =
      "1:2 3:2 5:2 1':2 3':6 r:2 | 2':2 1':2 7:2 6:2 5:8 | "
      "6:2 5:2 4:2 3:2 2:2 3:2 1:4 | 5,:4 7,:4 1:8 |";
  s.Line(kLead2, kQanun, 42, 0, 0, flourish);
  s.Line(kLead2, kQanun, 42, 0, 12, flourish);
  s.Line(kArp, kOud, 34, -1, 12, flourish);
  s.OverChords(kArp, kOud, 30, -1, 0, 12, chords, "1:2 1:2 5:2 1:2 3':2 1':2 5:2 1:2");
  s.OverChords(kBassLine, kBass, 27, -2, 0, 16, chords, "1:4 1:2 1:2 5,:4 1:4");
  s.Pad(14, 4, 12, chords);
  s.Line(kLead, kReed, 42, 0, 4,
         "1':4 1':2 7:2 1':4 3':4 | 2':4 1':2 7:2 6:4 5:4 | 6:2 7:2 1':4 7:2 6:2 5:4 | 4:2 5:2 3:4 1:6 r:2 | "
         "3:2 4:2 5:4 5:2 6:2 5:4 | 1':4 7:2 6:2 5:8 | 6:2 5:2 4:2 3:2 4:2 3:2 2:4 | 1:12 r:4 |",
         true);
  s.Perc(0, 16, "D.D...T.D...T... D.D...T.D...T... D.D...T.D...T... D.D.k.TkD.k.TkTk");
  s.Perc(0, 16, "J.jjJ.j.J.jjJ.j.");
  s.Perc(4, 12, "Z...z...Z...z...", kLead2);
  return s;
}

// Map: F double harmonic, 80 BPM, calm: a drone pad, slow oud, ney and a soft bendir.
inline Song MapTune() {
  Song s("map", 12, 80, {65, kDoubleHarmonic});
  const std::vector<int> chords = {1, 2, 1, 1, 1, 2, 4, 1, 4, 1, 1, 1};
  s.Pad(20, 0, 12, chords);
  s.OverChords(kArp, kOud, 28, -1, 0, 12, chords, "1:4 5:4 3':4 5:4");
  s.OverChords(kBassLine, kBass, 22, -2, 0, 12, chords, "1:12 5,:4");
  s.Line(kLead, kNey, 38, 0, 2,
         "5:8 6:4 5:4 | 3:8 2:4 1:4 | 3:4 4:4 5:8 | 6:4 7:4 6:4 5:4 | 1':8 7:4 6:4 | 5:12 r:4 | "
         "4:4 3:4 4:4 5:4 | 3:4 2:4 1:6 r:2 |",
         true);
  s.Line(kLead2, kQanun, 28, 0, 10, "5':4 6':4 5':8 | 3':4 2':4 1':8 |");
  s.Perc(0, 12, "B.......b...b...");
  s.Perc(0, 12, "z...............................");
  return s;
}

inline std::vector<Song> AllTunes() {
  return {MenuTune(), GameTune1(), GameTune2(), GameTune3(), CongratsTune(), MapTune()};
}

// Lays the tunes out for the game: order n is where tune n starts (n = 0..5). A tune's later
// patterns follow after order 5; each tune's first pattern jumps to its continuation and its
// last pattern jumps back to its own start, so no tune ever runs into another.
inline xm::Module BuildModule() {
  const auto tunes = AllTunes();
  std::vector<std::vector<xm::Pattern>> parts;
  for (const Song& t : tunes) parts.push_back(t.Patterns());

  xm::Module m;
  m.name = "Orvik";
  m.channels = kChannels;
  m.default_speed = kSpeed;
  m.default_bpm = tunes.front().bpm();
  m.instruments = MakeInstruments();
  std::vector<int> continuation(tunes.size());
  for (auto& p : parts) m.patterns.push_back(p.front());
  for (std::size_t t = 0; t < parts.size(); ++t) {
    continuation[t] = static_cast<int>(m.patterns.size());
    for (std::size_t i = 1; i < parts[t].size(); ++i) m.patterns.push_back(parts[t][i]);
  }
  for (std::size_t i = 0; i < m.patterns.size(); ++i) m.orders.push_back(static_cast<uint8_t>(i));

  auto jump = [&m](std::size_t pattern, int order) {
    xm::Pattern& p = m.patterns[pattern];
    xm::Cell& c = p.at(p.rows - 1, kControl);
    c.effect = xm::kFxPositionJump;
    c.param = static_cast<uint8_t>(order);
  };
  for (std::size_t t = 0; t < parts.size(); ++t) {
    const std::size_t extra = parts[t].size() - 1;
    if (extra == 0) {
      jump(t, static_cast<int>(t));
    } else {
      jump(t, continuation[t]);
      jump(static_cast<std::size_t>(continuation[t]) + extra - 1, static_cast<int>(t));
    }
  }
  return m;
}

}  // namespace orvik::audio_gen::music
