// Translation: compiled catalogues read in either byte order, with plural forms by their own
// Plural-Forms rule; broken files refused with a reason; tr() giving the texts as written when no
// catalogue (or no entry) has them; the Russian forms of trn() without a catalogue; the places
// filled in whole sentences.
#include "runtime/translate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

using namespace orvik::rt;

namespace {

// A .mo file as GNU msgfmt writes one: originals sorted, no hash table.
std::string make_mo(std::map<std::string, std::string> entries, bool big_endian = false) {
  std::string out;
  auto word = [&](uint32_t w) {
    for (int i = 0; i < 4; ++i) {
      const int shift = big_endian ? 24 - 8 * i : 8 * i;
      out += static_cast<char>((w >> shift) & 0xFF);
    }
  };
  const auto n = static_cast<uint32_t>(entries.size());
  const uint32_t originals = 28, translations = originals + 8 * n, strings = translations + 8 * n;
  word(0x950412de);
  word(0);
  word(n);
  word(originals);
  word(translations);
  word(0);
  word(strings);
  std::string pool;
  std::vector<std::pair<uint32_t, uint32_t>> keys, values;
  for (const auto& [k, v] : entries) {
    keys.emplace_back(static_cast<uint32_t>(k.size()), strings + static_cast<uint32_t>(pool.size()));
    pool += k;
    pool += '\0';
  }
  for (const auto& [k, v] : entries) {
    values.emplace_back(static_cast<uint32_t>(v.size()), strings + static_cast<uint32_t>(pool.size()));
    pool += v;
    pool += '\0';
  }
  for (auto [len, at] : keys) word(len), word(at);
  for (auto [len, at] : values) word(len), word(at);
  return out + pool;
}

const std::string kHeader =
    "Language: en\nContent-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n != 1);\n";

std::map<std::string, std::string> english() {
  return {{"", kHeader},
          {"Играть", "Play"},
          {"Уровень {level} пройден!", "Level {level} complete!"},
          {std::string("+{n} очко\0+{n} очков", 29), std::string("+{n} point\0+{n} points", 22)},
          {"Пусто", ""}};  // an entry left empty is no translation
}

struct WithCatalogue {
  explicit WithCatalogue(const std::string& mo) {
    std::string error;
    auto c = Catalogue::parse(mo, &error);
    EXPECT_TRUE(c) << error;
    if (c) set_catalogue(std::make_shared<const Catalogue>(std::move(*c)));
  }
  ~WithCatalogue() { set_catalogue(nullptr); }
};

}  // namespace

TEST(Catalogue, ReadsEitherByteOrderWithItsPluralRule) {
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    std::string error;
    auto c = Catalogue::parse(make_mo(english(), big), &error);
    ASSERT_TRUE(c) << error;
    ASSERT_NE(c->find("Играть"), nullptr);
    EXPECT_EQ(*c->find("Играть"), "Play");
    EXPECT_EQ(c->find("Выход"), nullptr);
    EXPECT_EQ(c->find("Пусто"), nullptr);
    EXPECT_EQ(c->header("Language"), "en");
    EXPECT_EQ(c->header("plural-forms"), "nplurals=2; plural=(n != 1);");
    EXPECT_EQ(c->header("Last-Translator"), "");
    EXPECT_EQ(c->find_plural("+{n} очко", 1), "+{n} point");
    EXPECT_EQ(c->find_plural("+{n} очко", 0), "+{n} points");
    EXPECT_EQ(c->find_plural("+{n} очко", 21), "+{n} points");
    EXPECT_EQ(c->find_plural("Играть", 5), "Play");  // a plain entry has its one form
    EXPECT_EQ(c->find_plural("Выход", 5), std::nullopt);
  }
}

TEST(Catalogue, RefusesWhatIsNotAWholeCatalogue) {
  const std::string good = make_mo(english());
  auto with_header = [](const std::string& header) {
    auto e = english();
    e[""] = header;
    return make_mo(e);
  };
  std::string past_end = good;
  past_end[15] = '\x7f';  // the originals' table far past the end
  std::string long_string = good;
  long_string[31] = '\x7f';  // the first original's length runs past the end
  std::string no_nul = good;
  no_nul.back() = 'x';  // the last string lacks its NUL
  std::string revision = good;
  revision[6] = 2;  // major revision 2
  const struct {
    const char* what;
    std::string data;
  } cases[] = {
      {"empty", ""},
      {"too short", good.substr(0, 20)},
      {"no magic", "not a catalogue at all, surely not a catalogue"},
      {"tables past the end", past_end},
      {"a string past the end", long_string},
      {"a string without its end", no_nul},
      {"an unknown revision", revision},
      {"not UTF-8", with_header("Content-Type: text/plain; charset=KOI8-R\n")},
      {"an unreadable plural rule", with_header("Plural-Forms: nplurals=2; plural=n !! 1;\n")},
      {"no forms", with_header("Plural-Forms: nplurals=0; plural=0;\n")},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Catalogue::parse(c.data, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  std::string error;
  EXPECT_FALSE(Catalogue::read("/nonexistent/orvik.mo", &error));
  EXPECT_EQ(error, "cannot be read");
}

// The rules of a few languages as gettext's documentation gives them, at the numbers where their
// forms change.
TEST(PluralRule, EvaluatesTheRulesLanguagesUse) {
  const struct {
    const char* forms;
    std::vector<std::pair<uint64_t, unsigned>> at;
  } cases[] = {
      {"nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},
      {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {101, 1}}},
      {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},
      {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {11, 2}, {12, 2}, {14, 2}, {21, 0}, {22, 1}, {25, 2}, {111, 2}, {112, 2}}},
      {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",  // Polish
       {{1, 0}, {2, 1}, {5, 2}, {12, 2}, {21, 2}, {22, 1}}},
      {"nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5);",
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {10, 3}, {11, 4}, {99, 4}, {100, 5}, {102, 5}, {103, 3}}},
      {"nplurals=2; plural=n - 1 * 2 + 3 > 5 - 1;", {{4, 1}, {3, 0}}},  // precedence: (n-2+3) > 4
      {"nplurals=3; plural=!(n/2);", {{0, 1}, {1, 1}, {2, 0}}},
      {"nplurals=2; plural=n%0;", {{5, 0}}},  // no division by zero
      {"nplurals=2; plural=n+5;", {{1, 0}}},  // an index past the forms: the first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.forms);
    auto rule = PluralRule::parse(c.forms);
    ASSERT_TRUE(rule);
    for (auto [n, form] : c.at) EXPECT_EQ(rule->index(n), form) << n;
  }
  for (const char* bad : {"plural=n;", "nplurals=2;", "nplurals=2; plural=(n;", "nplurals=2; plural=n ? 1;",
                          "nplurals=x; plural=0;", "nplurals=2; plural=n n;"}) {
    EXPECT_FALSE(PluralRule::parse(bad)) << bad;
  }
  // A hostile header that nests without end is refused, not followed down the stack.
  EXPECT_FALSE(PluralRule::parse("nplurals=2; plural=" + std::string(100000, '!') + "n;"));
  EXPECT_FALSE(PluralRule::parse("nplurals=2; plural=" + std::string(100000, '(') + "n;"));
  std::string chain = "nplurals=2; plural=n";
  for (int i = 0; i < 5000; ++i) chain += "+n";
  EXPECT_FALSE(PluralRule::parse(chain + ";"));
}

TEST(Tr, TextsAsWrittenWithoutACatalogueOrAnEntry) {
  set_catalogue(nullptr);
  EXPECT_EQ(tr("Играть"), "Играть");
  EXPECT_EQ(tr("Уровень {level} пройден!", {{"level", "2-1"}}), "Уровень 2-1 пройден!");
  {
    WithCatalogue en(make_mo(english()));
    EXPECT_EQ(tr("Играть"), "Play");
    EXPECT_EQ(tr(std::string("Играть")), "Play");
    EXPECT_EQ(tr("Выход"), "Выход");  // missing from the catalogue: as written
    EXPECT_EQ(tr("Пусто"), "Пусто");
    EXPECT_EQ(tr("Уровень {level} пройден!", {{"level", "2-1"}}), "Level 2-1 complete!");
  }
  EXPECT_EQ(tr("Играть"), "Играть");
}

TEST(Tr, NumbersTakeTheirForms) {
  set_catalogue(nullptr);
  const struct {
    int64_t n;
    const char* russian;
    const char* english;
  } cases[] = {{0, "очков", "points"}, {1, "очко", "point"},    {2, "очка", "points"},  {4, "очка", "points"},
               {5, "очков", "points"}, {11, "очков", "points"}, {12, "очков", "points"}, {14, "очков", "points"},
               {21, "очко", "points"}, {22, "очка", "points"},  {111, "очков", "points"}, {1001, "очко", "points"},
               {-1, "очко", "points"}, {-3, "очка", "points"}};
  for (const auto& c : cases) {
    EXPECT_EQ(trn("+{n} очко", "+{n} очка", "+{n} очков", c.n), std::string("+{n} ") + c.russian) << c.n;
  }
  WithCatalogue en(make_mo(english()));
  for (const auto& c : cases) {
    if (c.n < 0) continue;
    EXPECT_EQ(trn("+{n} очко", "+{n} очка", "+{n} очков", c.n), std::string("+{n} ") + c.english) << c.n;
  }
  // An entry the catalogue lacks keeps the Russian forms.
  EXPECT_EQ(trn("{n} жук", "{n} жука", "{n} жуков", 3), "{n} жука");
}

TEST(Fill, PlacesNamedInBraces) {
  const struct {
    const char* text;
    const char* out;
  } cases[] = {
      {"Уровень {level}     Очки {score}", "Уровень 3-1     Очки 1500"},
      {"{score}{score}", "15001500"},
      {"{unknown} stays", "{unknown} stays"},
      {"{ level}", "{ level}"},
      {"unclosed {level", "unclosed {level"},
      {"}{level}{", "}3-1{"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(fill(c.text, {{"level", "3-1"}, {"score", "1500"}}), c.out) << c.text;
  // A value is never read for places itself.
  EXPECT_EQ(fill("{a} {b}", {{"a", "{b}"}, {"b", "x"}}), "{b} x");
}
