/*
 * Turns each analytics call into an event stamped with the current time, keeps it in memory and
 * passes it to onRecorded(), where JsonLinesAnalytics appends it to a file as one JSON line. A
 * failed open or write ends only the file output; events are still kept in memory.
 */
#include "platform/analytics.h"

#include <chrono>

#include "platform/json.h"

namespace platform {
namespace {

std::int64_t unixMillisecondsNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string toJsonLine(const AnalyticsEvent& event) {
  // Keys keep the order they are added in, so t leads each line.
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["t"] = event.timeMs;
  switch (event.type) {
    case AnalyticsEventType::ProgressionStart:
      line["type"] = "progression";
      line["status"] = "start";
      line["name"] = event.name;
      break;
    case AnalyticsEventType::ProgressionComplete:
      line["type"] = "progression";
      line["status"] = "complete";
      line["name"] = event.name;
      line["score"] = event.score;
      break;
    case AnalyticsEventType::Design:
      line["type"] = "design";
      line["name"] = event.name;
      line["value"] = json::floatNumber(event.value);
      break;
  }
  return json::dumpLine(line);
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
  // The parameter has been moved from by now, so the stored event is passed on.
  onRecorded(recorded.back());
}

// Append mode keeps earlier lines, and binary mode keeps the newline a single byte on every
// platform.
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
    // Null makes later events skip the file and keeps the destructor from closing it twice.
    file = nullptr;
  }
}

}  // namespace platform
