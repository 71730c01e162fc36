// Value: what a root variable holds (unset, boolean, number or text), with the conversions the
// movie uses when it reads what the host wrote.
#pragma once

#include <string>
#include <variant>

namespace orvik::rt {

class Value {
 public:
  Value() = default;
  Value(bool b) : v_(b) {}                          // NOLINT(google-explicit-constructor)
  Value(double d) : v_(d) {}                        // NOLINT(google-explicit-constructor)
  Value(int i) : v_(static_cast<double>(i)) {}      // NOLINT(google-explicit-constructor)
  Value(std::string s) : v_(std::move(s)) {}        // NOLINT(google-explicit-constructor)
  Value(const char* s) : v_(std::string(s)) {}      // NOLINT(google-explicit-constructor)

  bool is_unset() const { return std::holds_alternative<std::monostate>(v_); }
  bool is_bool() const { return std::holds_alternative<bool>(v_); }
  bool is_number() const { return std::holds_alternative<double>(v_); }
  bool is_text() const { return std::holds_alternative<std::string>(v_); }

  // The number this value stands for: text is read whole as a decimal number (blank text is 0,
  // anything unreadable NaN), true is 1, false 0, unset NaN.
  double number() const;
  // The integer at the start of the text ("12abc" -> 12, "abc" -> NaN); numbers are truncated.
  double int_prefix() const;
  // The text the movie prints for this value: numbers without a needless fraction ("12", "0.5"),
  // "true"/"false", "undefined" for unset, "NaN", "Infinity".
  std::string text() const;
  // The host's flag test: boolean true or the text "true".
  bool is_true_flag() const;
  // Truthiness in a condition: nonzero number, non-empty text, true.
  bool truthy() const;

  // Strict equality: same kind and same content (text "0" is not the number 0).
  bool operator==(const Value& o) const { return v_ == o.v_; }

 private:
  std::variant<std::monostate, bool, double, std::string> v_;
};

// Formats a number the way the movie shows it (integers without ".0", up to 15 significant digits).
std::string number_text(double d);

}  // namespace orvik::rt
