// The save file: the Store kept in one SQLite database, one row per key.
#include <sqlite3.h>
#include <stdlib.h>
#include <time.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/store/sqlite_schema.h"
#include "engine/store/store.h"
#include "engine/store/store_values.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using namespace sqliteschema;

// ---- Recovery -----------------------------------------------------------------

// Files SQLite may keep beside the database; they belong to it and move with it.
constexpr std::array<const char*, 4> kCompanionSuffixes = {"", "-wal", "-shm", "-journal"};
constexpr const char* kBadSuffix = ".bad-";
constexpr const char* kTimestampFormat = "%Y%m%dT%H%M%SZ";
constexpr size_t kTimestampBufferSize = 32;
// Moving a file aside never replaces an earlier bad file: the name gets "-2",
// "-3"... when two recoveries fall in the same second.
constexpr int kMaxBadNameAttempts = 1000;
// The XDG rules ask for new data folders to be private to the user.
constexpr fs::perms kNewFolderPermissions = fs::perms::owner_all;
// Where a save is copied to be read when it cannot be read in place.
constexpr const char* kCopyFolderPattern = "kivora-save-look-XXXXXX";

// ---- SQLite handles -------------------------------------------------------------

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// One use of a shared statement. Resetting when the call ends, early returns
// included, matters: a statement left mid-step keeps a read snapshot open,
// which holds up WAL checkpoints and hides other processes' writes.
class StatementRun {
 public:
  explicit StatementRun(const Statement& statement) : statement(statement.get()) {}
  ~StatementRun() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
  StatementRun(const StatementRun&) = delete;
  StatementRun& operator=(const StatementRun&) = delete;

  sqlite3_stmt* get() const { return statement; }

 private:
  sqlite3_stmt* statement;
};

// SQLITE_STATIC is safe because StatementRun clears the bindings before the
// caller's text goes away.
void bindText(sqlite3_stmt* statement, int param, std::string_view text) {
  // A default string_view has a null data(), which SQLite would bind as NULL, not "".
  static constexpr char kEmpty[] = "";
  sqlite3_bind_text64(statement, param, text.data() ? text.data() : kEmpty, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The file comes from outside the program: out-of-range numbers are clamped,
// never cast blindly.
int32_t clampToInt(sqlite3_int64 value) {
  constexpr auto kMin = std::numeric_limits<int32_t>::min();
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value < kMin ? kMin : value > kMax ? kMax : value);
}

// Beyond a float's range (infinities included) reads as the largest finite
// float of its sign, as storevalues::storable keeps it.
float clampToFloat(double value) {
  if (std::isnan(value)) return 0.0f;
  constexpr double kMax = std::numeric_limits<float>::max();
  if (std::fabs(value) > kMax) return static_cast<float>(std::copysign(kMax, value));
  return static_cast<float>(value);
}

std::optional<StoreValue> readRow(sqlite3_stmt* statement) {
  switch (static_cast<ValueType>(sqlite3_column_int(statement, kTypeColumn))) {
    case ValueType::Int:
      return StoreValue(std::in_place_type<int32_t>, clampToInt(sqlite3_column_int64(statement, kIntColumn)));
    case ValueType::Float:
      // A NaN was stored as NULL, which reads back as 0.0 (see storevalues::storable).
      return StoreValue(std::in_place_type<float>, clampToFloat(sqlite3_column_double(statement, kFloatColumn)));
    case ValueType::String: {
      auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, kTextColumn));
      auto size = static_cast<size_t>(sqlite3_column_bytes(statement, kTextColumn));
      return StoreValue(std::in_place_type<std::string>, text ? std::string(text, size) : std::string());
    }
  }
  return std::nullopt;
}

struct Statements {
  Statement selectAll, upsert, deleteOne, deleteAll, begin, commit, rollback;
};

struct Connection {
  Db db;
  Statements statements;
};

// The values live in memory, loaded once when the file is opened: reads never
// touch the disk, and the file follows each write. A write that cannot reach
// the file (a full disk, a read-only file or folder) is kept in memory and
// written, with everything else still waiting, at the next write or retry():
// the game plays on and loses nothing once the disk works again. Writes that
// reach the file together (a transaction, or what waited) commit in one
// SQLite transaction, so the file always holds a state the game was in.
class SqliteStore final : public Store {
 public:
  // What a store without a working connection holds (see Detached below).
  enum class Held { FromTheFile, Unread };

  // `connection` may be empty: the file could not be opened for writing
  // (`problem` says why). Its values came from the file, or there was no file
  // (Held::FromTheFile: the file gets the whole state once it can be
  // written), or the file could not even be read (Held::Unread).
  SqliteStore(std::optional<Connection> connection, storevalues::Values values, std::string path, std::string problem,
              Held held = Held::FromTheFile)
      : file(std::move(connection)), values(std::move(values)), path(std::move(path)), unread(held == Held::Unread) {
    if (!file) {
      failing = true;
      failure = std::move(problem);
      everything = true;  // once writable, the file gets the whole state
    }
  }
  // A clean end writes what still waits, if the file works by now.
  ~SqliteStore() override { save(); }

  bool hasKey(std::string_view key) const override { return values.find(key) != values.end(); }

  int32_t getInt(std::string_view key) const override { return storevalues::intIn(values, key); }
  float getFloat(std::string_view key) const override { return storevalues::floatIn(values, key); }
  std::string getString(std::string_view key) const override { return storevalues::stringIn(values, key); }

  void setInt(std::string_view key, int32_t value) override { put(key, value); }
  void setFloat(std::string_view key, float value) override { put(key, storevalues::storable(value)); }
  void setString(std::string_view key, std::string_view value) override { put(key, value); }

  void deleteKey(std::string_view key) override {
    auto it = values.find(key);
    if (it != values.end()) values.erase(it);
    unsaved.emplace(key);
    save();
  }

  void deleteAll() override {
    values.clear();
    unsaved.clear();
    everything = true;
    save();
  }

  std::vector<std::pair<std::string, StoreValue>> entries() const override { return {values.begin(), values.end()}; }

  bool saving() const override { return !failing; }
  std::string savingProblem() const override { return failing ? failure : std::string(); }
  bool retry() override {
    save();
    return !failing;
  }

  StoreBackup backUp() override;

 protected:
  void beginTransaction() override { ++transactionDepth; }
  void commitTransaction() override {
    if (transactionDepth > 0 && --transactionDepth == 0) save();
  }

 private:
  // What a value written as T is kept as.
  template <class T>
  using Stored = std::conditional_t<std::is_same_v<T, std::string_view>, std::string, T>;

  // A write to a key the store already holds allocates nothing (a string
  // reuses the room of the text it replaces): the heap is left alone.
  template <class T>
  void put(std::string_view key, T value) {
    auto it = values.find(key);
    if (it == values.end())
      it = values.emplace(std::string(key), StoreValue(std::in_place_type<Stored<T>>, value)).first;
    else if (auto* held = std::get_if<Stored<T>>(&it->second))
      *held = value;
    else
      it->second.template emplace<Stored<T>>(value);
    if (!writesAlone()) {
      unsaved.emplace(key);
      save();
      return;
    }
    const bool written = writeValue(it->first, it->second);
    if (!written) unsaved.emplace(key);  // it waits in memory, as in save()
    settle(written);
  }

  // The common write: outside a transaction and with nothing else waiting, one
  // value goes straight to the file as one autocommit statement (committed
  // before the call returns), without a node in `unsaved` made and freed.
  bool writesAlone() const { return transactionDepth == 0 && !everything && unsaved.empty() && file; }

  // Writes what has not reached the file yet, all of it in one transaction.
  void save() {
    if (transactionDepth > 0 || (unsaved.empty() && !everything)) return;
    if (!file && !reopen()) return;
    settle(write());
  }

  // Whether the file now holds everything, or why not.
  void settle(bool written) {
    if (written) {
      unsaved.clear();
      everything = false;
      failing = false;
      failure.clear();
    } else {
      failing = true;
      failure = sqlite3_errmsg(file->db.get());
    }
  }

  bool write() {
    Statements& st = file->statements;
    // One change outside a transaction is one autocommit statement: committed
    // before the call returns, at the cost of a single statement.
    if (unsaved.size() == 1 && !everything) return writeKey(*unsaved.begin());
    if (!step(st.begin)) return false;
    bool ok = true;
    if (everything) {
      ok = step(st.deleteAll);
      for (auto it = values.begin(); ok && it != values.end(); ++it) ok = writeValue(it->first, it->second);
    } else {
      for (auto it = unsaved.begin(); ok && it != unsaved.end(); ++it) ok = writeKey(*it);
    }
    if (ok && step(st.commit)) return true;
    if (!sqlite3_get_autocommit(file->db.get())) step(st.rollback);  // the file keeps its last good state
    return false;
  }

  // The key's value from memory, or its deletion when it has none.
  bool writeKey(const std::string& key) {
    auto it = values.find(key);
    if (it != values.end()) return writeValue(key, it->second);
    StatementRun run(file->statements.deleteOne);
    bindText(run.get(), kKeyParam, key);
    return sqlite3_step(run.get()) == SQLITE_DONE;
  }

  bool writeValue(std::string_view key, const StoreValue& value) {
    StatementRun run(file->statements.upsert);
    bindText(run.get(), kKeyParam, key);
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int32_t>) {
            sqlite3_bind_int(run.get(), kTypeParam, static_cast<int>(ValueType::Int));
            sqlite3_bind_int(run.get(), kIntParam, v);
          } else if constexpr (std::is_same_v<T, float>) {
            sqlite3_bind_int(run.get(), kTypeParam, static_cast<int>(ValueType::Float));
            sqlite3_bind_double(run.get(), kFloatParam, v);
          } else {
            sqlite3_bind_int(run.get(), kTypeParam, static_cast<int>(ValueType::String));
            bindText(run.get(), kTextParam, v);
          }
        },
        value);
    return sqlite3_step(run.get()) == SQLITE_DONE;
  }

  static bool step(const Statement& statement) {
    StatementRun run(statement);
    return sqlite3_step(run.get()) == SQLITE_DONE;
  }

  // A store that could not open its file for writing tries again (never one
  // that could not read it: its values are not the file's, and writing them
  // would replace the child's progress).
  bool reopen();

  std::optional<Connection> file;
  storevalues::Values values;
  std::set<std::string, std::less<>> unsaved;  // keys whose value (or deletion) is not in the file
  bool everything = false;                     // the file must be rewritten whole (after deleteAll, a reopen)
  bool failing = false;
  std::string failure;
  std::string path;
  int transactionDepth = 0;
  bool unread = false;  // the file could not be read: this run never writes it
};

// ---- Opening --------------------------------------------------------------------

// Why a file could not be used; it decides whether the file may be moved aside.
enum class Failure {
  // An I/O error, a full disk, out of memory, locked by another process past
  // the timeout: the file is probably fine, so it is left where it is and
  // played from memory until it can be written.
  Transient,
  // Written by a newer version of the game: left for that version.
  Newer,
  // Readable but not writable here (a read-only file, folder or mount):
  // played from memory, written once it can be.
  CannotWrite,
  // Plainly not a usable save: not a database, failing its integrity check,
  // another program's or with the wrong tables. Only this is moved aside.
  Unusable,
};

struct OpenAttempt {
  std::unique_ptr<Store> store;
  Failure failure = Failure::Unusable;
  std::string reason;
};

OpenAttempt failed(Failure failure, std::string reason) { return {nullptr, failure, std::move(reason)}; }

// An error from SQLite says damage only when it says so (not a database,
// corrupt); every other failure (I/O, a full disk, a failed write of the
// -shm file, a lock) costs the file nothing.
OpenAttempt failedWith(sqlite3* db, int rc) {
  std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return failed(Failure::Unusable, std::move(reason));
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return failed(Failure::CannotWrite, std::move(reason));
    default:
      return failed(Failure::Transient, std::move(reason));
  }
}

// Runs one statement to its end; `firstText` gets the first column of the first row.
int runToEnd(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Statement statement(raw);
  if (rc != SQLITE_OK) return rc;
  bool first = true;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    if (first && firstText) {
      auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
      *firstText = text ? text : "";
    }
    first = false;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int queryInt(sqlite3* db, const char* sql, int& result) {
  std::string text;
  int rc = runToEnd(db, sql, &text);
  if (rc == SQLITE_OK) result = std::atoi(text.c_str());
  return rc;
}

// Prepares `sql` for the store; a statement that cannot be made on a file of
// ours means another table layout (SQLITE_ERROR), anything else is an error
// of the moment.
std::optional<OpenAttempt> prepareFor(sqlite3* db, const char* sql, Statement& slot, unsigned flags = 0) {
  sqlite3_stmt* prepared = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql, -1, flags, &prepared, nullptr);
  slot.reset(prepared);
  if (rc == SQLITE_OK) return std::nullopt;
  if ((rc & 0xff) == SQLITE_ERROR)
    return failed(Failure::Unusable, std::string("unexpected layout: ") + sqlite3_errmsg(db));
  return failedWith(db, rc);
}

// Prepares the statements the store reuses for as long as it lives.
std::optional<OpenAttempt> prepareStatements(sqlite3* db, Statements& statements) {
  // Statements compile the setting in, so it comes first.
  if (const int rc = runToEnd(db, kSkipCheckPragma); rc != SQLITE_OK) return failedWith(db, rc);
  for (auto [slot, sql] : {std::pair{&statements.selectAll, kSelectAllSql},
                           {&statements.upsert, kUpsertSql},
                           {&statements.deleteOne, kDeleteOneSql},
                           {&statements.deleteAll, kDeleteAllSql},
                           {&statements.begin, "BEGIN IMMEDIATE"},
                           {&statements.commit, "COMMIT"},
                           {&statements.rollback, "ROLLBACK"}})
    if (auto failure = prepareFor(db, sql, *slot, SQLITE_PREPARE_PERSISTENT)) return failure;
  return std::nullopt;
}

// What a save holds: its check, whether it is ours and new, its rows.
struct Checked {
  bool isNew = false;  // an empty database: no tables, no mark of ours
};

// Checks an opened file without writing to it: the integrity check, the mark
// of this game, the format version.
std::optional<OpenAttempt> checkSave(sqlite3* db, Checked& checked) {
  std::string check;
  if (int rc = runToEnd(db, "PRAGMA quick_check", &check); rc != SQLITE_OK) return failedWith(db, rc);
  if (check != "ok") return failed(Failure::Unusable, "damaged: " + check);
  int applicationId = 0, version = 0, objects = 0;
  int rc = SQLITE_OK;
  if ((rc = queryInt(db, "PRAGMA application_id", applicationId)) != SQLITE_OK ||
      (rc = queryInt(db, "PRAGMA user_version", version)) != SQLITE_OK ||
      (rc = queryInt(db, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK)
    return failedWith(db, rc);
  checked.isNew = applicationId == 0 && objects == 0;
  if (!checked.isNew && applicationId != kApplicationId) return failed(Failure::Unusable, "not a Kivora save file");
  if (version > kSchemaVersion)
    return failed(Failure::Newer, "written by a newer version of the game (format " + std::to_string(version) + ")");
  return std::nullopt;
}

// Every row of the save into `values`.
std::optional<OpenAttempt> readRows(sqlite3* db, const Statement& selectAll, storevalues::Values& values) {
  StatementRun run(selectAll);
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(run.get())) == SQLITE_ROW) {
    auto value = readRow(run.get());
    if (!value) continue;
    auto* key = reinterpret_cast<const char*>(sqlite3_column_text(run.get(), kKeyColumn));
    auto size = static_cast<size_t>(sqlite3_column_bytes(run.get(), kKeyColumn));
    values.insert_or_assign(key ? std::string(key, size) : std::string(), std::move(*value));
  }
  if (rc != SQLITE_DONE) return failedWith(db, rc);
  return std::nullopt;
}

// Opens the save for the game, creating it when new.
OpenAttempt tryOpen(const fs::path& file) {
  sqlite3* raw = nullptr;
  // NOMUTEX: the store is single-threaded, so SQLite's mutexes would be wasted work.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) return failedWith(raw, rc);
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Until the file is known to be good, closing must not checkpoint: that would
  // copy a bad -wal into the database file and then delete the -wal, destroying
  // the very files that are to be moved aside.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(raw, "main") == 1) return failed(Failure::CannotWrite, "the file is read-only");

  // Everything up to the journal mode only reads, so a file that is moved aside
  // stays exactly as it was found.
  Checked checked;
  if (auto failure = checkSave(raw, checked)) return std::move(*failure);

  // A file system without shared memory keeps the rollback journal instead of
  // WAL; that too keeps every commit through a kill, so it is accepted.
  if ((rc = runToEnd(raw, kJournalModePragma)) != SQLITE_OK || (rc = runToEnd(raw, kSynchronousPragma)) != SQLITE_OK)
    return failedWith(raw, rc);

  if (checked.isNew) {
    // Idempotent, so a second process creating the same file at once is harmless.
    std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTableSql +
                         "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                         "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT";
    rc = sqlite3_exec(raw, create.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      auto result = failedWith(raw, rc);
      if (!sqlite3_get_autocommit(raw)) sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
      return result;
    }
  }

  Statements statements;
  if (auto failure = prepareStatements(raw, statements)) return std::move(*failure);
  storevalues::Values values;
  if (auto failure = readRows(raw, statements.selectAll, values)) return std::move(*failure);
  // A good file is checkpointed on close again, so a clean exit leaves one file.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {std::make_unique<SqliteStore>(Connection{std::move(db), std::move(statements)}, std::move(values),
                                        file.string(), std::string()),
          Failure::Unusable,
          {}};
}

// The save's name as an SQLite URI: the characters a URI gives a meaning
// (%, ?, #) are escaped, so no path can add a parameter of its own.
std::string uriOf(const fs::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri;
}

struct ReadValues {
  std::optional<storevalues::Values> values;  // nullopt: the file could not be read
  Failure failure = Failure::Unusable;
  std::string reason;
};

// Reads the database at `uri` (opened read-only) as a save.
ReadValues readValuesAt(const std::string& uri) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  Db db(raw);
  const auto failure = [](OpenAttempt attempt) { return ReadValues{std::nullopt, attempt.failure, attempt.reason}; };
  if (rc != SQLITE_OK) return failure(failedWith(raw, rc));
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  Checked checked;
  if (auto failed = checkSave(raw, checked)) return failure(std::move(*failed));
  if (checked.isNew) return {storevalues::Values{}, Failure::Unusable, {}};  // an empty save: nothing in it
  Statement selectAll;
  if (auto failed = prepareFor(raw, kSelectAllSql, selectAll)) return failure(std::move(*failed));
  storevalues::Values values;
  if (auto failed = readRows(raw, selectAll, values)) return failure(std::move(*failed));
  return {std::move(values), Failure::Unusable, {}};
}

// Reads a copy of the save and its -wal in a private temporary folder, where
// SQLite may build its index as it likes; the copy is removed afterwards.
ReadValues readCopiedValues(const fs::path& file) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / kCopyFolderPattern).string();
  if (ec || ::mkdtemp(pattern.data()) == nullptr) return {std::nullopt, Failure::Transient, "no folder for a copy"};
  const fs::path folder = pattern;
  const fs::path copy = folder / file.filename();
  ReadValues read{std::nullopt, Failure::Transient, "the save could not be copied to read it"};
  if (fs::copy_file(file, copy, ec) &&
      (!fs::exists(file.string() + "-wal", ec) || fs::copy_file(file.string() + "-wal", copy.string() + "-wal", ec)))
    read = readValuesAt(uriOf(copy) + "?mode=ro");
  fs::remove_all(folder, ec);
  return read;
}

// Reads the save without making a file beside it or changing it: the file
// alone where no -wal exists (nothing else holds a commit), else read-only
// beside its -wal and -shm, as any reader does (SQLite may rebuild the index
// in the existing -shm), or where that fails (the -shm cannot be written: a
// read-only mount, a full disk) with the -shm only read and the index kept
// in memory. So it works on a read-only mount, beside a running game and
// while the disk is full. Where neither can be done (a -wal without its -shm,
// whose index a reader would have to make; a -shm no reader can use), a copy
// of the save and its -wal is read instead.
ReadValues readSaveValues(const fs::path& file) {
  std::error_code ec;
  const bool hasWal = fs::exists(file.string() + "-wal", ec);
  const bool hasShm = fs::exists(file.string() + "-shm", ec);
  if (!hasWal) return readValuesAt(uriOf(file) + "?mode=ro&immutable=1");
  const auto settled = [](const ReadValues& r) {
    return r.values || r.failure == Failure::Unusable || r.failure == Failure::Newer;
  };
  ReadValues read{std::nullopt, Failure::Transient, "the -wal has no -shm beside it"};
  if (hasShm) {
    read = readValuesAt(uriOf(file) + "?mode=ro");
    if (settled(read)) return read;
    read = readValuesAt(uriOf(file) + "?mode=ro&readonly_shm=1");
    if (settled(read)) return read;
  }
  ReadValues copied = readCopiedValues(file);
  if (!copied.values && copied.failure == Failure::Transient) copied.reason = read.reason + "; " + copied.reason;
  return copied;
}

// Creates the missing folders of `folder`, private to the user.
std::optional<std::string> makeFolders(const fs::path& folder) {
  fs::path built;
  for (const auto& part : folder) {
    built /= part;
    std::error_code ec;
    if (fs::is_directory(built, ec)) continue;
    if (fs::create_directory(built, ec)) {
      fs::permissions(built, kNewFolderPermissions, ec);
      continue;
    }
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    return "cannot create folder " + built.string() + ": " + ec.message();
  }
  return std::nullopt;
}

bool anyFileExists(const std::string& base) {
  std::error_code ec;
  for (const char* suffix : kCompanionSuffixes)
    if (fs::exists(fs::symlink_status(base + suffix, ec))) return true;
  return false;
}

std::string timestampNow() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::array<char, kTimestampBufferSize> buffer{};
  std::strftime(buffer.data(), buffer.size(), kTimestampFormat, &utc);
  return buffer.data();
}

struct MovedAside {
  std::string path;
  std::string error;
};

// Renames the database and its companion files to "<path>.bad-<timestamp>...".
MovedAside moveAside(const std::string& path) {
  std::string base = path + kBadSuffix + timestampNow();
  std::string bad;
  for (int attempt = 1; attempt <= kMaxBadNameAttempts && bad.empty(); ++attempt) {
    std::string candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    if (!anyFileExists(candidate)) bad = candidate;
  }
  if (bad.empty()) return {{}, "no free name beside it"};
  // The database goes first: if it cannot move, nothing has changed.
  for (const char* suffix : kCompanionSuffixes) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path + suffix, ec))) continue;
    fs::rename(path + suffix, bad + suffix, ec);
    if (ec) return {bad, "cannot move " + path + suffix + ": " + ec.message()};
  }
  return {bad, {}};
}

constexpr const char* kBackupInfix = "-backup-";
// A copy is the player's: private to the user, as the save's folder is.
constexpr fs::perms kBackupPermissions = fs::perms::owner_read | fs::perms::owner_write;

// The online backup API copies the database page by page through SQLite, so
// a copy taken while the game runs is a consistent one; the copy is then
// turned to a plain rollback journal so it is one file on its own.
std::string copyDatabase(sqlite3* from, const std::string& to) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(to.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) return raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
  sqlite3_backup* backup = sqlite3_backup_init(raw, "main", from, "main");
  if (!backup) return sqlite3_errmsg(raw);
  rc = sqlite3_backup_step(backup, -1);
  const int finished = sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) return sqlite3_errstr(rc);
  if (finished != SQLITE_OK) return sqlite3_errmsg(raw);
  if ((rc = runToEnd(raw, "PRAGMA journal_mode=DELETE")) != SQLITE_OK) return sqlite3_errmsg(raw);
  return {};
}

// The caller prints the message as one line of standard error.
std::string oneLine(std::string message) {
  for (char& c : message)
    if (c == '\n' || c == '\r') c = ' ';
  return message;
}

SqliteStoreResult inMemory(const std::string& path, const std::string& reason) {
  return {makeMemoryStore(), oneLine("Save file " + path + " could not be used (" + reason +
                                     "); progress will not be kept after this run.")};
}

// ---- Playing from memory while the file cannot be written ---------------------

// Why no save can be opened at `file` now (a folder on the way that cannot
// be made, a path that names something else than a file); makes the missing
// folders.
std::optional<std::string> pathProblem(const fs::path& file) {
  if (auto error = makeFolders(file.parent_path())) return error;
  std::error_code ec;
  if (auto status = fs::status(file, ec); fs::exists(status) && !fs::is_regular_file(status))
    return std::string("not a regular file");
  return std::nullopt;
}

bool SqliteStore::reopen() {
  if (unread) return false;
  if (auto problem = pathProblem(path)) {
    failure = *problem;
    return false;
  }
  auto attempt = tryOpen(path);
  auto* opened = dynamic_cast<SqliteStore*>(attempt.store.get());
  if (!opened || !opened->file) {
    failure = attempt.reason;
    return false;
  }
  file = std::move(opened->file);
  everything = true;  // what the file holds may be older than what was played
  return true;
}

// The store for a save that cannot be opened for writing now (`why`: a full
// disk, an I/O error, a read-only file, folder or mount): the game plays on
// from memory, shows that it is not saving, and the store tries again. With
// no save there yet, or one whose values could be read, the whole state is
// written once the file works. A save that cannot even be read is never
// written by this run: its values are not in memory, and writing what was
// played without them would replace the child's progress.
SqliteStoreResult playedFromMemory(const fs::path& file, const std::string& why) {
  const std::string name = file.string();
  std::error_code ec;
  if (!fs::is_regular_file(fs::status(file, ec)))
    return {std::make_unique<SqliteStore>(std::nullopt, storevalues::Values{}, name, why),
            oneLine("Save file " + name + " cannot be made now (" + why +
                    "); playing on, and saving as soon as it can be made.")};
  ReadValues read = readSaveValues(file);
  if (read.values)
    return {std::make_unique<SqliteStore>(std::nullopt, std::move(*read.values), name, why),
            oneLine("Save file " + name + " cannot be written (" + why +
                    "); playing on, and saving as soon as it can be written.")};
  const std::string unreadable = "the save cannot be read (" + why + "; " + read.reason +
                                 "): this run is played from memory and the save is left as it is";
  return {
      std::make_unique<SqliteStore>(std::nullopt, storevalues::Values{}, name, unreadable, SqliteStore::Held::Unread),
      oneLine("Save file " + name + " cannot be read (" + why + "; " + read.reason +
              "); this run is played from memory and the save is left as it is.")};
}

std::unique_ptr<Store> memoryStoreWith(const storevalues::Values& values) {
  auto store = makeMemoryStore();
  for (const auto& [key, value] : values) {
    if (const auto* i = std::get_if<int32_t>(&value))
      store->setInt(key, *i);
    else if (const auto* f = std::get_if<float>(&value))
      store->setFloat(key, *f);
    else
      store->setString(key, std::get<std::string>(value));
  }
  return store;
}

StoreBackup SqliteStore::backUp() {
  save();
  if (failing || !file) return {{}, "the save file cannot be written now" + (failure.empty() ? "" : ": " + failure)};
  const fs::path original(path);
  // Only the save's own name and the clock make the copy's name.
  const std::string base =
      (original.parent_path() / (original.stem().string() + kBackupInfix + timestampNow())).string();
  const std::string extension = original.extension().string();
  std::string target;
  for (int attempt = 1; attempt <= kMaxBadNameAttempts && target.empty(); ++attempt) {
    std::string candidate = (attempt == 1 ? base : base + "-" + std::to_string(attempt)) + extension;
    if (!anyFileExists(candidate)) target = candidate;
  }
  if (target.empty()) return {{}, "no free name for a copy beside " + path};
  if (std::string error = copyDatabase(file->db.get(), target); !error.empty()) {
    std::error_code ec;
    for (const char* suffix : kCompanionSuffixes) fs::remove(target + suffix, ec);
    return {{}, oneLine("cannot copy the save to " + target + ": " + error)};
  }
  std::error_code ec;
  fs::permissions(target, kBackupPermissions, ec);
  return {target, {}};
}

}  // namespace

SqliteStoreLook lookAtSqliteStore(const std::string& path) {
  std::error_code ec;
  const fs::path file = fs::absolute(path, ec);
  if (ec || path.empty()) return {nullptr, "cannot read the save file " + path};
  if (auto status = fs::status(file, ec); !fs::exists(status))
    return {makeMemoryStore(), {}};
  else if (!fs::is_regular_file(status))
    return {nullptr, "the save file " + file.string() + " is not a regular file"};
  ReadValues read = readSaveValues(file);
  if (!read.values) return {nullptr, oneLine("the save file " + file.string() + " cannot be read: " + read.reason)};
  return {memoryStoreWith(*read.values), {}};
}

SqliteStoreResult openSqliteStore(const std::string& path) {
  if (path.empty()) return inMemory(path, "no save file path");
  // Absolute, so that SQLite never reads the name as ":memory:" or a "file:" URI.
  std::error_code ec;
  fs::path file = fs::absolute(path, ec);
  if (ec) return inMemory(path, ec.message());
  const std::string name = file.string();
  if (auto problem = pathProblem(file)) return playedFromMemory(file, *problem);

  auto first = tryOpen(file);
  if (first.store) return {std::move(first.store), std::nullopt};
  if (first.failure == Failure::Newer) return inMemory(name, first.reason);
  // An I/O error, a full disk, a read-only file: nothing wrong with the save.
  if (first.failure != Failure::Unusable || !anyFileExists(name)) return playedFromMemory(file, first.reason);

  auto moved = moveAside(name);
  if (!moved.error.empty()) return inMemory(name, first.reason + "; " + moved.error);
  auto fresh = tryOpen(file);
  if (!fresh.store) {
    SqliteStoreResult waiting = playedFromMemory(file, fresh.reason);
    waiting.recovered = oneLine("Save file " + name + " could not be used (" + first.reason + "); moved it to " +
                                moved.path + "; " + waiting.recovered.value_or(""));
    return waiting;
  }
  return {std::move(fresh.store), oneLine("Save file " + name + " could not be used (" + first.reason +
                                          "); moved it to " + moved.path + " and started a new one.")};
}

}  // namespace eng
