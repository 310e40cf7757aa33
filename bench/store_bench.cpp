// The saved-state store's write against the raw SQLite anchor (raw_upsert.h,
// written apart from the store): the cost of a write in one process, the
// heap churn of writes, and whole processes of writes timed from spawn to exit.
// Targets: a store write under 1.5 times the anchor's (aim: 1.2), and no more
// heap traffic than the anchor's.
//
// Files go to $TMPDIR (else /tmp): point it at the disk the game saves to, as
// a memory file system hides the cost of writing. On a shared machine the disk
// is shared too: the ratios of the interleaved and alternated runs hold where
// the absolute times wander.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <linux/perf_event.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/progress_keys.h"
#include "bench/raw_upsert.h"
#include "engine/store/store.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kTargetRatio = 1.5;
constexpr double kAimRatio = 1.2;
// The issue that set the targets counted the heap's traffic over 2,000 writes.
constexpr int kChurnWrites = 2000;
constexpr int kProcessWrites = 2000;
constexpr int kProcessRounds = 5;  // of each writer, alternated; the medians count
// A fixed count, so that the figures are printed once (a calibration run would
// print its own); the first writes of each file warm it up, untimed.
constexpr int kInterleavedWrites = 10000;
constexpr int kWarmUpWrites = 2 * bench::kProgressKeyCount;
constexpr double kMicrosecondsPerSecond = 1e6;
constexpr double kMillisecondsPerSecond = 1e3;
constexpr double kNanosecondsPerSecond = 1e9;

std::unique_ptr<eng::Store> openStore(const std::string& file) {
  auto opened = eng::openSqliteStore(file);
  if (opened.recovered) throw std::runtime_error(*opened.recovered);
  return std::move(opened.store);
}

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / kNanosecondsPerSecond;
}

// ---- Heap traffic -----------------------------------------------------------------

long minorPageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// This thread's brk calls, counted by the kernel's syscall tracepoint. Where the
// kernel does not offer it (no tracefs, too little privilege) none are counted
// and available() is false; the page faults still tell heap memory handed back
// and taken again, since each time the kernel gives fresh pages.
class BrkCalls {
 public:
  BrkCalls() {
    for (const char* idFile : {"/sys/kernel/tracing/events/syscalls/sys_enter_brk/id",
                               "/sys/kernel/debug/tracing/events/syscalls/sys_enter_brk/id"}) {
      std::ifstream in(idFile);
      uint64_t id = 0;
      if (!(in >> id)) continue;
      perf_event_attr attr{};
      attr.type = PERF_TYPE_TRACEPOINT;
      attr.size = sizeof attr;
      attr.config = id;
      fd = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
      if (fd >= 0) return;
    }
  }
  ~BrkCalls() {
    if (fd >= 0) close(fd);
  }
  BrkCalls(const BrkCalls&) = delete;
  BrkCalls& operator=(const BrkCalls&) = delete;

  bool available() const { return fd >= 0; }
  int64_t count() const {
    uint64_t value = 0;
    if (fd < 0 || read(fd, &value, sizeof value) != sizeof value) return 0;
    return static_cast<int64_t>(value);
  }

 private:
  int fd = -1;
};

struct Churn {
  long pageFaults = 0;
  int64_t brkCalls = 0;
};

template <class Writer>
Churn churnOf(Writer& writer, const std::vector<std::string>& keys, const BrkCalls& brk) {
  const long faults0 = minorPageFaults();
  const int64_t brk0 = brk.count();
  for (int i = 0; i < kChurnWrites; ++i) writer.setInt(keys[static_cast<size_t>(i % bench::kProgressKeyCount)], i);
  return {minorPageFaults() - faults0, brk.count() - brk0};
}

// ---- Whole processes ----------------------------------------------------------------

std::string writerPath() {
  if (const char* fromEnvironment = std::getenv("KIVORA_STORE_WRITER")) return fromEnvironment;
#ifdef KIVORA_STORE_WRITER
  return KIVORA_STORE_WRITER;
#else
  return "kivora_store_writer";
#endif
}

struct ProcessRun {
  double wallMs = 0, cpuMs = 0;
  long pageFaults = 0;
  bool ok = false;
};

// One writer process, spawn to exit, with its own processor time and page faults.
ProcessRun runWriter(const std::string& kind, const std::string& file) {
  const std::string writer = writerPath();
  const std::string writes = std::to_string(kProcessWrites);
  std::vector<char*> argv{const_cast<char*>(writer.c_str()), const_cast<char*>(kind.c_str()),
                          const_cast<char*>(file.c_str()), const_cast<char*>(writes.c_str()), nullptr};
  ProcessRun run;
  const auto t0 = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) < 0) return run;
  run.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * kMillisecondsPerSecond + static_cast<double>(t.tv_usec) / 1e3;
  };
  run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
  run.pageFaults = usage.ru_minflt;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

void setTargets(benchmark::State& state) {
  state.counters["target_ratio"] = kTargetRatio;
  state.counters["aim_ratio"] = kAimRatio;
}

// ---- Benchmarks --------------------------------------------------------------------

void BM_StoreWrite(benchmark::State& state) {
  testsupport::TempDir dir("kivora-bench");
  auto store = openStore(dir.path("save.db"));
  auto keys = bench::progressKeys();
  int32_t value = 0;
  for (auto _ : state) {
    store->setInt(keys[static_cast<size_t>(value % bench::kProgressKeyCount)], value);
    ++value;
  }
}
BENCHMARK(BM_StoreWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The anchor alone. Arg 0: synchronous=NORMAL (the store's), 1: synchronous=FULL
// (what syncing every commit would cost, see engine/store/sqlite_schema.h).
void BM_RawUpsert(benchmark::State& state) {
  const bool full = state.range(0) == 1;
  state.SetLabel(full ? "synchronous=FULL" : "synchronous=NORMAL");
  testsupport::TempDir dir("kivora-bench");
  bench::RawUpsert raw(dir.path("raw.db"), full ? "FULL" : "NORMAL");
  auto keys = bench::progressKeys();
  int32_t value = 0;
  for (auto _ : state) {
    raw.setInt(keys[static_cast<size_t>(value % bench::kProgressKeyCount)], value);
    ++value;
  }
}
BENCHMARK(BM_RawUpsert)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Store and anchor writes interleaved in one process, so that both see the same
// disk at the same moment: each one's mean and the ratio store/raw.
void BM_StoreOverRaw(benchmark::State& state) {
  testsupport::TempDir dir("kivora-bench");
  auto store = openStore(dir.path("store.db"));
  bench::RawUpsert raw(dir.path("raw.db"), "NORMAL");
  auto keys = bench::progressKeys();
  for (int i = 0; i < kWarmUpWrites; ++i) {
    store->setInt(keys[static_cast<size_t>(i % bench::kProgressKeyCount)], i);
    raw.setInt(keys[static_cast<size_t>(i % bench::kProgressKeyCount)], i);
  }
  // Wall time counts the disk's waits (shared on a busy machine); the
  // thread's processor time is what each write costs to do.
  Clock::duration storeTime{}, rawTime{};
  double storeCpu = 0, rawCpu = 0;
  int32_t value = 0;
  for (auto _ : state) {
    const std::string& key = keys[static_cast<size_t>(value % bench::kProgressKeyCount)];
    // Alternating which goes first keeps any after-effect of one write off the other's figure.
    const bool storeFirst = value % 2 == 0;
    const double c0 = threadCpuSeconds();
    const auto t0 = Clock::now();
    if (storeFirst)
      store->setInt(key, value);
    else
      raw.setInt(key, value);
    const auto t1 = Clock::now();
    const double c1 = threadCpuSeconds();
    if (storeFirst)
      raw.setInt(key, value);
    else
      store->setInt(key, value);
    const auto t2 = Clock::now();
    const double c2 = threadCpuSeconds();
    storeTime += storeFirst ? t1 - t0 : t2 - t1;
    rawTime += storeFirst ? t2 - t1 : t1 - t0;
    storeCpu += storeFirst ? c1 - c0 : c2 - c1;
    rawCpu += storeFirst ? c2 - c1 : c1 - c0;
    ++value;
  }
  const auto perWrite = static_cast<double>(state.iterations());
  auto micros = [&](Clock::duration d) {
    return std::chrono::duration<double>(d).count() * kMicrosecondsPerSecond / perWrite;
  };
  const double ratio = micros(storeTime) / micros(rawTime);
  const double cpuRatio = storeCpu / rawCpu;
  state.counters["store_us"] = micros(storeTime);
  state.counters["raw_us"] = micros(rawTime);
  state.counters["store/raw"] = ratio;
  state.counters["cpu_store/raw"] = cpuRatio;
  setTargets(state);
  std::printf(
      "save write in one process: store %.1f us, raw upsert %.1f us: %.2fx; processor %.1f us against %.1f us: %.2fx "
      "(target under %.1fx, aim %.1fx)\n",
      micros(storeTime), micros(rawTime), ratio, storeCpu * kMicrosecondsPerSecond / perWrite,
      rawCpu * kMicrosecondsPerSecond / perWrite, cpuRatio, kTargetRatio, kAimRatio);
}
BENCHMARK(BM_StoreOverRaw)->Iterations(kInterleavedWrites)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The heap traffic of 2,000 writes of each: minor page faults and, where the
// kernel counts them, brk calls (each a trip to the kernel, and memory handed
// back only to be taken, and faulted in, again).
void BM_StoreWriteHeapChurn(benchmark::State& state) {
  testsupport::TempDir dir("kivora-bench");
  auto store = openStore(dir.path("store.db"));
  bench::RawUpsert raw(dir.path("raw.db"), "NORMAL");
  auto keys = bench::progressKeys();
  const BrkCalls brk;
  Churn storeChurn, rawChurn;
  for (auto _ : state) {
    storeChurn = churnOf(*store, keys, brk);
    rawChurn = churnOf(raw, keys, brk);
  }
  state.counters["store_faults"] = static_cast<double>(storeChurn.pageFaults);
  state.counters["raw_faults"] = static_cast<double>(rawChurn.pageFaults);
  if (brk.available()) {
    state.counters["store_brk"] = static_cast<double>(storeChurn.brkCalls);
    state.counters["raw_brk"] = static_cast<double>(rawChurn.brkCalls);
  }
  state.SetLabel("per 2000 writes");
  std::printf(
      "heap traffic of %d writes: store %ld page faults, %s brk calls; raw upsert %ld, %s (target: the raw's)\n",
      kChurnWrites, storeChurn.pageFaults, brk.available() ? std::to_string(storeChurn.brkCalls).c_str() : "uncounted",
      rawChurn.pageFaults, brk.available() ? std::to_string(rawChurn.brkCalls).c_str() : "uncounted");
}
BENCHMARK(BM_StoreWriteHeapChurn)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Whole processes, as the issue measured them: a writer process (store_writer.cpp)
// opens a fresh file, makes 2,000 writes, closes it and exits; store and anchor
// alternate. Medians of the wall time (spawn to exit) and the processor time.
void BM_StoreOverRawProcesses(benchmark::State& state) {
  testsupport::TempDir dir("kivora-bench");
  std::vector<double> storeWall, rawWall, storeCpu, rawCpu;
  long storeFaults = 0, rawFaults = 0;
  int run = 0;
  for (auto _ : state) {
    for (int round = 0; round < kProcessRounds; ++round) {
      for (const char* kind : {"store", "raw"}) {
        const ProcessRun result = runWriter(kind, dir.path(kind + std::to_string(run++) + ".db"));
        if (!result.ok) {
          state.SkipWithError(("the writer failed: " + writerPath()).c_str());
          return;
        }
        const bool isStore = kind[0] == 's';
        (isStore ? storeWall : rawWall).push_back(result.wallMs);
        (isStore ? storeCpu : rawCpu).push_back(result.cpuMs);
        (isStore ? storeFaults : rawFaults) = result.pageFaults;
      }
    }
  }
  const double wallRatio = median(storeWall) / median(rawWall);
  const double cpuRatio = median(storeCpu) / median(rawCpu);
  state.counters["store_ms"] = median(storeWall);
  state.counters["raw_ms"] = median(rawWall);
  state.counters["store/raw"] = wallRatio;
  state.counters["cpu_store/raw"] = cpuRatio;
  state.counters["store_faults"] = static_cast<double>(storeFaults);
  state.counters["raw_faults"] = static_cast<double>(rawFaults);
  setTargets(state);
  std::printf(
      "save writes as whole processes (%d writes): store %.1f ms, raw upsert %.1f ms: %.2fx; processor %.1f ms "
      "against %.1f ms: %.2fx (target under %.1fx, aim %.1fx)\n",
      kProcessWrites, median(storeWall), median(rawWall), wallRatio, median(storeCpu), median(rawCpu), cpuRatio,
      kTargetRatio, kAimRatio);
}
BENCHMARK(BM_StoreOverRawProcesses)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
