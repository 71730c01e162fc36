// Value conversions.
#include "runtime/value.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace orvik::rt {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

double parse_whole(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && is_blank(s[b])) ++b;
  while (e > b && is_blank(s[e - 1])) --e;
  // Empty or all-blank text counts as 0, not NaN.
  if (b == e) return 0.0;
  const std::string t = s.substr(b, e - b);
  if (t == "Infinity" || t == "+Infinity") return std::numeric_limits<double>::infinity();
  if (t == "-Infinity") return -std::numeric_limits<double>::infinity();
  // strtod also takes "inf", "nan" and hex; the movie's numbers are plain decimals only.
  for (char c : t) {
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) {
      return kNaN;
    }
  }
  char* end = nullptr;
  errno = 0;
  const double d = std::strtod(t.c_str(), &end);
  // The character filter lets through text such as "1-2" or "-"; strtod stops before its end, so
  // it becomes NaN here.
  if (end != t.c_str() + t.size()) return kNaN;
  return d;
}

}  // namespace

std::string number_text(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  // Catches negative zero too, which "%.15g" would print as "-0".
  if (d == 0) return "0";
  // Below 1e15 a whole number has at most 15 digits and fits a long long, so the cast is exact;
  // 1e15 itself goes to "%.15g" and prints "1e+15".
  if (std::fabs(d) < 1e15 && d == std::trunc(d)) {
    // Whole numbers (a score bound to a field is formatted every tick): integer digits, which is
    // what "%.0f" prints for them, without printf's floating-point path.
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(d)).ptr;
    // to_chars writes no terminating NUL, so the string is built from the range.
    return std::string(buf, end);
  }
  char buf[40];
  // Fifteen digits hide binary rounding: 0.1 + 0.2 prints as "0.3".
  std::snprintf(buf, sizeof buf, "%.15g", d);
  return buf;
}

double Value::number() const {
  if (is_bool()) return std::get<bool>(v_) ? 1.0 : 0.0;
  if (is_number()) return std::get<double>(v_);
  if (is_text()) return parse_whole(std::get<std::string>(v_));
  return kNaN;
}

double Value::int_prefix() const {
  if (is_number()) {
    const double d = std::get<double>(v_);
    // Truncates toward zero, -2.7 to -2; infinities become NaN.
    return std::isfinite(d) ? std::trunc(d) : kNaN;
  }
  if (!is_text()) return kNaN;
  const std::string& s = std::get<std::string>(v_);
  size_t i = 0;
  while (i < s.size() && is_blank(s[i])) ++i;
  bool neg = false;
  // Steps over either sign, but only '-' sets neg.
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
  double acc = 0;
  size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
    // Summing in a double lets a long run of digits lose precision instead of overflowing an
    // integer.
    acc = acc * 10 + (s[i++] - '0');
    ++digits;
  }
  // A lone sign or text with no leading digits is NaN, while " -12abc" gives -12.
  if (digits == 0) return kNaN;
  return neg ? -acc : acc;
}

std::string Value::text() const {
  if (is_unset()) return "undefined";
  if (is_bool()) return std::get<bool>(v_) ? "true" : "false";
  if (is_number()) return number_text(std::get<double>(v_));
  return std::get<std::string>(v_);
}

bool Value::is_true_flag() const {
  if (is_bool()) return std::get<bool>(v_);
  // The match is exact: "TRUE", "1" and the number 1 are not flags.
  return is_text() && std::get<std::string>(v_) == "true";
}

bool Value::truthy() const {
  if (is_bool()) return std::get<bool>(v_);
  if (is_number()) {
    const double d = std::get<double>(v_);
    return d != 0 && !std::isnan(d);
  }
  // Only the length counts, so the texts "0" and "false" are truthy.
  if (is_text()) return !std::get<std::string>(v_).empty();
  return false;
}

}  // namespace orvik::rt
