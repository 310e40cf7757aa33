#include "platform/analytics.h"

#include <charconv>
#include <chrono>
#include <cmath>

#include "platform/json.h"

namespace platform {
namespace {

std::int64_t unixMillisecondsNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void appendFloat(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[32];
  // The shortest form that reads back as the same float: 1 stays "1".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace

std::string toJsonLine(const AnalyticsEvent& event) {
  std::string line = "{\"t\":" + std::to_string(event.timeMs);
  switch (event.type) {
    case AnalyticsEventType::ProgressionStart:
      line += ",\"type\":\"progression\",\"status\":\"start\",\"name\":";
      json::appendQuoted(line, event.name);
      break;
    case AnalyticsEventType::ProgressionComplete:
      line += ",\"type\":\"progression\",\"status\":\"complete\",\"name\":";
      json::appendQuoted(line, event.name);
      line += ",\"score\":" + std::to_string(event.score);
      break;
    case AnalyticsEventType::Design:
      line += ",\"type\":\"design\",\"name\":";
      json::appendQuoted(line, event.name);
      line += ",\"value\":";
      appendFloat(line, event.value);
      break;
  }
  line += '}';
  return line;
}

void MemoryAnalytics::initialize() { ++initializations; }

void MemoryAnalytics::progressionStart(std::string_view name) {
  record({AnalyticsEventType::ProgressionStart, unixMillisecondsNow(), std::string(name)});
}

void MemoryAnalytics::progressionComplete(std::string_view name, int score) {
  record({AnalyticsEventType::ProgressionComplete, unixMillisecondsNow(), std::string(name), score});
}

void MemoryAnalytics::designEvent(std::string_view name, float value) {
  record({AnalyticsEventType::Design, unixMillisecondsNow(), std::string(name), 0, value});
}

void MemoryAnalytics::record(AnalyticsEvent event) {
  recorded.push_back(std::move(event));
  onRecorded(recorded.back());
}

JsonLinesAnalytics::JsonLinesAnalytics(const std::string& path)
    : filePath(path), file(std::fopen(path.c_str(), "ab")) {}

JsonLinesAnalytics::~JsonLinesAnalytics() {
  if (file != nullptr) std::fclose(file);
}

void JsonLinesAnalytics::onRecorded(const AnalyticsEvent& event) {
  if (file == nullptr) return;
  const std::string line = toJsonLine(event) + '\n';
  const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
  if (!written || std::fflush(file) != 0) {
    // A full or failing disk: stop writing rather than leave half lines.
    std::fclose(file);
    file = nullptr;
  }
}

}  // namespace platform
