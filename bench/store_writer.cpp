// A whole process of save writes, for the store benchmark to time from spawn to
// exit: `kivora_store_writer store|raw FILE WRITES` opens FILE through the
// game's store or through the raw SQLite anchor (raw_upsert.h), makes WRITES
// writes of the progress keys in turn, closes it and exits 0 (1 on a failure,
// with the reason on standard error).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "bench/progress_keys.h"
#include "bench/raw_upsert.h"
#include "engine/store/store.h"

namespace {

constexpr int kArguments = 4;

template <class Writer>
void writeAll(Writer& writer, int writes) {
  const auto keys = bench::progressKeys();
  for (int i = 0; i < writes; ++i) writer.setInt(keys[static_cast<size_t>(i % bench::kProgressKeyCount)], i);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != kArguments) {
    std::fprintf(stderr, "usage: %s store|raw FILE WRITES\n", argv[0]);
    return 1;
  }
  const std::string kind = argv[1];
  const std::string file = argv[2];
  const int writes = std::atoi(argv[3]);
  try {
    if (kind == "store") {
      auto opened = eng::openSqliteStore(file);
      if (opened.recovered) throw std::runtime_error(*opened.recovered);
      writeAll(*opened.store, writes);
    } else if (kind == "raw") {
      bench::RawUpsert raw(file, "NORMAL");
      writeAll(raw, writes);
    } else {
      throw std::runtime_error("unknown writer " + kind);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
