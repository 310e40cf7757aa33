/*
 * Checks a JSON parser, the typed access to its values and the writer for quoted strings. Parsing
 * returns either a value or an error with line, column and reason, and a small helper unwraps that
 * for the tests that expect a value. Tables list the malformed texts, the integer conversions and
 * the strings to quote; the quoting test feeds its output back through the parser.
 */
#include "platform/json.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace platform::json {
namespace {

// The pointer leads into result, which must outlive it. The non-const reference refuses
// temporaries, which is why callers store the result first. An error is recorded as a failure and
// gives null, so callers assert before they use the pointer.
const Value* parsed(std::variant<Value, ParseError>& result) {
  if (const auto* error = std::get_if<ParseError>(&result)) {
    ADD_FAILURE() << "parse error at " << error->line << ":" << error->column << ": " << error->reason;
    return nullptr;
  }
  return &std::get<Value>(result);
}

TEST(JsonParse, ReadsNestedValues) {
  auto result = parse(R"( {"a": [1, -2.5e1, true, false, null, {}],
                          "b": {"c": "d\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00"}, "e": []} )");
  const Value* root = parsed(result);
  ASSERT_NE(root, nullptr);
  ASSERT_NE(root->asObject(), nullptr);
  const Array* a = root->find("a")->asArray();
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->size(), 6u);
  EXPECT_EQ((*a)[0].asInt(), 1);
  EXPECT_DOUBLE_EQ((*a)[1].asNumber()->value, -25.0);
  EXPECT_TRUE(*(*a)[2].asBool());
  EXPECT_FALSE(*(*a)[3].asBool());
  EXPECT_TRUE((*a)[4].isNull());
  EXPECT_TRUE((*a)[5].asObject()->empty());
  EXPECT_EQ(*root->find("b")->find("c")->asString(), "d\"\\/\b\f\n\r\t\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_TRUE(root->find("e")->asArray()->empty());
  EXPECT_EQ(root->find("missing"), nullptr);
  EXPECT_EQ(root->find("a")->find("x"), nullptr);  // not an object
}

class JsonMalformed : public ::testing::TestWithParam<std::string> {};

TEST_P(JsonMalformed, IsAnErrorNotAValue) {
  const auto result = parse(GetParam());
  ASSERT_TRUE(std::holds_alternative<ParseError>(result)) << GetParam();
  EXPECT_FALSE(std::get<ParseError>(result).reason.empty());
}

// Beyond broken syntax this covers repeated keys, lone surrogates and bad UTF-8: an overlong form
// (c0 af), an encoded surrogate (ed a0 80) and a sequence cut short (e2 82). The string with a
// zero byte needs its length of 5, or it would end at that byte.
INSTANTIATE_TEST_SUITE_P(Table, JsonMalformed,
                         ::testing::Values("", "   ", "{", "}", "{\"a\":1,}", "[1,]", "[1 2]", "{'a':1}", "{a:1}",
                                           "{\"a\" 1}", "{\"a\":1}{", "{\"a\":1,\"a\":2}", "01", "-01", "1.", ".5", "-",
                                           "+1", "1e", "1e+", "NaN", "Infinity", "tru", "nul", "True", "\"abc",
                                           "\"a\nb\"", "\"\\x\"", "\"\\u12\"", "\"\\u12g4\"", "\"\\ud800\"",
                                           "\"\\ud800\\u0041\"", "\"\\udc00\"", "\"\xff\"", "\"\xc0\xaf\"",
                                           "\"\xed\xa0\x80\"", "\"\xe2\x82\"", std::string("\"a\0b\"", 5),
                                           "{\"appVersion\": 4"));

TEST(JsonParse, ReportsWhereItFailed) {
  const auto result = parse("{\n  \"appVersion\": tru\n}");
  ASSERT_TRUE(std::holds_alternative<ParseError>(result));
  EXPECT_EQ(std::get<ParseError>(result).line, 2u);
  // Both numbers count from 1 and point at the start of the bad word: two spaces, twelve
  // characters of quoted key, a colon and a space put the t in column 17.
  EXPECT_EQ(std::get<ParseError>(result).column, 17u);
}

TEST(JsonParse, BoundsNestingInsteadOfOverflowingTheStack) {
  // nested(2) gives "[[]]", which is valid JSON, so depth alone decides the result.
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  auto deepest = parse(nested(maxDepth));
  EXPECT_NE(parsed(deepest), nullptr);
  EXPECT_TRUE(std::holds_alternative<ParseError>(parse(nested(maxDepth + 1))));
  // Never closed, so it is malformed as well. What matters is that an error comes back instead of
  // a crash from deep recursion.
  EXPECT_TRUE(std::holds_alternative<ParseError>(parse(std::string(200000, '['))));
  std::string objects;
  for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
  EXPECT_TRUE(std::holds_alternative<ParseError>(parse(objects)));
}

// An empty expected means that the document parses but its value does not count as an int.
struct IntCase {
  const char* document;
  std::optional<int> expected;
};

class JsonAsInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(JsonAsInt, GivesOnlyIntegralValuesInRange) {
  auto result = parse(GetParam().document);
  const Value* value = parsed(result);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->asInt(), GetParam().expected) << GetParam().document;
}

// 7.0 and 1e3 are whole and so count as ints. 1e400 is too large for a double, yet must still
// parse and merely give no int. The lowest int is written as -2147483647 - 1 because 2147483648
// alone does not fit an int.
INSTANTIATE_TEST_SUITE_P(Table, JsonAsInt,
                         ::testing::Values(IntCase{"7", 7}, IntCase{"-7", -7}, IntCase{"0", 0}, IntCase{"-0", 0},
                                           IntCase{"7.0", 7}, IntCase{"1e3", 1000}, IntCase{"7.5", std::nullopt},
                                           IntCase{"2147483647", 2147483647}, IntCase{"-2147483648", -2147483647 - 1},
                                           IntCase{"2147483648", std::nullopt}, IntCase{"-2147483649", std::nullopt},
                                           IntCase{"99999999999999999999", std::nullopt},
                                           IntCase{"1e400", std::nullopt}, IntCase{"-1e400", std::nullopt},
                                           IntCase{"\"7\"", std::nullopt}, IntCase{"true", std::nullopt},
                                           IntCase{"null", std::nullopt}, IntCase{"[7]", std::nullopt}));

struct QuoteCase {
  std::string text;
  std::string quoted;
};

class JsonQuote : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(JsonQuote, WritesValidJsonThatReadsBack) {
  // Starts empty because the function appends to what is there, so the comparison sees the quoted
  // text alone.
  std::string out;
  appendQuoted(out, GetParam().text);
  EXPECT_EQ(out, GetParam().quoted);
  auto back = parse(out);
  const Value* value = parsed(back);
  ASSERT_NE(value, nullptr);
  ASSERT_NE(value->asString(), nullptr);
  // Invalid UTF-8 cannot come back; everything else does.
  if (GetParam().quoted.find("\xEF\xBF\xBD") == std::string::npos) {
    EXPECT_EQ(*value->asString(), GetParam().text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonQuote,
    ::testing::Values(QuoteCase{"Level 4", "\"Level 4\""}, QuoteCase{"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
                      QuoteCase{"a\nb\tc\rd", R"("a\nb\tc\rd")"},
                      QuoteCase{std::string("\x01\x1f\0", 3), R"("\u0001\u001f\u0000")"},
                      QuoteCase{"caf\xC3\xA9 \xF0\x9F\x98\x80", "\"caf\xC3\xA9 \xF0\x9F\x98\x80\""},
                      QuoteCase{"bad \xff byte", "\"bad \xEF\xBF\xBD byte\""},
                      QuoteCase{"cut \xE2\x82", "\"cut \xEF\xBF\xBD\xEF\xBF\xBD\""}));

}  // namespace
}  // namespace platform::json
