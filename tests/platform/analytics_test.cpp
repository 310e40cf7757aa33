#include "platform/analytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/json.h"
#include "temp_dir.h"

namespace platform {
namespace {

std::vector<std::string> linesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

json::Value parsedLine(const std::string& line) {
  auto result = json::parse(line);
  if (!std::holds_alternative<json::Value>(result)) {
    ADD_FAILURE() << "not JSON: " << line;
    return {};
  }
  return std::get<json::Value>(result);
}

std::int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

TEST(JsonLinesAnalytics, WritesOneFlushedObjectPerEvent) {
  testing::TempDir dir;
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
  const json::Value start = parsedLine(lines[0]);
  const json::Value complete = parsedLine(lines[1]);
  const json::Value design = parsedLine(lines[2]);
  for (const json::Value* line : {&start, &complete, &design}) {
    ASSERT_NE(line->find("t"), nullptr);
    ASSERT_TRUE(line->find("t")->asNumber()->exact.has_value());
    EXPECT_GE(*line->find("t")->asNumber()->exact, before);
    EXPECT_LE(*line->find("t")->asNumber()->exact, after);
  }
  EXPECT_EQ(*start.find("type")->asString(), "progression");
  EXPECT_EQ(*start.find("status")->asString(), "start");
  EXPECT_EQ(*start.find("name")->asString(), "Level 4");
  EXPECT_EQ(start.find("score"), nullptr);
  EXPECT_EQ(*complete.find("status")->asString(), "complete");
  EXPECT_EQ(complete.find("score")->asInt(), 95);
  EXPECT_EQ(*design.find("type")->asString(), "design");
  EXPECT_EQ(*design.find("name")->asString(), "ItemBuyEvent");
  EXPECT_EQ(design.find("value")->asInt(), 1);

  ASSERT_EQ(analytics.events().size(), 3u);
  EXPECT_EQ(analytics.events()[1].type, AnalyticsEventType::ProgressionComplete);
  EXPECT_EQ(analytics.events()[1].score, 95);
  EXPECT_EQ(analytics.initializeCount(), 1);
}

TEST(JsonLinesAnalytics, AppendsToWhatEarlierRunsWrote) {
  testing::TempDir dir;
  const std::string path = dir.path("analytics.jsonl");
  { JsonLinesAnalytics(path).progressionStart("Level 2"); }
  { JsonLinesAnalytics(path).progressionStart("Level 3"); }
  const std::vector<std::string> lines = linesOf(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(*parsedLine(lines[0]).find("name")->asString(), "Level 2");
  EXPECT_EQ(*parsedLine(lines[1]).find("name")->asString(), "Level 3");
}

TEST(JsonLinesAnalytics, KeepsEventsInMemoryWhenTheFileCannotBeOpened) {
  testing::TempDir dir;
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
  const json::Value value = parsedLine(line);
  EXPECT_EQ(*value.find("name")->asString(), "say \"hi\"\n\\ \x01 \xEF\xBF\xBD");
  EXPECT_DOUBLE_EQ(value.find("value")->asNumber()->value, 0.5);

  event.value = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(parsedLine(toJsonLine(event)).find("value")->isNull());
  event.value = 1.0f;
  EXPECT_NE(toJsonLine(event).find("\"value\":1}"), std::string::npos) << toJsonLine(event);
}

}  // namespace
}  // namespace platform
