// The saved state as `kivora state` and `expect` see it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "app/state_text.h"

namespace app {
namespace {

// Pins down two text forms of stored values: valueText turns one value into plain text, and
// stateJson turns a whole store into a single-line JSON object. The tests fill a memory store and
// compare the result literally, or parse it again and compare it with what was stored. Parsing
// runs without exceptions, so malformed output gives a discarded value that fails the is_object
// assertion.
TEST(StateText, ValuesAsExpectComparesThem) {
  struct Case {
    eng::StoreValue value;
    const char* text;
  } cases[] = {
      {int32_t{0}, "0"},
      {int32_t{-2147483647 - 1}, "-2147483648"},
      {20.0f, "20"},
      {0.1f, "0.1"},  // shortest round trip, not 0.100000001
      {-2.5f, "-2.5"},
      {1e20f, "1e+20"},
      {std::numeric_limits<float>::infinity(), "inf"},
      {std::string("00010"), "00010"},
      {std::string(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(valueText(c.value), c.text);
}

TEST(StateText, EmptyStoreIsAnEmptyObject) { EXPECT_EQ(stateJson(*eng::makeMemoryStore()), "{}"); }

TEST(StateText, KeysInOrderWithNumbersAndStrings) {
  auto store = eng::makeMemoryStore();
  // The keys go in as coin, woodCollected2, activatedObjects and are expected in alphabetical
  // order, so insertion order must not show.
  store->setInt("coin", 120);
  store->setFloat("woodCollected2", 0.1f);
  store->setString("activatedObjects", "100000000000000");
  EXPECT_EQ(stateJson(*store), R"({"activatedObjects":"100000000000000","coin":120,"woodCollected2":0.1})");
}

// Whatever bytes a key or a string holds, the output is one valid JSON object
// that reads back to the stored values.
TEST(StateText, AnyStoredTextGivesValidJsonThatReadsBack) {
  auto store = eng::makeMemoryStore();
  // The text with a NUL needs its explicit length of 8 (3 + 1 + 4 bytes), because the plain
  // constructor would stop at "nul".
  const std::string tricky[] = {
      "quote \" and backslash \\", "line\nbreak\tand tab",         std::string("nul\0byte", 8),
      "\x01\x1f control",          "caf\xC3\xA9 \xF0\x9F\x8E\x88", "</script>",
  };
  for (std::size_t i = 0; i < std::size(tricky); ++i)
    store->setString("key" + std::to_string(i) + tricky[i], tricky[i]);
  store->setFloat("tiny", 1.17549435e-38f);
  store->setFloat("big", -3.40282347e38f);

  const std::string json = stateJson(*store);
  EXPECT_EQ(json.find('\n'), std::string::npos) << "one line";
  nlohmann::json parsed = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  ASSERT_TRUE(parsed.is_object()) << json;
  // Six tricky entries plus "tiny" and "big" make eight; a smaller count would mean that two keys
  // had merged.
  ASSERT_EQ(parsed.size(), std::size(tricky) + 2);
  for (std::size_t i = 0; i < std::size(tricky); ++i) {
    const std::string key = "key" + std::to_string(i) + tricky[i];
    ASSERT_TRUE(parsed.contains(key)) << i;
    EXPECT_EQ(parsed[key], tricky[i]) << i;
  }
  // NaN equals nothing, so a missing or non-numeric value fails the comparisons below.
  const auto number = [&](const char* key) {
    return parsed[key].is_number() ? parsed[key].get<float>() : std::nanf("");
  };
  EXPECT_EQ(number("tiny"), 1.17549435e-38f);
  EXPECT_EQ(number("big"), -3.40282347e38f);
}

TEST(StateText, InvalidUtf8AndAnOverflowedFloatStillGiveValidJsonWithNumbers) {
  auto store = eng::makeMemoryStore();
  // The literal is split because "\xfeb" would be read as one hex escape.
  store->setString("broken",
                   "a\xff\xfe"
                   "b");
  store->setFloat("endless", std::numeric_limits<float>::infinity());
  const std::string json = stateJson(*store);
  nlohmann::json value = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  ASSERT_TRUE(value.is_object()) << json;
  ASSERT_TRUE(value.contains("endless"));
  EXPECT_TRUE(value["endless"].is_number()) << "the store keeps no infinity, so the state has none: " << json;
  EXPECT_EQ(value["broken"],
            "a\xEF\xBF\xBD\xEF\xBF\xBD"
            "b")
      << "bad bytes become U+FFFD";
}

}  // namespace
}  // namespace app
