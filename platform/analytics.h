// Analytics: the progression and design events the game reports. The game
// calls initialize() once at boot, then the event calls; an implementation
// never fails the caller and never throws.
//
// Implementations here record every event in memory (events()), whether or
// not initialize() was called, so tests and `print analytics` can read them.
// JsonLinesAnalytics also appends each event to a file as one JSON object per
// line, flushed at once, so a killed process keeps every reported event:
//   {"t":1714000000000,"type":"progression","status":"start","name":"Level 4"}
//   {"t":1714000012000,"type":"progression","status":"complete","name":"Level 4","score":12}
//   {"t":1714000020000,"type":"design","name":"ItemBuyEvent","value":1}
// "t" is the wall-clock time in Unix milliseconds.
//
// Single-threaded: used from the main loop only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Analytics {
 public:
  virtual ~Analytics() = default;

  virtual void initialize() = 0;
  virtual void progressionStart(std::string_view name) = 0;
  virtual void progressionComplete(std::string_view name, int score) = 0;
  virtual void designEvent(std::string_view name, float value) = 0;
};

enum class AnalyticsEventType { ProgressionStart, ProgressionComplete, Design };

struct AnalyticsEvent {
  AnalyticsEventType type = AnalyticsEventType::Design;
  std::int64_t timeMs = 0;
  std::string name;
  int score = 0;       // ProgressionComplete only
  float value = 0.0f;  // Design only

  bool operator==(const AnalyticsEvent&) const = default;
};

// One event as the line JsonLinesAnalytics writes, without the newline.
// A value that is not finite is written as null (JSON has no NaN).
std::string toJsonLine(const AnalyticsEvent& event);

// Records events in memory only (tests, or where no file is wanted).
class MemoryAnalytics : public Analytics {
 public:
  void initialize() override;
  void progressionStart(std::string_view name) override;
  void progressionComplete(std::string_view name, int score) override;
  void designEvent(std::string_view name, float value) override;

  const std::vector<AnalyticsEvent>& events() const { return recorded; }
  int initializeCount() const { return initializations; }

 protected:
  // Called with each event after it is recorded.
  virtual void onRecorded(const AnalyticsEvent&) {}

 private:
  void record(AnalyticsEvent event);

  std::vector<AnalyticsEvent> recorded;
  int initializations = 0;
};

// Appends each event to the file at `path` (created when missing). A file that
// cannot be opened or written is not an error for the caller: events are then
// kept in memory only, and writingToFile() says so.
class JsonLinesAnalytics final : public MemoryAnalytics {
 public:
  explicit JsonLinesAnalytics(const std::string& path);
  ~JsonLinesAnalytics() override;
  JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
  JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

  bool writingToFile() const { return file != nullptr; }
  const std::string& path() const { return filePath; }

 private:
  void onRecorded(const AnalyticsEvent& event) override;

  std::string filePath;
  std::FILE* file = nullptr;
};

}  // namespace platform
