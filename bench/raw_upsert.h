// The anchor of the store's benchmarks: what a programmer would write instead
// of the store to keep a few dozen progress values in SQLite, written apart
// from the store's code (no shared schema, pragmas or statements): its own
// connection, WAL, one key-value table, one prepared INSERT OR REPLACE, each
// write its own autocommit statement. Lives as long as the benchmark that
// made it; the file is the caller's.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bench {

class RawUpsert {
 public:
  // `synchronous` is NORMAL or FULL.
  RawUpsert(const std::string& file, std::string_view synchronous) {
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + file);
    const std::string setUp = "PRAGMA journal_mode=WAL; PRAGMA synchronous=" + std::string(synchronous) +
                              "; CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value) WITHOUT ROWID";
    if (sqlite3_exec(db, setUp.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES (?1, ?2)", -1, &upsert, nullptr) !=
            SQLITE_OK) {
      const std::string why = sqlite3_errmsg(db);
      sqlite3_close(db);
      throw std::runtime_error(why);
    }
  }
  ~RawUpsert() {
    sqlite3_finalize(upsert);
    sqlite3_close(db);
  }
  RawUpsert(const RawUpsert&) = delete;
  RawUpsert& operator=(const RawUpsert&) = delete;

  void setInt(std::string_view key, int32_t value) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, value);
    const int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
  }

 private:
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
};

}  // namespace bench
