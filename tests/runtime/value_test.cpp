/*
 * Pins down how a Value turns into text, a number, an integer prefix and a yes/no. Two tables feed
 * literals through the conversions and compare the results exactly, with NaN checked apart; a last
 * group covers the flag test, equality and truthiness. The tests share no state, so they can run
 * in any order.
 */
#include "runtime/value.h"

#include <gtest/gtest.h>

#include <cmath>

using orvik::rt::Value;

TEST(Value, TextOfNumbersAndKinds) {
  struct Case {
    Value v;
    const char* text;
  } cases[] = {
      {Value(12), "12"},        {Value(-3.0), "-3"},         {Value(0.5), "0.5"},
      {Value(0.1 + 0.2), "0.3"}, {Value(1e15), "1e+15"},      {Value(123456789012.0), "123456789012"},
      {Value(-999999999999999.0), "-999999999999999"}, {Value(-0.0), "0"},
      {Value(true), "true"},    {Value(false), "false"},     {Value(), "undefined"},
      {Value(std::nan("")), "NaN"}, {Value("abc"), "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.v.text(), c.text);
}

TEST(Value, NumberAndIntegerPrefixOfText) {
  struct Case {
    const char* text;
    double number;  // NaN written as -999 below
    double prefix;
  } cases[] = {
      {"12", 12, 12}, {" 7 ", 7, 7}, {"12abc", -999, 12}, {"abc", -999, -999}, {"", 0, -999},
      {"-4", -4, -4}, {"2.75", 2.75, 2}, {"1e3", 1000, 1},
  };
  for (const auto& c : cases) {
    const Value v(c.text);
    const double n = v.number(), p = v.int_prefix();
    // NaN is unequal even to itself, so it cannot be compared like the other rows; the -999 mark
    // sends it to isnan instead.
    if (c.number == -999) {
      EXPECT_TRUE(std::isnan(n)) << c.text;
    } else {
      EXPECT_EQ(n, c.number) << c.text;
    }
    if (c.prefix == -999) {
      EXPECT_TRUE(std::isnan(p)) << c.text;
    } else {
      EXPECT_EQ(p, c.prefix) << c.text;
    }
  }
}

TEST(Value, FlagsAndStrictEquality) {
  EXPECT_TRUE(Value("true").is_true_flag());
  EXPECT_TRUE(Value(true).is_true_flag());
  EXPECT_FALSE(Value("TRUE").is_true_flag());
  EXPECT_FALSE(Value("1").is_true_flag());
  EXPECT_FALSE(Value().is_true_flag());
  // Equality does not convert kinds first, though the text "0" and the number 0 look alike.
  EXPECT_FALSE(Value("0") == Value(0));
  EXPECT_TRUE(Value(0) == Value(0.0));
  EXPECT_FALSE(Value().truthy());
  EXPECT_TRUE(Value("0").truthy());
  EXPECT_FALSE(Value(0).truthy());
}
