/*
 * Checks that settings written through the preference manager come back unchanged, and that the
 * store holds them under disguised keys and in encoded form. Tests look at the same store from two
 * sides, through the manager and directly, so they can damage an entry or place a plain game key
 * beside it. Further managers opened on that store stand for later program starts, and the last
 * test repeats this with a database file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <unistd.h>

#include "engine/store/store.h"
#include "kit/misc.h"
#include "kit/pref_manager.h"

namespace kit {
namespace {

class PrefManagerTest : public ::testing::Test {
 protected:
  // The per-install number is drawn at random, so a fixed seed makes the keys and texts repeat
  // from run to run.
  void SetUp() override { Misc::seedRandom(7); }
  // Keys in the store whose name starts with `prefix`.
  int keysStartingWith(const std::string& prefix) const {
    int n = 0;
    // Searching backwards from position 0 can match only at the start of the key.
    for (const auto& [key, value] : store->entries()) n += key.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  // Declared before the manager, which works on this store, so it is created first and destroyed
  // last.
  std::unique_ptr<eng::Store> store = eng::makeMemoryStore();
  PrefManager prefs{*store};
};

TEST_F(PrefManagerTest, IntsAndTextsReadBackUnderScrambledKeys) {
  prefs.setPrefInt("soundVolume", 7);
  prefs.setPrefInt("bestTime", -12);
  prefs.setPrefString("playerName", "Mia");
  EXPECT_EQ(prefs.getPrefInt("soundVolume", 10), 7);
  EXPECT_EQ(prefs.getPrefInt("bestTime", 0), -12);
  EXPECT_EQ(prefs.getPrefString("playerName", "?"), "Mia");
  EXPECT_EQ(prefs.getPrefInt("neverWritten", 10), 10);
  EXPECT_EQ(prefs.getPrefString("neverWritten", "?"), "?");
  // This loop also meets the entry of the per-install number, so that key must begin with '~' as
  // well.
  for (const auto& [key, value] : store->entries()) {
    EXPECT_EQ(key.find("sound"), std::string::npos) << key;
    EXPECT_EQ(key.find("player"), std::string::npos) << key;
    EXPECT_EQ(key[0], '~') << key;
  }
  const std::string stored = store->getString(prefs.storeKey("soundVolume"));
  EXPECT_NE(stored, "7") << "the number is not kept as itself";
}

TEST_F(PrefManagerTest, APreferenceSurvivesANewManagerOnTheSameStore) {
  prefs.setPrefInt("level", 12);
  PrefManager later(*store);
  // Both managers need the same number to arrive at the same key for a setting.
  EXPECT_EQ(later.getHash(), prefs.getHash());
  EXPECT_EQ(later.getPrefInt("level", 0), 12);
}

// A damaged stored number is never trusted: it reads as the caller's default.
TEST_F(PrefManagerTest, ADamagedOrForeignStoredNumberReadsAsTheDefault) {
  prefs.setPrefInt("coins", 250);
  const std::string key = prefs.storeKey("coins");
  const std::string good = store->getString(key);
  struct Damage {
    const char* what;
    std::function<void()> apply;
  };
  // Each entry overwrites the stored text completely, so no repair is needed in between. The
  // changed letter becomes B, or C if it was B already, which guarantees a real difference.
  const Damage damages[] = {
      {"a changed letter",
       [&] { store->setString(key, good.substr(0, good.size() - 1) + (good.back() == 'B' ? "C" : "B")); }},
      {"cut short", [&] { store->setString(key, good.substr(0, good.size() - 1)); }},
      {"plain digits", [&] { store->setString(key, "999999"); }},
      {"empty", [&] { store->setString(key, ""); }},
      {"another type", [&] { store->setInt(key, 999999); }},
      {"the text of another number moved in", [&] { store->setString(key, Misc::EncodeID(1000000) + "Y"); }},
  };
  for (const Damage& d : damages) {
    d.apply();
    // The default -7 differs from the true 250 and from the planted 999999 and 1000000, so a value
    // slipping through could not be mistaken for it.
    EXPECT_EQ(prefs.getPrefInt("coins", -7), -7) << d.what;
  }
  store->setString(key, good);
  EXPECT_EQ(prefs.getPrefInt("coins", -7), 250) << "the good text reads again";
}

TEST_F(PrefManagerTest, ProtectedKeysAndPlainGameKeysNeverMeet) {
  store->setInt("coins", 40);  // a game key
  // This call writes under the plain name, whereas the setting of the same name below gets a
  // disguised key, so the two live side by side.
  prefs.saveKey("firstLevel", "1");
  prefs.setPrefInt("coins", 999);
  prefs.setPrefString("firstLevel", "menu");
  EXPECT_EQ(store->getInt("coins"), 40);
  EXPECT_EQ(store->getString("firstLevel"), "1");
  EXPECT_EQ(prefs.getPrefInt("coins", 0), 999);
  EXPECT_EQ(prefs.getPrefString("firstLevel", ""), "menu");
  // The per-install number's key holds a Z, a letter no scrambled name has.
  for (const char* what : {"KVHZ", "hash", "a", "coins"}) EXPECT_NE(prefs.storeKey(what), "~KVHZ") << what;
  prefs.setPrefInt("KVHZ", 5);
  PrefManager later(*store);
  EXPECT_EQ(later.getHash(), prefs.getHash()) << "no setting overwrites the per-install number";
}

TEST_F(PrefManagerTest, DeleteAllForgetsTheSettingsAndKeepsTheGamesProgress) {
  store->setInt("coins", 40);
  prefs.setPrefInt("soundVolume", 3);
  prefs.setPrefString("playerName", "Mia");
  prefs.deleteAll();
  // Counted before any setting is read, because reading draws a new per-install number and stores
  // it again.
  EXPECT_EQ(keysStartingWith("~"), 0);
  EXPECT_EQ(store->getInt("coins"), 40);
  EXPECT_EQ(prefs.getPrefInt("soundVolume", 10), 10);
  EXPECT_EQ(prefs.getPrefString("playerName", "?"), "?");
  EXPECT_EQ(keysStartingWith("~"), 1) << "a new per-install number is drawn and kept";
}

TEST_F(PrefManagerTest, ADamagedPerInstallNumberIsReplacedNotTrusted) {
  prefs.setPrefInt("soundVolume", 3);
  store->setString("~KVHZ", "rubbish");
  // A new manager is needed, since it has to meet the damaged number when it first looks it up.
  PrefManager later(*store);
  const int32_t hash = later.getHash();
  EXPECT_GE(hash, later.settings().hashMin);
  EXPECT_LE(hash, later.settings().hashMax);
  // The replacement is written back in encoded form, so the next start finds it instead of drawing
  // yet another one.
  EXPECT_EQ(Misc::DecodeID(store->getString("~KVHZ")), hash);
}

TEST(PrefManagerSqliteTest, SettingsOutliveTheProcessInTheSaveFile) {
  const std::string path = ::testing::TempDir() + "kit_prefs_test_" + std::to_string(::getpid()) + ".db";
  // A file left by an earlier run could supply the value and hide a failed write.
  std::remove(path.c_str());
  {
    // The inner scope destroys the manager and then the store, so the file is closed before it is
    // opened again.
    auto opened = eng::openSqliteStore(path);
    PrefManager prefs(*opened.store);
    prefs.setPrefInt("musicVolume", 4);
  }
  auto reopened = eng::openSqliteStore(path);
  PrefManager prefs(*reopened.store);
  EXPECT_EQ(prefs.getPrefInt("musicVolume", 0), 4);
  // Closes the database before its file is deleted. The manager still refers to this store and
  // must not be used from here on.
  reopened.store.reset();
  std::remove(path.c_str());
}

}  // namespace
}  // namespace kit
