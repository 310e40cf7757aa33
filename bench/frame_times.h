// Frame times for the drawing and scene benchmarks: the wall clock and the
// processor time of every thread of the process (the software renderer's
// threads included) per timed frame. On a shared machine the processor time
// says what a frame costs where the wall clock also counts waiting for a core.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace bench {

inline double cpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct FrameTimes {
  using Clock = std::chrono::steady_clock;
  std::vector<double> ms, cpuMs;
  Clock::time_point t0;
  double cpu0 = 0;
  void start() {
    cpu0 = cpuMilliseconds();
    t0 = Clock::now();
  }
  void stop() {
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    cpuMs.push_back(cpuMilliseconds() - cpu0);
  }
};

struct FrameSummary {
  double median = 0, p95 = 0, cpu = 0;  // milliseconds; cpu is the median processor time
  size_t frames = 0;
};

// The median and 95th percentile of the frames (sorting them), also set as
// the counters median_ms, p95_ms and cpu_ms. No frames: all zero, no counters.
inline FrameSummary summarize(benchmark::State& state, FrameTimes& times) {
  FrameSummary s;
  std::vector<double>& ms = times.ms;
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  std::sort(times.cpuMs.begin(), times.cpuMs.end());
  s.frames = ms.size();
  s.median = ms[ms.size() / 2];
  s.p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
  s.cpu = times.cpuMs[times.cpuMs.size() / 2];
  state.counters["median_ms"] = s.median;
  state.counters["p95_ms"] = s.p95;
  state.counters["cpu_ms"] = s.cpu;
  return s;
}

}  // namespace bench
