/*
 * Checks the analytics writer against a real file in a temporary folder, and the conversion of a
 * single event to a line of JSON on its own. The file tests send events to a JsonLinesAnalytics,
 * then read the file back as raw lines and parse them, so they compare what reached the disk and
 * not what the writer remembers. The copy kept in memory is checked separately through events(),
 * which has to fill even when the file cannot be opened.
 */
#include "platform/analytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace platform {
namespace {

// A file that cannot be opened gives an empty list, so it shows up in the caller as a wrong line
// count.
std::vector<std::string> linesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// With exceptions off, a syntax error gives a discarded value, which is not an object either, so
// one check covers broken JSON and a valid array or number.
nlohmann::json parsedLine(const std::string& line) {
  nlohmann::json value = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (!value.is_object()) ADD_FAILURE() << "not a JSON object: " << line;
  return value;
}

std::int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

TEST(JsonLinesAnalytics, WritesOneFlushedObjectPerEvent) {
  testsupport::TempDir dir;
  const std::string path = dir.path("analytics.jsonl");
  const std::int64_t before = nowMs();
  JsonLinesAnalytics analytics(path);
  ASSERT_TRUE(analytics.writingToFile());
  analytics.initialize();
  analytics.progressionStart("Level 4");
  analytics.progressionComplete("Level 4", 95);
  analytics.designEvent("ItemBuyEvent", 1.0f);
  const std::int64_t after = nowMs();

  // Read while the writer is still open: every line must already be on disk.
  const std::vector<std::string> lines = linesOf(path);
  ASSERT_EQ(lines.size(), 3u);
  const nlohmann::json start = parsedLine(lines[0]);
  const nlohmann::json complete = parsedLine(lines[1]);
  const nlohmann::json design = parsedLine(lines[2]);
  // The exact time cannot be known beforehand, so it is bounded by the clock readings around the
  // calls. Both bounds are inclusive because everything may happen within one millisecond.
  for (const nlohmann::json* line : {&start, &complete, &design}) {
    ASSERT_TRUE(line->contains("t")) << *line;
    ASSERT_TRUE((*line)["t"].is_number_integer()) << *line;
    EXPECT_GE((*line)["t"].get<std::int64_t>(), before);
    EXPECT_LE((*line)["t"].get<std::int64_t>(), after);
  }
  // Comparing whole objects also fails on an unexpected extra key. The time is copied from the
  // line itself, having been checked above.
  EXPECT_EQ(start,
            (nlohmann::json{{"t", start["t"]}, {"type", "progression"}, {"status", "start"}, {"name", "Level 4"}}));
  EXPECT_EQ(
      complete,
      (nlohmann::json{
          {"t", complete["t"]}, {"type", "progression"}, {"status", "complete"}, {"name", "Level 4"}, {"score", 95}}));
  EXPECT_EQ(design, (nlohmann::json{{"t", design["t"]}, {"type", "design"}, {"name", "ItemBuyEvent"}, {"value", 1}}));

  // Three events after four calls: initialize() is counted apart and adds no event.
  ASSERT_EQ(analytics.events().size(), 3u);
  EXPECT_EQ(analytics.events()[1].type, AnalyticsEventType::ProgressionComplete);
  EXPECT_EQ(analytics.events()[1].score, 95);
  EXPECT_EQ(analytics.initializeCount(), 1);
}

// Each writer is a temporary that is gone at the end of its statement, so the second opens a file
// that already has a line. Truncating on open would leave only Level 3.
TEST(JsonLinesAnalytics, AppendsToWhatEarlierRunsWrote) {
  testsupport::TempDir dir;
  const std::string path = dir.path("analytics.jsonl");
  { JsonLinesAnalytics(path).progressionStart("Level 2"); }
  { JsonLinesAnalytics(path).progressionStart("Level 3"); }
  const std::vector<std::string> lines = linesOf(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(parsedLine(lines[0])["name"], "Level 2");
  EXPECT_EQ(parsedLine(lines[1])["name"], "Level 3");
}

TEST(JsonLinesAnalytics, KeepsEventsInMemoryWhenTheFileCannotBeOpened) {
  testsupport::TempDir dir;
  for (const std::string& path : {dir.path("no/such/folder/a.jsonl"), dir.path("")}) {
    JsonLinesAnalytics analytics(path);
    EXPECT_FALSE(analytics.writingToFile()) << path;
    analytics.initialize();
    analytics.progressionStart("Level 1");
    analytics.designEvent("PhotoButtonClickEvent", 1.0f);
    EXPECT_EQ(analytics.events().size(), 2u);
  }
}

TEST(AnalyticsLine, EscapesNamesAndWritesOnlyValidJson) {
  AnalyticsEvent event{AnalyticsEventType::Design, 1, "say \"hi\"\n\\ \x01 \xff", 0, 0.5f};
  const std::string line = toJsonLine(event);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  nlohmann::json value = parsedLine(line);
  // The quote, newline, backslash and control character come back unchanged. The lone byte 0xff is
  // not valid UTF-8 and comes back as U+FFFD, the replacement character.
  EXPECT_EQ(value["name"], "say \"hi\"\n\\ \x01 \xEF\xBF\xBD");
  EXPECT_EQ(value["value"], 0.5);

  // JSON has no way to write NaN, so the value has to become null for the line to stay parseable.
  event.value = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(parsedLine(toJsonLine(event))["value"].is_null());
  // Widened to double, 0.1f would print as 0.10000000149011612, so the number must be written at
  // float precision. The closing brace in the pattern rules out further digits.
  event.value = 0.1f;
  EXPECT_NE(toJsonLine(event).find("\"value\":0.1}"), std::string::npos) << toJsonLine(event);
  event.value = 1.0f;
  EXPECT_NE(toJsonLine(event).find("\"value\":1}"), std::string::npos) << toJsonLine(event);
}

}  // namespace
}  // namespace platform
