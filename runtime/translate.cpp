// Translation: the .mo reader, the Plural-Forms evaluator and the process's catalogue.
//
// A .mo file (GNU gettext's compiled catalogue): a 28-byte header of 32-bit words in the writer's
// byte order — magic 0x950412de, revision, the number of strings N, the offsets of the table of
// original strings and of the table of translations, and a hash table we do not need. Each table
// holds N (length, offset) pairs; every string ends with a NUL not counted in its length. An
// entry with a plural keeps "singular\0plural" as its original and its forms NUL-separated as
// its translation (the game uses no contexts, "context\x04msgid"). The entry with the empty
// original is the header ("Language: en\n", "Plural-Forms: ...").
#include "runtime/translate.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>

namespace orvik::rt {
namespace {

// The second value is the first with its four bytes reversed, which is what a reader sees when the
// writer's byte order was the opposite one.
constexpr uint32_t kMagic = 0x950412de, kSwappedMagic = 0xde120495;

// The one slot that set_catalogue fills and the lookups read. As a function-local static it is
// built on first use, so a call during another file's static initialisation finds it ready. It
// holds null until a catalogue is set.
std::shared_ptr<const Catalogue>& current() {
  static std::shared_ptr<const Catalogue> c;
  return c;
}

// Returns 0, 1 or 2 for the one, few and many forms. 21 gives 0 but 11 gives 2; 22 gives 1 but 12
// gives 2, since 11 to 14 are exceptions to the last-digit rule; 5 and 20 give 2.
unsigned russian_form(uint64_t n) {
  const uint64_t last = n % 10, last_two = n % 100;
  if (last == 1 && last_two != 11) return 0;
  if (last >= 2 && last <= 4 && (last_two < 12 || last_two > 14)) return 1;
  return 2;
}

// ---- Plural-Forms: C's integer expressions over n, as gettext evaluates them -----------------

class PluralParser {
 public:
  using Node = PluralRule::Node;
  using Op = Node::Op;
  // Nodes go into the caller's vector and name their children by index, not pointer, so they stay
  // valid when the vector grows or the finished rule is copied. A child is added before its
  // parent.
  PluralParser(std::string_view text, std::vector<Node>& nodes) : s_(text), nodes_(nodes) {}

  // The whole expression; -1 when it does not parse or something follows it.
  int parse() {
    const int top = conditional();
    skip();
    return top >= 0 && pos_ == s_.size() ? top : -1;
  }

 private:
  void skip() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  // Skips blanks, then consumes `tok` only if it comes next; on a mismatch just the blanks are
  // gone, so the caller can try another token.
  bool take(std::string_view tok) {
    skip();
    if (s_.substr(pos_, tok.size()) != tok) return false;
    // "<" must not take the first half of "<=", nor "=" of "==" and so on.
    if (tok.size() == 1 && pos_ + 1 < s_.size() && std::strchr("<>!=", tok[0]) && s_[pos_ + 1] == '=') return false;
    pos_ += tok.size();
    return true;
  }
  // Returns the new node's index. A child of -1 means "not used by this operator" and is accepted;
  // -2 is a failed operand and makes this node fail too, so the binary levels need no checks of
  // their own on the right side.
  int add(Op op, int a = -1, int b = -1, int c = -1, uint64_t v = 0) {
    // Real rules have a few dozen nodes; a cap keeps a hostile header from nesting without end.
    if (a == -2 || b == -2 || c == -2 || nodes_.size() >= kMaxNodes) return -2;
    nodes_.push_back(Node{op, v, a, b, c});
    return static_cast<int>(nodes_.size()) - 1;
  }
  // -2 marks a failure that travels up.
  int conditional() {
    // Counts nesting through parentheses and ?: branches, which all come back through here, and so
    // bounds the recursion. The early returns leave the count raised, which no longer matters
    // because the whole parse then fails.
    if (++depth_ > kMaxDepth) return -2;
    const int cond = logical_or();
    int out = cond;
    if (cond >= 0 && take("?")) {
      const int yes = conditional();
      if (!take(":")) return -2;
      // Recursing for the else branch makes chains group to the right: "a ? 0 : b ? 1 : 2" reads
      // as a ? 0 : (b ? 1 : 2).
      const int no = conditional();
      out = add(Op::If, cond, yes, no);
    }
    --depth_;
    return out < 0 ? -2 : out;
  }
  // From here down to multiplicative() each level reads operands from the next tighter one and
  // folds them to the left, which gives C's precedence and grouping. "n-2-1" becomes (n-2)-1, and
  // in "n%10==1" the % is built before the ==.
  int logical_or() {
    int l = logical_and();
    while (l >= 0 && take("||")) l = add(Op::Or, l, logical_and());
    return l;
  }
  int logical_and() {
    int l = equality();
    while (l >= 0 && take("&&")) l = add(Op::And, l, equality());
    return l;
  }
  int equality() {
    int l = relational();
    while (l >= 0) {
      if (take("==")) {
        l = add(Op::Eq, l, relational());
      } else if (take("!=")) {
        l = add(Op::Ne, l, relational());
      } else {
        break;
      }
    }
    return l;
  }
  int relational() {
    int l = additive();
    while (l >= 0) {
      if (take("<=")) {
        l = add(Op::Le, l, additive());
      } else if (take(">=")) {
        l = add(Op::Ge, l, additive());
      } else if (take("<")) {
        l = add(Op::Lt, l, additive());
      } else if (take(">")) {
        l = add(Op::Gt, l, additive());
      } else {
        break;
      }
    }
    return l;
  }
  int additive() {
    int l = multiplicative();
    while (l >= 0) {
      if (take("+")) {
        l = add(Op::Add, l, multiplicative());
      } else if (take("-")) {
        l = add(Op::Sub, l, multiplicative());
      } else {
        break;
      }
    }
    return l;
  }
  int multiplicative() {
    int l = unary();
    while (l >= 0) {
      if (take("*")) {
        l = add(Op::Mul, l, unary());
      } else if (take("/")) {
        l = add(Op::Div, l, unary());
      } else if (take("%")) {
        l = add(Op::Mod, l, unary());
      } else {
        break;
      }
    }
    return l;
  }
  // Binds tighter than the binary operators, so "!n%2" is (!n)%2. It recurses into itself for
  // "!!n" and therefore shares the depth limit with conditional().
  int unary() {
    if (!take("!")) return primary();
    if (++depth_ > kMaxDepth) return -2;
    const int operand = unary();
    --depth_;
    return add(Op::Not, operand);
  }
  int primary() {
    skip();
    if (take("(")) {
      const int e = conditional();
      return take(")") ? e : -2;
    }
    if (pos_ < s_.size() && s_[pos_] == 'n') {
      ++pos_;
      return add(Op::N);
    }
    uint64_t v = 0;
    const size_t start = pos_;
    // Eighteen digits fit in 64 bits with room to spare, so `v` cannot overflow. A nineteenth
    // digit stays unread, and since no operator matches it the parse fails.
    while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])) && pos_ - start < 18) {
      v = v * 10 + static_cast<uint64_t>(s_[pos_++] - '0');
    }
    return pos_ > start ? add(Op::Num, -1, -1, -1, v) : -2;
  }

  static constexpr size_t kMaxNodes = 512;
  static constexpr int kMaxDepth = 64;
  std::string_view s_;
  size_t pos_ = 0;
  int depth_ = 0;
  std::vector<Node>& nodes_;
};

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The value of `key` in a "key=value; key=value" list.
std::optional<std::string_view> setting(std::string_view list, std::string_view key) {
  // Splits at ';' and then at the first '=' of each item, so "plural=n==1" yields the value
  // "n==1". The key must match in full: "plural" does not find "nplurals". The view returned
  // points into `list` and must not outlive it.
  size_t pos = 0;
  while (pos <= list.size()) {
    size_t end = list.find(';', pos);
    if (end == std::string_view::npos) end = list.size();
    const std::string_view item = list.substr(pos, end - pos);
    const size_t eq = item.find('=');
    if (eq != std::string_view::npos && trim(item.substr(0, eq)) == key) return trim(item.substr(eq + 1));
    pos = end + 1;
  }
  return std::nullopt;
}

}  // namespace

PluralRule PluralRule::russian() {
  PluralRule r;
  r.forms_ = 3;
  return r;  // no nodes: index() uses the built-in rule
}

std::optional<PluralRule> PluralRule::parse(std::string_view plural_forms) {
  const auto count = setting(plural_forms, "nplurals");
  const auto expression = setting(plural_forms, "plural");
  // At most two digits are taken, so the form count stays within 99 and the sum below cannot
  // overflow.
  if (!count || !expression || count->empty() || count->size() > 2) return std::nullopt;
  unsigned forms = 0;
  for (char c : *count) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    forms = forms * 10 + static_cast<unsigned>(c - '0');
  }
  if (forms == 0) return std::nullopt;
  PluralRule r;
  r.forms_ = forms;
  r.top_ = PluralParser(*expression, r.nodes_).parse();
  // The rule is refused here because index() reads a negative `top_` as the built-in Russian rule;
  // a broken expression must not pass for that.
  if (r.top_ < 0) return std::nullopt;
  return r;
}

// The result is below `forms_` for every n: a value out of range falls back to form 0, so callers
// can use it to pick a form without checking again.
unsigned PluralRule::index(uint64_t n) const {
  if (top_ < 0) return russian_form(n) < forms_ ? russian_form(n) : 0;
  const uint64_t i = eval(top_, n);
  return i < forms_ ? static_cast<unsigned>(i) : 0;
}

// Walks the tree from `node`. The operands are lambdas, so a child is computed only when its
// operator asks for it: && and || stop early as in C, and ?: runs just the chosen branch. Children
// have lower indices than their parent, so the recursion ends.
uint64_t PluralRule::eval(int node, uint64_t n) const {
  const Node& e = nodes_[static_cast<size_t>(node)];
  auto a = [&] { return eval(e.a, n); };
  auto b = [&] { return eval(e.b, n); };
  switch (e.op) {
    case Node::Op::N: return n;
    case Node::Op::Num: return e.value;
    case Node::Op::Not: return !a();
    case Node::Op::Mul: return a() * b();
    case Node::Op::Div: {
      // The divisor comes first because an integer division by zero is undefined in C++; here it
      // yields 0.
      const uint64_t d = b();
      return d == 0 ? 0 : a() / d;
    }
    case Node::Op::Mod: {
      const uint64_t d = b();
      return d == 0 ? 0 : a() % d;
    }
    case Node::Op::Add: return a() + b();
    // Arithmetic is unsigned, so n-1 at n = 0 wraps to the largest 64-bit value. If that ends up
    // as the result, index() turns it into form 0.
    case Node::Op::Sub: return a() - b();
    case Node::Op::Lt: return a() < b();
    case Node::Op::Gt: return a() > b();
    case Node::Op::Le: return a() <= b();
    case Node::Op::Ge: return a() >= b();
    case Node::Op::Eq: return a() == b();
    case Node::Op::Ne: return a() != b();
    case Node::Op::And: return a() && b();
    case Node::Op::Or: return a() || b();
    case Node::Op::If: return a() ? b() : eval(e.c, n);
  }
  return 0;
}

// Checks sizes before each read, then fills the entries, and last reads the header fields, which
// need the header entry from the loop. A failure sets `error`, if given, and returns nothing, so
// no half-read catalogue gets out. Texts are copied, so `data` may go away afterwards.
std::optional<Catalogue> Catalogue::parse(std::string_view data, std::string* error) {
  auto fail = [error](const char* why) -> std::optional<Catalogue> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (data.size() < 28) return fail("too short for a catalogue");
  uint32_t magic = 0;
  std::memcpy(&magic, data.data(), 4);
  if (magic != kMagic && magic != kSwappedMagic) return fail("not a compiled gettext catalogue");
  const bool swapped = magic == kSwappedMagic;
  // Does no bounds check itself: the 28-byte test covers the header words and the table test below
  // covers the pairs. memcpy is used because an offset from the file need not be aligned.
  auto word = [&](uint64_t at) -> uint32_t {
    uint32_t w = 0;
    std::memcpy(&w, data.data() + at, 4);
    // Reverses the four bytes: 0x1C000000 becomes 0x0000001C.
    if (swapped) w = (w >> 24) | ((w >> 8) & 0xFF00) | ((w << 8) & 0xFF0000) | (w << 24);
    return w;
  };
  // Major revisions 0 and 1 share the tables read here (1 only adds strings we do not use).
  if ((word(4) >> 16) > 1) return fail("a catalogue revision this reader does not know");
  // Widened to 64 bits so that the sums below cannot wrap: 32-bit values times 8 plus another
  // 32-bit value stay far under the limit.
  const uint64_t count = word(8), originals = word(12), translations = word(16);
  if (originals + count * 8 > data.size() || translations + count * 8 > data.size()) {
    return fail("its string tables run past the end of the file");
  }
  auto string_at = [&](uint64_t table, uint64_t i, std::string_view* out) {
    const uint64_t length = word(table + i * 8), offset = word(table + i * 8 + 4);
    // Every string ends with a NUL the length does not count.
    if (offset + length >= data.size() || data[offset + length] != '\0') return false;
    *out = data.substr(offset, length);
    return true;
  };

  Catalogue c;
  // The table check has already limited `count` to an eighth of the file's size, so a false count
  // cannot ask for a huge reservation.
  c.entries_.reserve(count);
  for (uint64_t i = 0; i < count; ++i) {
    std::string_view original, translation;
    if (!string_at(originals, i, &original) || !string_at(translations, i, &translation)) {
      return fail("a string runs past the end of the file");
    }
    // The key is the singular alone: a plural's second original is only for translators.
    const std::string_view key = original.substr(0, original.find('\0'));
    if (key.empty()) {
      c.header_ = std::string(translation);
      continue;
    }
    // An untranslated entry is left out, so find() returns null and tr() shows the msgid instead
    // of a blank.
    if (translation.empty()) continue;
    // The translation keeps its inner NULs; find_plural() splits the forms there.
    c.entries_.emplace(std::string(key), std::string(translation));
  }

  const std::string type = c.header("Content-Type");
  if (const size_t at = type.find("charset="); at != std::string::npos) {
    const std::string_view charset = trim(std::string_view(type).substr(at + 8));
    // "CHARSET" is the placeholder gettext's templates carry until someone fills it in, so it is
    // let through. A header with no charset at all passes as well.
    if (!iequals(charset, "UTF-8") && !iequals(charset, "UTF8") && !iequals(charset, "CHARSET")) {
      return fail("its texts are not in UTF-8");
    }
  }
  const std::string forms = c.header("Plural-Forms");
  if (forms.empty()) {
    // Gettext's default when the header gives no rule: 1 takes form 0 and every other number form
    // 1.
    c.plural_ = *PluralRule::parse("nplurals=2; plural=n != 1;");
  } else if (auto rule = PluralRule::parse(forms)) {
    c.plural_ = *rule;
  } else {
    return fail("its Plural-Forms cannot be read");
  }
  return c;
}

std::optional<Catalogue> Catalogue::read(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // Tests the input stream, not `bytes`: inserting an empty file sets the fail bit on `bytes`
  // alone, and such a file then gets parse()'s "too short" message.
  if (!in) {
    if (error) *error = "cannot be read";
    return std::nullopt;
  }
  return parse(bytes.str(), error);
}

// The pointer leads into the catalogue's own entries, so use or copy the text while the catalogue
// is still held.
const std::string* Catalogue::find(std::string_view msgid) const {
  const auto it = entries_.find(std::string(msgid));
  return it == entries_.end() ? nullptr : &it->second;
}

// Walks past `index` NULs to the wanted form. With "a\0b\0c" and index 2, `start` goes 0, 2, 4 and
// the form is "c". Nothing is returned for an unknown msgid or an empty form, which sends trn() to
// its own texts.
std::optional<std::string> Catalogue::find_plural(std::string_view msgid, uint64_t n) const {
  const std::string* forms = find(msgid);
  if (!forms) return std::nullopt;
  unsigned index = plural_.index(n);
  size_t start = 0;
  while (index > 0) {
    const size_t nul = forms->find('\0', start);
    if (nul == std::string::npos) {  // fewer forms than the rule names: the first, as gettext does
      start = 0;
      break;
    }
    start = nul + 1;
    --index;
  }
  std::string form = forms->substr(start, forms->find('\0', start) - start);
  if (form.empty()) return std::nullopt;
  return form;
}

// Returns the first line whose name matches, ignoring case, with blanks trimmed off the value. A
// missing field and an empty one both give "", which parse() treats alike.
std::string Catalogue::header(std::string_view field) const {
  std::string_view rest = header_;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos && iequals(trim(line.substr(0, colon)), field)) {
      return std::string(trim(line.substr(colon + 1)));
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return "";
}

// A caller that still holds the old catalogue from catalogue() keeps it alive; later lookups use
// the new one. Passing null goes back to the untranslated texts.
void set_catalogue(std::shared_ptr<const Catalogue> catalogue) { current() = std::move(catalogue); }

std::shared_ptr<const Catalogue> catalogue() { return current(); }

// Copies the text once from left to right. Inserted values are not scanned again, so braces inside
// a value stay as they are. With n = "3", "{n} of {total}" becomes "3 of {total}" when no fill is
// named total: unknown names stay visible.
std::string fill(std::string text, Fills fills) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t open = text.find('{', pos);
    if (open == std::string::npos) break;
    const size_t close = text.find('}', open);
    // A brace that is not closed ends the search, and the append after the loop copies it and the
    // rest unchanged.
    if (close == std::string::npos) break;
    const std::string_view name = std::string_view(text).substr(open + 1, close - open - 1);
    out.append(text, pos, open - pos);
    bool filled = false;
    for (const auto& [key, value] : fills) {
      if (key == name) {
        out += value;
        filled = true;
        break;
      }
    }
    if (!filled) out.append(text, open, close + 1 - open);
    pos = close + 1;
  }
  out.append(text, pos, std::string::npos);
  return out;
}

std::string tr(const char* msgid) {
  if (const auto& c = current()) {
    if (const std::string* t = c->find(msgid)) return *t;
  }
  return msgid;
}

std::string tr(const std::string& msgid) { return tr(msgid.c_str()); }

// Translates first and fills after, so the msgid must hold the bare {name} marks, and a
// translation may put them in another order.
std::string tr(const char* msgid, Fills fills) { return fill(tr(msgid), fills); }

// The catalogue is searched by `one` alone, so that text must equal the entry's singular; `few`
// and `many` serve only when no catalogue form is found.
std::string trn(const char* one, const char* few, const char* many, int64_t n) {
  // The size of n without overflow: negating the smallest int64_t directly is undefined, so 1 is
  // added before and after the sign change. For -5: -(-4) is 4, plus 1 is 5.
  const uint64_t count = n < 0 ? static_cast<uint64_t>(-(n + 1)) + 1 : static_cast<uint64_t>(n);
  if (const auto& c = current()) {
    if (auto t = c->find_plural(one, count)) return *t;
  }
  // The built-in texts follow the Russian rule whatever the catalogue's own rule says: 1 takes
  // `one`, 3 takes `few`, 11 takes `many`.
  const unsigned form = russian_form(count);
  return form == 0 ? one : form == 1 ? few : many;
}

}  // namespace orvik::rt
