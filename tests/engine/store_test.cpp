// The saved-state store: the Store contract on both stores (and on the save
// file read back after a restart), then what only the save file does: where it
// lives, recovery from bad files, locks, a full disk and a killed process.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "engine/store/store.h"
#include "tests/engine/fault_vfs.h"
#include "tests/engine/read_only_folder.h"
#include "tests/support/temp_dir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, StoreValue>>;

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kFloatMax = std::numeric_limits<float>::max();
constexpr size_t kLongTextSize = 100 * 1000;
// Shorter than the store's own wait for a lock, so the wait must cover it.
constexpr auto kLockHeldFor = std::chrono::milliseconds(300);

// ---- Helpers ------------------------------------------------------------------

using TempDir = testsupport::TempDir;  // a folder of its own for each test

void write(Store& store, std::string_view key, const StoreValue& value) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int32_t>)
          store.setInt(key, v);
        else if constexpr (std::is_same_v<T, float>)
          store.setFloat(key, v);
        else
          store.setString(key, v);
      },
      value);
}

// Reads `key` back with the getter of `like`'s type.
StoreValue readLike(const Store& store, std::string_view key, const StoreValue& like) {
  if (std::holds_alternative<int32_t>(like)) return store.getInt(key);
  if (std::holds_alternative<float>(like)) return store.getFloat(key);
  return store.getString(key);
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void putBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs SQL on its own connection, as another program would; gives the first
// column of the first row, or "error: ..." when it fails.
std::string sql(const fs::path& file, const std::string& statements, bool keepWal = false) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    result = std::string("error: ") + sqlite3_errmsg(db);
  } else {
    if (keepWal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    char* error = nullptr;
    auto firstColumn = [](void* out, int, char** values, char**) {
      auto& text = *static_cast<std::optional<std::string>*>(out);
      if (!text) text = values[0] ? values[0] : "NULL";
      return 0;
    };
    std::optional<std::string> first;
    if (sqlite3_exec(db, statements.c_str(), firstColumn, &first, &error) != SQLITE_OK) {
      result = std::string("error: ") + (error ? error : "?");
      sqlite3_free(error);
    } else {
      result = first.value_or("");
    }
  }
  sqlite3_close(db);
  return result;
}

// As sql(), leaving the writes in the -wal file as a killed game would.
std::string sqlKeepingWal(const fs::path& file, const std::string& statements) { return sql(file, statements, true); }

// Every name in `folder` that starts with `prefix`, sorted.
std::vector<std::string> namesStartingWith(const fs::path& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    auto name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Runs `body` in a forked child and gives its exit code (-1 if it did not exit).
int exitCodeOfChild(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What a check in a child process found, written to a file the parent reads
// (a child's exit code alone cannot say what went wrong).
class ChildReport {
 public:
  explicit ChildReport(fs::path file) : file_(std::move(file)) {}
  void check(bool ok, const std::string& what) {
    if (!ok) failures_ += what + "\n";
  }
  int code() const {
    putBytes(file_, failures_);
    return failures_.empty() ? 0 : 1;
  }
  static std::string read(const fs::path& file) { return fs::exists(file) ? bytesOf(file) : "(no report)"; }

 private:
  fs::path file_;
  std::string failures_;
};

// ---- The contract, on every kind of store -------------------------------------

enum class Kind { Memory, SaveFile, SaveFileReopened };

std::string kindName(const testing::TestParamInfo<Kind>& info) {
  switch (info.param) {
    case Kind::Memory:
      return "Memory";
    case Kind::SaveFile:
      return "SaveFile";
    case Kind::SaveFileReopened:
      return "SaveFileReopened";
  }
  return "?";
}

class StoreContract : public testing::TestWithParam<Kind> {
 protected:
  void SetUp() override { open(); }

  // Called between writes and reads: the reopened kind closes the file and
  // opens it again, so everything read afterwards comes from disk.
  void reload() {
    if (GetParam() != Kind::SaveFileReopened) return;
    store.reset();
    open();
  }

  void open() {
    if (GetParam() == Kind::Memory) {
      store = makeMemoryStore();
      return;
    }
    auto opened = openSqliteStore((dir.root() / "save.db").string());
    ASSERT_FALSE(opened.recovered) << *opened.recovered;
    store = std::move(opened.store);
  }

  TempDir dir;
  std::unique_ptr<Store> store;
};

INSTANTIATE_TEST_SUITE_P(AllStores, StoreContract,
                         testing::Values(Kind::Memory, Kind::SaveFile, Kind::SaveFileReopened), kindName);

TEST_P(StoreContract, KeepsEveryValueExactlyWithItsType) {
  const std::vector<std::pair<std::string, StoreValue>> cases = {
      {"int.zero", 0},
      {"int.one", 1},
      {"int.minusOne", -1},
      {"int.max", kIntMax},
      {"int.min", kIntMin},
      {"float.zero", 0.0f},
      {"float.tenth", 0.1f},
      {"float.negative", -3.75f},
      {"float.max", std::numeric_limits<float>::max()},
      {"float.tiniest", std::numeric_limits<float>::denorm_min()},
      {"text.empty", std::string()},
      {"text.word", std::string("star")},
      {"text.unicode", std::string("ünïcødé 🎈 ☀")},
      {"text.innerNul", std::string("a\0b", 3)},
      {"text.long", std::string(kLongTextSize, 'x')},
  };
  for (const auto& [key, value] : cases) write(*store, key, value);
  reload();
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(store->hasKey(key));  // a zero or empty value is still a stored key
    EXPECT_EQ(readLike(*store, key, value), value);
  }
  Entries expected(cases.begin(), cases.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(store->entries(), expected);  // also checks the type each value came back with
}

TEST_P(StoreContract, MissingAndDeletedKeysReadAsSafeValues) {
  store->setInt("gone.int", 5);
  store->setFloat("gone.float", 2.5f);
  store->setString("gone.text", "x");
  store->setInt("kept", 1);
  for (const char* key : {"gone.int", "gone.float", "gone.text", "never.written"}) store->deleteKey(key);
  reload();
  for (const char* key : {"gone.int", "gone.float", "gone.text", "never.written"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(store->hasKey(key));
    EXPECT_EQ(store->getInt(key), 0);
    EXPECT_EQ(store->getFloat(key), 0.0f);
    EXPECT_EQ(store->getString(key), "");
  }
  EXPECT_EQ(store->entries(), (Entries{{"kept", 1}}));
}

TEST_P(StoreContract, ReadsOfTheWrongTypeConvertAsDocumented) {
  struct Case {
    const char* key;
    StoreValue stored;
    int32_t asInt;
    float asFloat;
    std::string asString;
  };
  const std::vector<Case> cases = {
      {"float.up", 2.9f, 2, 2.9f, ""},
      {"float.down", -2.9f, -2, -2.9f, ""},
      {"float.tooBig", 3e9f, kIntMax, 3e9f, ""},
      {"float.tooSmall", -3e9f, kIntMin, -3e9f, ""},
      {"float.infinity", kInf, kIntMax, kFloatMax, ""},
      {"float.minusInfinity", -kInf, kIntMin, -kFloatMax, ""},
      {"float.nan", std::numeric_limits<float>::quiet_NaN(), 0, 0.0f, ""},
      {"int.small", 7, 7, 7.0f, ""},
      {"int.min", kIntMin, kIntMin, -2147483648.0f, ""},
      {"int.notAFloat", 16777217, 16777217, 16777216.0f, ""},
      {"text.digits", std::string("12"), 0, 0.0f, "12"},
      {"text.decimal", std::string("3.5"), 0, 0.0f, "3.5"},
  };
  for (const auto& c : cases) write(*store, c.key, c.stored);
  reload();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store->getInt(c.key), c.asInt);
    EXPECT_EQ(store->getFloat(c.key), c.asFloat);
    EXPECT_EQ(store->getString(c.key), c.asString);
  }
}

// The save is read by tools that know no infinity (JSON has none) and every
// number in it is added to: a non-finite float is never kept, an infinity
// becomes the largest finite float of its sign, as a NaN becomes 0.
TEST_P(StoreContract, NoNonFiniteFloatIsEverKept) {
  store->setFloat("up", kInf);
  store->setFloat("down", -kInf);
  store->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
  reload();
  EXPECT_EQ(store->entries(), (Entries{{"down", -kFloatMax}, {"nan", 0.0f}, {"up", kFloatMax}}));
}

TEST_P(StoreContract, WritingAnotherTypeReplacesValueAndType) {
  const std::vector<StoreValue> steps = {5, std::string("five"), 1.5f, 2, 0.0f, std::string()};
  for (const auto& value : steps) {
    SCOPED_TRACE(testing::PrintToString(value));
    write(*store, "key", value);
    reload();
    EXPECT_EQ(store->entries(), (Entries{{"key", value}}));
    EXPECT_EQ(readLike(*store, "key", value), value);
  }
  EXPECT_EQ(store->getInt("key"), 0);  // the last value is a string
}

TEST_P(StoreContract, KeysAreExactBytesIncludingTheEmptyKey) {
  store->setInt("Stars", 1);
  store->setInt("stars", 2);
  // A default string_view has a null data(); it is the same empty key as "".
  store->setInt(std::string_view{}, 3);
  store->setString("blank", std::string_view{});
  reload();
  EXPECT_EQ(store->getInt("Stars"), 1);
  EXPECT_EQ(store->getInt("stars"), 2);
  EXPECT_FALSE(store->hasKey("STARS"));
  EXPECT_TRUE(store->hasKey(std::string_view{}));
  EXPECT_EQ(store->entries(), (Entries{{"", 3}, {"Stars", 1}, {"blank", std::string()}, {"stars", 2}}));
}

TEST_P(StoreContract, EntriesAreSortedByKeyBytes) {
  const Entries written = {
      {"b", 1}, {"B", 2.0f}, {"a", std::string("3")}, {"ab", 4}, {"a b", 5}, {"é", 6}, {"10", 7}, {"9", 8},
      {"Z", 9}, {"a.b", 10}};
  for (const auto& [key, value] : written) write(*store, key, value);
  reload();
  // Byte order, as memcmp: digits < capitals < lower case < UTF-8 lead bytes.
  const Entries expected = {{"10", 7},  {"9", 8},    {"B", 2.0f}, {"Z", 9}, {"a", std::string("3")},
                            {"a b", 5}, {"a.b", 10}, {"ab", 4},   {"b", 1}, {"é", 6}};
  EXPECT_EQ(store->entries(), expected);
}

TEST_P(StoreContract, DeleteAllEmptiesTheStoreAndLaterWritesStay) {
  for (int i = 0; i < 20; ++i) store->setInt("level." + std::to_string(i), i);
  store->deleteAll();
  reload();
  EXPECT_TRUE(store->entries().empty());
  EXPECT_FALSE(store->hasKey("level.3"));
  store->setString("after", "yes");
  reload();
  EXPECT_EQ(store->entries(), (Entries{{"after", std::string("yes")}}));
}

// ---- Where the save file lives ------------------------------------------------

class DefaultSavePath : public testing::Test {
 protected:
  void TearDown() override {
    restore("XDG_DATA_HOME", savedDataHome);
    restore("HOME", savedHome);
  }

  static std::optional<std::string> saved(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static void restore(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }

  std::optional<std::string> savedDataHome = saved("XDG_DATA_HOME");
  std::optional<std::string> savedHome = saved("HOME");
};

TEST_F(DefaultSavePath, FollowsTheXdgRules) {
  struct Case {
    const char* name;
    std::optional<std::string> dataHome;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"data home set", "/data/me", "/data/me/kivora/save.db"},
      {"data home unset", std::nullopt, "/home/kid/.local/share/kivora/save.db"},
      {"data home empty", "", "/home/kid/.local/share/kivora/save.db"},
      {"data home relative", "relative/data", "/home/kid/.local/share/kivora/save.db"},
  };
  setenv("HOME", "/home/kid", 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restore("XDG_DATA_HOME", c.dataHome);
    EXPECT_EQ(defaultSaveFilePath(), c.expected);
  }
}

// ---- The save file --------------------------------------------------------------

class SaveFile : public testing::Test {
 protected:
  // Opens the save file, expecting it to be usable as it is.
  std::unique_ptr<Store> openClean() {
    auto opened = openSqliteStore(file.string());
    EXPECT_FALSE(opened.recovered) << *opened.recovered;
    return std::move(opened.store);
  }

  std::vector<std::string> badFiles() const { return namesStartingWith(dir.root(), "save.db.bad-"); }

  TempDir dir;
  fs::path file = dir.root() / "save.db";
};

TEST_F(SaveFile, CreatesMissingPrivateFoldersAndAWalDatabase) {
  file = dir.root() / "data" / "kivora" / "save.db";
  openClean()->setInt("stars", 3);
  EXPECT_EQ(sql(file, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(sql(file, "SELECT ival FROM kv WHERE key = 'stars'"), "3");
  for (const auto& folder : {dir.root() / "data", dir.root() / "data" / "kivora"})
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
}

TEST_F(SaveFile, AnEmptyFileIsANewSaveNotADamagedOne) {
  putBytes(file, "");
  openClean()->setInt("stars", 1);
  EXPECT_EQ(openClean()->getInt("stars"), 1);
  EXPECT_TRUE(badFiles().empty());
}

// A file the store cannot use is moved aside byte for byte, with its -wal, and a
// fresh save file takes its place.
TEST_F(SaveFile, MovesAnUnusableFileAsideAndStartsFresh) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> spoil;
  };
  const std::vector<Case> cases = {
      {"not a database",
       [](const fs::path& f) {
         std::string junk;
         while (junk.size() < 8192) junk += "this is not a database ";
         putBytes(f, junk);
       }},
      {"not a database, with a -wal beside it",
       [](const fs::path& f) {
         putBytes(f, std::string(4096, '\x5a'));
         putBytes(f.string() + "-wal", std::string(9000, '\x33'));
       }},
      {"damaged pages, with a -wal beside it",
       [](const fs::path& f) {
         {
           auto store = openSqliteStore(f.string()).store;
           for (int i = 0; i < 500; ++i) store->setString("level." + std::to_string(i), std::string(50, 'x'));
         }
         ASSERT_EQ(sqlKeepingWal(f, "INSERT INTO kv(key, type, ival) VALUES ('late', 0, 1)"), "");
         ASSERT_TRUE(fs::exists(f.string() + "-wal"));
         std::string bytes = bytesOf(f);
         constexpr size_t kPage = 4096;
         ASSERT_GT(bytes.size(), 5 * kPage);
         std::fill(bytes.begin() + 2 * kPage, bytes.begin() + 5 * kPage, '\xa5');
         putBytes(f, bytes);
       }},
      {"a page outside the b-trees (found only by the integrity check)",
       [](const fs::path& f) {
         {
           auto store = openSqliteStore(f.string()).store;
           for (int i = 0; i < 100; ++i) store->setInt("level." + std::to_string(i), i);
         }
         // Offset 28 of the header holds the page count, big-endian: count one
         // page more and add it, so that page belongs to nothing.
         constexpr size_t kPageCountOffset = 28, kPage = 4096;
         std::string bytes = bytesOf(f);
         uint32_t pages = 0;
         for (size_t i = 0; i < 4; ++i) pages = pages << 8 | static_cast<uint8_t>(bytes[kPageCountOffset + i]);
         ++pages;
         for (size_t i = 0; i < 4; ++i) bytes[kPageCountOffset + i] = static_cast<char>(pages >> (24 - 8 * i));
         bytes.append(kPage, '\0');
         putBytes(f, bytes);
       }},
      {"another program's database",
       [](const fs::path& f) { ASSERT_EQ(sql(f, "CREATE TABLE scores(x); INSERT INTO scores VALUES (1)"), ""); }},
      {"our file with another table layout",
       [](const fs::path& f) {
         { auto store = openSqliteStore(f.string()).store; }
         ASSERT_EQ(sql(f, "DROP TABLE kv; CREATE TABLE kv(key TEXT, value TEXT)"), "");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir caseDir;
    fs::path path = caseDir.root() / "save.db";
    c.spoil(path);
    const std::string before = bytesOf(path);
    const bool hadWal = fs::exists(path.string() + "-wal");
    const std::string walBefore = hadWal ? bytesOf(path.string() + "-wal") : "";

    auto opened = openSqliteStore(path.string());

    auto bad = namesStartingWith(caseDir.root(), "save.db.bad-");
    ASSERT_GE(bad.size(), 1u);
    const fs::path badFile = caseDir.root() / bad.front();
    ASSERT_TRUE(opened.recovered);
    EXPECT_NE(opened.recovered->find(badFile.string()), std::string::npos) << *opened.recovered;
    EXPECT_EQ(opened.recovered->find('\n'), std::string::npos);
    EXPECT_TRUE(bytesOf(badFile) == before) << "the moved file was changed";
    if (hadWal) {
      EXPECT_TRUE(bytesOf(badFile.string() + "-wal") == walBefore) << "its -wal was lost or changed";
    }

    ASSERT_TRUE(opened.store);
    EXPECT_TRUE(opened.store->entries().empty());
    opened.store->setInt("stars", 4);
    opened.store.reset();
    auto reopened = openSqliteStore(path.string());
    EXPECT_FALSE(reopened.recovered);
    EXPECT_EQ(reopened.store->getInt("stars"), 4);  // the fresh store is a real save file
  }
}

// Floats another program (or an older game) left in the file beyond a
// float's range, infinite or NULL read as the nearest finite float, so
// nothing the game writes back from them is ever infinite.
TEST_F(SaveFile, FloatsBeyondTheRangeInTheFileReadAsTheNearestFiniteOnes) {
  openClean()->setFloat("wood", 1.0f);
  ASSERT_EQ(sql(file,
                "INSERT INTO kv(key, type, fval) VALUES ('huge', 1, 1e308), ('tiny', 1, -1e308),"
                " ('inf', 1, 9e999), ('minusInf', 1, -9e999), ('null', 1, NULL)"),
            "");
  auto store = openClean();
  EXPECT_EQ(store->entries(), (Entries{{"huge", kFloatMax},
                                       {"inf", kFloatMax},
                                       {"minusInf", -kFloatMax},
                                       {"null", 0.0f},
                                       {"tiny", -kFloatMax},
                                       {"wood", 1.0f}}));
  store->setFloat("huge", store->getFloat("huge") + 1e38f);  // a sum that overflows
  store.reset();
  EXPECT_EQ(sql(file, "SELECT fval FROM kv WHERE key = 'huge'"), "3.40282346638529e+38");
}

// Looking reads a save exactly as it is and makes nothing beside it, also
// where the -shm a killed game left promises frames the -wal no longer holds
// (as when a game is killed right after starting a new -wal), and where a
// -wal has no -shm beside it (a reader would make one): a copy is read.
TEST_F(SaveFile, LookingReadsASaveWhoseShmAReaderCannotUseAndWritesNothing) {
  openClean()->setInt("coin", 1);
  ASSERT_EQ(exitCodeOfChild([&] {
              auto opened = openSqliteStore(file.string());
              opened.store->setInt("coin", 2);
              _exit(0);  // killed: the -wal and -shm stay
              return 0;
            }),
            0);
  constexpr uintmax_t kWalHeaderBytes = 32;
  fs::resize_file(file.string() + "-wal", kWalHeaderBytes);
  // The -shm only by its name: it is an index any reader may rebuild.
  const auto files = [&] {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::directory_iterator(dir.root()))
      found[entry.path().filename().string()] =
          entry.path().extension() == ".db-shm" ? "an index" : bytesOf(entry.path());
    return found;
  };
  for (const bool withShm : {true, false}) {
    SCOPED_TRACE(withShm ? "with its -shm" : "without a -shm");
    if (!withShm) fs::remove(file.string() + "-shm");
    const auto before = files();
    SqliteStoreLook look = lookAtSqliteStore(file.string());
    ASSERT_TRUE(look.store) << look.error;
    EXPECT_EQ(look.store->entries(), (Entries{{"coin", 1}}));
    EXPECT_TRUE(files() == before) << "nothing made or changed beside the save";
  }
}

TEST_F(SaveFile, ASecondRecoveryNeverReplacesTheFirstBadFile) {
  putBytes(file, std::string(4096, 'A'));
  EXPECT_TRUE(openSqliteStore(file.string()).recovered);
  putBytes(file, std::string(4096, 'B'));
  EXPECT_TRUE(openSqliteStore(file.string()).recovered);
  auto bad = badFiles();
  ASSERT_EQ(bad.size(), 2u);
  std::vector<std::string> contents = {bytesOf(dir.root() / bad[0]), bytesOf(dir.root() / bad[1])};
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{std::string(4096, 'A'), std::string(4096, 'B')}));
}

TEST_F(SaveFile, LeavesAFileOfANewerGameVersionUntouched) {
  openClean()->setInt("stars", 9);
  ASSERT_EQ(sql(file, "PRAGMA user_version = 99"), "");
  const std::string before = bytesOf(file);

  auto opened = openSqliteStore(file.string());
  ASSERT_TRUE(opened.recovered);
  opened.store->setInt("stars", 1);  // kept in memory only
  EXPECT_EQ(opened.store->getInt("stars"), 1);
  opened.store.reset();

  EXPECT_EQ(bytesOf(file), before);
  EXPECT_TRUE(badFiles().empty());
}

TEST_F(SaveFile, OddPathsGiveAWorkingMemoryStoreAndTouchNothing) {
  struct Case {
    const char* name;
    fs::path path;
  };
  fs::create_directories(dir.root() / "save.db");
  putBytes(dir.root() / "save.db" / "inside", "keep");
  putBytes(dir.root() / "notes.txt", "keep");
  const std::vector<Case> cases = {
      {"the path is a folder", dir.root() / "save.db"},
      {"a folder on the way is a file", dir.root() / "notes.txt" / "save.db"},
      {"a folder that cannot hold files", "/proc/kivora-save.db"},
      {"a folder that cannot be made", "/proc/kivora/save.db"},
      {"no path at all", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto opened = openSqliteStore(c.path.string());
    ASSERT_TRUE(opened.recovered);
    EXPECT_EQ(opened.recovered->find('\n'), std::string::npos);
    ASSERT_TRUE(opened.store);
    opened.store->setString("name", "Mia");
    EXPECT_EQ(opened.store->getString("name"), "Mia");
    if (!c.path.empty()) {
      EXPECT_FALSE(opened.store->saving()) << "the sign shows: this run is not saved";
      EXPECT_FALSE(opened.store->retry());
    }
  }
  EXPECT_EQ(bytesOf(dir.root() / "save.db" / "inside"), "keep");
  EXPECT_EQ(bytesOf(dir.root() / "notes.txt"), "keep");
  EXPECT_TRUE(badFiles().empty());
}

// A save that cannot be made at all at the first start (its folder
// read-only, the path a folder, a dangling link, a full disk) is played from
// memory with the problem shown, and the whole state is written once a retry
// finds the place working.
TEST_F(SaveFile, ASaveThatCannotBeMadeIsRetriedAndWrittenWholeOnceItCanBe) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& save)> spoil;  // before the first start
    std::function<bool(const fs::path& save)> mend;   // false: could not be mended
  };
  const std::vector<Case> cases = {
      {"the path is a folder", [](const fs::path& f) { fs::create_directories(f); },
       [](const fs::path& f) { return fs::remove(f); }},
      {"a dangling link", [](const fs::path& f) { fs::create_symlink(f.parent_path() / "gone" / "save.db", f); },
       [](const fs::path& f) { return fs::create_directory(f.parent_path() / "gone"); }},
      {"a full disk",
       [](const fs::path&) {
         storetest::planFaults({.first = 1, .count = UINT64_MAX, .error = storetest::FaultError::NoSpace});
       },
       [](const fs::path&) {
         storetest::planFaults({});
         return true;
       }},
  };
  storetest::installFaultVfs();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir place;
    const fs::path save = place.root() / "save.db";
    c.spoil(save);
    {
      auto opened = openSqliteStore(save.string());
      ASSERT_TRUE(opened.recovered);
      Store& store = *opened.store;
      store.setInt("coin", 5);
      {
        StoreTransaction purchase(store);
        store.setInt("coin", 3);
        store.setString("girlClothes", "010");
      }
      EXPECT_FALSE(store.saving()) << "the sign shows";
      EXPECT_FALSE(store.savingProblem().empty());
      EXPECT_FALSE(store.retry());
      ASSERT_TRUE(c.mend(save));
      EXPECT_TRUE(store.retry()) << store.savingProblem();
      EXPECT_TRUE(store.saving());
      store.setInt("after", 1);
    }
    auto reopened = openSqliteStore(save.string());
    EXPECT_FALSE(reopened.recovered) << reopened.recovered.value_or("");
    EXPECT_EQ(reopened.store->entries(), (Entries{{"after", 1}, {"coin", 3}, {"girlClothes", std::string("010")}}));
  }
}

TEST_F(SaveFile, ASaveFolderThatIsReadOnlyAtTheFirstStartIsRetriedAndWrittenOnceWritable) {
  TempDir reports;
  const fs::path report = reports.root() / "report";
  const std::string path = file.string();
  const int code = storetest::withReadOnlyFolder(dir.root(), [&](storetest::ReadOnlyFolder& folder) {
    ChildReport r(report);
    {
      auto opened = openSqliteStore(path);
      r.check(opened.recovered.has_value(), "one line says the save cannot be made");
      Store& store = *opened.store;
      store.setInt("coin", 12);
      r.check(!store.saving(), "the sign shows");
      r.check(!store.retry(), "a retry on a read-only folder fails");
      r.check(folder.setWritable(true), "the folder can be made writable again");
      r.check(store.retry(), "a retry once writable saves: " + store.savingProblem());
    }
    auto reopened = openSqliteStore(path);
    r.check(!reopened.recovered && reopened.store->getInt("coin") == 12, "the next start finds the coins");
    return r.code();
  });
  ASSERT_NE(code, storetest::kNoReadOnlyFolder) << "no read-only folder can be made here";
  EXPECT_EQ(code, 0) << ChildReport::read(report);
}

// An I/O error while a good save is opened (a full disk, a failed write or
// sync, a failed write of the -shm file) is not damage: the save is never
// moved aside, the game plays on from what it holds, and once writing works
// again everything is in the file. Every operation of the opening is failed
// in turn, for a save closed cleanly and for one a killed game left.
TEST_F(SaveFile, AnIoErrorWhileOpeningAGoodSaveCostsNothing) {
  storetest::installFaultVfs();
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "a save a killed game left" : "a save closed cleanly");
    TempDir place;
    const fs::path save = place.root() / "save.db";
    const Entries saved = {{"coin", 250}, {"girlClothes", std::string("0110")}, {"level", 2.5f}};
    {
      auto store = openSqliteStore(save.string()).store;
      for (const auto& [key, value] : saved) write(*store, key, value);
    }
    const fs::path kept = place.root() / "kept";
    fs::create_directories(kept);
    if (killed) {
      ASSERT_EQ(exitCodeOfChild([&] {
                  auto opened = openSqliteStore(save.string());
                  opened.store->setInt("coin", 300);
                  _exit(0);  // no close: the last commit is only in the -wal
                  return 0;
                }),
                0);
    }
    for (const auto& entry : fs::directory_iterator(place.root()))
      if (entry.is_regular_file()) fs::copy_file(entry.path(), kept / entry.path().filename());
    Entries expected = saved;
    if (killed) expected[0].second = 300;

    storetest::planFaults({});
    openSqliteStore(save.string());  // counts the operations of one opening (and its close)
    const uint64_t operations = storetest::faultOperations();
    ASSERT_GT(operations, 0u);
    for (const auto error : {storetest::FaultError::NoSpace, storetest::FaultError::Io}) {
      for (uint64_t n = 1; n <= operations; ++n) {
        SCOPED_TRACE("operation " + std::to_string(n) + (error == storetest::FaultError::Io ? " EIO" : " ENOSPC"));
        for (const auto& entry : fs::directory_iterator(place.root()))
          if (entry.is_regular_file()) fs::remove(entry.path());
        for (const auto& entry : fs::directory_iterator(kept))
          fs::copy_file(entry.path(), place.root() / entry.path().filename());
        {
          storetest::planFaults({.first = n, .count = 1, .error = error});
          auto opened = openSqliteStore(save.string());
          ASSERT_TRUE(opened.store);
          EXPECT_EQ(opened.store->entries(), expected) << "the game plays on with the child's progress";
          storetest::planFaults({});
          opened.store->setInt("after", 1);
          EXPECT_TRUE(opened.store->saving()) << opened.store->savingProblem();
        }
        EXPECT_TRUE(namesStartingWith(place.root(), "save.db.bad-").empty()) << "moved aside";
        auto reopened = openSqliteStore(save.string());
        EXPECT_FALSE(reopened.recovered) << reopened.recovered.value_or("");
        Entries after = expected;
        after.insert(after.begin(), {"after", 1});
        EXPECT_EQ(reopened.store->entries(), after);
        if (HasFailure()) return;
      }
    }
  }
}

// An I/O error during play (a write, a sync, the -shm) leaves the file as it
// was and loses nothing: what waits is written with the next write.
TEST_F(SaveFile, AnIoErrorDuringPlayLosesNothingOnceWritingWorks) {
  storetest::installFaultVfs();
  const auto play = [](Store& store) {
    store.setInt("coin", 10);
    {
      StoreTransaction purchase(store);
      store.setInt("coin", 4);
      store.setString("girlClothes", "0100");
    }
    store.setFloat("musicVolume", 0.5f);
    store.deleteKey("old");
    store.setString("name", std::string(5000, 'm'));  // more than a page
  };
  const Entries expected = {
      {"coin", 4}, {"girlClothes", std::string("0100")}, {"musicVolume", 0.5f}, {"name", std::string(5000, 'm')}};
  {
    storetest::planFaults({});
    TempDir place;
    auto store = openSqliteStore((place.root() / "save.db").string()).store;
    store->setInt("old", 1);
    storetest::planFaults({});
    play(*store);
  }
  const uint64_t operations = storetest::faultOperations();
  for (const auto error : {storetest::FaultError::NoSpace, storetest::FaultError::Io}) {
    for (uint64_t n = 1; n <= operations; ++n) {
      SCOPED_TRACE("operation " + std::to_string(n) + (error == storetest::FaultError::Io ? " EIO" : " ENOSPC"));
      TempDir place;
      const std::string path = (place.root() / "save.db").string();
      {
        storetest::planFaults({});
        auto store = openSqliteStore(path).store;
        store->setInt("old", 1);
        storetest::planFaults({.first = n, .count = 1, .error = error});
        play(*store);
        EXPECT_EQ(store->entries(), expected);
        storetest::planFaults({});
        store->retry();
        EXPECT_TRUE(store->saving()) << store->savingProblem();
      }
      EXPECT_TRUE(namesStartingWith(place.root(), "save.db.bad-").empty());
      EXPECT_EQ(openSqliteStore(path).store->entries(), expected);
      if (HasFailure()) return;
    }
  }
}

// A game action's writes reach the file together: another reader (what a
// kill would leave behind) sees none of them until the outermost transaction
// ends, then all; reads inside see them at once.
TEST_F(SaveFile, ATransactionsWritesReachTheFileTogether) {
  auto store = openClean();
  store->setInt("coin", 100);
  {
    StoreTransaction purchase(*store);
    store->setInt("coin", 70);
    {
      StoreTransaction nested(*store);  // joins the outer one
      store->setString("girlClothes", "0100");
    }
    EXPECT_EQ(store->getInt("coin"), 70);
    EXPECT_EQ(sql(file, "SELECT count(*) FROM kv WHERE key = 'girlClothes'"), "0") << "nothing on disk yet";
    EXPECT_EQ(sql(file, "SELECT ival FROM kv WHERE key = 'coin'"), "100");
  }
  EXPECT_EQ(sql(file, "SELECT ival FROM kv WHERE key = 'coin'"), "70");
  EXPECT_EQ(sql(file, "SELECT sval FROM kv WHERE key = 'girlClothes'"), "0100");
  store->setInt("coin", 60);  // and writes after it commit one by one again
  EXPECT_EQ(sql(file, "SELECT ival FROM kv WHERE key = 'coin'"), "60");
}

TEST_F(SaveFile, AWriteWaitsForAnotherConnectionsLock) {
  auto store = openClean();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO kv(key, type, ival) VALUES ('other', 0, 1)", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  std::thread release([other] {
    std::this_thread::sleep_for(kLockHeldFor);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  store->setInt("stars", 5);  // blocks until the other connection commits
  release.join();
  sqlite3_close(other);

  store.reset();
  auto reopened = openClean();
  EXPECT_EQ(reopened->getInt("stars"), 5);
  EXPECT_EQ(reopened->getInt("other"), 1);
}

TEST_F(SaveFile, AFileLockedForLongIsLeftAloneNotMovedAside) {
  openClean()->setInt("stars", 7);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // An exclusive WAL connection keeps every other connection out until it closes.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; UPDATE kv SET ival = 8", nullptr, nullptr, nullptr),
            SQLITE_OK);

  auto opened = openSqliteStore(file.string());
  sqlite3_close(other);

  ASSERT_TRUE(opened.recovered);
  EXPECT_TRUE(badFiles().empty());
  opened.store.reset();
  EXPECT_EQ(openClean()->getInt("stars"), 8);
}

// Child exit codes of the disk-full run.
enum DiskFullExit {
  kDiskFullOk = 0,
  kDiskFullOpen = 10,
  kDiskFullNoFailure,
  kDiskFullForgotten,
  kDiskFullNotSavedAfter,
  kDiskFullNotOnDisk
};

// A full disk (RLIMIT_FSIZE makes every write past the limit fail with EFBIG,
// as a full disk would) never damages the file and never loses what was
// played: the store says it is not saving, keeps every value in memory, and
// writes all of it once the disk has room again.
TEST_F(SaveFile, AFullDiskKeepsPlayingInMemoryAndSavesOnceThereIsRoom) {
  constexpr rlim_t kHeadroomBytes = 8 * 1024;
  constexpr size_t kBigText = 64 * 1024;
  constexpr int kBigWrites = 5;
  const std::string path = file.string();
  // The limit is set in a child, so the test process keeps its own.
  int code = exitCodeOfChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    auto opened = openSqliteStore(path);
    if (opened.recovered) return int(kDiskFullOpen);
    auto& store = *opened.store;
    store.setInt("before", 1);
    std::error_code ec;
    auto largest = std::max(fs::file_size(path, ec), fs::file_size(path + "-wal", ec));
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t original = limit.rlim_cur;
    limit.rlim_cur = largest + kHeadroomBytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    for (int i = 0; i < kBigWrites; ++i) store.setString("big." + std::to_string(i), std::string(kBigText, 'x'));
    store.setInt("before", 2);
    if (store.saving()) return int(kDiskFullNoFailure);
    if (store.getString("big.4").size() != kBigText || store.getInt("before") != 2) return int(kDiskFullForgotten);
    limit.rlim_cur = original;
    setrlimit(RLIMIT_FSIZE, &limit);
    if (!store.retry() || !store.saving()) return int(kDiskFullNotSavedAfter);
    store.setInt("after", 3);
    opened.store.reset();
    auto reopened = openSqliteStore(path);
    if (reopened.recovered || reopened.store->getString("big.4").size() != kBigText ||
        reopened.store->getInt("before") != 2 || reopened.store->getInt("after") != 3)
      return int(kDiskFullNotOnDisk);
    return int(kDiskFullOk);
  });
  ASSERT_EQ(code, kDiskFullOk);
  EXPECT_EQ(sql(file, "PRAGMA integrity_check"), "ok");
}

TEST_F(SaveFile, ABackUpIsACompleteCopyOfTheSaveOnItsOwnBesideIt) {
  auto store = openClean();
  store->setInt("coin", 300);
  {
    StoreTransaction tx(*store);
    store->setString("girlObjects", "110");
    store->setFloat("musicVolume", 0.5f);
  }
  const StoreBackup first = store->backUp();
  const StoreBackup second = store->backUp();
  ASSERT_TRUE(first.ok()) << first.error;
  ASSERT_TRUE(second.ok()) << second.error;
  EXPECT_NE(first.path, second.path) << "a second copy in the same second never replaces the first";
  EXPECT_EQ(namesStartingWith(dir.root(), "save-backup-").size(), 2u);
  store->setInt("coin", 0);  // the game plays on; the copy keeps what was
  store.reset();
  for (const std::string& copy : {first.path, second.path}) {
    SCOPED_TRACE(copy);
    EXPECT_EQ(fs::path(copy).parent_path(), dir.root());
    EXPECT_EQ(fs::path(copy).extension(), ".db");
    EXPECT_FALSE(fs::exists(copy + "-wal")) << "one file on its own";
    EXPECT_EQ(fs::status(copy).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    SqliteStoreLook look = lookAtSqliteStore(copy);
    ASSERT_TRUE(look.store) << look.error;
    EXPECT_EQ(look.store->getInt("coin"), 300);
    EXPECT_EQ(look.store->getString("girlObjects"), "110");
    EXPECT_EQ(look.store->getFloat("musicVolume"), 0.5f);
  }
  EXPECT_EQ(openClean()->getInt("coin"), 0);
  EXPECT_TRUE(makeMemoryStore()->backUp().ok()) << "a memory store has nothing to copy";
  EXPECT_TRUE(makeMemoryStore()->backUp().path.empty());
}

TEST_F(SaveFile, NoBackUpIsMadeWhileWritesWaitForRoom) {
  const std::string path = file.string();
  const int code = exitCodeOfChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    auto opened = openSqliteStore(path);
    if (opened.recovered) return 1;
    opened.store->setInt("before", 1);
    std::error_code ec;
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = std::max(fs::file_size(path, ec), fs::file_size(path + "-wal", ec)) + 8 * 1024;
    setrlimit(RLIMIT_FSIZE, &limit);
    for (int i = 0; i < 5; ++i) opened.store->setString("big." + std::to_string(i), std::string(64 * 1024, 'x'));
    if (opened.store->saving()) return 2;
    const StoreBackup backup = opened.store->backUp();
    if (backup.ok() || !backup.path.empty()) return 3;
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(namesStartingWith(dir.root(), "save-backup-").empty());
}

// While the disk is full the file keeps its last good state: a kill then
// loses only what was played since, never damages what was saved.
TEST_F(SaveFile, WhatWaitsForRoomNeverReachesTheFileHalfWritten) {
  constexpr size_t kBigText = 64 * 1024;
  const std::string path = file.string();
  int code = exitCodeOfChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    auto opened = openSqliteStore(path);
    if (opened.recovered) return 10;
    auto& store = *opened.store;
    store.setInt("coin", 5);
    std::error_code ec;
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = std::max(fs::file_size(path, ec), fs::file_size(path + "-wal", ec)) + 4096;
    setrlimit(RLIMIT_FSIZE, &limit);
    {
      StoreTransaction purchase(store);
      store.setInt("coin", 1);
      store.setString("clothes", std::string(kBigText, '1'));
    }
    return store.saving() ? 11 : 0;  // killed here, with nothing written since
  });
  ASSERT_EQ(code, 0);
  auto store = openClean();
  EXPECT_EQ(store->getInt("coin"), 5) << "neither half of the purchase";
  EXPECT_FALSE(store->hasKey("clothes"));
}

// A save file the game may read but not write (on a read-only mount, made
// by the test so that root is held to it too) is played from memory, never
// moved aside, and written once it is writable.
TEST_F(SaveFile, AReadOnlySaveIsPlayedFromMemoryAndSavedOnceWritable) {
  openClean()->setInt("coin", 7);
  TempDir reports;
  const fs::path report = reports.root() / "report";
  const std::string path = file.string();
  const int code = storetest::withReadOnlyFolder(dir.root(), [&](storetest::ReadOnlyFolder& folder) {
    ChildReport r(report);
    auto opened = openSqliteStore(path);
    r.check(opened.recovered && opened.recovered->find("cannot be written") != std::string::npos,
            "the one line says the save cannot be written: " + opened.recovered.value_or("(none)"));
    Store& store = *opened.store;
    r.check(store.getInt("coin") == 7, "the child's progress is there");
    r.check(!store.saving(), "the store says it is not saving");
    store.setInt("coin", 9);
    r.check(!store.retry(), "a retry on a read-only folder fails");
    r.check(folder.setWritable(true), "the folder can be made writable again");
    r.check(store.retry(), "a retry once writable saves: " + store.savingProblem());
    return r.code();
  });
  ASSERT_NE(code, storetest::kNoReadOnlyFolder) << "no read-only folder can be made here";
  EXPECT_EQ(code, 0) << ChildReport::read(report);
  EXPECT_TRUE(badFiles().empty()) << "a good file is never moved aside";
  EXPECT_EQ(openClean()->getInt("coin"), 9);
}

// ---- Killed at any moment -------------------------------------------------------

constexpr int kKillRounds = 50;
constexpr auto kMaxTimeBeforeKill = std::chrono::microseconds(30000);
constexpr int kFirstWriteTimeoutMs = 10000;
constexpr uint32_t kSharedKeys = 7;  // coprime with the three types, so each key cycles through them
constexpr size_t kMaxTextLength = 300;
constexpr int kChildOpenFailed = 20, kChildPipeFailed = 21;

// The write made at step `step` of the whole run: even steps add a key that is
// never written again, odd ones overwrite one of a few shared keys, each with a
// value of the next type.
std::pair<std::string, StoreValue> plannedWrite(uint32_t step) {
  std::string key = step % 2 == 0 ? "log." + std::to_string(step) : "shared." + std::to_string(step / 2 % kSharedKeys);
  switch (step % 3) {
    case 0:
      return {key, static_cast<int32_t>(step) * 7 - 1};
    case 1:
      return {key, static_cast<float>(step) + 0.25f};
    default:
      return {key, std::string(step % kMaxTextLength, 'a' + step % 26) + std::to_string(step)};
  }
}

// Checks the file after a kill: every acknowledged write is there with its
// value; the one write in flight (`lastAcked` + 1) may or may not be; nothing
// else is.
void expectAcknowledgedWrites(const std::map<std::string, StoreValue>& found, int64_t lastAcked) {
  std::map<std::string, std::vector<StoreValue>> allowed;  // one value, or two when in flight
  for (int64_t step = 0; step <= lastAcked; ++step) {
    auto [key, value] = plannedWrite(static_cast<uint32_t>(step));
    allowed[key] = {value};
  }
  auto inFlight = plannedWrite(static_cast<uint32_t>(lastAcked + 1));
  bool inFlightOptional = !allowed.count(inFlight.first);
  allowed[inFlight.first].push_back(inFlight.second);

  for (const auto& [key, values] : allowed) {
    auto it = found.find(key);
    bool optional = key == inFlight.first && inFlightOptional;
    if (it == found.end()) {
      EXPECT_TRUE(optional) << "acknowledged write lost: " << key;
      continue;
    }
    EXPECT_NE(std::find(values.begin(), values.end(), it->second), values.end())
        << key << " holds " << testing::PrintToString(it->second);
  }
  for (const auto& [key, value] : found) EXPECT_TRUE(allowed.count(key)) << "unexpected key " << key;
}

TEST_F(SaveFile, KeepsEveryAcknowledgedWriteWhenKilledAtAnyMoment) {
  std::random_device entropy;
  const unsigned seed = std::getenv("KIVORA_KILL_SEED") ? std::stoul(std::getenv("KIVORA_KILL_SEED")) : entropy();
  SCOPED_TRACE("KIVORA_KILL_SEED=" + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int64_t> killAfter(0, kMaxTimeBeforeKill.count());
  const std::string path = file.string();
  int64_t lastAcked = -1;

  for (int round = 0; round < kKillRounds && !HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int ack[2];
    ASSERT_EQ(pipe(ack), 0);
    const auto firstStep = static_cast<uint32_t>(lastAcked + 1);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ack[0]);
      auto opened = openSqliteStore(path);
      if (opened.recovered) _exit(kChildOpenFailed);
      for (uint32_t step = firstStep;; ++step) {
        auto [key, value] = plannedWrite(step);
        write(*opened.store, key, value);
        if (::write(ack[1], &step, sizeof step) != sizeof step) _exit(kChildPipeFailed);
      }
    }
    close(ack[1]);

    // Read acknowledgements until the kill, so the child never waits on a full pipe.
    bool acknowledgedThisRound = false;
    auto readAcks = [&](int timeoutMs) {
      pollfd ready{ack[0], POLLIN, 0};
      if (poll(&ready, 1, timeoutMs) <= 0) return false;
      uint32_t steps[256];
      ssize_t got = read(ack[0], steps, sizeof steps);
      if (got <= 0) return false;
      // A pipe write of 4 bytes is atomic, so reads come in whole steps.
      for (ssize_t i = 0; i < got / ssize_t(sizeof(uint32_t)); ++i) {
        EXPECT_EQ(steps[i], uint32_t(lastAcked + 1));
        lastAcked = steps[i];
        acknowledgedThisRound = true;
      }
      return true;
    };
    // Odd rounds count the time from the first completed write, so they always
    // cut into a run of writes; even rounds count from the start and may also
    // hit the opening (creating the file, recovering a killed one).
    if (round % 2 == 1) {
      while (!acknowledgedThisRound && readAcks(kFirstWriteTimeoutMs)) {
      }
    }
    const auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(killAfter(random));
    while (std::chrono::steady_clock::now() < killAt) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - std::chrono::steady_clock::now());
      readAcks(static_cast<int>(left.count()));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (readAcks(0)) {
    }
    close(ack[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself with exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

    ASSERT_EQ(sql(file, "PRAGMA integrity_check"), "ok");
    auto store = openClean();
    ASSERT_TRUE(store);
    auto entries = store->entries();
    expectAcknowledgedWrites({entries.begin(), entries.end()}, lastAcked);
  }
  EXPECT_TRUE(badFiles().empty());
  RecordProperty("acknowledgedWrites", std::to_string(lastAcked + 1));
}

}  // namespace
}  // namespace eng
