// Tests for the tuning tables: the line rules, the shipped file format and every shipped value.
#include "host/tuning_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "resources/resource_files.h"

namespace {

using orvik::EmbeddedFile;
using orvik::host::transport_string;

// A transport string's entries in order, split as the movie splits them: at "|", then the key
// before the first "=" and the value up to a second "=".
using Entries = std::vector<std::pair<std::string, std::string>>;

// Yields one entry more than there are bars, and keeps malformed pieces instead of hiding them:
// "a=1||b" gives ("a","1"), ("",""), ("b",""). The comparisons below therefore see a stray bar or
// a missing "=" as a wrong entry.
Entries parse_entries(std::string_view transport) {
  Entries out;
  // Without this return an empty string would pass through the loop once and yield a single pair
  // of empty strings.
  if (transport.empty()) return out;
  size_t pos = 0;
  while (true) {
    const size_t bar = transport.find('|', pos);
    // On the last entry bar is npos, and as a substr length that means the rest of the string.
    const std::string_view entry = transport.substr(pos, bar == std::string_view::npos ? bar : bar - pos);
    const size_t eq = entry.find('=');
    // An "=" at the very end is fine: eq + 1 then equals the entry's size, for which substr
    // returns an empty view.
    std::string_view value = eq == std::string_view::npos ? std::string_view{} : entry.substr(eq + 1);
    // With no second "=" find returns npos and the whole value stays; "a=1=2" is cut to "1".
    value = value.substr(0, value.find('='));
    out.emplace_back(std::string(entry.substr(0, eq)), std::string(value));
    if (bar == std::string_view::npos) break;
    // After a trailing bar pos equals the string's size. That is still a valid start, so the next
    // pass adds an empty last entry and ends.
    pos = bar + 1;
  }
  return out;
}

// Reports the first differences by position, so a fault in a 300-entry table reads as one line.
void expect_entries(const Entries& actual, const Entries& expected) {
  // One missing entry shifts all that follow it, so nearly every later position can differ. The
  // cap of five keeps such a failure readable.
  int reported = 0;
  for (size_t i = 0; i < std::min(actual.size(), expected.size()) && reported < 5; ++i) {
    if (actual[i] != expected[i]) {
      ADD_FAILURE() << "entry " << i << ": got " << actual[i].first << "=" << actual[i].second
                    << ", expected " << expected[i].first << "=" << expected[i].second;
      ++reported;
    }
  }
  // The loop stops at the end of the shorter list, so only this check notices entries missing from
  // the tail or added to it.
  EXPECT_EQ(actual.size(), expected.size());
}

// What every transport string must look like, whatever its source.
void expect_transport_shape(std::string_view s) {
  EXPECT_EQ(s.find_first_of("\r\n"), std::string_view::npos) << s;
  // front() and back() are undefined on an empty view. An empty string is also a valid result,
  // namely that of a table without data lines.
  if (s.empty()) return;
  EXPECT_NE(s.front(), '|') << s;
  EXPECT_NE(s.back(), '|') << s;
  // Two bars in a row would be read as an entry with an empty key and value.
  EXPECT_EQ(s.find("||"), std::string_view::npos) << s;
}

// ---- line rules ----

struct LineCase {
  const char* what;
  std::string_view text;
  std::string_view expected;
};

// Each row is input text and the exact string wanted. The cases mix the three line ends on
// purpose: in the empty-lines row, "\r\n\r\n\n\r" between the two data lines must collapse to the
// single bar of "a=1|b=2".
const LineCase kLineCases[] = {
    {"CR LF joins data lines with one bar", "a=1\r\nb=2\r\nc=3", "a=1|b=2|c=3"},
    {"a single line", "rainbow_lev=5", "rainbow_lev=5"},
    {"\"//\" lines are dropped", "// head\r\na=1\r\n// middle\r\nb=2", "a=1|b=2"},
    {"a \"/\" line is dropped whatever follows", "/a=1\r\nb=2\r\n/ x=3\r\n/", "b=2"},
    {"\"/\" later in a line keeps it", " /a=1\r\nb=1/2", " /a=1|b=1/2"},
    {"trailing blanks of a data line are kept", "a=1  \r\nb=2 \r\nc=3", "a=1  |b=2 |c=3"},
    {"a table of comments only gives an empty string", "// one\r\n/two\r\n//three", ""},
    {"an empty table gives an empty string", "", ""},
    {"a comment first gives no leading bar", "// c\r\na=1", "a=1"},
    {"a comment last gives no trailing bar", "a=1\r\nb=2\r\n// c", "a=1|b=2"},
    {"a final line end adds nothing", "a=1\r\nb=2\r\n", "a=1|b=2"},
    {"lone LF ends a line", "a=1\nb=2\n// c\nd=4", "a=1|b=2|d=4"},
    {"lone CR ends a line", "a=1\rb=2\r", "a=1|b=2"},
    {"empty lines are skipped and stop nothing", "\r\n\r\na=1\r\n\r\n\n\rb=2\r\n\r\n", "a=1|b=2"},
    {"list values pass unchanged", "p=0.1,0.0,0.2\r\nq=3", "p=0.1,0.0,0.2|q=3"},
};

TEST(TransportString, AppliesTheLineRules) {
  for (const auto& c : kLineCases) {
    // Adds the row's description to any failure in this pass, as the rows share the same two
    // checks.
    SCOPED_TRACE(c.what);
    const std::string got = transport_string(c.text);
    EXPECT_EQ(got, c.expected);
    expect_transport_shape(got);
  }
}

// ---- resources lookup ----

TEST(TuningStrings, TakesEachTableFromItsResource) {
  // The resources stand in a different order from the fields checked below, and each has its own
  // content, so a lookup by position or a swapped field would fail. Two of them hold comment
  // lines, which shows that the line rules are applied on this path too.
  const EmbeddedFile files[] = {
      {"TXT_VOL", "v=1\r\n//x\r\nw=2"}, {"TXT_ENDL", "e=1"}, {"TXT_ADV", "// a\r\na=1"}};
  // Capturing has to start before the call; GetCapturedStderr ends it and hands back the text.
  // With all three tables present nothing may be written.
  testing::internal::CaptureStderr();
  const auto s = orvik::host::tuning_strings(files);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(s.adventure, "a=1");
  EXPECT_EQ(s.endless, "e=1");
  EXPECT_EQ(s.volume, "v=1|w=2");
}

TEST(TuningStrings, MissingTableGivesEmptyStringAndOneLinePerTable) {
  const EmbeddedFile files[] = {{"TXT_ENDL", "e=1"}};
  testing::internal::CaptureStderr();
  const auto s = orvik::host::tuning_strings(files);
  // Fetched once into a string because reading ends the capture, while four checks below need the
  // text.
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(s.adventure, "");
  EXPECT_EQ(s.endless, "e=1");
  EXPECT_EQ(s.volume, "");
  // Two of the three tables are missing, so two line ends are expected: one message each and none
  // for the table that was found.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  EXPECT_NE(err.find("TXT_ADV"), std::string::npos) << err;
  EXPECT_NE(err.find("TXT_VOL"), std::string::npos) << err;
  EXPECT_EQ(err.find("TXT_ENDL"), std::string::npos) << err;
}

// ---- the shipped files ----

std::string_view shipped(std::string_view name) {
  // An unknown name gives an empty view instead of a null dereference. The format test asserts
  // that the text is not empty, so a missing resource fails there.
  const EmbeddedFile* f = orvik::find_embedded(orvik::resources::resource_files(), name);
  return f ? f->data : std::string_view{};
}

constexpr std::string_view kTables[] = {"TXT_ADV", "TXT_ENDL", "TXT_VOL"};

// Works on the raw bytes of the resources. The transport string would not do, since the line rules
// accept lone CR or LF and skip empty lines, and so hide exactly what is tested here.
TEST(ShippedTables, UseCrLfLinesWithoutFinalLineEndOrEmptyLines) {
  for (const auto name : kTables) {
    SCOPED_TRACE(std::string(name));
    const std::string_view text = shipped(name);
    // Must be fatal and come first, because back() on an empty view is undefined. A fatal failure
    // leaves the whole test, so the tables after it are not examined.
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.back(), '\n');
    EXPECT_NE(text.back(), '\r');
    for (size_t i = 0; i < text.size(); ++i) {
      // Plain char may be signed; the cast makes a byte above 0x7f show as 128 to 255 in the
      // message, not as a negative number.
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c == '\r') {
        // The bounds test stands before the index so that a CR as the last byte is not read past.
        // Together with the LF branch this permits only whole CR LF pairs: in "\r\n\n" the second
        // LF fails because an LF precedes it.
        ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "CR without LF at byte " << i;
      } else if (c == '\n') {
        ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "LF without CR at byte " << i;
      } else {
        // Accepts 0x20 to 0x7e, so tabs and bytes outside ASCII fail.
        ASSERT_TRUE(c >= 0x20 && c < 0x7f) << "byte " << int(c) << " at " << i;
      }
    }
    // Every line: a "//" comment, or key=value with neither side empty.
    size_t pos = 0;
    // "<=" lets a final line end show up as an empty last line: for "a=1\r\n" pos becomes 5, equal
    // to the size, and the empty line is reported. Without a final line end, pos goes to size + 2
    // and the loop stops.
    while (pos <= text.size()) {
      size_t end = text.find("\r\n", pos);
      if (end == std::string_view::npos) end = text.size();
      const std::string_view line = text.substr(pos, end - pos);
      EXPECT_FALSE(line.empty()) << "empty line at byte " << pos;
      // A single "/" is enough for the line rules to drop a line. Requiring "//" here catches a
      // data line that would vanish because its key starts with a slash.
      if (!line.empty() && line.front() == '/') {
        EXPECT_TRUE(line.starts_with("//")) << line;
      } else {
        const size_t eq = line.find('=');
        // The last condition rejects an empty value: in "k=" eq is 1 and the size 2, so eq + 1 is
        // not below it.
        EXPECT_TRUE(eq != std::string_view::npos && eq > 0 && eq + 1 < line.size()) << line;
        // Bars separate entries in the transport string, so one inside a line would split that
        // line in two.
        EXPECT_EQ(line.find('|'), std::string_view::npos) << line;
      }
      pos = end + 2;
    }
  }
}

// Every value converts to numbers as the movie reads them, except the edit date.
TEST(ShippedTables, ValuesAreNumbersOrNumberLists) {
  // Kept in a local because the loop below takes the addresses of its members.
  const auto strings = orvik::host::embedded_tuning_strings();
  for (const auto* s : {&strings.adventure, &strings.endless, &strings.volume}) {
    expect_transport_shape(*s);
    for (const auto& [key, value] : parse_entries(*s)) {
      // A date such as 12.03.2006 is no number: conversion would stop at the second point and fail
      // the check.
      if (key == "data") continue;
      size_t pos = 0;
      // As "<=" includes the end, an empty value and a trailing comma both produce an empty piece,
      // which the end > pos condition rejects.
      while (pos <= value.size()) {
        size_t end = value.find(',', pos);
        if (end == std::string::npos) end = value.size();
        double d = 0;
        const auto r = std::from_chars(value.data() + pos, value.data() + end, d);
        // from_chars stops at the first character it can't use and still reports success, so r.ptr
        // must be compared with the end of the piece. "0.1 " with a trailing blank fails this way,
        // which matters because the line rules keep such blanks.
        EXPECT_TRUE(r.ec == std::errc{} && r.ptr == value.data() + end && end > pos) << key << "=" << value;
        pos = end + 1;
      }
    }
  }
}

// ---- the shipped values ----

struct AdventureRow {
  const char* sub;  // "lv-slv"
  const char* fon;
  const char* prob;   // strong,rainbow,universal,destroyer
  const char* bombs;  // nullptr: the table has no bomb factor for the sub-level
  const char* web;
  const char* tick;
};

// Values are text, not numbers, since the test compares spelling: "2.0" and "2" differ. The order
// of the rows counts too, as the expected entries are built from it. Row "1-2" stands for
// level_fon_1_2=2, level_prob_1_2=0.2,0.0,0.0,0.0, level_bombs_1_2=3, level_web_1_2=0.1 and
// level_tick_1_2=1.1.
const AdventureRow kAdventureRows[] = {
    {"1-1", "1", "0.1,0.0,0.0,0.0", "30", "0.01", "1.05"},
    {"1-2", "2", "0.2,0.0,0.0,0.0", "3", "0.1", "1.1"},
    {"1-3", "3", "0.3,0.0,0.0,0.0", "2", "0.2", "1.15"},
    {"1-4", "4", "0.4,0.0,0.0,0.0", "2", "0.2", "1.2"},
    {"2-1", "1", "0.1,0.3,0.0,0.0", "30", "0.01", "1.15"},
    {"2-2", "2", "0.1,0.15,0.0,0.0", "3", "0.1", "1.2"},
    {"2-3", "3", "0.15,0.15,0.0,0.0", "2", "0.2", "1.25"},
    {"2-4", "4", "0.2,0.15,0.0,0.0", "2", "0.2", "1.3"},
    {"2-5", "5", "0.2,0.15,0.0,0.0", "1", "0.2", "1.35"},
    {"3-1", "1", "0.1,0.1,0.3,0.0", "10", "0.01", "1.3"},
    {"3-2", "2", "0.1,0.1,0.2,0.0", "4", "0.1", "1.35"},
    {"3-3", "3", "0.1,0.1,0.1,0.0", "3", "0.3", "1.4"},
    {"3-4", "4", "0.15,0.1,0.1,0.0", "2", "0.35", "1.45"},
    {"3-5", "5", "0.15,0.15,0.1,0.0", "2", "0.4", "1.5"},
    {"3-6", "6", "0.2,0.15,0.1,0.0", nullptr, "0.4", "1.55"},
    {"4-1", "1", "0.1,0.05,0.05,0.2", "10", "0.01", "1.5"},
    {"4-2", "2", "0.1,0.05,0.05,0.1", "4", "0.1", "1.52"},
    {"4-3", "3", "0.1,0.05,0.05,0.1", "3", "0.3", "1.54"},
    {"4-4", "4", "0.1,0.05,0.05,0.05", "3", "0.35", "1.55"},
    {"4-5", "5", "0.05,0.05,0.05,0.05", "3", "0.4", "1.56"},
    {"4-6", "6", "0.1,0.1,0.05,0.1", "3", "0.4", "1.58"},
    {"4-7", "7", "0.1,0.1,0.1,0.1", "3", "0.45", "1.6"},
    {"5-1", "1", "0.2,0.1,0.1,0.1", "10", "0.15", "1.6"},
    {"5-2", "2", "0.1,0.05,0.12,0.1", "4", "0.1", "1.62"},
    {"5-3", "3", "0.1,0.05,0.15,0.1", "3", "0.3", "1.64"},
    {"5-4", "4", "0.1,0.1,0.18,0.07", "3", "0.35", "1.66"},
    {"5-5", "5", "0.1,0.12,0.2,0.02", "3", "0.4", "1.68"},
    {"5-6", "6", "0.1,0.15,0.2,0.02", "3", "0.4", "1.7"},
    {"5-7", "7", "0.1,0.1,0.15,0.08", "2", "0.5", "1.72"},
    {"6-1", "1", "0.1,0.1,0.1,0.1", "10", "0.15", "1.7"},
    {"6-2", "2", "0.1,0.12,0.08,0.08", "4", "0.3", "1.72"},
    {"6-3", "3", "0.1,0.14,0.06,0.08", "3", "0.25", "1.74"},
    {"6-4", "4", "0.1,0.16,0.04,0.08", "3", "0.2", "1.76"},
    {"6-5", "5", "0.1,0.18,0.04,0.1", "3", "0.2", "1.78"},
    {"6-6", "6", "0.1,0.2,0.04,0.12", "3", "0.15", "1.8"},
    {"6-7", "7", "0.1,0.2,0.1,0.12", "2", "0.15", "1.82"},
    {"7-1", "1", "0.1,0.1,0.1,0.1", "5", "0.15", "1.8"},
    {"7-2", "2", "0.1,0.12,0.1,0.11", "4", "0.1", "1.82"},
    {"7-3", "3", "0.1,0.14,0.1,0.12", "3", "0.3", "1.84"},
    {"7-4", "4", "0.1,0.16,0.12,0.14", "3", "0.35", "1.86"},
    {"7-5", "5", "0.1,0.18,0.13,0.14", "3", "0.4", "1.88"},
    {"7-6", "6", "0.1,0.2,0.15,0.16", "2", "0.4", "1.9"},
    {"7-7", "7", "0.1,0.2,0.18,0.16", "1", "0.5", "1.92"},
    {"8-1", "1", "0.1,0.1,0.1,0.1", "10", "0.15", "1.9"},
    {"8-2", "2", "0.1,0.12,0.08,0.08", "4", "0.3", "1.92"},
    {"8-3", "3", "0.1,0.14,0.06,0.08", "3", "0.25", "1.94"},
    {"8-4", "4", "0.1,0.16,0.04,0.06", "3", "0.2", "1.96"},
    {"8-5", "5", "0.1,0.18,0.04,0.05", "3", "0.2", "1.98"},
    {"8-6", "6", "0.1,0.2,0.04,0.09", "3", "0.15", "2.0"},
    {"8-7", "7", "0.1,0.2,0.1,0.12", "2", "0.15", "2.1"},
    {"9-1", "1", "0.1,0.1,0.1,0.1", "5", "0.15", "2.0"},
    {"9-2", "2", "0.1,0.12,0.1,0.11", "4", "0.1", "2.03"},
    {"9-3", "3", "0.1,0.14,0.1,0.12", "3", "0.3", "2.06"},
    {"9-4", "4", "0.1,0.16,0.12,0.14", "3", "0.35", "2.1"},
    {"9-5", "5", "0.1,0.18,0.13,0.14", "3", "0.4", "2.13"},
    {"9-6", "6", "0.1,0.16,0.15,0.16", "2", "0.4", "2.16"},
    {"9-7", "7", "0.1,0.2,0.18,0.16", "1", "0.5", "2.19"},
    {"10-1", "1", "0.1,0.1,0.1,0.1", "10", "0.15", "2.2"},
    {"10-2", "2", "0.1,0.12,0.08,0.08", "4", "0.3", "2.25"},
    {"10-3", "3", "0.1,0.14,0.06,0.08", "3", "0.25", "2.3"},
    {"10-4", "4", "0.1,0.16,0.04,0.08", "3", "0.2", "2.35"},
    {"10-5", "5", "0.1,0.18,0.04,0.1", "3", "0.2", "2.4"},
    {"10-6", "6", "0.1,0.18,0.08,0.12", "3", "0.15", "2.45"},
    {"10-7", "7", "0.1,0.2,0.1,0.12", "1", "0.15", "2.5"},
};

// Turns the row label into the suffix used in the keys: "10-7" becomes "10_7".
std::string sub_key(const char* sub) {
  std::string k = sub;
  std::replace(k.begin(), k.end(), '-', '_');
  return k;
}

// The table is grouped by kind of value, not by sub-level, hence one pass over the rows per group.
// That makes 5 + 64 + 64 + 64 + 1 + 64 + 64 = 326 entries; the bomb group reaches 64 because one
// row has no factor and another counts twice.
Entries expected_adventure() {
  Entries e = {{"rainbow_lev", "5"}, {"universal_lev", "10"}, {"destroyer_lev", "16"},
               {"data", "12.03.2006"}, {"start_level", "1"}};
  for (const auto& r : kAdventureRows) e.emplace_back("level_fon_" + sub_key(r.sub), r.fon);
  for (const auto& r : kAdventureRows) e.emplace_back("level_prob_" + sub_key(r.sub), r.prob);
  for (const auto& r : kAdventureRows) {
    // Skipping is required, not just tidy: building a std::string from a null pointer is
    // undefined.
    if (r.bombs == nullptr) continue;
    e.emplace_back("level_bombs_" + sub_key(r.sub), r.bombs);
    // The shipped table enters the factor of 3-5 twice.
    if (std::string_view(r.sub) == "3-5") e.emplace_back("level_bombs_3_5", r.bombs);
  }
  e.emplace_back("base_web", "0.9");
  for (const auto& r : kAdventureRows) e.emplace_back("level_web_" + sub_key(r.sub), r.web);
  for (const auto& r : kAdventureRows) e.emplace_back("level_tick_" + sub_key(r.sub), r.tick);
  return e;
}

struct EndlessRow {
  // Used as the key suffix; the endless test asserts that it runs from 1 without gaps.
  int lv;
  const char* prob;
  const char* bombs;  // nullptr: no factor under this row's key
  const char* web;
};

// Rows 37 and 46 have no factor of their own. A new or removed row also needs the row count in the
// endless test changed.
const EndlessRow kEndlessRows[] = {
    {1, "0.1,0.0,0.0,0.0", "10", "1"},
    {2, "0.2,0.0,0.0,0.0", "5", "0.1"},
    {3, "0.25,0.0,0.0,0.0", "4", "0.2"},
    {4, "0.25,0.3,0.0,0.0", "4", "0.2"},
    {5, "0.3,0.3,0.0,0.0", "1", "0.4"},
    {6, "0.2,0.3,0.1,0.0", "4", "0.2"},
    {7, "0.3,0.2,0.1,0.0", "4", "0.2"},
    {8, "0.2,0.2,0.2,0.0", "5", "0.3"},
    {9, "0.2,0.2,0.1,0.0", "5", "0.3"},
    {10, "0.2,0.3,0.2,0.0", "1", "0.5"},
    {11, "0.1,0.2,0.2,0.0", "3", "0.2"},
    {12, "0.2,0.2,0.2,0.0", "2", "0.3"},
    {13, "0.3,0.2,0.1,0.0", "2", "0.2"},
    {14, "0.2,0.2,0.2,0.0", "3", "0.3"},
    {15, "0.2,0.3,0.2,0.0", "1", "0.5"},
    {16, "0.1,0.05,0.05,0.2", "10", "0.01"},
    {17, "0.1,0.05,0.05,0.1", "4", "0.1"},
    {18, "0.1,0.05,0.05,0.1", "3", "0.3"},
    {19, "0.1,0.05,0.05,0.05", "3", "0.35"},
    {20, "0.05,0.05,0.05,0.05", "3", "0.4"},
    {21, "0.1,0.1,0.05,0.1", "3", "0.4"},
    {22, "0.1,0.1,0.1,0.1", "3", "0.45"},
    {23, "0.2,0.1,0.1,0.1", "10", "0.15"},
    {24, "0.1,0.05,0.12,0.1", "4", "0.1"},
    {25, "0.1,0.05,0.15,0.1", "3", "0.3"},
    {26, "0.1,0.1,0.18,0.07", "3", "0.35"},
    {27, "0.1,0.12,0.2,0.02", "3", "0.4"},
    {28, "0.1,0.15,0.2,0.02", "3", "0.4"},
    {29, "0.1,0.1,0.15,0.08", "2", "0.5"},
    {30, "0.1,0.1,0.1,0.1", "10", "0.15"},
    {31, "0.1,0.12,0.08,0.08", "4", "0.3"},
    {32, "0.1,0.14,0.06,0.08", "3", "0.25"},
    {33, "0.1,0.16,0.04,0.08", "3", "0.2"},
    {34, "0.1,0.18,0.04,0.1", "3", "0.2"},
    {35, "0.1,0.2,0.04,0.12", "3", "0.15"},
    {36, "0.1,0.2,0.1,0.12", "2", "0.15"},
    {37, "0.1,0.1,0.1,0.1", nullptr, "0.15"},
    {38, "0.1,0.12,0.1,0.11", "5", "0.1"},
    {39, "0.1,0.14,0.1,0.12", "4", "0.3"},
    {40, "0.1,0.16,0.12,0.14", "3", "0.35"},
    {41, "0.1,0.18,0.13,0.14", "3", "0.4"},
    {42, "0.1,0.2,0.15,0.16", "3", "0.4"},
    {43, "0.1,0.2,0.18,0.16", "2", "0.5"},
    {44, "0.1,0.1,0.1,0.1", "1", "0.15"},
    {45, "0.1,0.12,0.08,0.08", "10", "0.3"},
    {46, "0.1,0.14,0.06,0.08", nullptr, "0.25"},
    {47, "0.1,0.16,0.04,0.06", "3", "0.2"},
    {48, "0.1,0.18,0.04,0.05", "3", "0.2"},
    {49, "0.1,0.2,0.04,0.09", "3", "0.15"},
    {50, "0.1,0.2,0.1,0.12", "3", "0.15"},
    {51, "0.1,0.1,0.1,0.1", "2", "0.1"},
    {52, "0.1,0.12,0.1,0.11", "5", "0.3"},
    {53, "0.1,0.14,0.1,0.12", "4", "0.35"},
    {54, "0.1,0.16,0.12,0.14", "3", "0.4"},
    {55, "0.1,0.18,0.13,0.14", "3", "0.4"},
    {56, "0.1,0.16,0.15,0.16", "3", "0.5"},
    {57, "0.1,0.2,0.18,0.16", "2", "0.15"},
    {58, "0.1,0.1,0.1,0.1", "1", "0.3"},
    {59, "0.1,0.12,0.08,0.08", "10", "0.25"},
    {60, "0.1,0.14,0.06,0.08", "4", "0.2"},
    {61, "0.1,0.16,0.04,0.08", "3", "0.2"},
    {62, "0.1,0.18,0.04,0.1", "3", "0.15"},
    {63, "0.1,0.18,0.08,0.12", "3", "0.15"},
    {64, "0.1,0.2,0.1,0.12", "3", "0.15"},
    {65, "0.1,0.1,0.1,0.1", "1", "0.3"},
    {66, "0.1,0.12,0.1,0.11", "3", "0.25"},
    {67, "0.1,0.14,0.1,0.12", "2", "0.2"},
    {68, "0.1,0.16,0.12,0.14", "5", "0.2"},
    {69, "0.1,0.18,0.13,0.14", "4", "0.15"},
    {70, "0.1,0.16,0.15,0.16", "3", "0.15"},
    {71, "0.1,0.2,0.18,0.16", "3", "0.1"},
    {72, "0.1,0.1,0.1,0.1", "3", "0.3"},
    {73, "0.1,0.12,0.08,0.08", "2", "0.35"},
    {74, "0.1,0.14,0.06,0.08", "1", "0.4"},
    {75, "0.1,0.16,0.04,0.08", "10", "0.4"},
    {76, "0.1,0.18,0.04,0.1", "4", "0.5"},
    {77, "0.1,0.18,0.08,0.12", "3", "0.15"},
    {78, "0.1,0.2,0.1,0.12", "3", "0.3"},
    {79, "0.1,0.18,0.08,0.12", "1", "0.25"},
    {80, "0.1,0.2,0.1,0.12", "1", "0.35"},
};

// Same grouping as the adventure table, but without level_fon_ and level_tick_ entries. The total
// is 5 + 80 + 79 + 1 + 80 = 245, where the 79 are 78 factors from the rows and the odd key of row
// 46.
Entries expected_endless() {
  Entries e = {{"rainbow_lev", "4"}, {"universal_lev", "6"}, {"destroyer_lev", "16"},
               {"data", "12.03.2006"}, {"start_level", "1"}};
  for (const auto& r : kEndlessRows) e.emplace_back("level_prob_" + std::to_string(r.lv), r.prob);
  for (const auto& r : kEndlessRows) {
    // Row 46's factor sits under a key no level reads.
    if (r.lv == 46) e.emplace_back("level_bombs_46_2", "4");
    // For row 46 this adds nothing, so level_bombs_46_2 stands alone between the entries of 45 and
    // 47.
    if (r.bombs != nullptr) e.emplace_back("level_bombs_" + std::to_string(r.lv), r.bombs);
  }
  e.emplace_back("base_web", "0.05");
  for (const auto& r : kEndlessRows) e.emplace_back("level_web_" + std::to_string(r.lv), r.web);
  return e;
}

// The order of the names is part of the expectation, because entries are compared by position.
Entries expected_volume() {
  const char* names[] = {
      // the 29 sound effects
      "time_alert", "chainblow_1", "chainblow_2", "chainblow_3", "bomb_1", "bomb_2", "bomb_3",
      "bomb_4", "bomb_5", "destroyer_blow", "button_click", "button_over", "combo_1", "combo_2",
      "combo_3", "rainbow_fly", "power_pump", "level_complete", "level_start", "bugs_hit_1",
      "bugs_hit_2", "bugs_hit_3", "lock", "bad_move", "go", "level_up", "pop", "show_menu",
      "power_start",
      // the six music tracks
      "Music_Menu", "Music_1", "Music_2", "Music_3", "Music_congrats", "Music_map"};
  Entries e;
  for (const char* n : names) e.emplace_back(std::string(n) + "_vol", "100");
  return e;
}

// Comparing the size of this map with the number of entries shows how many entries repeat an
// earlier key.
std::map<std::string, std::string> as_table(const Entries& entries) {
  std::map<std::string, std::string> t;
  for (const auto& [k, v] : entries) t[k] = v;  // a later entry replaces an earlier one
  return t;
}

TEST(ShippedTables, AdventureHoldsEveryValueInOrder) {
  ASSERT_EQ(std::size(kAdventureRows), 64u);
  const std::string s = orvik::host::embedded_tuning_strings().adventure;
  // Looks at the raw string, so the start of the table is checked without relying on
  // parse_entries. The message is cut to 80 characters because the full string is very long.
  EXPECT_TRUE(s.starts_with("rainbow_lev=5|universal_lev=10|destroyer_lev=16|data=12.03.2006|"))
      << s.substr(0, 80);
  const Entries entries = parse_entries(s);
  expect_entries(entries, expected_adventure());

  // Spelled out as a pair of strings so that std::count can compare it with the elements of
  // Entries.
  const std::pair<std::string, std::string> bombs_3_5{"level_bombs_3_5", "2"};
  EXPECT_EQ(std::count(entries.begin(), entries.end(), bombs_3_5), 2);
  const auto table = as_table(entries);
  // Exactly one entry may repeat a key. As the repeated factor accounts for it, any other
  // duplicate would make the map smaller still.
  EXPECT_EQ(table.size(), entries.size() - 1);
  EXPECT_FALSE(table.contains("level_bombs_3_6"));
}

TEST(ShippedTables, EndlessHoldsEveryValueInOrder) {
  ASSERT_EQ(std::size(kEndlessRows), 80u);
  // Guards the expectation itself: a skipped or repeated number in the rows would otherwise
  // produce wrong keys and look like a fault in the shipped table.
  for (int i = 0; i < 80; ++i) ASSERT_EQ(kEndlessRows[i].lv, i + 1);
  const Entries entries = parse_entries(orvik::host::embedded_tuning_strings().endless);
  expect_entries(entries, expected_endless());

  const auto table = as_table(entries);
  // Unlike the adventure table, this one has no repeated key.
  EXPECT_EQ(table.size(), entries.size());
  EXPECT_FALSE(table.contains("level_bombs_37"));
  EXPECT_FALSE(table.contains("level_bombs_46"));
  // at() throws when the key is absent, which also fails the test; operator[] would not compile on
  // the const map.
  EXPECT_EQ(table.at("level_bombs_46_2"), "4");
  for (const auto& [k, v] : table) EXPECT_FALSE(k.starts_with("level_fon_")) << k;
}

TEST(ShippedTables, VolumeHoldsFactor100ForEverySoundAndTrack) {
  const Entries entries = parse_entries(orvik::host::embedded_tuning_strings().volume);
  expect_entries(entries, expected_volume());
  // 29 effects and 6 tracks give 35 distinct keys; a name listed twice would leave fewer.
  EXPECT_EQ(as_table(entries).size(), 35u);
}

}  // namespace
