// The saved-state store: the game's persistent key-value store of 32-bit ints,
// 32-bit floats and strings. Every component that keeps progress reads and
// writes it directly; there is no other save file.
//
// Contract
// - Keys are case-sensitive. A key holds one value of one type; writing a key
//   with another type replaces the value and its type.
// - Reads of a missing key give 0, 0.0f or "" (the safe values the game expects).
// - Reads of the wrong type convert rather than fail: getInt of a float key
//   gives the value truncated toward zero (clamped to the int range), getFloat
//   of an int key gives it as a float, getInt/getFloat of a string key give 0,
//   getString of a number key gives "" (a number is never read as text).
// - No non-finite float is ever kept: a NaN is kept as 0.0f and an infinity
//   as the largest finite float of its sign (the save file cannot hold a
//   NaN, JSON holds neither, and the memory store behaves the same). A float
//   in the file beyond a float's range, infinite or NULL reads the same way.
// - Every write is durable when the call returns (its own committed
//   transaction), so a process killed at any moment keeps every write whose
//   call returned.
// - Writes made while a StoreTransaction lives are committed together when the
//   outermost one ends: a kill in between keeps all of them or none. A game
//   action that changes several keys (a purchase: its flag and the coins)
//   makes them in one transaction. Nested transactions join the outer one;
//   reads inside see the writes made so far.
// - Single-threaded: used from the main loop only.
// - A write that fails at run time (disk full, a read-only file or folder,
//   the file locked by another process for longer than the wait) is kept in
//   memory, so the game plays on with it, and written with everything else
//   that waits at the next write or retry(); the file keeps its last good
//   state meanwhile. saving() tells whether writes reach the file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

using StoreValue = std::variant<int32_t, float, std::string>;

// What backUp() did.
struct StoreBackup {
  std::string path;   // where the copy went; "" when there is no file to copy (a memory store)
  std::string error;  // why no copy was made, in one line; "" when it was (or nothing was to be copied)
  bool ok() const { return error.empty(); }
};

class Store {
 public:
  virtual ~Store() = default;

  virtual bool hasKey(std::string_view key) const = 0;
  virtual int32_t getInt(std::string_view key) const = 0;
  virtual float getFloat(std::string_view key) const = 0;
  virtual std::string getString(std::string_view key) const = 0;
  virtual void setInt(std::string_view key, int32_t value) = 0;
  virtual void setFloat(std::string_view key, float value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual void deleteKey(std::string_view key) = 0;
  virtual void deleteAll() = 0;

  // Every key with its typed value, ordered by key (for `kivora state` and tests).
  virtual std::vector<std::pair<std::string, StoreValue>> entries() const = 0;

  // False while writes cannot reach the save file (a full disk, a read-only
  // file or folder): the game plays on with every value in memory, and what
  // waits is written as soon as a write or retry() finds the file working.
  virtual bool saving() const { return true; }
  // Why not, in one line ("" while saving).
  virtual std::string savingProblem() const { return {}; }
  // Tries again to write what waits; true when nothing waits any more.
  virtual bool retry() { return true; }

  // Copies the save file, as it is now, to a new file beside it named from
  // the date and time only ("save-backup-20261224T101500Z.db"; "-2", "-3"...
  // when that name is taken), readable by lookAtSqliteStore. Nothing is
  // copied while writes wait for a working disk (the copy would miss them):
  // that is an error. Inside a StoreTransaction the copy holds what was
  // committed before it. A store without a file copies nothing and succeeds
  // with an empty path.
  virtual StoreBackup backUp() { return {}; }

 protected:
  friend class StoreTransaction;
  // The outermost begin starts a transaction, the matching commit ends it.
  virtual void beginTransaction() {}
  virtual void commitTransaction() {}
};

// One game action's writes, committed together when this goes out of scope.
//   { eng::StoreTransaction tx(store); store.setInt("coin", c); store.setString("boyClothes", f); }
class StoreTransaction {
 public:
  explicit StoreTransaction(Store& store) : store_(store) { store_.beginTransaction(); }
  ~StoreTransaction() { store_.commitTransaction(); }
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

 private:
  Store& store_;
};

// A store kept only in memory (tests, benchmarks, a failed disk).
std::unique_ptr<Store> makeMemoryStore();

// Where the save file lives when no path is given: $XDG_DATA_HOME/kivora/save.db,
// or ~/.local/share/kivora/save.db.
// An empty or relative XDG_DATA_HOME is ignored, as the XDG rules ask. Empty
// when there is no home folder at all (openSqliteStore then says so).
std::string defaultSaveFilePath();

struct SqliteStoreResult {
  std::unique_ptr<Store> store;
  // Set when the file at `path` could not be used as it is (moved aside, or
  // played from memory for now); the message says what happened, for the one
  // line on standard error.
  std::optional<std::string> recovered;
};

// Opens (creating folders and file as needed) the SQLite store at `path`.
// Only a file that is plainly not a usable save (not a database, failing its
// integrity check, another program's, the wrong tables) is renamed to
// "<path>.bad-<timestamp>" (never deleted) and a fresh store made in its place.
// Anything else that stops the file being opened for writing (an I/O error,
// a full disk, a failed write of the -shm file, a read-only file, folder or
// mount, a lock held past the wait, no file possible at the path) costs the
// file nothing: the store plays from memory with the save's values, says it
// is not saving (saving() false, the HUD's sign) and writes the whole state
// once a write or retry() finds the file working. A save whose values cannot
// even be read is left as it is for the next start and never written by this
// store (its values are not in memory). A file written by a newer version of
// the game is left untouched, and a memory store is returned with a message.
// The store owns its connection and closes it when destroyed, writing then
// what still waits if it can; it must not be carried across fork().
SqliteStoreResult openSqliteStore(const std::string& path);

struct SqliteStoreLook {
  std::unique_ptr<Store> store;  // nullptr when the file cannot be read
  std::string error;             // why, in one line
};

// Reads the save file at `path` without writing to it (`kivora state`): a
// missing or empty file reads as an empty store; a damaged, foreign or newer
// one is an error. Whatever it finds, the file is left exactly as it was:
// nothing is created beside it, moved aside, repaired or checkpointed, so it
// works on a read-only mount and beside a running game. The store is a copy
// in memory: writing to it changes nothing on disk.
SqliteStoreLook lookAtSqliteStore(const std::string& path);

}  // namespace eng
