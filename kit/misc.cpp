/*
 * Turns numbers, ids and text into letters and back, and adds random draws, clock readings and
 * small string and file helpers. Random helpers share one process-wide generator, from which
 * EncodeID and encodeStr also take their multiplier and digit, so a reseed affects them too.
 * Writers and readers mirror each other: EncodeID builds on Int64ToString and DecodeID on
 * StringToInt64, while encodeStr wraps ToBase64 and decodeStr goes through base64Bytes. The
 * decoders check again what the writer put in and return nullopt on a mismatch.
 */
#include "kit/misc.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <numeric>

#include "engine/core/assert.h"

#include <time.h>  // localtime_r, timegm, clock_gettime (POSIX)

namespace kit {

namespace {
// Radix of both the letter form and the two-letter numbers. StringToInt64 spells out its highest
// digit 'Y' on its own, so the two must change together.
constexpr int64_t kBase = 25;
// 1 January 2020 00:00, as seconds of the Unix calendar.
constexpr int64_t kEpoch2020 = 1577836800;

// Expects a digit from 0 to 24 and does not check it.
char letter(int64_t digit) { return static_cast<char>('A' + digit); }

// Exactly two letters for 0 to 624, least significant first.
void appendTwoLetters(std::string& out, int value) {
  // 101 gives 101 % 25 = 1 and 101 / 25 = 4, so "BE"; StringToInt64 reads that back as 4 * 25 + 1.
  out.push_back(letter(value % kBase));
  out.push_back(letter(value / kBase));
}

// Draws from the first `letters` capitals, which must be at least 1. A length of 0 or less returns
// before any draw, so the generator's state stays as it was.
std::string randomLetters(int length, int letters) {
  std::string out;
  if (length <= 0) return out;
  out.reserve(static_cast<size_t>(length));
  std::uniform_int_distribution<int> pick(0, letters - 1);
  for (int i = 0; i < length; ++i) out.push_back(static_cast<char>('A' + pick(Misc::random())));
  return out;
}

// Walks the text one code point at a time: the lead byte gives the number of continuation bytes,
// whose low six bits are then gathered into cp. An empty text passes.
bool isUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The lead byte and its `extra` followers must fit in what is left. Since i is below the size,
    // the subtraction cannot wrap, and the loop below stays inside the text.
    if (s.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not text.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // The bytes C0 80 give cp = 0, below the 0x80 that a two-byte form must reach, so they are
    // refused as overlong.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// '=' gives -1 like any foreign character, so padding passes only where base64Bytes tests for it
// first.
int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Returns the raw bytes without asking whether they are UTF-8, which each caller decides. An empty
// text gives an empty string, not nullopt.
std::optional<std::string> base64Bytes(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int v[4];
    int padding = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + static_cast<size_t>(k)];
      // Padding counts only in the last two places of the last group. "TQ==" has the values 19,
      // 16, 0, 0 and a padding of 2, so only the top byte, 77 or "M", is written.
      if (c == '=' && last && k >= 2) {
        v[k] = 0;
        ++padding;
        continue;
      }
      if (padding > 0) return std::nullopt;  // a letter after padding
      v[k] = base64Value(c);
      if (v[k] < 0) return std::nullopt;
    }
    const uint32_t n = (static_cast<uint32_t>(v[0]) << 18) | (static_cast<uint32_t>(v[1]) << 12) |
                       (static_cast<uint32_t>(v[2]) << 6) | static_cast<uint32_t>(v[3]);
    out.push_back(static_cast<char>((n >> 16) & 0xFF));
    if (padding < 2) out.push_back(static_cast<char>((n >> 8) & 0xFF));
    if (padding < 1) out.push_back(static_cast<char>(n & 0xFF));
  }
  return out;
}

void checkCodec(const CodecSettings& codec) {
  KV_ASSERT(
      codec.multiplierMin >= kBase && codec.multiplierMax < kBase * kBase && codec.multiplierMin <= codec.multiplierMax,
      "the EncodeID multiplier range must lie within the two-letter numbers, 25 to 624");
  // Widened to 64 bits before the negation, because 2^31 does not fit in 32 bits. The smallest id
  // plus the offset must still be at least 1, or the product could be 0 or negative and have no
  // letter form.
  KV_ASSERT(codec.idOffset > -static_cast<int64_t>(std::numeric_limits<int32_t>::min()),
            "idOffset must make id + idOffset at least 1 for every 32-bit id");
}

// Must accept just what EncodeID's loop can draw. One changed product letter shifts the product by
// d * 25^k with d from 1 to 24 either way; a multiplier of 25 or more without a factor 5 cannot
// divide that, so the remainder test in DecodeID notices it.
bool drawableMultiplier(int64_t r, const CodecSettings& codec) {
  return r >= codec.multiplierMin && r <= codec.multiplierMax && r % 5 != 0;
}

// Pads to two digits but never cuts: 5 gives "05" and 125 gives "125". The buffer holds any 64-bit
// number with its sign.
std::string twoDigits(int64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
  return buf;
}
}  // namespace

const CodecSettings& Misc::defaultCodec() {
  static const CodecSettings codec;
  return codec;
}

// ---------------------------------------------------------------- random

std::mt19937& Misc::random() {
  // Seeded on the first call only; later calls return the same generator with its state advanced.
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

// The distributions in these functions are built anew for each use, so none carries old state past
// a reseed.
void Misc::seedRandom(uint32_t seed) { random().seed(seed); }

int32_t Misc::getRandomBetween(int32_t min, int32_t max) {
  // The standard distribution requires min <= max.
  if (min > max) std::swap(min, max);
  return std::uniform_int_distribution<int32_t>(min, max)(random());
}

std::string Misc::generateRandomString(int length) { return randomLetters(length, 25); }

std::string Misc::generateRandomID(int length) { return randomLetters(length, 26); }

// Picks one of two methods by how much of the range is wanted, so neither the number of tries nor
// the memory gets out of hand.
std::vector<int32_t> Misc::getRandomNumbers(int32_t min, int32_t max, int howmany) {
  if (min > max) std::swap(min, max);
  // Computed in 64 bits, since the full 32-bit range holds 2^32 numbers.
  const int64_t range = static_cast<int64_t>(max) - min + 1;
  // A negative request becomes 0, and one beyond the range becomes the whole range.
  const int64_t count = std::clamp<int64_t>(howmany, 0, range);
  std::vector<int32_t> out;
  out.reserve(static_cast<size_t>(count));
  // For 1 to 10, asking for 5 gives 10 > 10, which is false, so numbers are drawn and repeats
  // dropped; asking for 6 takes the shuffle.
  if (count * 2 > range) {
    // Most of the range is wanted: drawing until new would take long, a
    // partial shuffle takes each once.
    std::vector<int32_t> all(static_cast<size_t>(range));
    std::iota(all.begin(), all.end(), min);
    // Slots before i hold the numbers already taken. As j starts at i, none of them can be picked
    // again.
    for (int64_t i = 0; i < count; ++i) {
      const auto j = std::uniform_int_distribution<int64_t>(i, range - 1)(random());
      std::swap(all[static_cast<size_t>(i)], all[static_cast<size_t>(j)]);
      out.push_back(all[static_cast<size_t>(i)]);
    }
    return out;
  }
  // At most half of the range is wanted here, so each draw is new with a chance of at least one
  // half and the loop ends quickly.
  while (static_cast<int64_t>(out.size()) < count) {
    const int32_t r = getRandomBetween(min, max);
    if (!isInArray(out, r)) out.push_back(r);
  }
  return out;
}

int Misc::getRandomAccordingToWeights(std::span<const int32_t> weights) {
  int64_t sum = 0;
  // Summed in 64 bits so that many large weights do not overflow.
  for (int32_t w : weights) sum += std::max(w, 0);
  if (sum <= 0) return 0;
  // Weights 2, 0, 3 give a sum of 5 and running sums 2, 2, 5: r of 0 or 1 picks index 0, and 2 to
  // 4 picks index 2. The strict comparison below keeps a zero weight from being picked.
  const int64_t r = std::uniform_int_distribution<int64_t>(0, sum - 1)(random());
  int64_t running = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    running += std::max(weights[i], 0);
    if (running > r) return static_cast<int>(i);
  }
  return static_cast<int>(weights.size()) - 1;  // not reached: the running sum ends at sum > r
}

bool Misc::isInArray(std::span<const int32_t> array, int32_t value) {
  return std::find(array.begin(), array.end(), value) != array.end();
}

// ---------------------------------------------------------------- letter form

std::string Misc::Int64ToString(int64_t value) {
  std::string out;
  // 640 gives remainders 15, 0 and 1, so "PAB". The loop stops once the quotient is 0, so the last
  // letter is never 'A', which DecodeID relies on.
  while (value > 0) {
    out.push_back(letter(value % kBase));
    value /= kBase;
  }
  return out;
}

std::optional<int64_t> Misc::StringToInt64(std::string_view text) {
  int64_t value = 0;
  // Most significant digit last: read from the end.
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    const char c = *it;
    if (c < 'A' || c > 'Y') return std::nullopt;
    // Tested before the multiplication, because signed overflow would be undefined. It holds back
    // just those values for which value * 25 + digit would pass the 64-bit maximum.
    if (value > (std::numeric_limits<int64_t>::max() - (c - 'A')) / kBase) return std::nullopt;
    value = value * kBase + (c - 'A');
  }
  return value;
}

std::string Misc::EncodeID(int32_t id, const CodecSettings& codec) {
  checkCodec(codec);
  int32_t r = 0;
  // Redraws multiples of 5, so the multiplier shares no factor with the radix.
  do {
    r = getRandomBetween(codec.multiplierMin, codec.multiplierMax);
  } while (r % 5 == 0);
  // At most 624 * 2^32: far inside 64 bits.
  const int64_t product = static_cast<int64_t>(r) * (static_cast<int64_t>(id) + codec.idOffset);
  std::string out;
  // The multiplier has a fixed width of two letters, which lets DecodeID split the text without a
  // separator.
  appendTwoLetters(out, r);
  return out + Int64ToString(product);
}

std::optional<int32_t> Misc::DecodeID(std::string_view text, const CodecSettings& codec) {
  checkCodec(codec);
  // Two multiplier letters and at least one product letter.
  if (text.size() < 3) return std::nullopt;
  const std::optional<int64_t> u = StringToInt64(text.substr(0, 2));
  const std::optional<int64_t> v = StringToInt64(text.substr(2));
  // The order matters: the multiplier is checked before it divides, and checkCodec keeps the lower
  // bound at 25 or more, so the remainder never divides by 0.
  if (!u || !v || !drawableMultiplier(*u, codec) || *v <= 0 || *v % *u != 0) return std::nullopt;
  const int64_t id = *v / *u - codec.idOffset;
  // Checked while still in 64 bits, since the cast below would otherwise turn a number out of
  // range into some other id.
  if (id < std::numeric_limits<int32_t>::min() || id > std::numeric_limits<int32_t>::max()) return std::nullopt;
  // A letter form has no leading zeros; a padded one was not written here.
  if (text.back() == 'A') return std::nullopt;
  return static_cast<int32_t>(id);
}

// ---------------------------------------------------------------- Base64

std::string Misc::ToBase64(std::string_view text) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 letters.
  out.reserve((text.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= text.size(); i += 3) {
    const uint32_t n = (static_cast<uint8_t>(text[i]) << 16) | (static_cast<uint8_t>(text[i + 1]) << 8) |
                       static_cast<uint8_t>(text[i + 2]);
    out.push_back(kBase64Alphabet[(n >> 18) & 63]);
    out.push_back(kBase64Alphabet[(n >> 12) & 63]);
    out.push_back(kBase64Alphabet[(n >> 6) & 63]);
    out.push_back(kBase64Alphabet[n & 63]);
  }
  const size_t rest = text.size() - i;
  if (rest > 0) {
    // One or two bytes are left over. The missing low bytes count as zero, and '=' marks them: one
    // byte gives two letters and "==", two give three letters and "=".
    uint32_t n = static_cast<uint8_t>(text[i]) << 16;
    if (rest == 2) n |= static_cast<uint8_t>(text[i + 1]) << 8;
    out.push_back(kBase64Alphabet[(n >> 18) & 63]);
    out.push_back(kBase64Alphabet[(n >> 12) & 63]);
    out.push_back(rest == 2 ? kBase64Alphabet[(n >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

std::optional<std::string> Misc::FromBase64(std::string_view text) {
  std::optional<std::string> bytes = base64Bytes(text);
  if (!bytes || !isUtf8(*bytes)) return std::nullopt;
  return bytes;
}

// ---------------------------------------------------------------- scrambles

std::string Misc::encodeString(std::string_view text, int32_t startValue, const CodecSettings& codec) {
  if (text.empty()) return {};
  uint32_t sum = 0;
  // The cast keeps bytes above 127 positive where char is signed, so the sum is the same on every
  // platform.
  for (char c : text) sum += static_cast<uint8_t>(c);
  // Unsigned arithmetic wraps instead of overflowing, and only the low 8 bits are kept. "AB" with
  // startValue 1 and the default multiple 7 gives 1 + 7 * 131 = 918, so s = 150, written "AG".
  const uint32_t s = (static_cast<uint32_t>(startValue) + static_cast<uint32_t>(codec.keySeedMultiple) * sum) & 0xFF;
  std::string out;
  out.reserve(2 * (text.size() + 1));
  appendTwoLetters(out, static_cast<int>(s));
  uint32_t k = s;
  for (char c : text) {
    // For that "AB", 65 ^ 150 = 215 gives "PI"; k then becomes 300 & 255 = 44, and 66 ^ 44 = 110
    // gives "KE". The whole name is "AGPIKE".
    appendTwoLetters(out, static_cast<int>((static_cast<uint8_t>(c) ^ k) & 0xFF));
    k = (k + s) & 0xFF;
  }
  return out;
}

namespace {
// Two check bytes (a Fletcher sum) after the text, so that a truncated or
// altered text is refused rather than read as another text.
std::string checkBytes(std::string_view text) {
  // b adds up the running a, so swapped bytes change it, and it starts from the length. "A" gives
  // a = 66 and b = 67; an empty text gives 1 and 0.
  uint32_t a = 1, b = static_cast<uint32_t>(text.size()) & 0xFF;
  for (char c : text) {
    a = (a + static_cast<uint8_t>(c)) % 255;
    b = (b + a) % 255;
  }
  return {static_cast<char>(a), static_cast<char>(b)};
}
}  // namespace

std::string Misc::encodeStr(std::string_view text, const CodecSettings& codec) {
  const int r = getRandomBetween(0, 9);
  // The check bytes cover the original text and are packed with it before the Base64 step, so even
  // an empty text yields a full group of letters.
  std::string t = ToBase64(std::string(text) + checkBytes(text));
  for (size_t i = 0; i < t.size(); ++i)
    t[i] = static_cast<char>(static_cast<uint8_t>(t[i]) - codec.offsets[(i + static_cast<size_t>(r)) % 10]);
  return static_cast<char>('0' + r) + t;
}

std::optional<std::string> Misc::decodeStr(std::string_view text, const CodecSettings& codec) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  const auto r = static_cast<size_t>(text[0] - '0');
  // The digit is dropped first, so that i counts from the first Base64 letter as it did in
  // encodeStr.
  std::string t(text.substr(1));
  for (size_t i = 0; i < t.size(); ++i)
    t[i] = static_cast<char>(static_cast<uint8_t>(t[i]) + codec.offsets[(i + r) % 10]);
  // The check bytes need not be UTF-8 on their own, so the Base64 is read
  // here and the text checked after they are split off.
  std::optional<std::string> bytes = base64Bytes(t);
  // The size test also keeps the subtraction below from wrapping.
  if (!bytes || bytes->size() < 2) return std::nullopt;
  // A view into bytes, so the result is copied into its own string before bytes goes away.
  const std::string_view body = std::string_view(*bytes).substr(0, bytes->size() - 2);
  if (std::string_view(*bytes).substr(bytes->size() - 2) != checkBytes(body) || !isUtf8(body)) return std::nullopt;
  return std::string(body);
}

// ---------------------------------------------------------------- time

std::string Misc::getTimeInString(int64_t seconds) {
  seconds = std::max<int64_t>(seconds, 0);
  return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

// Minutes wrap at 60 here, while getTimeInString lets them run on.
std::string Misc::getLongTimeInString(int64_t seconds) {
  seconds = std::max<int64_t>(seconds, 0);
  return twoDigits(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" + twoDigits(seconds % 60);
}

int64_t Misc::getCurrentMilliSecond() {
  using namespace std::chrono;
  const int64_t nowMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  const std::time_t now = static_cast<std::time_t>(nowMs / 1000);
  std::tm local{};
  localtime_r(&now, &local);
  // The local calendar reading counted as if it were UTC: the local clock's
  // seconds since 1970, from which 2020 local is subtracted.
  const int64_t localOffset = static_cast<int64_t>(timegm(&local)) - static_cast<int64_t>(now);
  // At UTC+2 localOffset is 7200, so local midnight of 1 January 2020 comes out as exactly 0. The
  // milliseconds come from nowMs, as the calendar reading has only whole seconds.
  return nowMs + localOffset * 1000 - kEpoch2020 * 1000;
}

int64_t Misc::getCurrentSecond() {
  const int64_t ms = getCurrentMilliSecond();
  // Rounds down for moments before 2020 too: -1 ms gives -1, where plain division would give 0.
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

int64_t Misc::ElapsedTime() {
#if defined(__linux__)
  timespec ts{};
  // A failed reading gives 0, as on systems without this clock.
  if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) return 0;
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
#else
  return 0;
#endif
}

// ---------------------------------------------------------------- names, files

std::string Misc::getNameOnly(std::string_view name) {
  // Views into the caller's text; the words are copied only when the result is built.
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < name.size()) {
    while (i < name.size() && name[i] == ' ') ++i;
    // After trailing spaces, start equals the end of the text, and the test below keeps that empty
    // word out.
    const size_t start = i;
    while (i < name.size() && name[i] != ' ') ++i;
    if (i > start) words.push_back(name.substr(start, i - start));
  }
  if (words.empty()) return {};
  if (words.size() < 3) return std::string(words[0]);
  return std::string(words[0]) + " " + std::string(words[1]);
}

int64_t Misc::getFileSize(const std::string& path) {
  std::error_code ec;
  // The error_code overloads report failure without throwing. The size call has its own check,
  // since the file can vanish between the two calls.
  if (!std::filesystem::is_regular_file(path, ec)) return 0;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : static_cast<int64_t>(size);
}

}  // namespace kit
