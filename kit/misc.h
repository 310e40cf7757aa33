// The kit's box of general functions: random numbers and strings, the letter
// form of numbers, clock readings and time strings, and three text encodings
// (Base64, the self-checking letter form of an int, the offset encoding).
//
// Everything is class-level and runs on the main thread. The one shared
// random generator is seeded from the platform on first use; seedRandom()
// makes a run repeatable (tests, replays).
//
// Decoding never trusts its input: a damaged, truncated or foreign text gives
// an empty optional, never a made-up value, and never reads past the text.
//
// The encodings are scrambles against a casual look at the save file, not
// protection against anyone who reads this code: their fixed values are
// settings (CodecSettings) with defaults, so a game may pick its own, and must
// then use the same ones wherever it reads what it wrote.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The fixed values of the encodings. Whatever a game chooses, it must read
// with the same values that it wrote with.
struct CodecSettings {
  // EncodeID: id + idOffset is at least 1 for every 32-bit id, so the product
  // below is always positive and never written as the empty letter form.
  int64_t idOffset = 2147483649LL;  // 2^31 + 1
  // EncodeID: the random multiplier. It lies within the two-letter numbers
  // (25 to 624) and skips multiples of 5: a multiplier sharing no factor with
  // 25 makes every single changed letter of the product detectable.
  int32_t multiplierMin = 101;
  int32_t multiplierMax = 599;
  // encodeString: the seed is startValue + keySeedMultiple * (sum of bytes).
  int32_t keySeedMultiple = 7;
  // encodeStr / decodeStr: subtracted from the Base64 bytes in turn. Values
  // of 1 to 10 keep the result printable ASCII.
  std::array<uint8_t, 10> offsets{3, 7, 1, 9, 4, 6, 2, 8, 5, 10};
};

class Misc {
 public:
  static const CodecSettings& defaultCodec();

  // --- random ---
  static std::mt19937& random();
  static void seedRandom(uint32_t seed);
  // Uniform from min to max, both included (the bounds may come in either order).
  static int32_t getRandomBetween(int32_t min, int32_t max);
  // `length` random capital letters "A" to "Y" (the letters of the letter form).
  static std::string generateRandomString(int length);
  // `length` random capital letters "A" to "Z".
  static std::string generateRandomID(int length);
  // Up to `howmany` distinct random ints from min to max, in drawing order;
  // never more than the range holds (asking for more gives the whole range,
  // shuffled, rather than drawing for ever).
  static std::vector<int32_t> getRandomNumbers(int32_t min, int32_t max, int howmany);
  // Index i with probability weights[i] / sum. Negative weights count as 0;
  // an empty table or one of only zeros gives 0.
  static int getRandomAccordingToWeights(std::span<const int32_t> weights);
  static bool isInArray(std::span<const int32_t> array, int32_t value);

  // --- letter form: base 25, digits "A" (0) to "Y" (24), least significant first ---
  // 0 and negative numbers give the empty string.
  static std::string Int64ToString(int64_t value);
  // The empty text reads 0; a letter outside "A" to "Y" or a number beyond
  // 64 bits gives nothing.
  static std::optional<int64_t> StringToInt64(std::string_view text);

  // --- self-checking letter form of an int ---
  // Two letters of a random multiplier r, then the letter form of
  // r * (id + idOffset). Each call gives another text for the same id.
  static std::string EncodeID(int32_t id, const CodecSettings& codec = defaultCodec());
  // The id back; nothing when the text is too short, its multiplier is not
  // one EncodeID draws, the rest is not a whole multiple of it, or the result
  // lies outside the 32-bit range.
  static std::optional<int32_t> DecodeID(std::string_view text, const CodecSettings& codec = defaultCodec());

  // --- Base64 (standard alphabet, padded) of the UTF-8 bytes ---
  static std::string ToBase64(std::string_view text);
  // Nothing for a text that is not padded Base64 or whose bytes are not UTF-8.
  static std::optional<std::string> FromBase64(std::string_view text);

  // --- one-way scrambled letter form of a text, for key names ---
  // Empty for an empty text. Otherwise two letters of the seed s (from
  // startValue and the bytes), then two letters per byte b: b xor k, with k
  // starting at s and growing by s per byte (8 bits). Two letters per byte
  // and the seed in front make the scramble one-to-one: two different texts
  // never share a name.
  static std::string encodeString(std::string_view text, int32_t startValue,
                                  const CodecSettings& codec = defaultCodec());

  // --- reversible offset encoding ---
  // A random digit r, then Base64 of the text and two check bytes, with
  // offsets[(i + r) % 10] subtracted from byte i of the Base64.
  static std::string encodeStr(std::string_view text, const CodecSettings& codec = defaultCodec());
  // Nothing for a text not made by encodeStr with the same offsets, and for
  // one cut short or altered (the check bytes catch all but about one in
  // 65000 of those).
  static std::optional<std::string> decodeStr(std::string_view text, const CodecSettings& codec = defaultCodec());

  // --- time ---
  // Whole minutes and the seconds left, at least two digits each: 3725 gives
  // "62:05". Negative times read as 0.
  static std::string getTimeInString(int64_t seconds);
  // Hours, minutes and seconds, at least two digits each: 3725 gives "01:02:05".
  static std::string getLongTimeInString(int64_t seconds);
  // Whole seconds from 1 January 2020 00:00 local time to now (local time).
  // Wall-clock readings: they jump with the clock and with daylight saving,
  // so measure durations with the world's frame clock instead.
  static int64_t getCurrentSecond();
  static int64_t getCurrentSecondForTimeManager() { return getCurrentSecond(); }
  // Milliseconds from the same moment.
  static int64_t getCurrentMilliSecond();
  // Milliseconds since the device booted, counting deep sleep (what Android's
  // elapsed real time reads); 0 where the system has no such clock.
  static int64_t ElapsedTime();

  // --- names and files ---
  // The words of `name` (split at runs of spaces): one or two words give the
  // first; three or more give the first two joined by one space.
  static std::string getNameOnly(std::string_view name);
  // The file's length in bytes; 0 when it does not exist or is not a file.
  static int64_t getFileSize(const std::string& path);
};

}  // namespace kit
