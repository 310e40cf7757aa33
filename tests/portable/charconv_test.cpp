// The fallback that stands in for the floating-point std::to_chars and
// std::from_chars where the standard library lacks them (the web build) must
// write and read exactly what the standard functions do: the desktop's
// library is the reference.
#include "portable/charconv.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

namespace {

// The reference text. Without a format or precision, std::to_chars writes the shortest text that
// reads back to the same value. For a double that is at most 24 characters, as in
// -2.2250738585072014e-308, so 64 bytes leave room. It writes no terminator, so the string is
// built from the end pointer.
template <class T>
std::string standardText(T value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

template <class T>
std::string fallbackText(T value) {
  char buffer[64];
  const auto result = portable::fallback::toChars(buffer, buffer + sizeof buffer, value);
  // EXPECT rather than ASSERT: gtest's ASSERT macros return without a value, so they only compile
  // in void functions.
  EXPECT_EQ(result.ec, std::errc());
  return std::string(buffer, result.ptr);
}

// Chosen for the edges of the format: both zeros, the smallest subnormal (5e-324), the smallest
// normal and the largest finite double. 1e23 lies exactly halfway between two doubles, and
// 9007199254740993 is 2^53 + 1, which rounds to 2^53.
constexpr double kDoubles[] = {
    0.0,
    -0.0,
    1.0,
    -1.0,
    0.1,
    0.2,
    0.3,
    1.5,
    2.5,
    100.0,
    1e15,
    1e16,
    1e21,
    1e22,
    1e23,
    123456789012345678.0,
    5e-324,
    2.2250738585072014e-308,
    1.7976931348623157e308,
    0.000123,
    1e-7,
    9.999999999999999e22,
    299792458.0,
    1.0 / 3.0,
    2.0 / 3.0,
    4.35,
    0.016666666666666666,
    1e300,
    7.0e-10,
    9007199254740993.0,
    65536.0,
    1e5,
    123e4,
};
// Kept as floats because the type decides the shortest text: 0.1f gives 0.1, but widened to double
// it would need 0.10000000149011612.
constexpr float kFloats[] = {
    0.0f,   -0.0f,       1.0f,        0.1f,  0.2f,         0.3f,         1.5f,        3.4028235e38f, 1.17549435e-38f,
    1e-45f, 16777216.0f, 1e10f,       1e-7f, 0.016666668f, 1.0f / 3.0f,  2.0f / 3.0f, 7.5f,          1280.0f,
    0.07f,  4.35f,       33554432.0f, 1e38f, 123456.7f,    9.999999e-5f,
};

// Comparing text rather than numbers also checks the notation and the sign of zero, since -0.0 ==
// 0.0 would hide a lost minus.
TEST(Charconv, ToCharsWritesWhatTheStandardWrites) {
  for (double v : kDoubles) EXPECT_EQ(fallbackText(v), standardText(v)) << v;
  for (float v : kFloats) EXPECT_EQ(fallbackText(v), standardText(v)) << v;
  for (double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(fallbackText(v), standardText(v));
}

// Random bit patterns reach every exponent, the boundaries at powers of two
// (where the shortest candidate is not always the correctly rounded one) and
// the subnormals.
TEST(Charconv, ToCharsMatchesTheStandardOnRandomBits) {
  // A fixed seed gives the same bit patterns on each run, so a failure can be repeated.
  std::mt19937_64 random(24);
  int checked = 0;
  for (int i = 0; i < 20000; ++i) {
    const double d = std::bit_cast<double>(random());
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(d)) {
      // The message carries the raw bits, from which the failing value can be rebuilt exactly.
      ASSERT_EQ(fallbackText(d), standardText(d)) << std::bit_cast<std::uint64_t>(d);
      ++checked;
    }
    if (std::isfinite(f)) {
      ASSERT_EQ(fallbackText(f), standardText(f)) << std::bit_cast<std::uint32_t>(f);
    }
  }
  // Powers of two and their neighbours: the asymmetric intervals.
  for (int e = -1074; e <= 1023; ++e) {
    const double p = std::ldexp(1.0, e);
    // In the normal range the gap below a power of two is half the gap above it. 2^1023 is about
    // 8.99e307, so stepping towards 1e308 still goes up at the last exponent.
    for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e308)})
      ASSERT_EQ(fallbackText(v), standardText(v)) << e;
  }
  for (int e = -149; e <= 127; ++e) {
    const float p = std::ldexp(1.0f, e);
    for (float v : {p, std::nextafter(p, 0.0f), std::nextafter(p, 1e38f)})
      ASSERT_EQ(fallbackText(v), standardText(v)) << e;
  }
  // Guards against a loop that skips nearly everything. One double pattern in 2048 is infinite or
  // NaN, so about 19990 of the 20000 should be counted.
  EXPECT_GT(checked, 19000);
}

TEST(Charconv, ToCharsRefusesABufferTooSmall) {
  char buffer[4];
  // 0.125 takes five characters and the buffer holds four. As with the standard function, failure
  // must return the end of the buffer as the pointer.
  const auto result = portable::fallback::toChars(buffer, buffer + sizeof buffer, 0.125);
  EXPECT_EQ(result.ec, std::errc::value_too_large);
  EXPECT_EQ(result.ptr, buffer + sizeof buffer);
}

constexpr struct {
  const char* name;
  const char* text;
} kReadCases[] = {
    {.name = "whole", .text = "42"},
    {.name = "fraction", .text = "0.07"},
    {.name = "negative", .text = "-1.5"},
    {.name = "exponent", .text = "2.5e-3"},
    {.name = "capital exponent", .text = "1E10"},
    {.name = "point first", .text = ".5"},
    {.name = "point last", .text = "5."},
    {.name = "exponent without digits", .text = "3e"},
    {.name = "exponent sign without digits", .text = "3e+"},
    {.name = "trailing text", .text = "12.5 s"},
    {.name = "hexadecimal prefix", .text = "0x1p3"},
    {.name = "leading plus", .text = "+1"},
    {.name = "leading blank", .text = " 1"},
    {.name = "empty", .text = ""},
    {.name = "only a point", .text = "."},
    {.name = "minus alone", .text = "-"},
    {.name = "infinity", .text = "inf"},
    {.name = "long infinity", .text = "-Infinity"},
    {.name = "not a number", .text = "nan"},
    {.name = "too large", .text = "1e400"},
    {.name = "too small", .text = "1e-400"},
    {.name = "subnormal", .text = "5e-324"},
    {.name = "many digits", .text = "3.14159265358979323846264338327950288"},
};

template <class T>
void expectReadsAsTheStandard(const char* text) {
  const std::string s = text;
  // Both start at 7 so that a failed read shows whether the value was left alone: for empty text
  // the standard function keeps the 7, and the fallback must too.
  T mine = T(7), theirs = T(7);
  const auto a = portable::fallback::fromChars(s.data(), s.data() + s.size(), mine);
  const auto b = std::from_chars(s.data(), s.data() + s.size(), theirs);
  EXPECT_EQ(a.ec, b.ec);
  // The offsets show how much text was consumed: "12.5 s" stops after 4 characters, and "3e" after
  // 1 because the exponent has no digits.
  EXPECT_EQ(a.ptr - s.data(), b.ptr - s.data());
  // NaN compares unequal to itself, so it needs its own check.
  if (std::isnan(theirs)) {
    EXPECT_TRUE(std::isnan(mine));
  } else {
    EXPECT_EQ(mine, theirs);
  }
}

TEST(Charconv, FromCharsReadsWhatTheStandardReads) {
  for (const auto& c : kReadCases) {
    SCOPED_TRACE(c.name);
    expectReadsAsTheStandard<double>(c.text);
    // The same text can end differently by type: 5e-324 is a double subnormal but far below the
    // smallest float.
    expectReadsAsTheStandard<float>(c.text);
  }
}

// What one writes the other reads back to the same value.
TEST(Charconv, TextReadsBackAsTheSameValue) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 2000; ++i) {
    const double d = std::bit_cast<double>(random());
    if (!std::isfinite(d)) continue;
    const std::string text = fallbackText(d);
    double back = 0.0;
    portable::fallback::fromChars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(back, d) << text;
  }
}

}  // namespace
