// Translation: every text the player sees goes through `tr`. The texts as they are written in the
// code (Russian) are the keys, as gettext has it; a Catalogue read from a compiled gettext
// catalogue (a .mo file) gives their translations into one language. With no catalogue installed
// the keys themselves show, so the game reads exactly as written.
//
// Marking texts (po/README.md has the whole workflow):
//   tr("Настройки")                          a text
//   tr("Уровень {level}", {{"level", lev}})  a whole sentence with named places to fill
//   trn("{n} очко", "{n} очка", "{n} очков", n)  a text that follows a number: the three Russian
//                                            forms (1, 2-4, 5 and more); a catalogue gives its own
//   tr_noop("Оазис")                         marks a text in a table; translate it where it is shown
// The catalogue is one for the whole process: the host installs it at start and when the player
// picks another language; screens built afterwards read the new one.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvik::rt {

// A Plural-Forms rule ("nplurals=2; plural=(n != 1);"): which form a number takes.
class PluralRule {
 public:
  // The rule of the source texts' language (Russian): 1, 21... / 2-4, 22-24... / the rest.
  static PluralRule russian();
  // Reads the header's Plural-Forms value; nullopt when it is not one this reader can evaluate.
  static std::optional<PluralRule> parse(std::string_view plural_forms);

  unsigned forms() const { return forms_; }
  // The form's index for n (always below forms()).
  unsigned index(uint64_t n) const;

  struct Node {
    enum class Op : uint8_t { N, Num, Not, Mul, Div, Mod, Add, Sub, Lt, Gt, Le, Ge, Eq, Ne, And, Or, If };
    Op op = Op::Num;
    uint64_t value = 0;
    int a = -1, b = -1, c = -1;  // operands: indices into nodes_
  };

 private:
  uint64_t eval(int node, uint64_t n) const;
  unsigned forms_ = 2;
  std::vector<Node> nodes_;
  int top_ = -1;
};

class Catalogue {
 public:
  // Reads a compiled catalogue (GNU .mo, either byte order). Returns nullopt and says why in
  // `error` when the data is not a well-formed catalogue in UTF-8.
  static std::optional<Catalogue> parse(std::string_view data, std::string* error = nullptr);
  // Reads the file at `path` and parses it.
  static std::optional<Catalogue> read(const std::string& path, std::string* error = nullptr);

  // The translation of `msgid`, or nullptr when there is none.
  const std::string* find(std::string_view msgid) const;
  // The translated form for n of the entry whose first (singular) key is `msgid`; nullopt when
  // there is none.
  std::optional<std::string> find_plural(std::string_view msgid, uint64_t n) const;
  // A field of the catalogue's header ("Language", "Plural-Forms"...); "" when absent.
  std::string header(std::string_view field) const;
  size_t size() const { return entries_.size(); }

 private:
  std::unordered_map<std::string, std::string> entries_;  // key -> translation (plural forms NUL-separated)
  std::string header_;
  PluralRule plural_ = PluralRule::russian();
};

// The catalogue `tr` reads (null: the texts as written).
void set_catalogue(std::shared_ptr<const Catalogue> catalogue);
std::shared_ptr<const Catalogue> catalogue();

using Fills = std::initializer_list<std::pair<std::string_view, std::string>>;

// Replaces every "{name}" in `text` by its value; unknown names stay as they are.
std::string fill(std::string text, Fills fills);

std::string tr(const char* msgid);
std::string tr(const std::string& msgid);
std::string tr(const char* msgid, Fills fills);
// `one`, `few`, `many`: the Russian forms for 1 (21, 31...), 2-4 (22-24...) and the rest.
// "{n}" in the chosen form is not filled here: the caller knows how the number prints.
std::string trn(const char* one, const char* few, const char* many, int64_t n);
constexpr const char* tr_noop(const char* msgid) { return msgid; }

}  // namespace orvik::rt
