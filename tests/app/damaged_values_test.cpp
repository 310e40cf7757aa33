// Damaged saved values, for every key the game stores: whatever a save holds
// (negative, extreme, the wrong type, empty, the wrong length, junk), every
// scene opens, the way home works, nothing crashes, and no flag string is
// written back with the wrong length or with anything but '0' and '1'.
//
// The keys are the ones the game itself makes: a first pass opens every
// scene on a fresh save and collects them, so a key a game adds later is
// damaged too without this test being told.
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "app/install_games.h"
#include "shell/scene_index.h"
#include "tests/shell/harness.h"

namespace app {
namespace {

struct Visit {
  const char* button;
  int scene;
};
constexpr Visit kVisits[] = {
    {"StartButton1", shell::scene::paint},        {"StartButton2", shell::scene::park},
    {"StartButton3", shell::scene::runner},       {"StartButton4", shell::scene::puzzle},
    {"StartButton5", shell::scene::construction}, {"decorationButton", shell::scene::decoration},
};
// Digit strings: one digit per clothing slot, made with three and rewritten
// with five (a length they may change).
bool digitString(const std::string& key) { return key == "girlObjects" || key == "boyObjects"; }

// A whole game (every mini-game installed) on a fresh save in memory.
class Played {
 public:
  Played() {
    shell::Game::Options options;
    options.settings = shell::testing::quietSettings();
    options.store = eng::makeMemoryStore();
    options.analyticsInMemory = true;
    game = std::make_unique<shell::Game>(std::move(options));
    installGames(world());
  }
  eng::World& world() { return game->world(); }
  bool press(const char* name) {
    eng::GameObject* o = world().find(name);
    auto* b = o ? o->getComponent<eng::Button>() : nullptr;
    return b && b->click();
  }
  // Boots, then opens each scene for a moment and goes home; false if the
  // child got stuck anywhere.
  ::testing::AssertionResult playEveryScene() {
    game->boot();
    if (!game->runUntil([&] { return world().activeSceneIndex() == shell::scene::mainMenu; }, 5.0f))
      return ::testing::AssertionFailure() << "stuck at boot";
    game->frames(2);
    for (const Visit& v : kVisits) {
      if (!press(v.button)) return ::testing::AssertionFailure() << "no way into " << v.button;
      if (!game->runUntil([&] { return world().activeSceneIndex() == v.scene; }, 3.0f))
        return ::testing::AssertionFailure() << v.button << " did not open scene " << v.scene;
      game->seconds(1.5f);
      if (!press("homeButton")) return ::testing::AssertionFailure() << "no home button in scene " << v.scene;
      if (!game->runUntil([&] { return world().activeSceneIndex() == shell::scene::mainMenu; }, 3.0f))
        return ::testing::AssertionFailure() << "no way home from scene " << v.scene;
      game->frames(2);
    }
    return ::testing::AssertionSuccess();
  }
  std::unique_ptr<shell::Game> game;
};

// Every key a fresh game makes when each scene is opened once, with its value.
std::map<std::string, eng::StoreValue> keysOfAFreshGame() {
  Played fresh;
  EXPECT_TRUE(fresh.playEveryScene());
  std::map<std::string, eng::StoreValue> keys;
  for (auto& [key, value] : fresh.world().store().entries()) keys.emplace(key, value);
  return keys;
}

bool flagString(const eng::StoreValue& v) {
  const auto* text = std::get_if<std::string>(&v);
  return text && text->size() >= 3 && text->find_first_not_of("01") == std::string::npos;
}

using Damage = eng::StoreValue (*)(const eng::StoreValue& original);

struct DamageCase {
  const char* name;
  Damage damage;
};

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr float kHuge = std::numeric_limits<float>::max();

const DamageCase kDamages[] = {
    {"Negative",
     [](const eng::StoreValue& v) -> eng::StoreValue {
       if (std::holds_alternative<int32_t>(v)) return int32_t{-7};
       if (std::holds_alternative<float>(v)) return -7.5f;
       return std::string("-7");
     }},
    {"Largest",
     [](const eng::StoreValue& v) -> eng::StoreValue {
       if (std::holds_alternative<int32_t>(v)) return kMax;
       if (std::holds_alternative<float>(v)) return kHuge;
       return std::string(4096, '1');
     }},
    {"Smallest",
     [](const eng::StoreValue& v) -> eng::StoreValue {
       if (std::holds_alternative<int32_t>(v)) return kMin;
       if (std::holds_alternative<float>(v)) return -kHuge;
       return std::string();
     }},
    {"WrongType",
     [](const eng::StoreValue& v) -> eng::StoreValue {
       if (std::holds_alternative<std::string>(v)) return int32_t{12345};
       return std::string("junk");
     }},
    {"WrongLength",
     [](const eng::StoreValue& v) -> eng::StoreValue {
       if (const auto* text = std::get_if<std::string>(&v)) return text->substr(0, text->size() / 2);
       if (std::holds_alternative<float>(v)) return std::numeric_limits<float>::infinity();
       return int32_t{999999};
     }},
    {"Longer",
     [](const eng::StoreValue& v) -> eng::StoreValue {
       if (const auto* text = std::get_if<std::string>(&v)) return *text + "0101";
       if (std::holds_alternative<float>(v)) return 1e9f;
       return kMax - 3;
     }},
    {"Junk",
     [](const eng::StoreValue& v) -> eng::StoreValue {
       if (const auto* text = std::get_if<std::string>(&v)) {
         std::string junk;
         while (junk.size() < std::max<size_t>(text->size(), 4)) junk += "x\x01\xff\xe2\x98\x83";
         return junk.substr(0, std::max<size_t>(text->size(), 4));
       }
       if (std::holds_alternative<float>(v)) return -0.0f;
       return int32_t{-1};
     }},
};

class DamagedValues : public ::testing::TestWithParam<DamageCase> {
 protected:
  static void SetUpTestSuite() { keys = new std::map<std::string, eng::StoreValue>(keysOfAFreshGame()); }
  static void TearDownTestSuite() {
    delete keys;
    keys = nullptr;
  }
  static inline std::map<std::string, eng::StoreValue>* keys = nullptr;
};

TEST_P(DamagedValues, EverySceneOpensAndNothingWrongIsWrittenBack) {
  ASSERT_GT(keys->size(), 40u) << "the first pass found the game's keys";
  Played damaged;
  eng::Store& store = damaged.world().store();
  std::map<std::string, eng::StoreValue> planted;
  for (const auto& [key, original] : *keys) {
    const eng::StoreValue bad = GetParam().damage(original);
    planted.emplace(key, bad);
    if (const auto* i = std::get_if<int32_t>(&bad))
      store.setInt(key, *i);
    else if (const auto* f = std::get_if<float>(&bad))
      store.setFloat(key, *f);
    else
      store.setString(key, std::get<std::string>(bad));
  }
  ASSERT_TRUE(damaged.playEveryScene());
  for (const auto& [key, original] : *keys) {
    if (!flagString(original) || digitString(key)) continue;
    SCOPED_TRACE(key);
    const std::string now = store.getString(key);
    const auto* plantedText = std::get_if<std::string>(&planted.at(key));
    if (plantedText && now == *plantedText) continue;  // left as it was: read safely, not rewritten
    if (!store.hasKey(key) || now.empty()) continue;   // never written back
    EXPECT_EQ(now.size(), std::get<std::string>(original).size()) << "written back as '" << now << "'";
    EXPECT_EQ(now.find_first_not_of("01"), std::string::npos) << "written back as '" << now << "'";
  }
  for (const char* currency : {"coin", "candy", "key", "food"})
    EXPECT_NE(store.getInt(currency), kMin + 1) << currency << " wrapped around";
  for (const auto& [key, value] : store.entries()) {
    const auto* f = std::get_if<float>(&value);
    if (f) {
      EXPECT_TRUE(std::isfinite(*f)) << key << " is " << *f;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKey, DamagedValues, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<DamageCase>& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace app
