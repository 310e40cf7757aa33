/*
 * Checks a binary catalog once and turns it into a lookup table whose keys and values are views
 * into the file's own bytes, so no text is copied. load() reads the file and hands it to parse(),
 * which takes over the bytes, checks the header and both tables, indexes the text pairs, and last
 * takes charset, plural rule and language from the entry whose original is empty. After that
 * find() and findPlural() need one hash lookup. Because of the views, the stored bytes must not
 * change once they are indexed.
 */
#include "platform/mo_catalog.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "platform/read_file.h"

namespace platform {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;
constexpr std::size_t kHeaderBytes = 28;  // magic, revision, count, two table offsets, hash size and offset
constexpr std::uint32_t kMaxMajorRevision = 1;
constexpr char kNul = '\0';

// Reverses the four bytes: 0x11223344 becomes 0x44332211.
std::uint32_t swapped(std::uint32_t v) { return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24); }

// The value of a header line ("Language: de"), "" when the header has none.
std::string_view headerField(std::string_view header, std::string_view name) {
  for (std::size_t at = 0; at < header.size();) {
    std::size_t end = header.find('\n', at);
    if (end == std::string_view::npos) end = header.size();
    std::string_view line = header.substr(at, end - at);
    at = end + 1;
    // The length test comes first, so that reading the character after the name stays inside the
    // line. A search for "Language" passes over "Language-Team: x", whose next character is '-'
    // and not ':'.
    if (line.size() <= name.size() || line[name.size()] != ':') continue;
    if (!std::equal(name.begin(), name.end(), line.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      continue;
    line.remove_prefix(name.size() + 1);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
    return line;
  }
  return {};
}

// An empty value names no charset and gives false, so parse() refuses a catalog that has no header
// entry.
bool isUtf8Charset(std::string_view contentType) {
  std::string lower(contentType);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::size_t at = lower.find("charset=");
  if (at == std::string::npos) return false;
  std::string_view charset = std::string_view(lower).substr(at + 8);
  charset = charset.substr(0, charset.find_first_of("; \t"));
  return charset == "utf-8" || charset == "utf8";
}

std::unique_ptr<MoCatalog> refuse(std::string* error, const char* why) {
  if (error) *error = why;
  return nullptr;
}

}  // namespace

std::unique_ptr<MoCatalog> MoCatalog::parse(std::string bytes, std::string* error) {
  std::unique_ptr<MoCatalog> catalog(new MoCatalog());
  catalog->bytes_ = std::move(bytes);
  const std::string& b = catalog->bytes_;
  const std::uint64_t size = b.size();
  if (size < kHeaderBytes || size > kMaxBytes) return refuse(error, "not a message catalog (its size)");

  bool swap = false;
  // Copies the bytes out because a table offset need not suit the alignment of an integer in
  // memory. It sees `swap` by reference: the magic is read raw, and every later read follows the
  // byte order found there.
  const auto word = [&](std::uint64_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, sizeof v);
    return swap ? swapped(v) : v;
  };
  const std::uint32_t magic = word(0);
  if (magic == kSwappedMagic)
    swap = true;
  else if (magic != kMagic)
    return refuse(error, "not a message catalog (its first bytes)");
  if ((word(4) >> 16) > kMaxMajorRevision) return refuse(error, "a message catalog of an unknown revision");
  // Held in 64 bits although the file has 32, so that sums such as originals + count * 8 cannot
  // wrap round and slip past the size check.
  const std::uint64_t count = word(8), originals = word(12), translations = word(16);
  // Each table holds count pairs of (length, offset), both inside the file.
  if (originals % 4 != 0 || translations % 4 != 0 || originals + count * 8 > size || translations + count * 8 > size)
    return refuse(error, "a damaged message catalog (its tables)");

  // A string is `length` bytes at `offset`, then a NUL, all inside the file.
  const auto text = [&](std::uint64_t table, std::uint64_t index, std::string_view& out) {
    const std::uint64_t length = word(table + index * 8), offset = word(table + index * 8 + 4);
    // The end must lie strictly before the file's end, since the NUL sits there. In a file of 100
    // bytes, offset 90 with length 9 passes if byte 99 is NUL; length 10 is refused.
    if (offset + length >= size || b[offset + length] != kNul) return false;
    out = std::string_view(b).substr(offset, length);
    return true;
  };
  std::string_view header;
  bool sawHeader = false;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::string_view original, translation;
    if (!text(originals, i, original) || !text(translations, i, translation))
      return refuse(error, "a damaged message catalog (a text outside the file)");
    // A plural entry's original is "singular NUL plural"; the key is the part before the NUL.
    // Without a NUL, find() gives npos and the whole text is the key.
    const std::string_view singular = original.substr(0, original.find(kNul));
    if (singular.empty()) {
      if (!sawHeader) header = translation;
      sawHeader = true;
      continue;
    }
    // msgfmt leaves untranslated texts out; an empty one would show nothing.
    if (translation.empty()) continue;
    // emplace() keeps the first entry when an original occurs twice, just as the first header wins
    // above.
    catalog->entries_.emplace(singular, Entry{translation});
  }
  if (!isUtf8Charset(headerField(header, "Content-Type"))) return refuse(error, "a message catalog not in UTF-8");
  // Without this line the catalog keeps the default English rule; a line that is there but does
  // not parse refuses the whole catalog.
  if (const std::string_view forms = headerField(header, "Plural-Forms"); !forms.empty()) {
    const std::optional<PluralRule> rule = PluralRule::parse(forms);
    if (!rule) return refuse(error, "a message catalog with a damaged Plural-Forms line");
    catalog->plural_ = *rule;
  }
  catalog->language_ = std::string(headerField(header, "Language"));
  return catalog;
}

std::unique_ptr<MoCatalog> MoCatalog::load(const std::string& path, std::string* error) {
  FileText file = readFileText(path, kMaxBytes);
  if (!file.ok) {
    if (error) *error = file.error;
    return nullptr;
  }
  return parse(std::move(file.text), error);
}

const char* MoCatalog::find(std::string_view id) const {
  const auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : it->second.translation.data();
}

const char* MoCatalog::findPlural(std::string_view id, unsigned long n) const {
  const auto it = entries_.find(id);
  if (it == entries_.end()) return nullptr;
  // The forms follow each other, each ended by a NUL (the last by the one after the string).
  std::string_view forms = it->second.translation;
  // Skips one form for each step. With "a NUL b NUL c" and form 2, the view shrinks to "b NUL c",
  // then to "c". The pointer returned can be read as a C string because parse() checked the NUL
  // after the last form.
  for (unsigned long form = plural_.formFor(n); form > 0; --form) {
    const std::size_t end = forms.find(kNul);
    if (end == std::string_view::npos) return nullptr;  // fewer forms than the rule names
    forms.remove_prefix(end + 1);
  }
  return forms.empty() ? nullptr : forms.data();
}

}  // namespace platform
