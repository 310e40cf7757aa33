// Private to engine/store: how the save file is laid out and opened, in one
// place.
#pragma once

#include <cstdint>

namespace eng::sqliteschema {

// Another process (a second game window, the `kivora state` tool) may hold the
// lock for a moment; waiting for it beats losing the write.
inline constexpr int kBusyTimeoutMs = 2000;

// Marks the file as this game's own, so that some other SQLite file found at the
// path is moved aside rather than written into.
inline constexpr int32_t kApplicationId = 0x4B69766F;  // "Kivo"
inline constexpr int kSchemaVersion = 1;

// WAL: a write appends one frame to the -wal file and never rewrites pages in
// place, so a process killed mid-write leaves the last committed state intact.
inline constexpr const char* kJournalModePragma = "PRAGMA journal_mode=WAL";
// NORMAL, not FULL. What a write must survive is the game being killed (closed
// from the task switcher, stopped by a parent, crashed): with WAL, a commit has
// reached the operating system when the call returns, so a killed process loses
// nothing (the kill test checks it). FULL also fsyncs the -wal on every commit,
// which only adds safety against power loss: a flat battery may then lose the
// last few commits, never corrupting the file. On an ext4 disk FULL measured
// about 150-350 us per write against about 35 us for NORMAL (bench/store_bench.cpp),
// over the 100 us budget of a saved-state write.
inline constexpr const char* kSynchronousPragma = "PRAGMA synchronous=NORMAL";

// The store's own connection does not evaluate the CHECK of kCreateTableSql: it
// binds only ValueType numbers, and SQLite evaluates that IN list through a
// temporary table made and dropped on every write (a 20-page cache malloc'd
// and freed each time: about three times the cost of the write itself, and
// two brk calls). Any other program writing the file is still held to it.
inline constexpr const char* kSkipCheckPragma = "PRAGMA ignore_check_constraints=ON";

// ---- Layout ---------------------------------------------------------------------

// Values of kv.type. They are stored in save files: never renumber them.
enum class ValueType : int { Int = 0, Float = 1, String = 2 };

// The CHECK keeps rows of an unknown type out of the file; its list is ValueType.
inline constexpr const char* kCreateTableSql =
    "CREATE TABLE IF NOT EXISTS kv("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL CHECK (type IN (0, 1, 2)),"
    " ival INTEGER, fval REAL, sval TEXT"
    ") WITHOUT ROWID";
static_assert(static_cast<int>(ValueType::Int) == 0 && static_cast<int>(ValueType::Float) == 1 &&
                  static_cast<int>(ValueType::String) == 2,
              "kCreateTableSql lists the ValueType numbers");

inline constexpr const char* kSelectOneSql = "SELECT type, ival, fval, sval FROM kv WHERE key = ?1";
inline constexpr const char* kSelectAllSql = "SELECT type, ival, fval, sval, key FROM kv ORDER BY key";
inline constexpr const char* kUpsertSql =
    "INSERT INTO kv(key, type, ival, fval, sval) VALUES (?1, ?2, ?3, ?4, ?5)"
    " ON CONFLICT(key) DO UPDATE SET"
    " type = excluded.type, ival = excluded.ival, fval = excluded.fval, sval = excluded.sval";
inline constexpr const char* kDeleteOneSql = "DELETE FROM kv WHERE key = ?1";
inline constexpr const char* kDeleteAllSql = "DELETE FROM kv";

// Parameter and column numbers of the statements above.
inline constexpr int kKeyParam = 1, kTypeParam = 2, kIntParam = 3, kFloatParam = 4, kTextParam = 5;
inline constexpr int kTypeColumn = 0, kIntColumn = 1, kFloatColumn = 2, kTextColumn = 3, kKeyColumn = 4;

}  // namespace eng::sqliteschema
