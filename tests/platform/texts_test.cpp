// The parents' texts: our catalog reader against what msgfmt writes and what
// libintl reads from it, damaged catalogs, the plural rules, the formatting of
// translated texts, and how a language is chosen.
#include "platform/texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "platform/mo_catalog.h"
#include "platform/plural_rule.h"
#include "tests/platform/languages.h"
#include "tests/support/temp_dir.h"

#if KIVORA_HAVE_LIBINTL
#include <libintl.h>
#include <locale.h>
#endif

#ifndef KIVORA_MSGFMT
#error "KIVORA_MSGFMT must name gettext's msgfmt (tests/CMakeLists.txt)"
#endif

namespace platform {
namespace {

using testing::ScopedLanguage;
using testsupport::TempDir;

// The rules below compare n itself only with numbers up to 10 and otherwise use n%10 and n%100, so
// counting from 0 to 1000 meets each remainder at least ten times.
constexpr int kLargestCount = 1000;  // numbers each plural rule is checked for

// The name is written into the translated text (French gives "Mü-french"), so a test can tell
// which catalog answered. `forms` must agree with nplurals in the rule: poText writes that many
// plural texts, and the reader's count is compared with it.
struct RuleCase {
  const char* name;
  const char* language;  // the catalog's folder (a code: gettext reads "french" as an alias of another name)
  const char* pluralForms;
  int forms;
};
// Languages with the rules gettext's manual lists, the hard ones included.
const RuleCase kRules[] = {
    {"english", "en", "nplurals=2; plural=(n != 1);", 2},
    {"french", "fr", "nplurals=2; plural=(n > 1);", 2},
    {"japanese", "ja", "nplurals=1; plural=0;", 1},
    {"polish", "pl", "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);", 3},
    {"russian", "ru",
     "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);", 3},
    {"arabic", "ar",
     "nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5);", 6},
    {"irish", "ga", "nplurals=5; plural=(n==1 ? 0 : n==2 ? 1 : n>=3 && n<=6 ? 2 : n>=7 && n<=10 ? 3 : 4);", 5},
    {"slovenian", "sl", "nplurals=4; plural=(n%100==1 ? 0 : n%100==2 ? 1 : n%100==3 || n%100==4 ? 2 : 3);", 4},
};

// A small catalog as a translator writes it, with every kind of entry.
std::string poText(const RuleCase& rule) {
  // The entry with the empty msgid is the header, where a reader finds the charset, the language
  // and the plural rule. "one" appears both bare and under a context, so mixing up the two would
  // show. msgfmt leaves an entry with an empty msgstr out of the catalog, which makes
  // "untranslated" a text that cannot be found.
  std::ostringstream po;
  po << "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\"Language: " << rule.language
     << "\\n\"\n\"Plural-Forms: " << rule.pluralForms << "\\n\"\n\n"
     << "msgid \"Music\"\nmsgstr \"Mü-" << rule.name << "\"\n\n"
     << "msgid \"one\"\nmsgstr \"once\"\n\n"
     << "msgctxt \"digit\"\nmsgid \"one\"\nmsgstr \"digit one\"\n\n"
     << "msgid \"untranslated\"\nmsgstr \"\"\n\n"
     << "msgid \"%s file\"\nmsgid_plural \"%s files\"\n";
  // Each plural text carries its own form number, so comparing the texts tells which form the rule
  // chose.
  for (int form = 0; form < rule.forms; ++form) po << "msgstr[" << form << "] \"form " << form << " %s\"\n";
  return po.str();
}

// Compiles `po` with msgfmt into folder/<language>/LC_MESSAGES/<domain>.mo.
std::string compile(const TempDir& dir, const std::string& po, const std::string& language, const std::string& domain,
                    const char* endianness = "little") {
  // Language and domain are both in the source's name, so several catalogs can be compiled in one
  // temporary folder without overwriting each other's source.
  const std::string source = dir.write(language + "-" + domain + ".po", po);
  const std::string folder = dir.path(language + "/LC_MESSAGES");
  // msgfmt does not create folders, so this one must exist before the command runs.
  std::filesystem::create_directories(folder);
  const std::string mo = folder + "/" + domain + ".mo";
  const std::string command =
      std::string(KIVORA_MSGFMT) + " --endianness=" + endianness + " -o '" + mo + "' '" + source + "'";
  // A failed msgfmt is recorded but the path is still returned; the caller then stumbles over a
  // catalog that cannot be loaded. The command is printed so it can be run by hand.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return mo;
}

// Binary mode keeps the bytes as they are on platforms that translate line ends. A file that
// cannot be opened gives an empty string.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Changes the first match only. If `from` is not found the test fails, as the case would otherwise
// check an undamaged catalog. Callers here pass replacements of equal length ("UTF-8" and
// "KOI-8"), so the offsets stored in the catalog still fit and nothing but the intended part is
// wrong.
std::string replaced(std::string bytes, const std::string& from, const std::string& to) {
  const std::size_t at = bytes.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) bytes.replace(at, from.size(), to);
  return bytes;
}

TEST(MoCatalog, ReadsWhatMsgfmtWritesAsLibintlReadsIt) {
  TempDir dir;
  for (const char* endianness : {"little", "big"}) {
    for (const RuleCase& rule : kRules) {
      SCOPED_TRACE(std::string(rule.name) + ", " + endianness + " endian");
      // One domain for each byte order. libintl keeps a catalog it has loaded, so with a shared
      // domain the big-endian round could be compared with texts from the little-endian file.
      const std::string domain = std::string("kivora_test_") + endianness;
      const std::string mo = compile(dir, poText(rule), rule.language, domain, endianness);
      std::string error;
      const std::unique_ptr<MoCatalog> catalog = MoCatalog::load(mo, &error);
      ASSERT_NE(catalog, nullptr) << error;
      EXPECT_EQ(catalog->language(), rule.language);
      EXPECT_EQ(catalog->pluralRule().forms(), static_cast<unsigned long>(rule.forms));
      EXPECT_STREQ(catalog->find("Music"), ("Mü-" + std::string(rule.name)).c_str());
      EXPECT_STREQ(catalog->find("one"), "once");
      // gettext stores a context and its text as one key, joined by the byte 4.
      EXPECT_STREQ(catalog->find("digit\4one"), "digit one");
      EXPECT_EQ(catalog->find("untranslated"), nullptr);
      EXPECT_EQ(catalog->find("nothing like it"), nullptr);
#if KIVORA_HAVE_LIBINTL
      // The reference: glibc's gettext on the same file.
      setlocale(LC_MESSAGES, "C.UTF-8");
      // glibc ignores LANGUAGE while the locale is plain C, so the locale is set to C.UTF-8 first.
      setenv("LANGUAGE", rule.language, 1);
      bindtextdomain(domain.c_str(), dir.path("").c_str());
      // Asks libintl for UTF-8 whatever the locale's charset, so that both readers can be compared
      // byte by byte.
      bind_textdomain_codeset(domain.c_str(), "UTF-8");
      textdomain(textdomain(nullptr));  // gettext forgets what it looked up for the last language
      EXPECT_STREQ(catalog->find("Music"), dgettext(domain.c_str(), "Music"));
      for (unsigned long n = 0; n <= kLargestCount; ++n) {
        // With the Polish rule, 22 gives form 1, as 22%10 is 2 and 22%100 is at least 20. 12 also
        // ends in 2, but 12%100 lies between 10 and 19, so it gives form 2.
        const char* ours = catalog->findPlural("%s file", n);
        ASSERT_NE(ours, nullptr) << n;
        ASSERT_STREQ(ours, dngettext(domain.c_str(), "%s file", "%s files", n)) << n;
      }
      // Environment and locale belong to the whole process, so they are put back for whatever runs
      // next.
      unsetenv("LANGUAGE");
      setlocale(LC_MESSAGES, "C");
#endif
    }
  }
}

TEST(MoCatalog, RefusesDamagedCatalogsWhole) {
  TempDir dir;
  const std::string good = readBytes(compile(dir, poText(kRules[0]), "en", "kivora_test"));
  // The undamaged catalog has to parse first; otherwise the rows below could be refused for a
  // reason that has nothing to do with their damage.
  ASSERT_NE(MoCatalog::parse(good), nullptr);
  // Overwrites one 32-bit word in a copy of the catalog. The word goes in with the host's byte
  // order, which fits the little-endian catalog on a little-endian host.
  const auto withWord = [&good](std::size_t at, std::uint32_t value) {
    std::string bytes = good;
    std::memcpy(bytes.data() + at, &value, sizeof value);
    return bytes;
  };
  // A catalog's header holds the revision at byte 4, the number of texts at 8 and the offset of
  // the table of original texts at 12. Each table entry is a length followed by an offset, four
  // bytes each, so originals + 8 is the second entry's length and originals + 12 its offset.
  std::uint32_t originals = 0, firstLength = 0;
  std::memcpy(&originals, good.data() + 12, 4);
  std::memcpy(&firstLength, good.data() + originals + 8, 4);  // the text after the header's
  // 7 << 16 puts the 7 in the upper half of the revision, its major number. 0x10000000 texts at
  // eight bytes an entry would need a table of 2 GiB. With firstLength + 1, the byte where the
  // closing zero is expected is the first one of the next text.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"shorter than its header", good.substr(0, 20)},
      {"not a catalog", replaced(good, good.substr(0, 4), "GIF8")},
      {"of an unknown revision", withWord(4, 7u << 16)},
      {"more texts than the file holds", withWord(8, 0x10000000u)},
      {"its tables past the end", withWord(12, static_cast<std::uint32_t>(good.size()))},
      {"a text past the end", withWord(originals + 12, static_cast<std::uint32_t>(good.size()))},
      {"a text without its end", withWord(originals + 8, firstLength + 1)},
      {"not in UTF-8", replaced(good, "charset=UTF-8", "charset=KOI-8")},
      {"a damaged plural rule", replaced(good, "plural=(n != 1)", "plural=(n !! 1)")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(MoCatalog::parse(c.bytes, &error), nullptr);
    EXPECT_FALSE(error.empty());
  }
}

// Whatever a damaged file holds, reading it never reads outside it (the
// sanitizer build checks every byte): it is refused, or its texts are whole.
TEST(MoCatalog, AnyDamageIsRefusedOrReadSafely) {
  TempDir dir;
  // The Polish catalog has three forms and a long rule, so damage can also land in the middle of a
  // rule's expression.
  const std::string good = readBytes(compile(dir, poText(kRules[3]), "pl", "kivora_test"));
  // A fixed seed, so a failing trial comes back on the next run.
  std::mt19937 random(20261224);
  std::uniform_int_distribution<std::size_t> place(0, good.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  // Being refused is a good outcome. If the catalog is accepted, each text found must end inside
  // the file: strlen walks to its closing zero, and text and zero together cannot be longer than
  // the file.
  const auto read = [](const std::string& bytes) {
    const std::unique_ptr<MoCatalog> catalog = MoCatalog::parse(bytes);
    if (!catalog) return;
    for (const char* id : {"Music", "one", "digit\4one", "%s file"}) {
      if (const char* text = catalog->find(id)) {
        EXPECT_LT(std::strlen(text), bytes.size());
      }
    }
    for (unsigned long n = 0; n < 30; ++n) {
      if (const char* text = catalog->findPlural("%s file", n)) {
        EXPECT_LT(std::strlen(text), bytes.size());
      }
    }
  };
  // Cuts the file at each possible length, from nothing to one byte short.
  for (std::size_t length = 0; length < good.size(); ++length) read(good.substr(0, length));
  for (int trial = 0; trial < 3000; ++trial) {
    std::string bytes = good;
    // Overwrites one to three bytes, as trial % 3 runs through 0, 1 and 2. A byte may happen to
    // get its old value back, so a trial can also meet an unharmed catalog.
    for (int flips = 1 + trial % 3; flips > 0; --flips) bytes[place(random)] = static_cast<char>(byte(random));
    read(bytes);
  }
}

// The rows leave out one of the two parts, give a count of 0, 99 or no number, leave a bracket or
// a ?: unfinished, use a variable other than n, or go on after a complete expression.
TEST(PluralRule, RefusesWhatIsNotARule) {
  for (const char* forms : {"", "nplurals=2;", "plural=(n != 1);", "nplurals=0; plural=0;", "nplurals=99; plural=0;",
                            "nplurals=2; plural=(n != 1;", "nplurals=2; plural=n ? 1;", "nplurals=2; plural=m;",
                            "nplurals=2; plural=n 1;", "nplurals=x; plural=0;"}) {
    EXPECT_FALSE(PluralRule::parse(forms).has_value()) << forms;
  }
  // Nesting deeper than any language needs is refused, not recursed into.
  const std::string deep = "nplurals=2; plural=" + std::string(10000, '(') + "n" + std::string(10000, ')') + ";";
  EXPECT_FALSE(PluralRule::parse(deep).has_value());
  // A chain of ! nests without any brackets, so a limit that counted only brackets would let it
  // through.
  const std::string negations = "nplurals=2; plural=" + std::string(10000, '!') + "n;";
  EXPECT_FALSE(PluralRule::parse(negations).has_value());
}

// A rule that divides by zero or names a form past nplurals falls back to form 0, so the caller
// can use the result as an index without checking it. In the arithmetic row n is 3: 3*2+1-3 is 4,
// and 4%4 is 0.
TEST(PluralRule, ChoosesAFormWithinItsCountWhateverTheRuleSays) {
  const struct {
    const char* name;
    const char* forms;
    unsigned long n, form;
  } cases[] = {
      {"division by zero", "nplurals=2; plural=n/0;", 5, 0},
      {"remainder by zero", "nplurals=2; plural=n%0;", 5, 0},
      {"a form past the count", "nplurals=2; plural=n;", 7, 0},
      {"the last form", "nplurals=3; plural=n;", 2, 2},
      {"spaces anywhere", "  nplurals = 2 ;  plural = ( n >= 2 ) ; ", 3, 1},
      {"a negation", "nplurals=2; plural=!(n == 1);", 1, 0},
      {"arithmetic", "nplurals=4; plural=(n*2+1-3)%4;", 3, 0},
  };
  for (const auto& c : cases) {
    const std::optional<PluralRule> rule = PluralRule::parse(c.forms);
    ASSERT_TRUE(rule.has_value()) << c.name;
    EXPECT_EQ(rule->formFor(c.n), c.form) << c.name;
  }
}

// Arguments are text already, so %d is filled just like %s. A placeholder without an argument
// becomes empty, which leaves two spaces in "one,  and ". Anything else after a percent sign is
// copied as it stands. The last row shows that an inserted argument is not scanned again for
// placeholders.
TEST(FormatText, FillsTheArgumentsAndNothingElse) {
  const struct {
    const char* format;
    std::initializer_list<std::string_view> args;
    const char* expected;
  } cases[] = {
      {"copied to %s", {"/a/b.db"}, "copied to /a/b.db"},
      {"%s and %s", {"one", "two"}, "one and two"},
      {"%2$s before %1$s", {"one", "two"}, "two before one"},
      {"%s%%", {"80"}, "80%"},
      {"%d seconds", {"3"}, "3 seconds"},
      {"%s, %s and %s", {"one"}, "one,  and "},
      {"%3$s", {"one"}, ""},
      {"100% sure %x %", {}, "100% sure %x %"},
      {"an argument's own %s stays", {"%s%2$s%%"}, "an argument's own %s%2$s%% stays"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatText(c.format, c.args), c.expected) << c.format;
}

// LC_ALL beats LC_MESSAGES, which beats LANG. LANGUAGE replaces the result only when those give a
// locale other than C or POSIX, so on its own it has no effect. Empty entries in its list are
// dropped: "es::de" gives es and de.
TEST(Languages, AreReadFromTheEnvironmentAsGettextReadsThem) {
  using Env = std::map<std::string, std::string>;
  const struct {
    const char* name;
    Env env;
    std::vector<std::string> expected;
  } cases[] = {
      {"nothing set", {}, {}},
      {"LANG", {{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
      {"LC_MESSAGES over LANG", {{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
      {"LC_ALL over both", {{"LANG", "fr_FR"}, {"LC_MESSAGES", "es_ES"}, {"LC_ALL", "de_DE"}}, {"de_DE"}},
      {"LANGUAGE's list over the locale", {{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "es::de"}}, {"es", "de"}},
      {"LANGUAGE under C.UTF-8", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, {"de"}},
      {"LANGUAGE without a locale", {{"LANGUAGE", "de"}}, {}},
      {"LANGUAGE under C", {{"LC_ALL", "C"}, {"LANGUAGE", "de"}}, {}},
      {"LANGUAGE under POSIX", {{"LANG", "POSIX"}, {"LANGUAGE", "de"}}, {}},
  };
  for (const auto& c : cases) {
    // Stands in for the real getenv, so the rows leave the process's environment alone. Like
    // getenv it returns null for a name that is not set; the text it returns belongs to the row's
    // map, which outlives the call.
    const auto getenv = [&c](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(languagesFromEnvironment(getenv), c.expected) << c.name;
  }
}

// A region, charset or modifier is dropped when only the plain language has a catalog, so "fr-CA"
// ends up at fr. English and C end the search: the source texts are English already, so the "de"
// after them is not used.
TEST(Languages, TheFirstPreferenceWithACatalogIsChosen) {
  const struct {
    const char* name;
    std::vector<std::string> preferred;
    const char* music;  // "Music" in the language chosen
  } cases[] = {
      {"a locale's name", {"de_DE.UTF-8"}, "Musik"},
      {"a browser's tag", {"fr-CA"}, "Musique"},
      {"a language", {"es"}, "Música"},
      {"with a modifier", {"de_DE@euro"}, "Musik"},
      {"none of ours, then one", {"xx_YY", "pt-BR", "fr"}, "Musique"},
      {"English first", {"en_GB.UTF-8", "de"}, "Music"},
      {"C", {"C", "de"}, "Music"},
      {"no language", {}, "Music"},
      {"only unknown ones", {"tlh", "qya"}, "Music"},
      {"names that would leave the folder", {"../de", "/de", "de/../../etc", ".."}, "Music"},
  };
  for (const auto& c : cases) {
    const bool chosen = useLanguages(c.preferred);
    EXPECT_STREQ(tr("Music"), c.music) << c.name;
    // useLanguages returns true only when a catalog was chosen, and textLanguage() is empty while
    // the source texts are in use.
    EXPECT_EQ(chosen, std::string(c.music) != "Music") << c.name;
    EXPECT_EQ(textLanguage().empty(), !chosen) << c.name;
    // The chosen language is shared by the whole process, so each row puts the source texts back
    // before the next one chooses.
    useSourceLanguage();
  }
  EXPECT_STREQ(tr("Music"), "Music");
}

TEST(Languages, ADamagedCatalogGivesWayToTheNextPreference) {
  TempDir dir;
  compile(dir, poText(kRules[1]), "fr", kTextDomain);
  std::filesystem::create_directories(dir.path("de/LC_MESSAGES"));
  // The file name is spelled out and has to match kTextDomain. Under another name German would
  // have no catalog at all, and the test would no longer show that a damaged one is passed over.
  dir.write("de/LC_MESSAGES/kivora.mo", "not a catalog at all, though named like one");
  EXPECT_TRUE(useLanguages({"de", "fr"}, dir.path("")));
  EXPECT_STREQ(tr("Music"), "Mü-french");
  EXPECT_EQ(textLanguage(), "fr");
  useSourceLanguage();
}

// Every shipped language through both readers: the texts a parent reads,
// a context, a plural form.
TEST(Languages, EveryShippedLanguageReadsTheSameThroughEitherReader) {
  const std::vector<std::string> languages = testing::shippedLanguages();
  // With an empty list the loop below would pass without checking a thing.
  ASSERT_FALSE(languages.empty());
  for (const std::string& language : languages) {
    SCOPED_TRACE(language);
    // Declared outside the block because they are compared after ScopedLanguage has ended. They
    // are std::string copies, so they do not depend on the catalog still being loaded.
    std::string music, digit, hold;
    {
      const ScopedLanguage chosen(language);
      ASSERT_TRUE(chosen.chosen) << "no catalog built for " << language;
      EXPECT_EQ(textLanguage(), language);
      music = tr("Music");
      digit = trContext("digit", "seven");
      hold = trPlural("Hold the blue button for %s second", "Hold the blue button for %s seconds", 3);
      // Both readers fall back to the source text when they find no translation, so they could
      // agree without having read anything. These three checks rule that out; with a count of 3
      // the fallback is the English plural.
      EXPECT_NE(music, "Music");
      EXPECT_NE(digit, "seven");
      EXPECT_NE(hold, "Hold the blue button for %s seconds");
    }
#if KIVORA_HAVE_LIBINTL
    setenv("LANGUAGE", language.c_str(), 1);
    // LC_ALL overrides the other locale variables of whoever runs the test, and C.UTF-8 is a
    // locale under which LANGUAGE still counts.
    setenv("LC_ALL", "C.UTF-8", 1);
    useSystemLanguage();
    textdomain(textdomain(nullptr));
    EXPECT_EQ(textLanguage(), language);
    EXPECT_EQ(tr("Music"), music);
    EXPECT_EQ(trContext("digit", "seven"), digit);
    EXPECT_EQ(trPlural("Hold the blue button for %s second", "Hold the blue button for %s seconds", 3), hold);
    // A text without a translation comes back as it was passed in, without the context in front.
    EXPECT_STREQ(trContext("digit", "no such text"), "no such text");
    // Undoes the environment, the locale and the chosen language, so the next round's
    // ScopedLanguage and later tests start from the source texts.
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    setlocale(LC_MESSAGES, "C");
    useSourceLanguage();
#endif
  }
}

}  // namespace
}  // namespace platform
