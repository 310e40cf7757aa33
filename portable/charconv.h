// Numbers to and from text in the shortest form that reads back exactly, as
// std::to_chars and std::from_chars do, for every build. The web build's
// libc++ 14 has them for integers only (its floating-point overloads are
// deleted); there the fallback below stands in, written to give the same
// characters as the standard functions (shortest round trip, the nearer of
// the shortest candidates, fixed or scientific notation by length, a tie to
// fixed). The desktop uses the standard library and its tests compare the
// fallback with it.
//
// Code calls portable::toChars / portable::fromChars wherever a floating-point
// value may pass, and never std::to_chars / std::from_chars on one.
#pragma once

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define KIVORA_STD_FLOAT_CHARCONV 1
#else
#define KIVORA_STD_FLOAT_CHARCONV 0
#endif

namespace portable {

namespace fallback {

namespace detail {

// strtod / strtof for the floating type T.
template <class T>
T parse(const char* text, char** end) {
  if constexpr (std::is_same_v<T, float>) {
    return std::strtof(text, end);
  } else {
    return std::strtod(text, end);
  }
}

template <class T>
bool readsBackAs(const char* text, T value) {
  return parse<T>(text, nullptr) == value;
}

// The decimal `digits` x 10^(exponent - digit count + 1), as strtod reads it.
inline void candidateText(char* out, std::size_t size, std::uint64_t digits, int exponent, int count) {
  std::snprintf(out, size, "%llue%d", static_cast<unsigned long long>(digits), exponent - count + 1);
}

inline int digitCount(std::uint64_t v) {
  int n = 1;
  while (v >= 10) {
    v /= 10;
    ++n;
  }
  return n;
}

// Writes `text` into [first, last) or says it does not fit.
inline std::to_chars_result put(char* first, char* last, const std::string& text) {
  if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::copy(text.begin(), text.end(), first);  // to_chars writes no terminating zero
  return {first + text.size(), std::errc()};
}

// The length of the longest prefix of [first, last) that the standard's
// general format reads: [-] then inf, infinity, nan, nan(...), or digits with
// an optional point and an optional exponent. 0 when there is none.
inline std::size_t numberLength(const char* first, const char* last) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const auto startsWith = [&](const char* word) {
    const std::size_t n = std::strlen(word);
    if (static_cast<std::size_t>(last - p) < n) return false;
    for (std::size_t i = 0; i < n; ++i)
      if ((p[i] | 0x20) != word[i]) return false;
    return true;
  };
  if (startsWith("infinity")) return static_cast<std::size_t>(p + 8 - first);
  if (startsWith("inf")) return static_cast<std::size_t>(p + 3 - first);
  if (startsWith("nan")) {
    p += 3;
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    return static_cast<std::size_t>(p - first);
  }
  const auto isDigit = [&](const char* q) { return q != last && *q >= '0' && *q <= '9'; };
  bool any = false;
  while (isDigit(p)) {
    ++p;
    any = true;
  }
  if (p != last && *p == '.') {
    ++p;
    while (isDigit(p)) {
      ++p;
      any = true;
    }
  }
  if (!any) return 0;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (isDigit(q)) {
      while (isDigit(q)) ++q;
      p = q;
    }
  }
  return static_cast<std::size_t>(p - first);
}

template <class T>
std::to_chars_result toChars(char* first, char* last, T value) {
  std::string text;
  if (std::signbit(value)) text = "-";
  if (std::isnan(value)) return put(first, last, text + "nan");
  if (std::isinf(value)) return put(first, last, text + "inf");
  if (value == 0) return put(first, last, text + "0");

  // The fewest significant digits that read back as the value; of the
  // candidates of that length, the nearest (the correctly rounded one, else
  // its neighbour on the other side of the value).
  constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
  std::uint64_t digits = 0;
  int exponent = 0;
  int count = 0;
  char buffer[64];
  for (int n = 1; n <= kMaxDigits && count == 0; ++n) {
    std::snprintf(buffer, sizeof buffer, "%.*e", n - 1, static_cast<double>(std::fabs(value)));
    char* mark = std::strchr(buffer, 'e');
    const int e = std::atoi(mark + 1);
    std::uint64_t d = 0;
    for (const char* c = buffer; c != mark; ++c)
      if (*c != '.') d = d * 10 + static_cast<std::uint64_t>(*c - '0');
    const T magnitude = std::fabs(value);
    if (readsBackAs<T>(buffer, magnitude)) {
      digits = d;
      exponent = e;
      count = n;
      break;
    }
    for (const std::uint64_t other : {d + 1, d - 1}) {
      char candidate[64];
      candidateText(candidate, sizeof candidate, other, e, n);
      // A neighbour with a digit fewer (9 below 10) is another, farther length.
      if (other == 0 || digitCount(other) < n || !readsBackAs<T>(candidate, magnitude)) continue;
      digits = other;
      exponent = e;
      count = n;
      // 99 + 1 is 100: one digit more at the same exponent is a carry into
      // the next power of ten.
      if (digitCount(other) > n) {
        digits /= 10;
        exponent += 1;
      }
      break;
    }
  }
  std::string d = std::to_string(digits);
  while (d.size() > 1 && d.back() == '0') {
    d.pop_back();
  }
  const int n = static_cast<int>(d.size());

  std::string scientific = d.substr(0, 1);
  if (n > 1) scientific += "." + d.substr(1);
  const int magnitude = exponent < 0 ? -exponent : exponent;
  scientific += exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) scientific += "0";
  scientific += std::to_string(magnitude);

  std::string fixed;
  if (exponent >= n - 1) {
    // A whole number in fixed notation shows all its digits, exactly (as
    // printf's %.0f does), not the shortest digits padded with zeros.
    char whole[320];  // the largest double has 309 digits
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
    fixed = whole;
  } else if (exponent >= 0) {
    fixed =
        d.substr(0, static_cast<std::size_t>(exponent) + 1) + "." + d.substr(static_cast<std::size_t>(exponent) + 1);
  } else {
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + d;
  }
  return put(first, last, text + (scientific.size() < fixed.size() ? scientific : fixed));
}

template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
  const std::size_t length = numberLength(first, last);
  if (length == 0) return {first, std::errc::invalid_argument};
  const std::string text(first, length);
  char* end = nullptr;
  const int savedErrno = errno;
  errno = 0;
  const T parsed = parse<T>(text.c_str(), &end);
  const bool range = errno == ERANGE;
  errno = savedErrno;
  const char* stop = first + (end - text.c_str());
  // Too large, or so small that nothing but zero is left: the standard
  // leaves the value as it was.
  if (range && (std::isinf(parsed) || parsed == 0)) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

}  // namespace detail

inline std::to_chars_result toChars(char* first, char* last, double value) {
  return detail::toChars(first, last, value);
}
inline std::to_chars_result toChars(char* first, char* last, float value) {
  return detail::toChars(first, last, value);
}
inline std::from_chars_result fromChars(const char* first, const char* last, double& value) {
  return detail::fromChars(first, last, value);
}
inline std::from_chars_result fromChars(const char* first, const char* last, float& value) {
  return detail::fromChars(first, last, value);
}

}  // namespace fallback

// Integers: the standard functions exist in every build.
template <class T>
requires std::is_integral_v<T> std::to_chars_result toChars(char* first, char* last, T value) {
  return std::to_chars(first, last, value);
}
template <class T>
requires std::is_integral_v<T> std::from_chars_result fromChars(const char* first, const char* last, T& value) {
  return std::from_chars(first, last, value);
}

#if KIVORA_STD_FLOAT_CHARCONV
inline std::to_chars_result toChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
inline std::to_chars_result toChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
inline std::from_chars_result fromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
inline std::from_chars_result fromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
#else
using fallback::fromChars;
using fallback::toChars;
#endif

}  // namespace portable
